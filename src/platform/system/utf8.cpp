#include "platform/system/utf8.h"

namespace platform {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// The sequence length a lead byte announces; 0 for a byte no sequence starts with.
std::size_t announcedBytes(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

bool isScalarValue(char32_t cp, std::size_t bytes) {
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};  // below these the form is overlong
  return cp >= kLeast[bytes] && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
}

}  // namespace

Utf8Step utf8StepAt(std::string_view text, std::size_t i) {
  if (i >= text.size()) return {};
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const Utf8Step bad{1, false, lead};
  const std::size_t n = announcedBytes(lead);
  if (n == 0 || n > text.size() - i) return bad;
  char32_t cp = n == 1 ? lead : lead & (0x7f >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if (!isContinuation(byte(i + k))) return bad;
    cp = cp << 6 | (byte(i + k) & 0x3f);
  }
  return isScalarValue(cp, n) ? Utf8Step{n, true, cp} : bad;
}

std::size_t utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Step step = utf8StepAt(text, i);
    count += step.character ? 1 : 0;
    i += step.bytes;
  }
  return count;
}

// A character never holds a byte that is not a continuation byte past its
// first, so every such byte starts a step: the last step is the character
// that ends the text, if one does, else the last byte alone.
std::size_t utf8LastStepStart(std::string_view text) {
  if (text.empty()) return 0;
  const std::size_t end = text.size();
  for (std::size_t start = end; start-- > 0 && end - start <= 4;) {
    if (isContinuation(static_cast<unsigned char>(text[start]))) continue;
    const Utf8Step step = utf8StepAt(text, start);
    return step.character && start + step.bytes == end ? start : end - 1;
  }
  return end - 1;
}

}  // namespace platform
