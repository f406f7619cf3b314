#pragma once
// A small tone synthesiser for the generated sounds: tones of a few gentle
// waveforms with envelopes, mixed into one buffer and normalised to a peak.
// Everything is deterministic: the same tones give the same samples.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "platform/sound/pcm.h"

namespace platform::synth {

enum class Wave {
  Sine,
  Triangle,
  SoftSquare,  // the first three odd harmonics: reedy but not harsh
  Bell,        // sine with quickly fading inharmonic partials
  Pluck,       // sine with quickly fading harmonics
  Noise,       // white noise through a low-pass at the tone's frequency
};

// Attack, decay to the sustain level, hold until the tone's hold time ends,
// then release to silence. `fade` adds an exponential fall per second on top
// (struck and plucked sounds).
struct Envelope {
  double attackS = 0.01;
  double decayS = 0.08;
  double sustain = 0.7;
  double releaseS = 0.15;
  double fade = 0;
};

struct Tone {
  double startS = 0;
  double holdS = 0.2;  // time from the start to the release
  double freqHz = 440;
  double glideToHz = 0;      // 0: no glide; else the pitch falls or rises towards it
  double glideTimeS = 0.08;  // time constant of the glide
  double gain = 0.5;
  Wave wave = Wave::Sine;
  Envelope env{};
  double vibratoHz = 0;
  double vibratoDepth = 0;  // fraction of the frequency
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

// A tone at a MIDI pitch.
Tone note(double startS, double holdS, double midi, double gain, Wave wave, Envelope env = {});

// The number of samples of a sound of that length.
std::size_t sampleCount(double lengthS, int sampleRate = Pcm::kDefaultRate);

// A sound as tones on a timeline: cheap to make, costly to render, so the
// library keeps scores and renders one only when its samples are needed.
struct Score {
  double lengthS = 0;
  std::vector<Tone> tones;
  double peak = 0.7;  // loudest sample after rendering, 0..1
  std::uint64_t noiseSeed = 1;
  int sampleRate = Pcm::kDefaultRate;

  double lengthMs() const { return 1000.0 * static_cast<double>(sampleCount(lengthS, sampleRate)) / sampleRate; }
};

Pcm render(const Score& score);
// The same samples, rendered tone by tone; nullopt when a stop was asked
// for before the last tone (a render on a thread that is being shut down).
std::optional<Pcm> renderUnlessStopped(const Score& score, std::stop_token stop);

class ToneMixer {
 public:
  explicit ToneMixer(double lengthS, int sampleRate = Pcm::kDefaultRate, std::uint64_t noiseSeed = 1);

  void add(const Tone& tone);

  // The mix scaled so that its loudest sample is `peak` (0..1), with short
  // fades at both ends so that it starts and stops without a click.
  Pcm finish(double peak) const;

  double lengthS() const;

 private:
  std::vector<float> mix_;
  int rate_;
  std::uint64_t noiseState_;
};

// Deterministic dice for composing (never the game's random source, so that
// making a sound does not change the game's draws).
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  int below(int n);  // 0 .. n-1
  double uniform();  // [0, 1)

 private:
  std::uint64_t state_;
};

}  // namespace platform::synth
