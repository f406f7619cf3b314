// Decoding stored values: a record of n keys must take time in proportion to
// n (the save store reads such records at start-up).
//   build/default/bench/bench_value_decoding
// prints the time per size and the fitted growth (BigO, expected "N").
#include <benchmark/benchmark.h>

#include <string>

#include "platform/value/value.h"

namespace {

// {"key0":0,"key1":1,...}: n keys, about 12 bytes each.
std::string recordText(std::int64_t n) {
  std::string text = "{";
  for (std::int64_t i = 0; i < n; ++i) {
    if (i > 0) text += ',';
    text += "\"key" + std::to_string(i) + "\":" + std::to_string(i);
  }
  return text + "}";
}

void BM_DecodeRecordOfNKeys(benchmark::State& state) {
  const std::string text = recordText(state.range(0));
  for (auto _ : state) {
    auto value = platform::decodeJson(text);
    if (!value || value->size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("did not decode");
    benchmark::DoNotOptimize(value);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeRecordOfNKeys)->Arg(10'000)->Arg(100'000)->Arg(300'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_EncodeRecordOfNKeys(benchmark::State& state) {
  const platform::Value value = *platform::decodeJson(recordText(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(platform::encodeJson(value));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EncodeRecordOfNKeys)->Arg(10'000)->Arg(100'000)->Arg(300'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
