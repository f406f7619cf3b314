#pragma once
// The debug log: lines for the developer, never shown to the player.
// Lines go to stderr, or to a file chosen with setLogFile(), or, while a
// LogCapture is alive, into that capture (for tests that check what was
// reported).
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void debugLog(std::string_view line);

// debugLog("store ", name, ": ", count, " values") — the parts streamed into one line.
template <class... Parts>
  requires(sizeof...(Parts) >= 2)
void debugLog(const Parts&... parts) {
  std::ostringstream line;
  (line << ... << parts);
  debugLog(line.view());
}

// Appends log lines to the file at path; an empty path goes back to stderr.
// Returns false (and keeps the current destination) when the file cannot be opened.
bool setLogFile(const std::filesystem::path& path);

// While alive, collects every debug line instead of writing it out. Captures
// nest: the newest one receives the lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // True when some captured line contains text.
  bool contains(std::string_view text) const;
  // True when some captured line contains every one of the texts.
  bool containsAll(std::initializer_list<std::string_view> texts) const;

 private:
  friend void debugLog(std::string_view line);
  std::vector<std::string> lines_;
  LogCapture* outer_ = nullptr;
};

}  // namespace platform
