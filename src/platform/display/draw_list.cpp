#include "platform/display/draw_list.h"

#include <unordered_map>

namespace platform {

bool DrawItem::drawsAsOne(const DrawItem& o) const {
  return pixels == o.pixels && rect == o.rect && toSurface == o.toSurface && alpha == o.alpha && offset == o.offset;
}

namespace {

class Collector {
 public:
  Collector(const DrawListOptions& options, DrawList& out) : options_(options), out_(out) {}

  void node(const DisplayObject& object, const Transform& toSurface, double alpha, const ColourOffset& offset) {
    if (alpha <= 0) return;
    content(object, toSurface, alpha, offset);
    for (const auto& child : object.children()) {
      if (!child->visible()) continue;
      Transform next = toSurface.then(child->localTransform());
      if (options_.shapesOnly) {
        node(*child, next, alpha, offset);
        continue;
      }
      const ColourOffset& o = child->colourOffset();
      node(*child, next, alpha * child->alpha(), {offset.r + o.r, offset.g + o.g, offset.b + o.b});
    }
  }

 private:
  void content(const DisplayObject& object, const Transform& toSurface, double alpha, const ColourOffset& offset) {
    Rect rect = object.contentRect();
    if (rect.empty()) return;
    SurfacePtr pixels = object.contentSurface();
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return;
    PixelBox box = pixelsAround(toSurface.apply(rect)).intersected(options_.frame);
    if (box.empty()) return;
    out_.push_back({&object, std::move(pixels), rect, toSurface, alpha, offset, box});
  }

  const DrawListOptions& options_;
  DrawList& out_;
};

// Where each object's item stands in a list, built on first need: most
// frames change items in place and never ask.
class Positions {
 public:
  explicit Positions(const DrawList& list) : list_(list) {}
  // The position of `object`'s item at `from` or later; -1 when there is none.
  long find(const DisplayObject* object, std::size_t from) {
    if (index_.empty())
      for (std::size_t i = 0; i < list_.size(); ++i) index_.emplace(list_[i].object, i);
    auto it = index_.find(object);
    return it != index_.end() && it->second >= from ? static_cast<long>(it->second) : -1;
  }

 private:
  const DrawList& list_;
  std::unordered_map<const DisplayObject*, std::size_t> index_;
};

}  // namespace

DrawList collectDrawList(const DisplayObject& object, const Transform& toSurface, double alpha,
                         const ColourOffset& offset, const DrawListOptions& options) {
  DrawList list;
  Collector(options, list).node(object, toSurface, alpha, offset);
  return list;
}

// The items that both lists draw as one, in the same order, leave their
// pixels as they were wherever nothing else covers them; every other item
// damages its box. An item missing from one side is passed over on the side
// where fewer items have to be given up.
void addChanges(const DrawList& before, const DrawList& after, Damage& damage) {
  Positions inBefore(before), inAfter(after);
  std::size_t i = 0, j = 0;
  while (i < before.size() && j < after.size()) {
    const DrawItem &was = before[i], &is = after[j];
    if (was.drawsAsOne(is)) {
      ++i, ++j;
      continue;
    }
    long k = was.object == is.object ? -1 : inBefore.find(is.object, i);
    long m = was.object == is.object ? -1 : inAfter.find(was.object, j);
    if (k < 0 && m < 0) {
      damage.add(was.box);
      damage.add(is.box);
      ++i, ++j;
    } else if (k >= 0 && (m < 0 || k - static_cast<long>(i) <= m - static_cast<long>(j))) {
      for (; i < static_cast<std::size_t>(k); ++i) damage.add(before[i].box);
    } else {
      for (; j < static_cast<std::size_t>(m); ++j) damage.add(after[j].box);
    }
  }
  for (; i < before.size(); ++i) damage.add(before[i].box);
  for (; j < after.size(); ++j) damage.add(after[j].box);
}

}  // namespace platform
