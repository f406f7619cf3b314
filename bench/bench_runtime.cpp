// Costs of the frame loop and of a tap, headless on the virtual clock.
//   bench_runtime --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/stage.h"
#include "platform/runtime.h"
#include "platform/time/timer.h"
#include "platform/tween/tween.h"

using namespace platform;

namespace {

// An object with a picture, so that hit tests and bounds have work to do.
struct Box : DisplayObject {
  explicit Box(std::string n) : DisplayObject(std::move(n)) {}
  Rect contentRect() const override { return {0, 0, 100, 60}; }
  void onEvent(Event&) { ++seen; }
  int seen = 0;
};

std::shared_ptr<Box> addBox(DisplayObject& parent, const std::string& name, double x, double y) {
  auto b = std::make_shared<Box>(name);
  b->setPosition(x, y);
  parent.addChild(b);
  return b;
}

// A screen-like tree: 10 panels of 11 groups of 8 cards; with the panels and
// groups, 1,000 objects below the root.
std::vector<std::shared_ptr<Box>> buildWideTree(DisplayObject& root) {
  std::vector<std::shared_ptr<Box>> all;
  for (int p = 0; p < 10; ++p) {
    auto panel = addBox(root, "panel" + std::to_string(p), p * 90, 0);
    all.push_back(panel);
    for (int g = 0; g < 11; ++g) {
      auto group = addBox(*panel, "group" + std::to_string(g), 0, g * 65);
      all.push_back(group);
      for (int c = 0; c < 8; ++c) all.push_back(addBox(*group, "card" + std::to_string(c), c * 10, 0));
    }
  }
  return all;
}

void BM_TickWithTreeAndTweens(benchmark::State& state) {
  resetForTest();
  auto root = std::make_shared<DisplayObject>("root");
  auto objects = buildWideTree(*root);
  // 200 long motions that stay running, 20 per-frame watchers and a few timers.
  for (int i = 0; i < 200; ++i) {
    auto& target = *objects[static_cast<std::size_t>(i * 5)];
    tweenTo(target, 1e9, {{Prop::X, 500}, {Prop::ScaleX, 2}, {Prop::Alpha, 0.5}}, ease::elasticOut);
  }
  for (int i = 0; i < 20; ++i) {
    auto& watcher = *objects[static_cast<std::size_t>(i * 50 + 1)];
    watcher.addEventListener(EventType::FrameTick, &watcher, &Box::onEvent);
  }
  std::vector<TimerPtr> timers;
  for (int i = 0; i < 5; ++i) {
    timers.push_back(makeTimer(100 * (i + 1)));
    timers.back()->start();
  }
  for (auto _ : state) runTick();
  state.counters["objects"] = static_cast<double>(objects.size());
  state.counters["tweens"] = static_cast<double>(pendingTweenCount());
  resetForTest();
}
BENCHMARK(BM_TickWithTreeAndTweens);

// A chain `depth` deep with 9 untouched siblings at each level, each level
// listening for taps; the point hits the deepest object.
struct DeepTree {
  std::shared_ptr<DisplayObject> top;
  Box* deepest = nullptr;
  Point point{5, 5};

  explicit DeepTree(DisplayObject& parent, int depth) {
    auto first = std::make_shared<Box>("level0");
    parent.addChild(first);
    top = first;
    Box* level = first.get();
    for (int d = 1; d < depth; ++d) {
      auto next = addBox(*level, "level" + std::to_string(d), 0, 0);
      for (int s = 0; s < 9; ++s) addBox(*level, "side" + std::to_string(s), 200 + s * 10, 0);
      level->addEventListener(EventType::Tap, level, &Box::onEvent);
      level = next.get();
    }
    level->addEventListener(EventType::Tap, level, &Box::onEvent);
    deepest = level;
  }
};

void BM_TapHitAndBubble(benchmark::State& state) {
  resetForTest();
  auto root = std::make_shared<DisplayObject>("root");
  DeepTree tree(*root, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DisplayObject* hit = root->hitTarget(tree.point);
    Event e;
    e.type = EventType::Tap;
    e.bubbles = true;
    e.stageX = tree.point.x;
    e.stageY = tree.point.y;
    hit->dispatchEvent(e);
    benchmark::DoNotOptimize(hit);
  }
  if (root->hitTarget(tree.point) != tree.deepest) state.SkipWithError("the tap missed the deepest object");
}
BENCHMARK(BM_TapHitAndBubble)->Arg(16)->Arg(64);

// The whole tap as the window delivers it: press and release on the stage
// (hit tests, pointer events, tap and click, all bubbling).
void BM_StageTap(benchmark::State& state) {
  resetForTest();
  resetStage();
  DeepTree tree(stage(), static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(stage().tap(tree.point));
  if (tree.deepest->seen == 0) state.SkipWithError("the tap never reached the deepest object");
  resetStage();
}
BENCHMARK(BM_StageTap)->Arg(16)->Arg(64);

}  // namespace
