#include "platform/headless/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/system/printable.h"

namespace platform {

namespace {

// Closes the file it opened (never standard input) when it goes.
class ScriptInput {
 public:
  explicit ScriptInput(const std::string& file)
      : fd_(file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC)), owned_(file != "-") {}
  ~ScriptInput() {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  ScriptInput(const ScriptInput&) = delete;
  ScriptInput& operator=(const ScriptInput&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

// Counts the lines and watches their length as the text comes in.
struct LineWatch {
  std::size_t line = 1;    // the line being read, from 1
  std::size_t length = 0;  // its length so far
  // False once a line grows past the cap.
  bool take(std::string_view chunk) {
    for (char c : chunk) {
      if (c == '\n') {
        ++line;
        length = 0;
      } else if (++length > kMaxScriptLineBytes) {
        return false;
      }
    }
    return true;
  }
};

std::string mib(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

std::optional<std::string> readScript(const std::string& file, std::string* error) {
  const std::string name = file == "-" ? "on standard input" : printable(file);
  std::error_code ec;
  if (file != "-" && std::filesystem::is_directory(file, ec)) {
    *error = "the script " + name + " is a folder, not a file";
    return std::nullopt;
  }
  ScriptInput input(file);
  if (input.fd() < 0) {
    *error = "cannot read the script " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  LineWatch lines;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(input.fd(), buffer, sizeof buffer);
    if (n == 0) return text;
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = "cannot read the script " + name + " to its end: " + std::strerror(errno);
      return std::nullopt;
    }
    const std::string_view chunk(buffer, static_cast<std::size_t>(n));
    if (!lines.take(chunk)) {
      *error = "line " + std::to_string(lines.line) + " of the script " + name + " is longer than " +
               mib(kMaxScriptLineBytes);
      return std::nullopt;
    }
    if (text.size() + chunk.size() > kMaxScriptBytes) {
      *error = "the script " + name + " is larger than " + mib(kMaxScriptBytes);
      return std::nullopt;
    }
    text.append(chunk);
  }
}

}  // namespace platform
