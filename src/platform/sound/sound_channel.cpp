/*
 * Holds the state of one playback and works out its position from the engine's clock, not from the
 * device. SoundEngine reports changes through began(), halted() and completed(), while stop() and
 * setVolume() go out through the engine.
 */
#include "platform/sound/sound_channel.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/sound_engine.h"
#include "platform/system/log.h"

namespace platform {

SoundChannel::SoundChannel(Key, std::string soundName, double startMs, double soundLengthMs, double volume)
    : soundName_(std::move(soundName)),
      startMs_(startMs),
      soundLengthMs_(soundLengthMs),
      volume_(volume),
      endPosition_(startMs) {}

void SoundChannel::began(VoiceId voice, double atMs) {
  voice_ = voice;
  beganAtMs_ = atMs;
  playing_ = true;
}

void SoundChannel::halted() {
  // Must come before playing_ is cleared, since position() then returns the stored value.
  endPosition_ = position();
  playing_ = false;
}

void SoundChannel::completed() {
  endPosition_ = soundLengthMs_;
  playing_ = false;
}

void SoundChannel::stop() {
  if (playing_) SoundEngine::instance().stop(*this);
}

void SoundChannel::setVolume(double volume) {
  if (std::isnan(volume)) {
    debugLog("sound: volume NaN for '", soundName_, "' taken as 0");
    volume = 0;
  }
  volume_ = std::clamp(volume, 0.0, 1.0);
  SoundEngine::instance().setVolume(*this, volume_);
}

double SoundChannel::position() const {
  if (!playing_) return endPosition_;
  const double pass = soundLengthMs_ - startMs_;
  if (pass <= 0) return startMs_;
  const double elapsed = std::max(0.0, SoundEngine::instance().nowMs() - beganAtMs_);
  // With a start of 200, a length of 1000 and 1900 ms elapsed, a pass is 800 and the position 200
  // + 300 = 500.
  return startMs_ + std::fmod(elapsed, pass);
}

}  // namespace platform
