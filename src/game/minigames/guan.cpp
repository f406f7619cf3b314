#include "game/minigames/guan.h"

#include <string>

#include "game/shell/index_state.h"
#include "game/velk/num.h"
#include "platform/display/text_field.h"

namespace game {

using platform::EventType;

guan::guan() : allmc::LibraryClip("guan") {
  addEventListener(EventType::FrameTick, this, &guan::firstFramefun);
}

void guan::firstFramefun(platform::Event&) {
  removeEventListener(EventType::FrameTick, this, &guan::firstFramefun);
  platform::Value stored = IndexState::stored(savekey::kPuzzleLevels);
  if (!stored.isAbsent()) IndexState::guankashu = velk::Num(stored.asNumber(1)).toInt();
  for (int i = 1; i <= kLevels; ++i)
    child("star" + std::to_string(i)).childAs<platform::TextField>("num").setText(std::to_string(i));
  firstFrameDone_ = true;
  addEventListener(EventType::FrameTick, this, &guan::shpdFrameHandler);
}

void guan::onAddedToStage() {
  if (firstFrameDone_) addEventListener(EventType::FrameTick, this, &guan::shpdFrameHandler);
}

void guan::shpdFrameHandler(platform::Event&) {
  for (int i = 1; i <= kLevels; ++i) child("star" + std::to_string(i)).setAlpha(i <= IndexState::guankashu ? 1 : 0.35);
}

}  // namespace game
