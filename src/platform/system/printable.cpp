/*
 * Walks a text one decoder step at a time, copying printable characters whole and escaping the
 * rest byte by byte. A length of 0 doubles as the signal that the byte must be escaped.
 */
#include "platform/system/printable.h"

#include "platform/system/utf8.h"

namespace platform {

std::size_t printableCharacterBytes(std::string_view text, std::size_t i) {
  const Utf8Step step = utf8StepAt(text, i);
  const bool control = step.codePoint < 0x20 || (step.codePoint >= 0x7f && step.codePoint < 0xa0);
  return step.character && !control ? step.bytes : 0;
}

namespace {

std::string escaped(unsigned char c) {
  switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\\': return "\\\\";
    default: break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  return std::string("\\x") + kHex[c >> 4] + kHex[c & 0xf];
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // The backslash is itself printable, so it is singled out here; otherwise a typed backslash
    // and n would look like a real line feed.
    const std::size_t n = text[i] == '\\' ? 0 : printableCharacterBytes(text, i);
    if (n == 0) {
      out += escaped(static_cast<unsigned char>(text[i]));
      // One byte at a time: the C1 control C2 85 comes out as \xc2\x85, its second byte then being
      // a lone continuation byte.
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace platform
