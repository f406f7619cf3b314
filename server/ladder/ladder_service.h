#pragma once
// The ladder service "quelvark": its calls, each given the argument list of a
// remoting message, answering a result or a fault. Arguments are checked
// against the bounds the game shares with it for a ladder row before anything
// is stored: names valid UTF-8 of 1 to 16 characters without control
// characters, not spaces alone; hero IDs whole numbers
// 1 to 110, stats finite and within ±1e7 (an absent stat counts as 0),
// totals whole numbers 0 to 2^31-1. Only registered names are listed, read,
// uploaded for and reported on; a name being registered belongs to that
// registration until it has had no call for the stale time.
#include <chrono>
#include <mutex>
#include <string>

#include "call_log.h"
#include "ladder_db.h"
#include "platform/value/value.h"

namespace ladder {

struct Answer {
  bool ok = true;
  platform::Value body;     // the result when ok
  std::string description;  // the fault when not
};

// The most rows a getData answer lists (those with the most wins): about
// 320 KB of AMF at most, well within what a client takes.
inline constexpr std::size_t kMaxListedRows = 1000;

// How long an unfinished registration holds its name without a call: well
// past the game's deadline for one call.
inline constexpr std::chrono::seconds kDefaultStaleAfter{30};

class LadderService {
 public:
  // log: where to write one JSON line per call received (empty: nowhere).
  LadderService(const std::filesystem::path& dbFile, const std::filesystem::path& log,
                std::chrono::milliseconds staleAfter = kDefaultStaleAfter);

  // target is "quelvark.<call>"; safe to call from several threads.
  Answer handle(const std::string& target, const platform::Array& args);

 private:
  Answer dispatch(const std::string& call, const platform::Array& args);
  Answer list();
  Answer create(const platform::Array& args);
  Answer setGroup(const platform::Array& args, Group group);
  Answer upHero(const platform::Array& args);
  Answer report(const platform::Array& args, bool won);
  Answer read(const platform::Array& args);
  // The stale time as the faults word it: "30 s".
  std::string staleText() const;

  CallLog log_;
  std::mutex mutex_;  // guards db_
  LadderDb db_;
};

}  // namespace ladder
