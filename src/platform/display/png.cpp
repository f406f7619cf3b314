#include "platform/display/png.h"

#include <png.h>

#include <cstring>
#include <fstream>

namespace platform {

namespace {

// libpng's simplified API reads and writes rows of R, G, B, A bytes; a
// surface pixel is 0xAARRGGBB.
std::vector<std::uint8_t> rgbaRows(const Surface& s) {
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
  for (std::uint32_t c : s.pixels)
    rows.insert(rows.end(), {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                             static_cast<std::uint8_t>(blueOf(c)), static_cast<std::uint8_t>(alphaOf(c))});
  return rows;
}

png_image imageOf(const Surface& s) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(s.width);
  image.height = static_cast<png_uint_32>(s.height);
  image.format = PNG_FORMAT_RGBA;
  return image;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Surface& s, std::string* error) {
  auto fail = [&](const png_image& image) {
    if (error) *error = std::string("libpng: ") + image.message;
    return std::vector<std::uint8_t>();
  };
  if (s.width <= 0 || s.height <= 0) {
    if (error) *error = "an empty picture has no PNG form";
    return {};
  }
  const std::vector<std::uint8_t> rows = rgbaRows(s);
  png_image image = imageOf(s);
  // One pass into a buffer of the largest size the picture can take (asking
  // for the size first would compress it twice).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows.data(), 0, nullptr)) return fail(image);
  out.resize(size);
  return out;
}

bool writePng(const Surface& surface, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes = encodePng(surface);
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

std::optional<Surface> decodePng(const std::vector<std::uint8_t>& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  constexpr png_uint_32 kMostPixels = 1u << 26;
  if (image.width == 0 || image.height == 0 || image.width > kMostPixels / image.height) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  Surface s(static_cast<int>(image.width), static_cast<int>(image.height));
  for (std::size_t i = 0; i < s.pixels.size(); ++i) {
    const std::uint8_t* p = &rows[4 * i];
    s.pixels[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
  return s;
}

}  // namespace platform
