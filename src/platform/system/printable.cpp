#include "platform/system/printable.h"

#include <cstdint>

namespace platform {

std::size_t utf8CharacterBytes(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t n = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3 : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  std::uint32_t cp = lead & (0x7f >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
    cp = cp << 6 | (byte(i + k) & 0x3f);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;  // overlong, too big, surrogate
  return n;
}

std::size_t printableCharacterBytes(std::string_view text, std::size_t i) {
  const std::size_t n = utf8CharacterBytes(text, i);
  const auto lead = static_cast<unsigned char>(text[i]);
  if (n == 1) return lead >= 0x20 && lead < 0x7f ? 1 : 0;
  // The C1 controls, U+0080 to U+009F, are C2 80 to C2 9F.
  if (n == 2 && lead == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) return 0;
  return n;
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
    const std::size_t n = text[i] == '\\' ? 0 : printableCharacterBytes(text, i);
    if (n == 0) {
      out += escaped(static_cast<unsigned char>(text[i]));
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace platform
