/*
 * Maps voices to SDL_mixer channels. start() parks a voice in waiting_ while its sound is still
 * rendering, or hands it to play(), which finds or builds the chunk, cuts a tail for a start
 * offset and takes a channel. Whole chunks stay in loaded_ until the backend goes, while a tail
 * belongs to one playback. Channel ends travel from the mixer's callback through a locked queue to
 * takeFinished(), which frees the slot. The other members have no lock, so calls must come from
 * one thread.
 */
#include "platform/sound/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/system/log.h"

namespace platform {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Channels the mixer reported finished, from its audio thread (or from the
// main thread inside Mix_HaltChannel).
struct FinishedQueue {
  std::mutex mutex;
  std::vector<int> channels;
};

// Mix_ChannelFinished takes a plain function pointer with no user data, so the queue has to be
// reachable without a backend object.
FinishedQueue& finishedQueue() {
  static FinishedQueue queue;
  return queue;
}

// Only notes the number: SDL_mixer functions must not be called from this callback, so freeing the
// tail and the slot is left to takeFinished().
void SDLCALL onChannelFinished(int channel) {
  FinishedQueue& q = finishedQueue();
  std::lock_guard lock(q.mutex);
  q.channels.push_back(channel);
}

// Swaps the list out under the lock, so the audio thread is held up only briefly and the caller
// works through its copy unlocked.
std::vector<int> takeFinishedChannels() {
  FinishedQueue& q = finishedQueue();
  std::lock_guard lock(q.mutex);
  return std::exchange(q.channels, {});
}

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64.
int mixerVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(std::function<double()> nowMs, std::string* whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (whyNot) *whyNot = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // without it, .ogg files fall back to silence
  // Generated sounds are handed over as 16-bit samples, so the format is
  // fixed; rate and channel count are the device's choice.
  if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    if (whyNot) *whyNot = Mix_GetError();
    // No backend object exists yet to clean up, so the earlier steps are undone here in reverse
    // order.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerBackend> backend(new MixerBackend(std::move(nowMs)));
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may have chosen another rate or channel count than requested. 16-bit stereo gives 2
  // * 16 / 8 = 4 bytes per frame; if the query fails, the defaults in the class stay in force.
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    backend->frequency_ = frequency;
    backend->channelCount_ = channels;
    backend->bytesPerFrame_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  }
  backend->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
  takeFinishedChannels();
  Mix_ChannelFinished(onChannelFinished);
  return backend;
}

MixerBackend::MixerBackend(std::function<double()> nowMs) : fallback_(std::move(nowMs)) {}

MixerBackend::~MixerBackend() {
  background_.clear();  // stops the renders and waits for their threads
  // The callback goes first, so that halting queues no reports. Channels are halted before their
  // chunks are freed, and the sample vectors under generated chunks outlive this body as part of
  // loaded_.
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& playing : channels_)
    if (playing) release(*playing);
  for (auto& [key, loaded] : loaded_) Mix_FreeChunk(loaded.chunk);
  takeFinishedChannels();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A loaded sound is reused, a generated one is converted from its pcm(), and one without pcm is
// read from its file. A failed load is not remembered, so the next start tries again.
Mix_Chunk* MixerBackend::chunkOf(const SoundAssetPtr& sound) {
  if (auto it = loaded_.find(sound.get()); it != loaded_.end()) return it->second.chunk;
  if (auto pcm = sound->pcm()) return keep(sound, deviceSamples(*pcm, frequency_, channelCount_));
  return keep(Loaded{sound, Mix_LoadWAV(sound->file().string().c_str()), {}});
}

Mix_Chunk* MixerBackend::keep(const SoundAssetPtr& sound, std::vector<std::int16_t> samples) {
  Loaded loaded{sound, nullptr, std::move(samples)};
  const auto bytes = static_cast<Uint32>(loaded.samples.size() * sizeof(Sint16));
  // Mix_QuickLoad_RAW does not copy: the chunk is valid only while the vector's storage is, which
  // is why both live in one Loaded. With no samples the chunk stays null and the other keep()
  // rejects it.
  if (bytes > 0) loaded.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded.samples.data()), bytes);
  return keep(std::move(loaded));
}

// The chunk points into the samples, which a move leaves where they are.
Mix_Chunk* MixerBackend::keep(Loaded loaded) {
  const SoundAssetPtr& sound = loaded.sound;
  if (!loaded.chunk) {
    debugLog("sound: the audio device cannot play '", sound->name(), "': ", Mix_GetError());
    return nullptr;
  }
  // The entry also holds the sound's pointer, so the address used as key cannot pass to another
  // asset while the entry exists.
  const SoundAsset* key = sound.get();
  return loaded_.emplace(key, std::move(loaded)).first->second.chunk;
}

// A chunk over the sound's samples from startMs on, sharing the samples.
Mix_Chunk* MixerBackend::tailOf(Mix_Chunk* whole, double startMs) {
  // Rounds down to a whole frame before turning it into bytes, so the tail never begins in the
  // middle of a sample or on the wrong channel. At 44100 Hz and 4 bytes per frame, 500 ms is frame
  // 22050, byte 88200.
  const auto frame = static_cast<Uint32>(startMs * frequency_ / 1000.0);
  const Uint32 offset = frame * static_cast<Uint32>(bytesPerFrame_);
  if (offset >= whole->alen) return nullptr;
  return Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
}

// A slot counts as free once takeFinished() has emptied it and the mixer is idle there. When all
// 32 are taken the mixer is asked for 64 and channel 32 is returned; the doubling ends at 256,
// after which the answer is -1.
int MixerBackend::freeChannel() {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (!channels_[i] && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  const int have = static_cast<int>(channels_.size());
  if (have >= kMostChannels) return -1;
  channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(2 * have, kMostChannels))));
  return static_cast<int>(channels_.size()) > have ? have : -1;
}

std::optional<int> MixerBackend::channelOf(VoiceId voice) const {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i] && channels_[i]->voice == voice) return static_cast<int>(i);
  return std::nullopt;
}

// The id is fixed before the route is chosen, so the caller holds the same one whether the voice
// waits, gets a channel or is timed silently. Adopting first spares a voice from waiting for a
// render that is already done.
VoiceId MixerBackend::start(const SoundAssetPtr& sound, double startMs, int loops, double volume) {
  const VoiceId voice = nextVoiceId();
  adoptReadySamples();
  if (stillRendering(sound.get())) {
    waiting_.push_back({voice, sound, startMs, loops, volume});
    return voice;
  }
  return play(voice, sound, startMs, loops, volume);
}

VoiceId MixerBackend::play(VoiceId voice, const SoundAssetPtr& sound, double startMs, int loops, double volume) {
  const double duration = voiceDurationMs(sound->lengthMs(), startMs, loops);
  // A zero duration loads nothing; the fallback then reports the voice as finished when next
  // asked.
  Mix_Chunk* whole = duration > 0 ? chunkOf(sound) : nullptr;
  if (!whole) return fallback_.startTimed(duration, voice);
  Mix_Chunk* part = startMs > 0 ? tailOf(whole, startMs) : nullptr;
  if (startMs > 0 && !part) return fallback_.startTimed(0, voice);
  const int channel = freeChannel();
  if (channel < 0) {
    debugLog("sound: no mixer channel free for '", sound->name(), "'; it plays silent");
    if (part) Mix_FreeChunk(part);
    return fallback_.startTimed(duration, voice);
  }
  // A mixer channel keeps the volume of its previous voice, so it is set before playing begins.
  Mix_Volume(channel, mixerVolume(volume));
  channels_[static_cast<std::size_t>(channel)] = Playing{voice, part, false};
  // Looping the tail instead of the whole chunk makes later passes start at startMs too: startMs
  // 500 with loops 2 gives three passes from 500 ms.
  if (Mix_PlayChannel(channel, part ? part : whole, loops) < 0) {
    debugLog("sound: the mixer did not start '", sound->name(), "': ", Mix_GetError());
    release(*channels_[static_cast<std::size_t>(channel)]);
    channels_[static_cast<std::size_t>(channel)].reset();
    return fallback_.startTimed(duration, voice);
  }
  return voice;
}

// A voice is in one of three places: still waiting, where removing it is enough, on a channel, or
// in the fallback.
void MixerBackend::stop(VoiceId voice) {
  if (Waiting* w = waitingOf(voice)) {
    waiting_.erase(waiting_.begin() + (w - waiting_.data()));
    return;
  }
  auto channel = channelOf(voice);
  if (!channel) {
    fallback_.stop(voice);
    return;
  }
  // The channel stays taken until its finish report has been collected, so
  // that a late report never ends the next voice on it.
  channels_[static_cast<std::size_t>(*channel)]->stopped = true;
  Mix_HaltChannel(*channel);
}

// A waiting voice stores the volume for play() to apply later; a silently timed voice matches
// neither case.
void MixerBackend::setVolume(VoiceId voice, double volume) {
  if (Waiting* w = waitingOf(voice)) w->volume = volume;
  if (auto channel = channelOf(voice)) Mix_Volume(*channel, mixerVolume(volume));
}

// Frees the tail only, since the whole chunk belongs to loaded_ and may be in use by other voices.
void MixerBackend::release(Playing& playing) {
  if (playing.part) Mix_FreeChunk(playing.part);
  playing.part = nullptr;
}

std::vector<VoiceId> MixerBackend::takeFinished() {
  std::vector<VoiceId> finished;
  for (int channel : takeFinishedChannels()) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) continue;
    auto& slot = channels_[static_cast<std::size_t>(channel)];
    if (!slot) continue;
    // A stopped voice is left out of the result, but its slot is still emptied below, which makes
    // the channel available again.
    if (!slot->stopped) finished.push_back(slot->voice);
    release(*slot);
    slot.reset();
  }
  for (VoiceId voice : fallback_.takeFinished()) finished.push_back(voice);
  return finished;
}

void MixerBackend::prepare(std::string_view name) {
  SoundAssetPtr sound = soundAsset(name);
  // Only sounds with a score are rendered ahead, and a sound already loaded or in progress gets no
  // second job.
  if (!sound->score() || loaded_.contains(sound.get()) || stillRendering(sound.get())) return;
  try {
    background_.push_back(std::make_unique<BackgroundSamples>(sound, frequency_, channelCount_));
  } catch (const std::system_error& e) {
    // Played later, the sound is made on the spot as any other is.
    debugLog("sound: no thread to make '", name, "' ahead (", e.what(), ")");
  }
}

void MixerBackend::startReadyVoices() {
  adoptReadySamples();
  // The list is taken out first, so voices that must go on waiting can be pushed back, in their
  // old order, without changing the vector being walked.
  for (Waiting& w : std::exchange(waiting_, {})) {
    if (stillRendering(w.sound.get()))
      waiting_.push_back(std::move(w));
    else
      play(w.voice, w.sound, w.startMs, w.loops, w.volume);
  }
}

void MixerBackend::adoptReadySamples() {
  for (auto it = background_.begin(); it != background_.end();) {
    if (!(*it)->ready()) {
      ++it;
      continue;
    }
    // The samples have to be taken before the erase, which destroys the job. If keep() rejects
    // them, a later start goes through chunkOf() as usual.
    keep((*it)->sound(), (*it)->take());
    it = background_.erase(it);
  }
}

// A finished job counts as rendering until it is adopted, so callers that want to play call
// adoptReadySamples() first.
bool MixerBackend::stillRendering(const SoundAsset* sound) const {
  return std::any_of(background_.begin(), background_.end(), [sound](const auto& job) { return job->sound().get() == sound; });
}

// The pointer is good only until waiting_ next changes.
MixerBackend::Waiting* MixerBackend::waitingOf(VoiceId voice) {
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.voice == voice; });
  return it == waiting_.end() ? nullptr : &*it;
}

}  // namespace platform
