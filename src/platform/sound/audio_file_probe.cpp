/*
 * Loads the whole file into memory and tries two header parsers in turn, each of which returns
 * nullopt unless its signature matches. Both work on the same byte vector through a bounds-checked
 * text match and an unchecked integer read.
 */
#include "platform/sound/audio_file_probe.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

using Bytes = std::vector<unsigned char>;

// Does no bounds check, so callers first make sure that at + width stays within b. Bytes 44 AC 00
// 00 (hex) give 44100.
std::uint64_t littleEndian(const Bytes& b, std::size_t at, int width) {
  std::uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

bool hasText(const Bytes& b, std::size_t at, std::string_view text) {
  return at + text.size() <= b.size() &&
         std::equal(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

std::optional<double> wavLengthMs(const Bytes& b) {
  if (!hasText(b, 0, "RIFF") || !hasText(b, 8, "WAVE")) return std::nullopt;
  std::uint64_t bytesPerSecond = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint64_t size = littleEndian(b, at + 4, 4);
    if (hasText(b, at, "fmt ") && at + 20 <= b.size()) bytesPerSecond = littleEndian(b, at + 16, 4);
    if (hasText(b, at, "data")) {
      if (bytesPerSecond == 0) return std::nullopt;
      // A data size larger than what the file holds is cut to the bytes present, so a truncated
      // file gets its real length.
      const std::uint64_t available = b.size() - (at + 8);
      return 1000.0 * static_cast<double>(std::min(size, available)) / static_cast<double>(bytesPerSecond);
    }
    // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// Ogg: the first packet names the codec and its rate; the last page's
// granule position counts the samples.
std::optional<double> oggLengthMs(const Bytes& b) {
  constexpr std::size_t kPageHeader = 27;
  if (!hasText(b, 0, "OggS") || b.size() < kPageHeader) return std::nullopt;
  // Byte 26 counts the segment table's one-byte entries, which lie between the fixed header and
  // the packet.
  const std::size_t packet = kPageHeader + b[26];
  double rate = 0, preSkip = 0;
  if (hasText(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
    rate = static_cast<double>(littleEndian(b, packet + 12, 4));
  } else if (hasText(b, packet, "OpusHead") && packet + 12 <= b.size()) {
    // Opus granule positions count at 48 kHz whatever the input rate was.
    rate = 48000;
    preSkip = static_cast<double>(littleEndian(b, packet + 10, 2));
  }
  if (rate <= 0) return std::nullopt;
  // Searches backwards from the last offset where a whole page header still fits.
  for (std::size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
    if (!hasText(b, at, "OggS")) continue;
    const double samples = static_cast<double>(littleEndian(b, at + 6, 8)) - preSkip;
    if (samples < 0) return std::nullopt;
    return 1000.0 * samples / rate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> audioFileLengthMs(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (auto ms = wavLengthMs(bytes)) return ms;
  return oggLengthMs(bytes);
}

}  // namespace platform
