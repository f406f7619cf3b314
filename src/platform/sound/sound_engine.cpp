/*
 * Ties channels to backend voices through live_, which maps a playing voice's id to its channel
 * and keeps that channel alive. play() adds the entry; stop(), pump() and endAll() remove it.
 * Completions are found by polling, so pump() has to be called regularly.
 */
#include "platform/sound/sound_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/sound/silent_backend.h"
#include "platform/time/clock.h"

namespace platform {

SoundEngine& SoundEngine::instance() {
  // Never destroyed: the audio device is closed by shutdownSound(), not by
  // the order in which statics die at exit.
  static SoundEngine* engine = new SoundEngine;
  return *engine;
}

void SoundEngine::use(std::unique_ptr<SoundBackend> backend) {
  // Has to run first: the old voices are stopped on the old backend.
  endAll();
  backend_ = std::move(backend);
}

void SoundEngine::setTimeSource(std::function<double()> nowMs) { nowMs_ = std::move(nowMs); }

double SoundEngine::nowMs() const { return nowMs_ ? nowMs_() : clock().nowMs(); }

SoundBackend& SoundEngine::backend() {
  if (!backend_) backend_ = std::make_unique<SilentBackend>([this] { return nowMs(); });
  return *backend_;
}

std::string_view SoundEngine::backendName() { return backend().name(); }

std::shared_ptr<SoundChannel> SoundEngine::play(const SoundAssetPtr& sound, double startMs, int loops) {
  const double length = sound->lengthMs();
  // NaN and infinities start at 0, as clamp cannot handle NaN. A start of 1500 in a 1000 ms sound
  // becomes 1000, leaving nothing to play.
  const double from = std::isfinite(startMs) ? std::clamp(startMs, 0.0, length) : 0.0;
  const int passes = std::max(loops, 0);
  auto channel = std::make_shared<SoundChannel>(SoundChannel::Key{}, sound->name(), from, length, 1.0);
  const VoiceId voice = backend().start(sound, from, passes, channel->volume());
  channel->began(voice, nowMs());
  live_[voice] = channel;
  return channel;
}

void SoundEngine::stop(SoundChannel& channel) {
  // The erase drops the engine's reference, so the caller must hold its own for the channel to
  // survive the lines below. A channel no longer live is left unchanged.
  if (live_.erase(channel.voice_) == 0) return;
  backend().stop(channel.voice_);
  channel.halted();
}

void SoundEngine::setVolume(SoundChannel& channel, double volume) {
  if (live_.contains(channel.voice_)) backend().setVolume(channel.voice_, volume);
}

void SoundEngine::pump() {
  // Collected first: a completion listener may start new sounds.
  std::vector<std::shared_ptr<SoundChannel>> ended;
  backend().startReadyVoices();
  for (VoiceId voice : backend().takeFinished()) {
    auto it = live_.find(voice);
    if (it == live_.end()) continue;
    ended.push_back(std::move(it->second));
    live_.erase(it);
  }
  for (auto& channel : ended) {
    // Done before the dispatch, so listeners already see the channel as ended, with its position
    // at the sound's length.
    channel->completed();
    Event e;
    e.type = EventType::SoundComplete;
    channel->dispatchEvent(e);
  }
}

void SoundEngine::prepare(std::string_view name) { backend().prepare(name); }

void SoundEngine::endAll() {
  // Empties live_ before any channel is ended, so none is still listed as playing meanwhile.
  auto channels = std::exchange(live_, {});
  for (auto& [voice, channel] : channels) {
    if (backend_) backend_->stop(voice);
    channel->halted();
  }
}

}  // namespace platform
