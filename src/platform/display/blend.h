#pragma once
// Blending one straight-alpha colour over one pixel, shared by the renderer,
// the art library and the text rasterizer. Inline: the art calls it for
// every pixel it shades.
#include <algorithm>
#include <cstdint>

#include "platform/display/surface.h"

namespace platform {

// x / 255, rounded, for x up to 255 * 255.
inline unsigned div255(unsigned x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Blends src over dst, src's alpha already scaled to `sa` (0..255).
inline void blendScaled(std::uint32_t& dst, std::uint32_t src, unsigned sa) {
  if (sa == 0) return;
  if (sa >= 255) {
    dst = src | 0xff000000u;
    return;
  }
  unsigned da = alphaOf(dst);
  if (da == 255) {
    // Red and blue side by side in one word, green alone: each lane holds at
    // most 255 × 255, so the two products never spill into the next lane.
    std::uint32_t na = 255 - sa;
    std::uint32_t rb = (src & 0xff00ffu) * sa + (dst & 0xff00ffu) * na + 0x800080u;
    std::uint32_t g = (src & 0xff00u) * sa + (dst & 0xff00u) * na + 0x8000u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    g = ((g + ((g >> 8) & 0xff00u)) >> 8) & 0xff00u;
    dst = 0xff000000u | rb | g;
    return;
  }
  unsigned keep = div255(da * (255 - sa));  // what shows of the destination
  unsigned oa = sa + keep;
  auto ch = [&](unsigned s, unsigned d) { return (s * sa + d * keep + oa / 2) / oa; };
  dst = argb(oa, ch(redOf(src), redOf(dst)), ch(greenOf(src), greenOf(dst)), ch(blueOf(src), blueOf(dst)));
}

// Blends the straight-alpha colour `src`, its alpha scaled by `coverage`
// (0..1), over the pixel `dst`.
inline void blendPixel(std::uint32_t& dst, std::uint32_t src, double coverage = 1.0) {
  double a = alphaOf(src) * std::clamp(coverage, 0.0, 1.0);
  blendScaled(dst, src, static_cast<unsigned>(a + 0.5));
}

}  // namespace platform
