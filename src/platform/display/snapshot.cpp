/*
 * Draws a subtree once, at construction, through one process-wide rasterizer, and keeps the pixels
 * as its content.
 */
#include "platform/display/snapshot.h"

#include <functional>

namespace platform {

namespace {
SubtreeRasterizer& rasterizerSlot() {
  // Built on first use, so it is ready however early a rasterizer is installed.
  static SubtreeRasterizer r;
  return r;
}
}  // namespace

void setSubtreeRasterizer(SubtreeRasterizer r) { rasterizerSlot() = std::move(r); }

Snapshot::Snapshot(const DisplayObject& subject, int width, int height, std::uint32_t fill)
    : DisplayObject(subject.name() + ".snapshot"), width_(width), height_(height) {
  auto s = std::make_shared<Surface>(width, height, fill);
  // Calling an empty std::function would throw.
  if (rasterizerSlot()) rasterizerSlot()(subject, *s);
  pixels_ = std::move(s);
}

Rect Snapshot::contentRect() const {
  return {0, 0, static_cast<double>(width_), static_cast<double>(height_)};
}

}  // namespace platform
