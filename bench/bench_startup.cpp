// The title screen's start-up work inside one process, as `cardleague`
// does it before its first frame: the save store opened, the root and its
// title screen built (every picture of the title drawn afresh, the hero
// cards from the hero table), the screen's fade-in snapshot and the first
// frame rendered; then, apart, the screenshot of that frame encoded as PNG.
// The fonts stay open from the first iteration on, as they do in a running
// game; the whole process (start, libraries, fonts, store) is measured from
// outside, up to a screenshot of the title in full colour (its fade-in ends
// after one frame tick):
//   printf 'frames 1\nscreenshot /tmp/title.png\n' > /tmp/title.txt
//   /usr/bin/time -v build/default/cardleague --headless --store "$(mktemp -d)" --script /tmp/title.txt
#include <benchmark/benchmark.h>

#include <filesystem>

#include "art/hero_info.h"
#include "headless_game.h"
#include "game/shell/boot.h"
#include "game/shell/hero_facts.h"
#include "platform/display/png.h"
#include "platform/display/software_renderer.h"
#include "platform/display/stage.h"
#include "platform/runtime.h"
#include "platform/system/log.h"

namespace {

std::filesystem::path benchStoreDir() {
  auto dir = std::filesystem::temp_directory_path() / "cardleague-bench-startup";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Store, root, title pictures, fade snapshot and first frame; the time of one start-up.
void BM_TitleStartUp(benchmark::State& state) {
  platform::LogCapture quiet;
  const auto store = benchStoreDir();
  bench::bootHeadless(store);
  for (auto _ : state) {
    state.PauseTiming();
    bench::clearGame();
    state.ResumeTiming();
    art::setHeroInfoProvider(game::heroInfo);  // drops every picture drawn so far
    auto root = game::startRoot(store);
    platform::SoftwareRenderer renderer;
    benchmark::DoNotOptimize(renderer.render(platform::stage()).pixels.data());
  }
  bench::takeDown();
  std::filesystem::remove_all(store);
}

// The PNG of the title's frame, as the script command `screenshot` writes it.
void BM_TitleScreenshotPng(benchmark::State& state) {
  platform::LogCapture quiet;
  const auto store = benchStoreDir();
  bench::bootHeadless(store);
  platform::runTick();
  platform::runTick();  // the fade-in's last step: the title in full colour
  platform::SoftwareRenderer renderer;
  const platform::Surface& frame = renderer.render(platform::stage());
  for (auto _ : state) benchmark::DoNotOptimize(platform::encodePng(frame).data());
  bench::takeDown();
  std::filesystem::remove_all(store);
}

}  // namespace

BENCHMARK(BM_TitleStartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleScreenshotPng)->Unit(benchmark::kMillisecond);
