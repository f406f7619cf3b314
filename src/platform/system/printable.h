#pragma once
// Text from outside (script lines, file names) made safe to print on a
// terminal: printable ASCII and well-formed UTF-8 characters stay as they
// are; control bytes, DEL, bytes that are not UTF-8 and the backslash itself
// are written as escapes ("\n", "\t", "\x00", "\\"), so an error line is one
// line and shows exactly which bytes it was given.
#include <string>
#include <string_view>

namespace platform {

std::string printable(std::string_view text);

}  // namespace platform
