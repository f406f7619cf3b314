#pragma once
// The automation script. A script file is read whole before the run starts:
// one that cannot be read to its end stops the run with one line and nothing
// done, never half-way through. Standard input is read as the run goes, so
// that a script can be fed a line at a time, under the same caps.
#include <cstddef>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>

namespace platform {

// The most a script may hold, and the longest line in it.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxScriptLineBytes = std::size_t{1} << 20;

// The text of the script in `file`, or nullopt with
// *error set to one line: a folder, a file that cannot be opened or read to
// its end (a read error), one larger than kMaxScriptBytes (an endless
// stream), or a line longer than kMaxScriptLineBytes. Reading stops at the
// first of these, so an endless input costs no more than the caps.
std::optional<std::string> readScript(const std::string& file, std::string* error);

// Counts the lines and the bytes of a script as they come in and says, in
// one line, which cap a chunk passes.
class ScriptCaps {
 public:
  explicit ScriptCaps(std::string name) : name_(std::move(name)) {}
  // False, with *error set, once the script grows past a cap.
  bool take(const char* data, std::size_t size, std::string* error);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::size_t total_ = 0;
  std::size_t line_ = 1;        // the line being read, from 1
  std::size_t lineLength_ = 0;  // its length so far
};

// Standard input as the script, read as the run asks for it. A read error or
// a cap passed ends the script there, with error() saying why.
class StreamedScript : public std::streambuf {
 public:
  StreamedScript();
  const std::string& error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  ScriptCaps caps_;
  std::string error_;
  char buffer_[64 * 1024];
};

}  // namespace platform
