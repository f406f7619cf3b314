#pragma once
// Text from outside (script lines, file names) made safe to print on a
// terminal: printable ASCII and well-formed UTF-8 characters stay as they
// are; control bytes, DEL, bytes that are not UTF-8 and the backslash itself
// are written as escapes ("\n", "\t", "\x00", "\\"), so an error line is one
// line and shows exactly which bytes it was given.
#include <string>
#include <cstddef>
#include <string_view>

namespace platform {

std::string printable(std::string_view text);

// The length of the well-formed UTF-8 character at text[i] (see utf8.h)
// when it is a printable one (no C0 or C1 control, no DEL); else 0.
std::size_t printableCharacterBytes(std::string_view text, std::size_t i);

}  // namespace platform
