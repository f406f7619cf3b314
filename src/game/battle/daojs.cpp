#include "game/battle/daojs.h"

namespace game {

using platform::EventType;

daojs::daojs() : LibraryClip("daojs"), timsta(platform::makeTimer(kSecondMs)) {
  gotoAndStop(1);
  timsta->addEventListener(EventType::TimerTick, this, &daojs::letgofun);
  timsta->start();
  addEventListener(EventType::FrameTick, this, &daojs::shpdFrameHandler);
}

void daojs::letgofun(platform::Event&) { ++sj; }

void daojs::shpdFrameHandler(platform::Event&) {
  if (sj > kFaces) {
    cancel();
    return;
  }
  gotoAndStop(sj);
}

// Leaving the stage stops its timer and its frame handler.
void daojs::cancel() { removeFromParent(); }

}  // namespace game
