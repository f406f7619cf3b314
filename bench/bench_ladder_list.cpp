// The ladder screen's list built from a getData answer of 1k, 10k and 200k
// rows: checking each row, sorting by wins, filling the list control and
// letting the answer go, a slice a frame as the screen does it. Time is the whole build; the counters
// give the frames it took and its longest frame's work against the 33.3 ms
// of a frame at the game's 30 frames a second.
//   build/default/bench/bench_ladder_list
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "game/online/ladder_list.h"
#include "platform/display/list_control.h"

namespace {

using platform::Value;

constexpr double kFrameBudgetMs = 1000.0 / 30;

// A getData answer of `rows` players with distinct names and wins.
Value answerOf(std::size_t rows) {
  platform::Array initialData;
  initialData.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    platform::Array row{Value("player" + std::to_string(i))};
    for (int k = 1; k <= 25; ++k) row.emplace_back(k <= 5 ? k : 100 + k);
    row.emplace_back(static_cast<double>((i * 7919) % 5000));
    row.emplace_back(3);
    initialData.emplace_back(std::move(row));
  }
  Value serverInfo;
  serverInfo.set("initialData", Value(std::move(initialData)));
  Value answer;
  answer.set("serverInfo", std::move(serverInfo));
  return answer;
}

void BM_LadderListBuild(benchmark::State& state) {
  double longestStepMs = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    platform::List list("myList", 520, 260);
    list.setRowHeight(64);
    // The build holds the only reference to the answer, as the screen's
    // does, so letting it go is timed in the step that does it.
    state.PauseTiming();
    std::optional<online::LadderListBuild> build;
    build.emplace(answerOf(static_cast<std::size_t>(state.range(0))));
    state.ResumeTiming();
    steps = 0;
    for (bool done = false; !done; ++steps) {
      const auto start = std::chrono::steady_clock::now();
      done = build->step(list);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      longestStepMs = std::max(longestStepMs, ms);
    }
    benchmark::DoNotOptimize(list.length());
  }
  state.counters["frames"] = static_cast<double>(steps);
  state.counters["longest_frame_ms"] = longestStepMs;
  state.counters["frame_budget_ms"] = kFrameBudgetMs;
}
BENCHMARK(BM_LadderListBuild)->Arg(1000)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
