#pragma once
// The one UTF-8 decoder of the runtime. Text is read as a row of steps: a
// step is either one well-formed character (1 to 4 bytes) or one single byte
// that begins none. A byte begins no character when it is a continuation
// byte (80–BF) standing alone, a lead byte that never starts a sequence (C0,
// C1, F5–FF), or the lead of a sequence that is cut short, overlong, a
// surrogate (U+D800–U+DFFF) or above U+10FFFF; the bytes after it are read
// afresh, each as a step of its own unless it begins a character. So a bad
// byte never swallows the characters after it, and every user of the
// decoder splits a text at the same places.
#include <cstddef>
#include <string_view>

namespace platform {

struct Utf8Step {
  std::size_t bytes = 0;     // 1 to 4; 0 only at the end of the text
  bool character = false;    // false for a byte that begins no character
  char32_t codePoint = 0;    // the character; for a bad byte, the byte itself
};

// The step that starts at text[i]; {0, false, 0} when i is at or past the end.
Utf8Step utf8StepAt(std::string_view text, std::size_t i);

// The well-formed characters in `text` (bad bytes are not counted).
std::size_t utf8CharacterCount(std::string_view text);

// Where the last step of `text` starts (0 for an empty text): the start of
// its last character, or the last byte when that byte begins none.
std::size_t utf8LastStepStart(std::string_view text);

}  // namespace platform
