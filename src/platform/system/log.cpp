/*
 * A line passes two steps: admitLine() charges it to the current thread's newest limit, then
 * writeLine() sends it under the mutex to exactly one place, the newest capture, else the open
 * file, else stderr. Limits and captures are both stacks linked through outer_, but limits belong
 * to a thread, while captures and the file are shared by the process.
 */
#include "platform/system/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace platform {

namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  LogCapture* capture = nullptr;
};

LogState& logState() {
  static LogState state;
  return state;
}

thread_local LogLimit* currentLimit = nullptr;

}  // namespace

void debugLog(std::string_view line) {
  if (logdetail::admitLine()) logdetail::writeLine(line);
}

bool logdetail::admitLine() {
  LogLimit* limit = currentLimit;
  if (!limit) return true;
  if (limit->written_ < limit->most_) {
    ++limit->written_;
    return true;
  }
  ++limit->leftOut_;
  return false;
}

void logdetail::writeLine(std::string_view line) {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  if (state.capture) {
    state.capture->lines_.emplace_back(line);
  } else if (state.file.is_open()) {
    state.file << line << '\n';
    state.file.flush();
  } else {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}

std::string quotedForLog(std::string_view text, std::size_t most) {
  if (text.size() <= most) return std::string(text);
  // text[cut] is the first byte left out; while it continues a UTF-8 character, the cut moves
  // back. With most = 300 and a three-byte character at bytes 299 to 301, cut ends at 299.
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

LogLimit::LogLimit(std::string subject, std::size_t most)
    : subject_(std::move(subject)), most_(most), outer_(currentLimit) {
  currentLimit = this;
}

LogLimit::~LogLimit() {
  // The outer limit is restored first, so the closing line is charged to that one; this limit is
  // already used up and would hold the line back.
  currentLimit = outer_;
  if (leftOut_ > 0) debugLog(subject_, ": ", leftOut_, " more lines left out");
}

bool setLogFile(const std::filesystem::path& path) {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  if (path.empty()) {
    state.file.close();
    return true;
  }
  // The new file is opened before the old one is given up, so a failed open leaves the current
  // destination in use.
  std::ofstream file(path, std::ios::app);
  if (!file) return false;
  state.file = std::move(file);
  return true;
}

LogCapture::LogCapture() {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  outer_ = state.capture;
  state.capture = this;
}

LogCapture::~LogCapture() {
  LogState& state = logState();
  std::lock_guard lock(state.mutex);
  // Captures end in reverse order of their making; should one end early,
  // unlink it wherever it sits.
  for (LogCapture** link = &state.capture; *link; link = &(*link)->outer_) {
    if (*link == this) {
      *link = outer_;
      break;
    }
  }
}

bool LogCapture::contains(std::string_view text) const { return containsAll({text}); }

bool LogCapture::containsAll(std::initializer_list<std::string_view> texts) const {
  for (const std::string& line : lines_) {
    bool all = true;
    for (std::string_view text : texts) all = all && line.find(text) != std::string::npos;
    if (all) return true;
  }
  return false;
}

}  // namespace platform
