/*
 * Reads automation scripts with plain POSIX calls, either a file in whole or standard input chunk
 * by chunk as a stream buffer. Both ways read through readSome and pass each chunk to
 * ScriptCaps::take before handing it on, so a chunk that passes a cap is dropped whole.
 */
#include "platform/headless/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/system/printable.h"

namespace platform {

namespace {

// Closes the file it opened when it goes.
class ScriptInput {
 public:
  explicit ScriptInput(const std::string& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ScriptInput() {
    if (fd_ >= 0) ::close(fd_);
  }
  ScriptInput(const ScriptInput&) = delete;
  ScriptInput& operator=(const ScriptInput&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// One read, retried when a signal interrupts it: bytes read, 0 at the end,
// -1 on an error (errno says which).
ssize_t readSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

std::string readError(const std::string& name) {
  return "cannot read the script " + name + " to its end: " + std::strerror(errno);
}

std::string mib(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

// The newline is not counted, so a line of exactly 1 MiB passes and one more byte fails. Counts
// carry over between chunks, so a line split by two reads is still measured whole.
bool ScriptCaps::take(const char* data, std::size_t size, std::string* error) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      ++line_;
      lineLength_ = 0;
    } else if (++lineLength_ > kMaxScriptLineBytes) {
      *error = "line " + std::to_string(line_) + " of the script " + name_ + " is longer than " +
               mib(kMaxScriptLineBytes);
      return false;
    }
  }
  total_ += size;
  if (total_ <= kMaxScriptBytes) return true;
  *error = "the script " + name_ + " is larger than " + mib(kMaxScriptBytes);
  return false;
}

std::optional<std::string> readScript(const std::string& file, std::string* error) {
  const std::string name = printable(file);
  std::error_code ec;
  // Opening a folder for reading succeeds and only the read fails, so folders are told apart
  // first. A missing file gives false here and is reported by the open below.
  if (std::filesystem::is_directory(file, ec)) {
    *error = "the script " + name + " is a folder, not a file";
    return std::nullopt;
  }
  ScriptInput input(file);
  if (input.fd() < 0) {
    *error = "cannot read the script " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  ScriptCaps caps(name);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = readSome(input.fd(), buffer, sizeof buffer);
    if (n == 0) return text;
    if (n < 0) {
      *error = readError(name);
      return std::nullopt;
    }
    if (!caps.take(buffer, static_cast<std::size_t>(n), error)) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

StreamedScript::StreamedScript() : caps_("on standard input") {}

StreamedScript::int_type StreamedScript::underflow() {
  // A failure is final: no further read is tried once error_ is set. The stream's reader sees only
  // an end of input, so whoever runs the script must look at error() afterwards.
  if (!error_.empty()) return traits_type::eof();
  const ssize_t n = readSome(STDIN_FILENO, buffer_, sizeof buffer_);
  if (n < 0) error_ = readError(caps_.name());
  if (n <= 0 || !caps_.take(buffer_, static_cast<std::size_t>(n), &error_)) return traits_type::eof();
  setg(buffer_, buffer_, buffer_ + n);
  // to_int_type keeps a byte of 0xFF from looking like eof.
  return traits_type::to_int_type(buffer_[0]);
}

}  // namespace platform
