#pragma once
// A snapshot: a frozen picture of a subtree that stands in its place, as the
// fade uses it. The picture is an opaque 1024 × 768 surface filled with black
// into which the subtree is drawn once, in its own coordinates (its own
// position, scale, alpha and colour offset are not applied, its children's
// are). It takes no taps of its own.
#include <functional>

#include "platform/display/display_object.h"

namespace platform {

class Snapshot : public DisplayObject {
 public:
  Snapshot(const DisplayObject& subject, int width = 1024, int height = 768, std::uint32_t fill = 0xff000000);
  std::string className() const override { return "Snapshot"; }

  Rect contentRect() const override;
  SurfacePtr contentSurface() const override { return pixels_; }
  bool hitContent(Point) const override { return false; }
  // Frees the pixels at once (the fade's end step).
  void release() {
    pixels_.reset();
    markDisplayChanged();
  }

 private:
  int width_, height_;
  SurfacePtr pixels_;
};

// Draws a subtree into a surface as Snapshot describes. Installed by the
// renderer; without one a snapshot is the bare fill.
using SubtreeRasterizer = std::function<void(const DisplayObject& subject, Surface& into)>;
void setSubtreeRasterizer(SubtreeRasterizer r);

}  // namespace platform
