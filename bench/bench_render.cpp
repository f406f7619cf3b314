// The software renderer drawing whole frames of battle-like scenes: ten
// cards, a panel and texts, as the window draws them every frame. A frame at
// 60 Hz has 16.7 ms; the Time column is the time of one frame and the counter
// "fits_in_16.7ms" how many such frames that budget holds (frame pictures are
// drawn once before timing starts, as the game's caches keep them).
//
// The renderer keeps the last frame and draws again only where something
// changed, so a frame of a scene that stands still costs little more than
// comparing its draw lists. BM_PlainFill, one fill of the whole frame, is the
// floor that a frame drawing every pixel once cannot go under; the fresh
// frames draw everything into a cleared frame, as the first frame of a
// screen does.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "art/preview.h"
#include "platform/display/snapshot.h"
#include "platform/display/software_renderer.h"
#include "platform/sdl/text_rasterizer.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60;
constexpr std::uint32_t kBlack = 0xff000000;

void reportAgainstBudget(benchmark::State& state) {
  state.counters["fits_in_16.7ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds, benchmark::Counter::kIsRate);
}

std::shared_ptr<platform::DisplayObject> preparedScene(const char* name) {
  platform::installTextRasterizer();
  platform::installSubtreeRasterizer();
  return art::preview::scene(name);
}

void renderScene(benchmark::State& state, const char* name) {
  auto scene = preparedScene(name);
  platform::SoftwareRenderer renderer;
  renderer.render(*scene);  // fills the frame caches
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(*scene).pixels.data());
  reportAgainstBudget(state);
}

// Everything drawn into a cleared frame, keeping nothing from one to the next.
void renderSceneAfresh(benchmark::State& state, const char* name) {
  auto scene = preparedScene(name);
  platform::Surface frame(1024, 768);
  for (auto _ : state) {
    std::fill(frame.pixels.begin(), frame.pixels.end(), kBlack);
    platform::drawTree(*scene, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  reportAgainstBudget(state);
}

// The battle board with ten cards, marks, life texts and a flying skill card.
void BM_BattleFrame(benchmark::State& state) { renderScene(state, "battle"); }
// One fill of the whole 1024 × 768 frame.
void BM_PlainFill(benchmark::State& state) {
  platform::Surface frame(1024, 768);
  std::uint32_t colour = kBlack;
  for (auto _ : state) {
    std::fill(frame.pixels.begin(), frame.pixels.end(), colour++);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  reportAgainstBudget(state);
}
// The battle board while the skill card flies out of its slot, growing, a
// tween step each frame (between whole pixels and scales, as tweens go).
void BM_BattleFlyingCardFrame(benchmark::State& state) {
  auto scene = preparedScene("battle");
  platform::DisplayObject& card = scene->child("agjmb");
  platform::SoftwareRenderer renderer;
  renderer.render(*scene);
  const double startX = card.x(), startY = card.y();
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 60;
    card.setPosition(startX - step * 2.6, startY - step * 1.9);
    card.setScale(0.4 + step * 0.015);
    benchmark::DoNotOptimize(renderer.render(*scene).pixels.data());
  }
  reportAgainstBudget(state);
}
void BM_BattleFreshFrame(benchmark::State& state) { renderSceneAfresh(state, "battle"); }
// The same with the hero panel and a tip box over it.
void BM_BattleWithPanelFrame(benchmark::State& state) { renderScene(state, "panel"); }
// Thirty-six cards at scale 0.8.
void BM_ScaledCardGridFrame(benchmark::State& state) { renderScene(state, "purchase"); }
void BM_ScaledCardGridFreshFrame(benchmark::State& state) { renderSceneAfresh(state, "purchase"); }

// A fade step: the whole screen's snapshot drawn with a colour offset.
void BM_FadeFrame(benchmark::State& state) {
  auto scene = preparedScene("battle");
  platform::SoftwareRenderer renderer;
  renderer.render(*scene);
  auto shot = std::make_shared<platform::Snapshot>(*scene);
  shot->setColourOffset({-128, -128, -128});
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(*shot).pixels.data());
  reportAgainstBudget(state);
}
// Fade steps as a fade runs them: the offset darkens a little every frame,
// so every pixel is drawn again.
void BM_FadeStepFrame(benchmark::State& state) {
  auto scene = preparedScene("battle");
  platform::SoftwareRenderer renderer;
  auto shot = std::make_shared<platform::Snapshot>(*scene);
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 128;
    shot->setColourOffset({-step * 2.0, -step * 2.0, -step * 2.0});
    benchmark::DoNotOptimize(renderer.render(*shot).pixels.data());
  }
  reportAgainstBudget(state);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFlyingCardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFreshFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleWithPanelFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledCardGridFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledCardGridFreshFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeStepFrame)->Unit(benchmark::kMillisecond);
