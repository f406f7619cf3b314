#pragma once
// A named sound of the sound library (sound_library.h): a sound file or the
// score the installed recipes give for the name. Making a Sound costs
// nothing; the samples are read or generated the first time the sound is
// played or measured, and shared by every Sound of that name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/sound_channel.h"
#include "platform/sound/sound_library.h"

namespace platform {

class Sound {
 public:
  Sound() = default;  // no sound yet: give it a name before playing it
  explicit Sound(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Plays from startMs (clamped to 0 .. length) for one pass, and `loops`
  // more passes from startMs again; at full volume. The channel completes
  // when the last pass ends.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0) const;

  double lengthMs() const;

  // The library's sound behind this name (made on first use).
  const SoundAssetPtr& asset() const;

 private:
  std::string name_;
  mutable SoundAssetPtr asset_;
};

// While alive, records the name of every sound played, in order (tests that
// check what a player hears). Captures nest: the newest one records.
class SoundPlayCapture {
 public:
  SoundPlayCapture();
  ~SoundPlayCapture();
  SoundPlayCapture(const SoundPlayCapture&) = delete;
  SoundPlayCapture& operator=(const SoundPlayCapture&) = delete;

  const std::vector<std::string>& names() const { return names_; }
  int count(std::string_view name) const;
  void clear() { names_.clear(); }

 private:
  friend class Sound;
  std::vector<std::string> names_;
  SoundPlayCapture* outer_ = nullptr;
};

}  // namespace platform
