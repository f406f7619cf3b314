#pragma once
// One playback of a sound. It plays until it ends or is stopped; when it
// ends by itself it dispatches SoundComplete once, on the main thread (from
// pumpSoundEvents(), which the frame loop calls every tick). A stopped
// channel never completes. A playing channel stays alive without a holder,
// so a sound played and forgotten plays to its end.
#include <string>

#include "platform/events/event.h"
#include "platform/sound/sound_backend.h"

namespace platform {

class SoundEngine;

class SoundChannel : public EventDispatcher {
 public:
  // Channels are made by Sound::play.
  class Key {
    Key() = default;
    friend class SoundEngine;
  };
  SoundChannel(Key, std::string soundName, double startMs, double soundLengthMs, double volume);

  const std::string& soundName() const { return soundName_; }
  bool playing() const { return playing_; }

  // Ends the playback at once, with no completion. Stopping a channel that
  // has ended changes nothing.
  void stop();

  // 0 (silent) .. 1 (full); other values are clamped, not-a-number gives 0.
  double volume() const { return volume_; }
  void setVolume(double volume);

  // Milliseconds into the sound: moves while playing (wrapping back to the
  // start offset on each loop), stays where it was once stopped, and is the
  // sound's length once completed.
  double position() const;

 private:
  friend class SoundEngine;
  void began(VoiceId voice, double atMs);
  void halted();     // stopped: the position stays where it is
  void completed();  // ended by itself

  std::string soundName_;
  double startMs_;
  double soundLengthMs_;
  double volume_;
  VoiceId voice_ = 0;
  double beganAtMs_ = 0;
  bool playing_ = false;
  double endPosition_ = 0;
};

}  // namespace platform
