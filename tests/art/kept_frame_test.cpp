// The renderer keeps the pixels of a frame where nothing changed and draws
// again only around what did. Every preview scene is put through a run of
// changes, one frame each, and every frame must equal the scene drawn afresh
// into a cleared frame, pixel for pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "art/preview.h"
#include "platform/display/snapshot.h"
#include "platform/display/software_renderer.h"
#include "platform/display/text_field.h"
#include "platform/sdl/text_rasterizer.h"

namespace {

using platform::DisplayObject;
using platform::Surface;

constexpr std::uint32_t kBackground = 0xff000000;

// Every visible object below the root that shows something, depth first.
void collectShown(DisplayObject& object, std::vector<DisplayObject*>& out) {
  for (const auto& child : object.children()) {
    if (!child->visible() || child->localBounds().empty()) continue;
    out.push_back(child.get());
    collectShown(*child, out);
  }
}

// The shown object at `share` (0..1) of the depth-first order.
DisplayObject& shownAt(DisplayObject& root, double share) {
  std::vector<DisplayObject*> shown;
  collectShown(root, shown);
  if (shown.empty()) return root;
  return *shown[static_cast<std::size_t>(share * static_cast<double>(shown.size() - 1))];
}

platform::TextField* firstText(DisplayObject& object) {
  for (const auto& child : object.children()) {
    if (auto* text = dynamic_cast<platform::TextField*>(child.get()); text && child->visible()) return text;
    if (auto* text = firstText(*child)) return text;
  }
  return nullptr;
}

struct Change {
  const char* what;
  std::function<void(DisplayObject& root)> apply;
};

// One change a frame, each on its own object and some undone later, so
// that the kept frame must both take up and give back pixels.
const std::vector<Change>& changes() {
  static const std::vector<Change> list = {
      {"a card moves by whole pixels", [](DisplayObject& r) { auto& o = shownAt(r, 0.5); o.setPosition(o.x() + 37, o.y() - 21); }},
      {"a tween step between pixels", [](DisplayObject& r) { auto& o = shownAt(r, 0.5); o.setPosition(o.x() + 2.35, o.y() + 1.6); }},
      {"the next tween step, scaled", [](DisplayObject& r) { auto& o = shownAt(r, 0.5); o.setX(o.x() + 2.35); o.setScale(0.9); }},
      {"a text changes", [](DisplayObject& r) { if (auto* t = firstText(r)) t->setText(t->text() + "改 42"); }},
      {"a child is hidden", [](DisplayObject& r) { shownAt(r, 0.3).setVisible(false); }},
      {"the alpha of a subtree changes", [](DisplayObject& r) { shownAt(r, 0.7).setAlpha(0.45); }},
      {"a colour offset is put on", [](DisplayObject& r) { shownAt(r, 0.2).setColourOffset({-60, 20, 90}); }},
      {"a child goes to the top", [](DisplayObject& r) { auto& o = shownAt(r, 0.4); if (o.parent()) o.parent()->addChild(o.self()); }},
      {"a top child goes to the bottom", [](DisplayObject& r) { if (r.numChildren() > 1) r.addChildAt(r.children().back(), 0); }},
      {"a child is taken out", [](DisplayObject& r) { shownAt(r, 0.8).removeFromParent(); }},
      {"a card flies off the frame", [](DisplayObject& r) { auto& o = shownAt(r, 0.6); o.setPosition(1100, -40.5); }},
      {"nothing changes", [](DisplayObject&) {}},
      {"the whole scene moves", [](DisplayObject& r) { r.setPosition(-3.5, 4); }},
  };
  return list;
}

Surface drawnAfresh(const DisplayObject& root) {
  Surface fresh(1024, 768, kBackground);
  if (root.visible()) platform::drawTree(root, fresh);
  return fresh;
}

// The first pixel where two frames differ, for the failure message.
std::string firstDifference(const Surface& a, const Surface& b) {
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    if (a.pixels[i] != b.pixels[i])
      return "at (" + std::to_string(i % 1024) + ", " + std::to_string(i / 1024) + ")";
  return "nowhere";
}

class KeptFrames : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    platform::installTextRasterizer();
    platform::installSubtreeRasterizer();
  }
};

TEST_P(KeptFrames, EqualFreshFramesThroughEveryChange) {
  auto scene = art::preview::scene(GetParam());
  platform::SoftwareRenderer renderer;
  const Surface& first = renderer.render(*scene, kBackground);
  ASSERT_EQ(first.pixels, drawnAfresh(*scene).pixels);
  for (const Change& change : changes()) {
    change.apply(*scene);
    const Surface& kept = renderer.render(*scene, kBackground);
    Surface fresh = drawnAfresh(*scene);
    ASSERT_EQ(kept.pixels, fresh.pixels) << change.what << ": differs " << firstDifference(kept, fresh);
  }
}

// A fade's still picture stands in for the scene, darkening step by step.
TEST_P(KeptFrames, EqualFreshFramesThroughAFade) {
  auto scene = art::preview::scene(GetParam());
  auto holder = std::make_shared<DisplayObject>("holder");
  holder->addChild(scene);
  platform::SoftwareRenderer renderer;
  renderer.render(*holder, kBackground);
  holder->holdOutChild(*scene, std::make_shared<platform::Snapshot>(*scene));
  DisplayObject& still = *holder->children().front();
  for (double step : {0.0, -40.0, -80.0, -80.0, -120.0}) {
    still.setColourOffset({step, step, step});
    still.setAlpha(1 + step / 300);
    ASSERT_EQ(renderer.render(*holder, kBackground).pixels, drawnAfresh(*holder).pixels) << step;
  }
}

INSTANTIATE_TEST_SUITE_P(PreviewScenes, KeptFrames, ::testing::ValuesIn(art::preview::sceneNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
