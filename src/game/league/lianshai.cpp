#include "game/league/lianshai.h"

#include "game/allmc/coins.h"
#include "game/minigames/yxzjn.h"
#include "game/shell/index_state.h"
#include "game/velk/num.h"
#include "platform/system/log.h"

namespace game {

using platform::EventType;

namespace {
const char* const kTierNames[] = {"网吧级联赛", "省级联赛", "国家级联赛", "国际级联赛"};
}

lianshai::lianshai() : allmc::LibraryClip("lianshai") {
  child("btnHero").addEventListener(EventType::Click, this, &lianshai::btnHerofun);
}

void lianshai::btnHerofun(platform::Event&) { addChild(std::make_shared<yxzjn>()); }

void lianshai::creat() {
  showTeam();
  showGold();
  int tier = IndexState::Lsjb >= 1 && IndexState::Lsjb <= 4 ? IndexState::Lsjb : 1;
  textPart("tierText").setText(kTierNames[tier - 1] + std::string(" · 第") + std::to_string(IndexState::Lslc + 1) + "轮");
  child("Begin").addEventListener(EventType::Click, this, &lianshai::Beginfun);
  addEventListener(EventType::FrameTick, this, &lianshai::shpdFrameHandler);
  created_ = true;
}

void lianshai::showTeam() {
  for (auto& card : teamCards_) removeChild(*card);
  teamCards_.clear();
  for (std::size_t i = 0; i < IndexState::heroArr.size(); ++i) {
    const auto& hero = IndexState::heroArr[i];
    auto card = std::make_shared<Coins>();
    card->gotoAndStop(hero.ID.toInt());
    card->xl().setText(hero.xl.toString());
    card->setPosition(150 + 170.0 * static_cast<double>(i), 260);
    addChild(card);
    teamCards_.push_back(card);
  }
}

void lianshai::showGold() { textPart("jinqianText").setText("金币: " + std::to_string(IndexState::jinqian)); }

// The round's battle comes with the battle screens; until then the button
// only reports.
void lianshai::Beginfun(platform::Event&) { platform::debugLog("league: round ", IndexState::Lslc, " begins"); }

void lianshai::shpdFrameHandler(platform::Event&) {
  if (IndexState::pdsy == 0) return;
  platform::debugLog("league: result ", IndexState::pdsy == 1 ? "won" : "lost", " booked for round ", IndexState::Lslc);
  IndexState::pdsy = 0;
  ++booked_;
  showGold();
}

}  // namespace game
