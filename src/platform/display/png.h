#pragma once
// A small self-contained PNG writer for screenshots and the gallery: 8-bit
// RGBA, no filtering, the image data in stored (uncompressed) deflate blocks.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/display/surface.h"

namespace platform {

std::vector<std::uint8_t> encodePng(const Surface& surface);
// Writes the file (replacing it); false when it cannot be written.
bool writePng(const Surface& surface, const std::filesystem::path& path);

// The checksums the format uses, exposed for tests.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

}  // namespace platform
