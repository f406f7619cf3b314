/*
 * Holds a picture as one row-major vector of packed colours, with helpers that pack and split
 * them. Pixel (x, y) is element y * width + x, so at width 4 the pixel (1, 2) is element 9.
 */
#pragma once
// A CPU picture: width × height pixels, 0xAARRGGBB, straight (not premultiplied) alpha.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct Surface {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  Surface() = default;
  Surface(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  // Neither at() checks bounds: the point must satisfy inside().
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

using SurfacePtr = std::shared_ptr<const Surface>;

// Channels are masked, not clamped: 256 becomes 0. argb(255, 1, 2, 3) gives 0xff010203.
constexpr std::uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
  return (a & 0xffu) << 24 | (r & 0xffu) << 16 | (g & 0xffu) << 8 | (b & 0xffu);
}
constexpr unsigned alphaOf(std::uint32_t c) { return c >> 24; }
constexpr unsigned redOf(std::uint32_t c) { return (c >> 16) & 0xffu; }
constexpr unsigned greenOf(std::uint32_t c) { return (c >> 8) & 0xffu; }
constexpr unsigned blueOf(std::uint32_t c) { return c & 0xffu; }

}  // namespace platform
