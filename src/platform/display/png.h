#pragma once
// PNG files for screenshots and the gallery, written through libpng with
// deflate compression: 8-bit RGBA, straight alpha, or RGB for a picture
// that is opaque throughout.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/surface.h"

namespace platform {

// The PNG bytes of the surface; empty when libpng refuses it (*error, when
// given, says why).
std::vector<std::uint8_t> encodePng(const Surface& surface, std::string* error = nullptr);
// Writes the file (replacing it); false when it cannot be written.
bool writePng(const Surface& surface, const std::filesystem::path& path);

// Reads PNG bytes back into a surface (for tests and tools); nothing when the
// bytes are not a PNG libpng can read.
std::optional<Surface> decodePng(const std::vector<std::uint8_t>& bytes);

}  // namespace platform
