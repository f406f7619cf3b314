/*
 * Drives the tap flash by listeners and the one-shot clip by frame scripts. TapFlash starts
 * listening for taps at its first frame tick; each tap then adds a timer to a shared list, and the
 * timer's tick restores the alpha and drops that timer.
 */
#include "game/minigames/editor_clips.h"

#include <algorithm>

#include "platform/sound/sound.h"

namespace game {

using platform::EventType;

namespace {
constexpr double kFlashMs = 200;
}

TapFlash::TapFlash() : allmc::LibraryClip("TapFlash") {
  clipPart("bian");
  addEventListener(EventType::FrameTick, this, &TapFlash::firstFramefun);
}

void TapFlash::firstFramefun(platform::Event&) {
  removeEventListener(EventType::FrameTick, this, &TapFlash::firstFramefun);
  child("bian").addEventListener(EventType::Tap, this, &TapFlash::bianfun);
}

void TapFlash::bianfun(platform::Event&) {
  auto& bian = child("bian");
  // Quick taps multiply: alpha 1 falls to 0.5, then 0.25, and the first timer to tick sets it back
  // to 1.
  bian.setAlpha(bian.alpha() * 0.5);
  platform::Sound("didong").play();
  auto timer = platform::makeTimer(kFlashMs, 0);
  timer->addEventListener(EventType::TimerTick, this, &TapFlash::timerfun);
  timer->start();
  timers_.push_back(timer);
}

void TapFlash::timerfun(platform::Event& e) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t.get() == e.source; });
  if (it == timers_.end()) return;
  (*it)->stop();
  timers_.erase(it);
  child("bian").setAlpha(1);
}

OneShotClip::OneShotClip(std::string_view clipName) : allmc::LibraryClip(clipName) {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(kLastFrame, [this] {
    gotoAndStop(1);
    setVisible(false);
  });
}

}  // namespace game
