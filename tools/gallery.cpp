// gallery DIR: draws every clip of the art library into PNG files, so the
// art can be looked at without playing: a sheet per clip with each of its
// frames (contact sheets of up to 120 frames for the card, icon and item
// clips), and the preview scenes at the screen's size. Cards, icons and
// panels show the heroes and items of the game's own tables, as the game
// draws them.
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "art/hero_info.h"
#include "art/item_info.h"
#include "art/library.h"
#include "art/preview.h"
#include "game/shell/hero_facts.h"
#include "game/shell/item_facts.h"
#include "platform/display/clip.h"
#include "platform/display/png.h"
#include "platform/display/software_renderer.h"
#include "platform/display/text_field.h"
#include "platform/sdl/text_rasterizer.h"

namespace {

using platform::Clip;
using platform::DisplayObject;
using platform::Rect;

constexpr int kSmallClip = 12;     // clips with at most this many frames show with their children
constexpr int kFramesPerPage = 120;
constexpr double kPad = 14, kLabel = 22;
constexpr std::uint32_t kSheetColour = 0xff1c2233;

std::shared_ptr<platform::TextField> label(const std::string& text, double x, double y, double w) {
  auto t = std::make_shared<platform::TextField>("label", w, kLabel);
  auto f = t->format();
  f.size = 13;
  f.colour = 0xffc8cfe0;
  f.align = platform::TextAlign::Centre;
  f.wrap = false;
  t->setFormat(f);
  t->setText(text);
  t->setPosition(x, y);
  return t;
}

bool writeSheet(const DisplayObject& sheet, int width, int height, const std::filesystem::path& file) {
  platform::SoftwareRenderer renderer(width, height);
  renderer.render(sheet, kSheetColour);
  if (!platform::writePng(renderer.frame(), file)) {
    std::cerr << "gallery: cannot write " << file << "\n";
    return false;
  }
  return true;
}

// One page of frames [first, last] of a clip, in a grid.
bool writeFrames(const std::string& name, int first, int last, bool withChildren, const std::filesystem::path& file) {
  auto probe = art::build(name);
  if (!withChildren)
    for (const auto& c : probe->children()) c->setVisible(false);
  Rect cell = probe->localBounds();
  for (int f = first; f <= last; ++f) {
    probe->gotoAndStop(f);
    cell = cell.united(probe->localBounds());
  }
  if (cell.empty()) cell = {0, 0, 40, 20};
  double scale = std::min(1.0, 900 / cell.w);
  double cw = cell.w * scale + kPad, ch = cell.h * scale + kPad + kLabel;
  int count = last - first + 1;
  int columns = std::max(1, std::min(count, static_cast<int>(std::floor(1900 / cw))));
  int rows = (count + columns - 1) / columns;
  auto sheet = std::make_shared<DisplayObject>("sheet");
  sheet->addChild(label(name + "  (" + std::to_string(probe->totalFrames()) + " frames)", 0, 4, columns * cw));
  for (int i = 0; i < count; ++i) {
    auto clip = art::build(name);
    if (!withChildren)
      for (const auto& c : clip->children()) c->setVisible(false);
    clip->gotoAndStop(first + i);
    clip->setScale(scale);
    double x = (i % columns) * cw + kPad / 2, y = kLabel + (i / columns) * ch + kPad / 2;
    clip->setPosition(x - cell.x * scale, y - cell.y * scale);
    sheet->addChild(clip);
    sheet->addChild(label(std::to_string(first + i), x, y + cell.h * scale + 2, cell.w * scale));
  }
  return writeSheet(*sheet, static_cast<int>(std::ceil(columns * cw)), static_cast<int>(std::ceil(kLabel + rows * ch)), file);
}

bool writeClip(const std::string& name, const std::filesystem::path& dir) {
  int frames = art::build(name)->totalFrames();
  if (frames <= kSmallClip) return writeFrames(name, 1, frames, true, dir / ("clip_" + name + ".png"));
  bool ok = true;
  for (int first = 1, page = 1; first <= frames; first += kFramesPerPage, ++page) {
    int last = std::min(frames, first + kFramesPerPage - 1);
    std::string file = "sheet_" + name + (frames > kFramesPerPage ? "_" + std::to_string(page) : "") + ".png";
    ok = writeFrames(name, first, last, false, dir / file) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gallery DIR\n";
    return 2;
  }
  std::filesystem::path dir = argv[1];
  try {
    std::filesystem::create_directories(dir);
    platform::installTextRasterizer();
    platform::installSubtreeRasterizer();
    art::setHeroInfoProvider(game::heroInfo);
    art::setItemInfoProvider(game::itemInfo);
    bool ok = true;
    for (const auto& name : art::clipNames()) ok = writeClip(name, dir) && ok;
    for (const auto& name : art::preview::sceneNames()) ok = writeSheet(*art::preview::scene(name), 1024, 768, dir / ("scene_" + name + ".png")) && ok;
    std::cout << "gallery: wrote " << dir.string() << "\n";
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "gallery: " << e.what() << "\n";
    return 1;
  }
}
