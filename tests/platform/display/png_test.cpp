/*
 * Encodes surfaces as PNG, decodes them again and compares the pixels exactly, then checks that
 * failures show up as empty or false results.
 */
#include "platform/display/png.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display/software_renderer.h"

namespace {

using platform::Surface;

TEST(Png, PixelsReadBackExactlyWithTheirAlpha) {
  Surface s(3, 2);
  s.at(0, 0) = 0xff102030;
  // The colour under a partial alpha must come back bit for bit, which scaling it by alpha on the
  // way could spoil.
  s.at(2, 1) = 0x80ffeedd;
  s.at(1, 0) = 0x00000000;
  auto png = platform::encodePng(s);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  auto back = platform::decodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, s.pixels);
}

TEST(Png, AScreenSizedPictureIsCompressed) {
  Surface s(1024, 768, 0xff141e3c);
  // The row wraps at 768, so column 768 starts again at the top and the line never leaves the
  // picture.
  for (int x = 0; x < 1024; ++x) s.at(x, x % 768) = 0xffd8b25a;  // a gold line across the night blue
  auto png = platform::encodePng(s);
  EXPECT_LT(png.size(), 40u * 1024) << "uncompressed this would be over 3 MB";
  auto back = platform::decodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, s.pixels);
}

TEST(Png, RefusesWhatHasNoPngForm) {
  std::string error;
  EXPECT_TRUE(platform::encodePng(Surface(0, 0), &error).empty());
  EXPECT_FALSE(error.empty());
  // These seven bytes are shorter than the eight-byte PNG signature.
  EXPECT_FALSE(platform::decodePng({0x89, 'P', 'N', 'G', 1, 2, 3}));
  EXPECT_FALSE(platform::writePng(Surface(2, 2), "/nonexistent-folder/shot.png"));
}

}  // namespace
