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

namespace logdetail {
// False when a LogLimit holds this line back (it is counted there).
bool admitLine();
void writeLine(std::string_view line);
}  // namespace logdetail

// debugLog("store ", name, ": ", count, " values") — the parts streamed into one line.
template <class... Parts>
  requires(sizeof...(Parts) >= 2)
void debugLog(const Parts&... parts) {
  if (!logdetail::admitLine()) return;
  std::ostringstream line;
  (line << ... << parts);
  logdetail::writeLine(line.view());
}

// The most lines that the repairs of one stored value write.
inline constexpr std::size_t kMostLinesPerValue = 20;
// The most bytes of a stored value that one line quotes.
inline constexpr std::size_t kMostQuotedBytes = 300;

// `text` for a debug line: as it is when short, else cut to `most` bytes (at
// the start of a character) and followed by "... (N bytes)".
std::string quotedForLog(std::string_view text, std::size_t most = kMostQuotedBytes);

// While alive, lets at most `most` debug lines of this thread through and
// counts the others; when it ends, one line tells how many were left out
// ("save: 'heroarr': 340003 more lines left out"). Limits nest: the newest
// one counts.
class LogLimit {
 public:
  explicit LogLimit(std::string subject, std::size_t most = kMostLinesPerValue);
  ~LogLimit();
  LogLimit(const LogLimit&) = delete;
  LogLimit& operator=(const LogLimit&) = delete;

 private:
  friend bool logdetail::admitLine();
  std::string subject_;
  std::size_t most_;
  std::size_t written_ = 0;
  std::size_t leftOut_ = 0;
  LogLimit* outer_;
};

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
  friend void logdetail::writeLine(std::string_view line);
  std::vector<std::string> lines_;
  LogCapture* outer_ = nullptr;
};

}  // namespace platform
