/*
 * Gives each overlay its own timer, whose first tick removes the overlay and then stops and
 * unhooks the timer.
 */
#include "game/minigames/result_overlays.h"

namespace game {

namespace {
constexpr double kShownMs = 1000;
}

ResultOverlay::ResultOverlay(std::string_view clipName)
    : allmc::LibraryClip(clipName), timb_(platform::makeTimer(kShownMs)) {
  requireClips({"youwin"});
  // The picture takes no taps itself, nor do its children.
  setMouseEnabled(false);
  setMouseChildren(false);
  timb_->addEventListener(platform::EventType::TimerTick, this, &ResultOverlay::dela);
  timb_->start();
}

void ResultOverlay::dela(platform::Event&) {
  removeFromParent();
  timb_->stop();
  timb_->removeEventListener(platform::EventType::TimerTick, this, &ResultOverlay::dela);
}

}  // namespace game
