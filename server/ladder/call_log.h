#pragma once
// The request log: one line of compact JSON per call received,
// {"call":"quelvark.read","args":["ann"]}, appended to a file. A line never
// passes kMaxLogLineBytes, however the arguments are built: a list or record
// that the arguments hold more than once (an AMF reference) is written in
// full the first time only and as {"$ref":N} after that, N counting the lists
// and records in the order they were written; where the line would pass its
// cap the rest of it is left out, marked by "…" (in a record, "…":"…"), and the
// brackets still open are closed. Writing takes a lock of its own, never the
// service's.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/value/value.h"

namespace ladder {

inline constexpr std::size_t kMaxLogLineBytes = 4096;

// The log line of one call, without its line end.
std::string callLogLine(const std::string& target, const platform::Array& args, std::size_t maxBytes = kMaxLogLineBytes);

class CallLog {
 public:
  // An empty path logs nowhere.
  explicit CallLog(const std::filesystem::path& file);
  void write(const std::string& target, const platform::Array& args);

 private:
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace ladder
