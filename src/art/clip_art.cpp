/*
 * Renders a clip's frames on demand from its definition. frameSurface serves them from the cache
 * and calls draw on a miss; frameHit tests the same pictures, so a hit test may itself cause a
 * drawing.
 */
#include "art/clip_art.h"

#include <algorithm>
#include <cmath>

#include "art/hero_info.h"
#include "art/painters.h"

namespace art {

Rect LibraryArt::frameRect(int) const { return def_.drawsAnything() ? def_.rect : Rect{}; }

platform::SurfacePtr LibraryArt::frameSurface(int frame) const {
  if (!def_.drawsAnything() || def_.rect.empty()) return nullptr;
  // Clamping before the lookup makes out-of-range requests share the nearest frame's entry.
  frame = std::clamp(frame, 1, std::max(1, def_.frames));
  // Checked before the lookup, or a picture of outdated hero facts could be returned.
  if (generation_ != heroInfoGeneration()) {
    cache_.clear();
    generation_ = heroInfoGeneration();
  }
  auto it = cache_.find(frame);
  if (it != cache_.end()) return it->second;
  return cache_[frame] = draw(frame);
}

platform::SurfacePtr LibraryArt::draw(int frame) const {
  auto surface = std::make_shared<platform::Surface>(static_cast<int>(std::ceil(def_.rect.w)),
                                                     static_cast<int>(std::ceil(def_.rect.h)));
  // This origin puts the rectangle's top-left corner on pixel (0, 0), which frameHit relies on
  // when it subtracts r.x and r.y.
  Canvas canvas(*surface, {def_.rect.x, def_.rect.y});
  drawLayers(canvas, def_.look);
  if (auto it = def_.frameLooks.find(frame); it != def_.frameLooks.end()) drawLayers(canvas, it->second);
  if (Painter paint = painterNamed(def_.paint)) paint(canvas, def_, frame);
  return surface;
}

bool LibraryArt::frameHit(int frame, Point local) const {
  Rect r = frameRect(frame);
  if (!r.contains(local)) return false;
  auto pixels = frameSurface(frame);
  if (!pixels) return false;
  int x = static_cast<int>(std::floor(local.x - r.x)), y = static_cast<int>(std::floor(local.y - r.y));
  return pixels->inside(x, y) && platform::alphaOf(pixels->at(x, y)) >= 32;
}

}  // namespace art
