// The making of the generated sounds: the rendering of a score into PCM and
// the resampling of that PCM into the form the audio device plays (44.1 kHz
// stereo, the device's usual choice). In a window the title's music
// `bgsound` is made on a thread of its own from start-up on, so its cost
// runs beside the title's start-up instead of before its first frame; hero
// voices and effects are made on the main thread the first time each plays.
//   build/default/bench/bench_sound --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include "game/sounds/sound_recipes.h"
#include "platform/sound/device_samples.h"
#include "platform/sound/synth.h"

namespace {

const char* const kSounds[] = {"bgsound", "music_ingame", "music1", "cgsound"};

void BM_RenderSound(benchmark::State& state) {
  const char* name = kSounds[state.range(0)];
  const platform::synth::Score score = *sounds::composeSound(name);
  for (auto _ : state) benchmark::DoNotOptimize(platform::synth::render(score));
  state.SetLabel(name);
}
BENCHMARK(BM_RenderSound)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_DeviceSamples(benchmark::State& state) {
  const char* name = kSounds[state.range(0)];
  const platform::Pcm pcm = platform::synth::render(*sounds::composeSound(name));
  for (auto _ : state) benchmark::DoNotOptimize(platform::deviceSamples(pcm, 44100, 2));
  state.SetLabel(name);
}
BENCHMARK(BM_DeviceSamples)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
