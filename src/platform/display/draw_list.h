#pragma once
// The draw list: what a frame of a display tree draws, bottom first, one
// item for each object whose content shows. Two lists tell which pixels of
// a frame can differ: those covered by an item that one list has and the
// other lacks, or that the two have in another order.
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/pixel_box.h"

namespace platform {

struct DrawItem {
  const DisplayObject* object = nullptr;
  SurfacePtr pixels;    // held, so that the picture cannot change under the same address
  Rect rect;            // where the pixels lie in the object's coordinates
  Transform toSurface;  // object coordinates -> pixels of the frame
  double alpha = 1;
  ColourOffset offset;
  PixelBox box;         // the frame's pixels that the item can touch

  // The same pixels drawn the same way at the same place.
  bool drawsAsOne(const DrawItem& o) const;
};

using DrawList = std::vector<DrawItem>;

struct DrawListOptions {
  PixelBox frame;           // items wholly outside are left out
  bool shapesOnly = false;  // alpha properties and colour offsets count as none (overlap masks)
};

// The items of `object` and its visible subtree; `toSurface` maps the
// object's own coordinates onto the frame's pixels. The object's own alpha
// and colour offset are `alpha` and `offset`, whatever it holds itself.
DrawList collectDrawList(const DisplayObject& object, const Transform& toSurface, double alpha,
                         const ColourOffset& offset, const DrawListOptions& options);

// Adds to `damage` the pixels where a frame drawn from `after` can differ
// from one drawn from `before`.
void addChanges(const DrawList& before, const DrawList& after, Damage& damage);

}  // namespace platform
