/*
 * Decides whether numbers and names stay within the ladder's limits, answering yes or no without
 * changing them. The number checks compare against the bounds constants. Both text checks walk the
 * bytes through one strict UTF-8 decoder, whose answer is the step to the next character, or 0 to
 * reject the whole text.
 */
#include "platform/remoting/ladder_bounds.h"

#include <cmath>
#include <cstdint>

namespace platform::remoting {

namespace {

bool isWholeIn(double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; }

// The bytes of the UTF-8 character starting at text[i], 0 when it is malformed.
std::size_t characterBytes(std::string_view text, std::size_t i) {
  struct Form {
    unsigned char mask, marker;  // lead & mask == marker
    std::size_t bytes;
    std::uint32_t least;  // anything smaller has a shorter form
  };
  // No two patterns overlap, so at most one form matches; a stray continuation byte (0x80 to 0xBF)
  // matches none.
  static constexpr Form kForms[] = {{0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  const auto lead = static_cast<unsigned char>(text[i]);
  const Form* form = nullptr;
  for (const Form& f : kForms)
    if ((lead & f.mask) == f.marker) form = &f;
  if (!form) return 0;
  const std::size_t n = form->bytes;
  const std::uint32_t least = form->least;
  std::uint32_t code = lead & static_cast<unsigned char>(~form->mask);
  // Must precede the loop, which would otherwise read past the end of a truncated character.
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    code = (code << 6) | (c & 0x3F);
  }
  // Refuses overlong forms (C0 80 decodes to 0, below 0x80), surrogates and codes past Unicode's
  // end.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

bool isLadderHeroId(double v) { return isWholeIn(v, kMinLadderHeroId, kMaxLadderHeroId); }
bool isLadderStat(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxLadderStat; }
bool isLadderTotal(double v) { return isWholeIn(v, 0, kMaxLadderTotal); }

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = characterBytes(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool isLadderName(std::string_view name) {
  std::size_t characters = 0;
  bool onlySpaces = true;
  for (std::size_t i = 0; i < name.size(); ++characters) {
    const std::size_t n = characterBytes(name, i);
    if (n == 0) return false;
    const auto lead = static_cast<unsigned char>(name[i]);
    if (n == 1 && (lead < 0x20 || lead == 0x7F)) return false;
    if (lead != ' ') onlySpaces = false;
    i += n;
  }
  // The limit counts code points, not bytes; an empty name fails too.
  return characters >= 1 && characters <= kMaxLadderNameChars && !onlySpaces;
}

}  // namespace platform::remoting
