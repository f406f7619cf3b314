/*
 * Feeds small JSON layers to the art parser and checks both outcomes: bad ones must throw with a
 * helpful message, and a good one must reach the pixels of a surface. Colour strings are also
 * parsed directly, without a layer.
 */
#include "art/look.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Passes only if parseLayer throws std::invalid_argument whose text holds both the clip name and
// `mentions`; any other exception type escapes and fails the test.
void expectRejected(const char* layer, const char* mentions) {
  try {
    art::parseLayer(json::parse(layer), "testClip");
    ADD_FAILURE() << "accepted " << layer;
  } catch (const std::invalid_argument& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("testClip"), std::string::npos) << what;
    EXPECT_NE(what.find(mentions), std::string::npos) << what;
  }
}

TEST(Look, RejectsLayersItCannotDrawNamingTheClip) {
  expectRejected(R"({"panel": [0, 0, 10, 10], "fill": "mauve"})", "mauve");
  expectRejected(R"({"panel": [0, 0, 10]})", "rectangle");
  expectRejected(R"({"sparkle": [0, 0, 10, 10]})", "sparkle");
  expectRejected(R"({"icon": "dragon", "rect": [0, 0, 10, 10]})", "dragon");
  expectRejected(R"({"text": "x", "rect": [0, 0, 10, 10], "style": "huge"})", "huge");
  expectRejected(R"({"backdrop": "jungle", "rect": [0, 0, 10, 10]})", "jungle");
  expectRejected(R"({"panel": [0, 0, 10, 10], "radius": "round"})", "radius");
}

TEST(Look, DrawsAPanelWithItsFillAndBorder) {
  auto layers = art::parseLayers(json::parse(R"([{"panel": [0, 0, 40, 40], "radius": 0, "fill": "#ff0000",
                                                 "border": "#0000ff", "borderWidth": 4}])"),
                                 "testClip");
  platform::Surface s(40, 40);
  art::Canvas c(s);
  art::drawLayers(c, layers);
  EXPECT_EQ(s.at(20, 20), 0xffff0000u);
  // x=1 lies in the 4-pixel left band and y=38 in the bottom one (36 to 39), while (20, 20) is
  // well inside.
  EXPECT_EQ(s.at(1, 20), 0xff0000ffu);
  EXPECT_EQ(s.at(20, 38), 0xff0000ffu);
}

TEST(Look, ColoursByNameAndByNumber) {
  // Six digits come out with alpha ff; eight digits carry their own alpha first.
  EXPECT_EQ(art::parseColour("#102030", "x"), 0xff102030u);
  EXPECT_EQ(art::parseColour("#80102030", "x"), 0x80102030u);
  EXPECT_EQ(art::parseColour("gold", "x"), art::palette::gold);
  EXPECT_THROW(art::parseColour("#12", "x"), std::invalid_argument);
}

}  // namespace
