#include "platform/display/png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

namespace platform {

namespace {

bool opaque(const Surface& s) {
  return std::all_of(s.pixels.begin(), s.pixels.end(), [](std::uint32_t c) { return alphaOf(c) == 255; });
}

// A surface pixel is 0xAARRGGBB; a PNG row holds R, G, B bytes, and A after
// them when the picture has `channels` 4.
void pngRow(const Surface& s, int y, int channels, std::uint8_t* row) {
  for (int x = 0; x < s.width; ++x, row += channels) {
    std::uint32_t c = s.at(x, y);
    row[0] = static_cast<std::uint8_t>(redOf(c));
    row[1] = static_cast<std::uint8_t>(greenOf(c));
    row[2] = static_cast<std::uint8_t>(blueOf(c));
    if (channels == 4) row[3] = static_cast<std::uint8_t>(alphaOf(c));
  }
}

// What the libpng callbacks write to: the bytes so far and libpng's complaint.
struct PngSink {
  std::vector<std::uint8_t> bytes;
  std::string error;
  std::vector<std::uint8_t> row;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  sink->bytes.insert(sink->bytes.end(), data, data + length);
}

void flushNothing(png_structp) {}

[[noreturn]] void failWrite(png_structp png, png_const_charp message) {
  static_cast<PngSink*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

// Every row filtered by its left neighbour and deflated as runs: a few times
// faster than libpng's default of trying every filter on every row with full
// deflate, for files about a quarter larger.
void chooseFastCompression(png_structp png) {
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
}

// libpng reports failure by a long jump back here, so this frame holds
// nothing that needs destroying. An opaque picture (every screenshot) is
// written without its alpha: a quarter less to deflate, the same pixels read back.
bool writeImage(png_structp png, png_infop info, const Surface& s, int channels, PngSink& sink) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &sink, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  chooseFastCompression(png);
  png_write_info(png, info);
  for (int y = 0; y < s.height; ++y) {
    pngRow(s, y, channels, sink.row.data());
    png_write_row(png, sink.row.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Surface& s, std::string* error) {
  if (s.width <= 0 || s.height <= 0) {
    if (error) *error = "an empty picture has no PNG form";
    return {};
  }
  const int channels = opaque(s) ? 3 : 4;
  PngSink sink;
  sink.row.resize(static_cast<std::size_t>(s.width) * channels);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, failWrite, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = info && writeImage(png, info, s, channels, sink);
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (written) return std::move(sink.bytes);
  if (error) *error = "libpng: " + (sink.error.empty() ? std::string("out of memory") : sink.error);
  return {};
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
