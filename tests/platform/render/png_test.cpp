/*
 * Encodes small and large surfaces as PNG and reads them back with a minimal decoder of its own.
 * chunksOf splits the file and checks the CRCs, then inflateStored unpacks the pixel data and
 * checks its Adler sum. Both helpers call the platform's own checksum functions, so those are
 * pinned to known values in a separate test.
 */
#include "platform/display/png.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::Surface;

std::uint32_t readBigEndian(const std::uint8_t* p) {
  // The casts come before the shifts because a byte of 0x80 or more, promoted to int, would not
  // fit after a shift by 24.
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// Splits a PNG into its chunks, checking each chunk's CRC.
std::vector<Chunk> chunksOf(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> out;
  // Starts behind the 8-byte signature. Twelve bytes is the smallest chunk: length, type and CRC
  // of four each, with no data.
  for (std::size_t pos = 8; pos + 12 <= png.size();) {
    std::uint32_t length = readBigEndian(&png[pos]);
    Chunk c{std::string(reinterpret_cast<const char*>(&png[pos + 4]), 4),
            std::vector<std::uint8_t>(png.begin() + pos + 8, png.begin() + pos + 8 + length)};
    // The CRC covers the type and the data but not the length field, hence length + 4 from the
    // type onwards.
    EXPECT_EQ(readBigEndian(&png[pos + 8 + length]), platform::crc32(&png[pos + 4], length + 4)) << c.type;
    out.push_back(std::move(c));
    pos += 12 + length;
  }
  return out;
}

// Reads back a zlib stream made of stored blocks only.
std::vector<std::uint8_t> inflateStored(const std::vector<std::uint8_t>& z) {
  std::vector<std::uint8_t> out;
  // Skips the two-byte zlib header.
  std::size_t pos = 2;
  for (bool last = false; !last;) {
    last = z.at(pos) & 1;
    EXPECT_EQ(z[pos] >> 1, 0) << "not a stored block";
    std::size_t n = z[pos + 1] | z[pos + 2] << 8;
    // A stored block gives its length twice, low byte first, the second time with all bits
    // inverted.
    EXPECT_EQ((z[pos + 3] | z[pos + 4] << 8), (~n & 0xffff));
    out.insert(out.end(), z.begin() + pos + 5, z.begin() + pos + 5 + n);
    pos += 5 + n;
  }
  EXPECT_EQ(readBigEndian(&z[pos]), platform::adler32(out.data(), out.size()));
  return out;
}

// An error in crc32 or adler32 would go unseen in the other tests, where the encoder and the check
// would share it.
TEST(Png, ChecksumsMatchTheirReferenceValues) {
  const char* digits = "123456789";
  EXPECT_EQ(platform::crc32(reinterpret_cast<const std::uint8_t*>(digits), 9), 0xCBF43926u);
  const char* word = "Wikipedia";
  EXPECT_EQ(platform::adler32(reinterpret_cast<const std::uint8_t*>(word), 9), 0x11E60398u);
}

TEST(Png, EncodesHeaderAndPixelsThatReadBack) {
  Surface s(3, 2);
  s.at(0, 0) = 0xff102030;
  s.at(2, 1) = 0x80ffeedd;
  auto png = platform::encodePng(s);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  auto chunks = chunksOf(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(readBigEndian(&chunks[0].data[0]), 3u);
  EXPECT_EQ(readBigEndian(&chunks[0].data[4]), 2u);
  EXPECT_EQ(chunks[0].data[8], 8);  // bit depth
  EXPECT_EQ(chunks[0].data[9], 6);  // RGBA
  EXPECT_EQ(chunks[2].type, "IEND");
  auto raw = inflateStored(chunks[1].data);
  // Each row is a filter byte and three pixels of four bytes: 2 * 13 = 26.
  ASSERT_EQ(raw.size(), 2u * (1 + 3 * 4));
  EXPECT_EQ(raw[0], 0);  // filter byte
  // Surface pixels are 0xAARRGGBB, while the file wants red, green, blue, alpha: 0xff102030
  // becomes 10 20 30 ff.
  EXPECT_EQ((std::vector<std::uint8_t>(raw.begin() + 1, raw.begin() + 5)), (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xff}));
  EXPECT_EQ((std::vector<std::uint8_t>(raw.end() - 4, raw.end())), (std::vector<std::uint8_t>{0xff, 0xee, 0xdd, 0x80}));
}

// The raw data is 200 * 801 = 160200 bytes, and a stored block holds at most 65535, so at least
// three blocks are needed.
TEST(Png, LargeImagesSpanSeveralStoredBlocks) {
  Surface s(200, 200, 0xff336699);
  auto chunks = chunksOf(platform::encodePng(s));
  auto raw = inflateStored(chunks.at(1).data);
  EXPECT_EQ(raw.size(), 200u * (1 + 200 * 4));
}

}  // namespace
