#pragma once
// The automation script, read whole before the run starts: a script that
// cannot be read to its end stops the run with one line and nothing done,
// never half-way through.
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The most a script may hold, and the longest line in it.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxScriptLineBytes = std::size_t{1} << 20;

// The text of the script in `file` ("-" for standard input), or nullopt with
// *error set to one line: a folder, a file that cannot be opened or read to
// its end (a read error), one larger than kMaxScriptBytes (an endless
// stream), or a line longer than kMaxScriptLineBytes. Reading stops at the
// first of these, so an endless input costs no more than the caps.
std::optional<std::string> readScript(const std::string& file, std::string* error);

}  // namespace platform
