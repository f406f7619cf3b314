#pragma once
// The ladder service "quelvark": its calls, each given the argument list of a
// remoting message, answering a result or a fault. Arguments are checked
// before anything is stored: names are short printable text, hero IDs whole
// numbers 1 to 111, stats finite numbers (an absent stat counts as 0), totals
// whole numbers 0 to 2^31-1.
#include <fstream>
#include <mutex>
#include <string>

#include "ladder_db.h"
#include "platform/value/value.h"

namespace ladder {

struct Answer {
  bool ok = true;
  platform::Value body;     // the result when ok
  std::string description;  // the fault when not
};

class LadderService {
 public:
  // log: where to write one JSON line per call received (empty: nowhere).
  LadderService(const std::filesystem::path& dbFile, const std::filesystem::path& log);

  // target is "quelvark.<call>"; safe to call from several threads.
  Answer handle(const std::string& target, const platform::Array& args);

 private:
  Answer dispatch(const std::string& call, const platform::Array& args);
  Answer recordSet(const std::vector<Row>& rows) const;
  Answer create(const platform::Array& args);
  Answer setGroup(const platform::Array& args, Group group);
  Answer upHero(const platform::Array& args);
  Answer report(const platform::Array& args, bool won);
  Answer read(const platform::Array& args);
  void logCall(const std::string& target, const platform::Array& args);

  std::mutex mutex_;
  LadderDb db_;
  std::ofstream log_;
};

}  // namespace ladder
