#include "text_ink.h"

#include <utility>

#include "platform/sdl/text_rasterizer.h"

namespace testsupport {

namespace {

// Room given to a text above and below its box to draw it uncut.
constexpr int kSpare = 64;

double inkIn(const platform::Surface& s, int x0, int y0, int x1, int y1) {
  double ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ink += platform::alphaOf(s.at(x, y));
  return ink;
}

// The edges of the box on which the drawn text has ink.
std::string inkOnEdges(const platform::Surface& s) {
  std::string edges;
  auto note = [&edges](double ink, const char* edge) {
    if (ink > 0) edges += std::string(edges.empty() ? "" : ", ") + edge;
  };
  note(inkIn(s, 0, 0, s.width, 1), "top");
  note(inkIn(s, 0, s.height - 1, s.width, s.height), "bottom");
  note(inkIn(s, 0, 0, 1, s.height), "left");
  note(inkIn(s, s.width - 1, 0, s.width, s.height), "right");
  return edges;
}

}  // namespace

TextDrawRecorder::TextDrawRecorder() {
  platform::installTextRasterizer();
  platform::setTextRasterizer([this](const std::string& text, const platform::TextFormat& format, int width, int height) {
    {
      std::lock_guard lock(mutex_);
      draws_.push_back({text, format, width, height});
    }
    return platform::rasterizeText(text, format, width, height);
  });
}

TextDrawRecorder::~TextDrawRecorder() { platform::setTextRasterizer({}); }

std::vector<TextDraw> TextDrawRecorder::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(draws_, {});
}

std::string cutGlyphs(const TextDraw& d) {
  auto drawn = platform::rasterizeText(d.text, d.format, d.width, d.height);
  // The same lines in a box as wide and 2 × kSpare taller, where nothing
  // is lost above or below.
  auto whole = platform::rasterizeText(d.text, d.format, d.width, d.height + 2 * kSpare);
  std::string cut;
  if (inkIn(*drawn, 0, 0, drawn->width, drawn->height) < inkIn(*whole, 0, 0, whole->width, whole->height))
    cut = "cut off above or below";
  for (const auto& line : platform::layOutText(d.text, d.format, d.width))
    if (line.box.x < 0 || line.box.right() > d.width) cut += (cut.empty() ? "" : "; ") + ("'" + line.text + "' wider than the box");
  std::string edges = inkOnEdges(*drawn);
  if (!edges.empty()) cut += (cut.empty() ? "" : "; ") + ("ink on the box's " + edges + " edge");
  return cut;
}

}  // namespace testsupport
