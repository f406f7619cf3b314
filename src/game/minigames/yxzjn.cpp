#include "game/minigames/yxzjn.h"

#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/shell/index_state.h"

namespace game {

using platform::EventType;

yxzjn::yxzjn() : allmc::LibraryClip("yxzjn"), newggb(std::make_shared<ggb>()) {
  if (IndexState::stored("heroarr").isAbsent()) {
    IndexState::jinqian = 25000;
  } else {
    IndexState::jinqian = velk::Num(IndexState::stored("jqian").asNumber(0)).toInt();
  }
  textPart("jinqianText").setText("金币: " + std::to_string(IndexState::jinqian));
  child("clo").addEventListener(EventType::Click, this, &yxzjn::clofun);
  allmc::popIn(*this, newggb, std::string("看技能图标,猜出是哪位英雄的技能.答对有金币奖励!"));
  newggb->nexta().addEventListener(EventType::Click, this, &yxzjn::delthis);
}

void yxzjn::delthis(platform::Event&) { removeChild(*newggb); }

void yxzjn::clofun(platform::Event&) { removeFromParent(); }

}  // namespace game
