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

// The length of the well-formed UTF-8 sequence at text[i], whatever character
// it encodes; 0 for a stray continuation byte, an overlong form, a surrogate,
// anything above U+10FFFF or a sequence cut short.
std::size_t utf8CharacterBytes(std::string_view text, std::size_t i);
// The same when the sequence encodes a printable character (no C0 or C1
// control, no DEL); else 0.
std::size_t printableCharacterBytes(std::string_view text, std::size_t i);

}  // namespace platform
