/*
 * Rounds rectangles out to whole-pixel boxes and keeps a short list of them to redraw, each new
 * box absorbing its neighbours first.
 */
#include "platform/display/pixel_box.h"

#include <cmath>

namespace platform {

namespace {

constexpr std::size_t kMostBoxes = 8;

int clampedInt(double v) {
  // Casting an out-of-range double to int is undefined; 2^30 still leaves room for the added
  // margin.
  constexpr double kFar = 1 << 30;
  return static_cast<int>(std::clamp(v, -kFar, kFar));
}

// Drawing two boxes as one costs about as much as drawing them apart.
bool worthMerging(const PixelBox& a, const PixelBox& b) {
  // Two 10 × 10 boxes side by side, 2 pixels apart, unite to 220, within 250; 6 apart, 260 keeps
  // them separate.
  return a.meets(b) || a.united(b).area() <= (a.area() + b.area()) * 5 / 4;
}

}  // namespace

PixelBox pixelsAround(const Rect& r) {
  if (r.empty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return {};
  return {clampedInt(std::floor(r.x)) - 1, clampedInt(std::floor(r.y)) - 1, clampedInt(std::ceil(r.right())) + 1,
          clampedInt(std::ceil(r.bottom())) + 1};
}

void Damage::add(PixelBox box) {
  box = box.intersected(frame_);
  if (box.empty() || wholeFrame()) return;
  for (std::size_t i = 0; i < boxes_.size();) {
    if (worthMerging(boxes_[i], box)) {
      box = box.united(boxes_[i]);
      boxes_.erase(boxes_.begin() + static_cast<long>(i));
      // The grown box may now reach boxes already passed.
      i = 0;
    } else {
      ++i;
    }
  }
  boxes_.push_back(box);
  if (boxes_.size() > kMostBoxes) mergeAll();
  if (boxes_.back().area() * 2 > frame_.area()) addWholeFrame();
}

void Damage::mergeAll() {
  PixelBox all;
  for (const PixelBox& b : boxes_) all = all.united(b);
  boxes_.assign(1, all);
}

}  // namespace platform
