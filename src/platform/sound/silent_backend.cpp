/*
 * Keeps time in place of sound: a voice is an entry in endsAt_ with the moment it ends, and
 * takeFinished() removes and returns those that are due. Nothing runs between calls, so an end is
 * noticed at the next poll. MixerBackend passes its own ids to startTimed() for voices it cannot
 * play.
 */
#include "platform/sound/silent_backend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace platform {

namespace {
// Times on a tick clock are exact only up to rounding.
constexpr double kDueToleranceMs = 1e-6;
}  // namespace

VoiceId nextVoiceId() {
  static std::atomic<VoiceId> next{1};
  return next++;
}

double voiceDurationMs(double soundLengthMs, double startMs, int loops) {
  // For a 1000 ms sound from 400 with loops 2, a pass is 600 and the voice lasts 1800 ms. A start
  // beyond the end gives 0.
  const double pass = std::max(0.0, soundLengthMs - startMs);
  return pass * (std::max(loops, 0) + 1);
}

SilentBackend::SilentBackend(std::function<double()> nowMs) : nowMs_(std::move(nowMs)) {}

VoiceId SilentBackend::start(const SoundAssetPtr& sound, double startMs, int loops, double) {
  return startTimed(voiceDurationMs(sound ? sound->lengthMs() : 0, startMs, loops));
}

VoiceId SilentBackend::startTimed(double durationMs, VoiceId voice) {
  endsAt_[voice] = nowMs_() + durationMs;
  return voice;
}

void SilentBackend::stop(VoiceId voice) { endsAt_.erase(voice); }

std::vector<VoiceId> SilentBackend::takeFinished() {
  const double now = nowMs_();
  std::vector<std::pair<double, VoiceId>> due;
  for (const auto& [id, end] : endsAt_)
    if (end <= now + kDueToleranceMs) due.emplace_back(end, id);
  std::sort(due.begin(), due.end());  // by end time, then by start order
  std::vector<VoiceId> finished;
  for (const auto& [end, id] : due) {
    endsAt_.erase(id);
    finished.push_back(id);
  }
  return finished;
}

}  // namespace platform
