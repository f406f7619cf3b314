// The software renderer drawing whole frames of battle-like scenes: ten
// cards, a panel and texts, as the window draws them every frame. A frame at
// 60 Hz has 16.7 ms; the Time column is the time of one frame and the counter
// "fits_in_16.7ms" how many such frames that budget holds (frame pictures are
// drawn once before timing starts, as the game's caches keep them).
#include <benchmark/benchmark.h>

#include "art/preview.h"
#include "platform/display/snapshot.h"
#include "platform/display/software_renderer.h"
#include "platform/sdl/text_rasterizer.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60;

void reportAgainstBudget(benchmark::State& state) {
  state.counters["fits_in_16.7ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds, benchmark::Counter::kIsRate);
}

void renderScene(benchmark::State& state, const char* name) {
  platform::installTextRasterizer();
  platform::installSubtreeRasterizer();
  auto scene = art::preview::scene(name);
  platform::SoftwareRenderer renderer;
  renderer.render(*scene);  // fills the frame caches
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(*scene).pixels.data());
  reportAgainstBudget(state);
}

// The battle board with ten cards, marks, life texts and a flying skill card.
void BM_BattleFrame(benchmark::State& state) { renderScene(state, "battle"); }
// The same with the hero panel and a tip box over it.
void BM_BattleWithPanelFrame(benchmark::State& state) { renderScene(state, "panel"); }
// Thirty-six cards at scale 0.8 (resampled on every frame).
void BM_ScaledCardGridFrame(benchmark::State& state) { renderScene(state, "purchase"); }

// A fade step: the whole screen's snapshot drawn with a colour offset.
void BM_FadeFrame(benchmark::State& state) {
  platform::installTextRasterizer();
  platform::installSubtreeRasterizer();
  auto scene = art::preview::scene("battle");
  platform::SoftwareRenderer renderer;
  renderer.render(*scene);
  auto shot = std::make_shared<platform::Snapshot>(*scene);
  shot->setColourOffset({-128, -128, -128});
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(*shot).pixels.data());
  reportAgainstBudget(state);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleWithPanelFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledCardGridFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMillisecond);
