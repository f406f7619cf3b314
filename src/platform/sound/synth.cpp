/*
 * Renders a score of tones into 16-bit samples. Each tone gets a Voice for its phases and fades,
 * while its envelope is laid out beforehand as straight segments; renderTone walks these, reading
 * a sample with wave and then moving on with step. ToneMixer sums the tones in a float buffer that
 * finish scales to the peak, so gains matter only relative to one another. The mixer's noise state
 * runs on from tone to tone, so the order of adding can change the noise.
 */
#include "platform/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform::synth {

namespace {

constexpr int kTableSize = 4096;

// The extra last entry repeats the start of the cycle, so interpolation can read entry i + 1
// without wrapping: phase 0.9999 lies at 4095.59 and blends entries 4095 and 4096.
std::array<float, kTableSize + 1> makeSineTable() {
  std::array<float, kTableSize + 1> t{};
  for (int i = 0; i <= kTableSize; ++i)
    t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
  return t;
}

const std::array<float, kTableSize + 1> kSineTable = makeSineTable();

// sin(2π · phase) for a phase in [0, 1), from the table with linear interpolation.
float sineOfPhase(double phase) {
  // A phase of exactly 1 would read past the table's end, which is why callers wrap their phases
  // first.
  const double pos = phase * kTableSize;
  const int i = static_cast<int>(pos);
  const float w = static_cast<float>(pos - i);
  const float a = kSineTable[static_cast<std::size_t>(i)];
  return a + (kSineTable[static_cast<std::size_t>(i) + 1] - a) * w;
}

// The partials of the waves built from sines: frequency ratios, weights,
// and whether the upper ones fade quickly (struck and plucked sounds).
struct Partials {
  int count;
  double ratio[3];
  double weight[3];
  bool fading;
};

// Being constexpr, this lets wave and step fix their loop counts at compile time. The default also
// serves Triangle, which needs one phase, and Noise, which ignores it.
constexpr Partials partialsOf(Wave w) {
  switch (w) {
    case Wave::SoftSquare:
      return {3, {1, 3, 5}, {0.75, 0.25, 0.15}, false};
    case Wave::Bell:
      return {3, {1, 2.76, 5.4}, {1, 0.4, 0.2}, true};
    case Wave::Pluck:
      return {3, {1, 2, 3}, {1, 0.5, 0.25}, true};
    default:
      return {1, {1, 0, 0}, {1, 0, 0}, false};
  }
}

float triangleOfPhase(double phase) { return static_cast<float>(4 * std::fabs(phase - 0.5) - 1); }

// One straight piece of an envelope: `count` samples starting at `level`
// and moving by `slope` a sample.
struct Segment {
  std::int64_t count;
  double level;
  double slope;
};

// Attack, decay, sustain until the hold ends, then release from the level
// reached, as straight pieces in samples.
std::vector<Segment> envelopeSegments(const Envelope& env, double holdS, double rate) {
  // Attack, decay and release last at least one sample, so the divisions below never meet a zero.
  const double attack = std::max(1.0, env.attackS * rate);
  const double decay = std::max(1.0, env.decayS * rate);
  const double hold = std::max(0.0, holdS * rate);
  const double release = std::max(1.0, env.releaseS * rate);
  auto held = [&](double x) {
    if (x < attack) return x / attack;
    return x - attack < decay ? 1 - (1 - env.sustain) * (x - attack) / decay : env.sustain;
  };
  // A short hold cuts the stages off. With attack 100, decay 200, hold 150 and sustain 0.6, the
  // pieces are 100 samples rising and 50 falling, and the release starts from 0.9.
  const double ends[] = {std::min(attack, hold), std::min(attack + decay, hold), hold};
  const double slopes[] = {1 / attack, -(1 - env.sustain) / decay, 0};
  std::vector<Segment> out;
  std::int64_t from = 0;
  for (int k = 0; k < 3; ++k) {
    const auto to = static_cast<std::int64_t>(std::llround(ends[k]));
    if (to > from) out.push_back({to - from, held(static_cast<double>(from)), slopes[k]});
    from = std::max(from, to);
  }
  const double top = held(hold);
  out.push_back({static_cast<std::int64_t>(std::llround(release)), top, -top / release});
  return out;
}

// Per-tone state that changes sample by sample.
class Voice {
 public:
  Voice(const Tone& t, double rate) : tone_(t), rate_(rate) {
    fadeStep_ = std::exp(-tone_.env.fade / rate);
    // The second partial falls to 1/e in about 143 ms and the third in about 77 ms, whatever the
    // pitch.
    partialFadeStep_[1] = std::exp(-7.0 / rate);
    partialFadeStep_[2] = std::exp(-13.0 / rate);
    // One-pole low-pass coefficient, computed once from freqHz, so glide and vibrato do not move
    // the noise's cutoff.
    noiseCoef_ = 1 - std::exp(-2 * std::numbers::pi * tone_.freqHz / rate);
    if (tone_.glideToHz > 0) {
      glideGap_ = tone_.freqHz - tone_.glideToHz;
      // The floor of 0.1 ms keeps a zero glide time from dividing by zero.
      glideStep_ = std::exp(-1 / (std::max(tone_.glideTimeS, 1e-4) * rate));
    }
  }

  double fade() const { return fadeGain_; }

  template <Wave W>
  float wave(std::uint64_t& noiseState) {
    if constexpr (W == Wave::Triangle) {
      return triangleOfPhase(phase_[0]);
    } else if constexpr (W == Wave::Noise) {
      // A 64-bit congruential step that wraps on overflow; its top 53 bits become a value in [-1,
      // 1).
      noiseState = noiseState * 6364136223846793005ULL + 1442695040888963407ULL;
      const double white = static_cast<double>(noiseState >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
      noiseLow_ += noiseCoef_ * (white - noiseLow_);
      return static_cast<float>(noiseLow_);
    } else {
      constexpr Partials p = partialsOf(W);
      double sum = p.weight[0] * sineOfPhase(phase_[0]);
      for (int k = 1; k < p.count; ++k)
        sum += p.weight[k] * (p.fading ? partialFade_[k] : 1.0) * sineOfPhase(phase_[k]);
      return static_cast<float>(sum);
    }
  }

  template <Wave W>
  void step() {
    constexpr Partials p = partialsOf(W);
    double f = tone_.freqHz;
    if (tone_.glideToHz > 0) {
      // The gap shrinks by a constant factor per sample: from 880 to 440 Hz, it is down to about
      // 162 Hz after one time constant, giving 602 Hz.
      f = tone_.glideToHz + glideGap_;
      glideGap_ *= glideStep_;
    }
    if (tone_.vibratoDepth > 0) {
      f *= 1 + tone_.vibratoDepth * sineOfPhase(vibratoPhase_);
      vibratoPhase_ = wrapped(vibratoPhase_ + tone_.vibratoHz / rate_);
    }
    // Kept below a sixth of the rate, so no partial moves a whole cycle a sample.
    const double advance = std::clamp(f / rate_, 0.0, 0.18);
    for (int k = 0; k < p.count; ++k) phase_[k] = wrapped(phase_[k] + advance * p.ratio[k]);
    fadeGain_ *= fadeStep_;
    if constexpr (p.fading)
      for (int k = 1; k < p.count; ++k) partialFade_[k] *= partialFadeStep_[k];
  }

 private:
  // A phase that moved by less than one cycle, back into [0, 1).
  static double wrapped(double phase) { return phase >= 1 ? phase - 1 : phase; }

  // A reference, so the tone must outlive the voice.
  const Tone& tone_;
  double rate_;
  double phase_[3] = {0, 0, 0};
  double vibratoPhase_ = 0;
  double glideGap_ = 0, glideStep_ = 1;
  double noiseLow_ = 0, noiseCoef_ = 0;
  double fadeGain_ = 1, fadeStep_ = 1;  // the envelope's exponential fall
  double partialFade_[3] = {1, 1, 1}, partialFadeStep_[3] = {1, 1, 1};
};

// Adds one tone into mix, which starts at the tone's first sample (samples
// before the buffer are computed and dropped).
template <Wave W>
void renderTone(const Tone& tone, std::vector<float>& mix, std::int64_t first, double rate, std::uint64_t& noise) {
  Voice voice(tone, rate);
  const auto size = static_cast<std::int64_t>(mix.size());
  std::int64_t at = first;
  for (const Segment& seg : envelopeSegments(tone.env, tone.holdS, rate)) {
    // The level restarts from the segment's own value, so rounding from the repeated additions
    // does not carry into the next piece.
    double level = seg.level * tone.gain;
    const double slope = seg.slope * tone.gain;
    for (std::int64_t i = 0; i < seg.count && at < size; ++i, ++at) {
      // Computed even when `at` is negative: a tone that starts 100 samples early then enters the
      // buffer with the phase, fade and noise it has reached by then.
      const float value = voice.template wave<W>(noise);
      if (at >= 0) mix[static_cast<std::size_t>(at)] += static_cast<float>(level * voice.fade()) * value;
      level += slope;
      voice.template step<W>();
    }
  }
}

}  // namespace

// Fractional notes work too: 69.5 gives about 452.9 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Tone note(double startS, double holdS, double midi, double gain, Wave wave, Envelope env) {
  Tone t;
  t.startS = startS;
  t.holdS = holdS;
  t.freqHz = midiToHz(midi);
  t.gain = gain;
  t.wave = wave;
  t.env = env;
  return t;
}

std::size_t sampleCount(double lengthS, int sampleRate) {
  // Rounds down to whole samples, and a negative length gives none.
  return static_cast<std::size_t>(std::max(0.0, lengthS) * sampleRate);
}

// An empty stop token never asks for a stop, so the optional always holds a result here.
Pcm render(const Score& score) { return *renderUnlessStopped(score, {}); }

std::optional<Pcm> renderUnlessStopped(const Score& score, std::stop_token stop) {
  ToneMixer mixer(score.lengthS, score.sampleRate, score.noiseSeed);
  for (const Tone& tone : score.tones) {
    // Checked only between tones, so a stop waits for the tone being rendered to finish.
    if (stop.stop_requested()) return std::nullopt;
    mixer.add(tone);
  }
  return mixer.finish(score.peak);
}

ToneMixer::ToneMixer(double lengthS, int sampleRate, std::uint64_t noiseSeed)
    : mix_(sampleCount(lengthS, sampleRate), 0.0f), rate_(sampleRate), noiseState_(noiseSeed) {}

double ToneMixer::lengthS() const { return static_cast<double>(mix_.size()) / rate_; }

void ToneMixer::add(const Tone& tone) {
  const auto first = static_cast<std::int64_t>(std::llround(tone.startS * rate_));
  // Turns the runtime wave into a template argument, so the per-sample loop does not have to
  // choose the wave again.
  switch (tone.wave) {
    case Wave::Sine:
      return renderTone<Wave::Sine>(tone, mix_, first, rate_, noiseState_);
    case Wave::Triangle:
      return renderTone<Wave::Triangle>(tone, mix_, first, rate_, noiseState_);
    case Wave::SoftSquare:
      return renderTone<Wave::SoftSquare>(tone, mix_, first, rate_, noiseState_);
    case Wave::Bell:
      return renderTone<Wave::Bell>(tone, mix_, first, rate_, noiseState_);
    case Wave::Pluck:
      return renderTone<Wave::Pluck>(tone, mix_, first, rate_, noiseState_);
    case Wave::Noise:
      return renderTone<Wave::Noise>(tone, mix_, first, rate_, noiseState_);
  }
}

Pcm ToneMixer::finish(double peak) const {
  Pcm out;
  out.sampleRate = rate_;
  out.samples.resize(mix_.size());
  float loudest = 0;
  for (float s : mix_) loudest = std::max(loudest, std::fabs(s));
  // A loudest sample of 2.0 with peak 0.7 gives scale 0.35; a silent mix gives 0 instead of a
  // division by zero. The loudest sample is sought before the edge fades, so one lying inside a
  // fade comes out below the peak.
  const double scale = loudest > 0 ? std::clamp(peak, 0.0, 1.0) / loudest : 0;
  const std::size_t fadeIn = static_cast<std::size_t>(0.004 * rate_);
  const std::size_t fadeOut = static_cast<std::size_t>(0.02 * rate_);
  const std::size_t n = mix_.size();
  for (std::size_t i = 0; i < n; ++i) {
    double edge = 1;
    if (i < fadeIn) edge = static_cast<double>(i) / fadeIn;
    // The last sample gets exactly 0, as does the first. Where a short sound makes both fades
    // overlap, the smaller factor wins.
    if (n - i <= fadeOut) edge = std::min(edge, static_cast<double>(n - i - 1) / fadeOut);
    double v = std::clamp(mix_[i] * scale * edge, -1.0, 1.0);
    // Scaling by 32767 keeps both signs symmetric and within 16 bits.
    out.samples[i] = static_cast<std::int16_t>(std::lround(v * 32767));
  }
  return out;
}

std::uint64_t Dice::next() {
  // The state moves by an odd constant and wraps, so it passes through all 2^64 values before
  // repeating; the lines below only scramble a copy.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// For n of 0 or less no draw is used up, so the later sequence stays the same.
int Dice::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

// A double holds 53 bits exactly, so the largest result stays just below 1.
double Dice::uniform() { return static_cast<double>(next() >> 11) / static_cast<double>(1ULL << 53); }

}  // namespace platform::synth
