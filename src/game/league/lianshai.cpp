#include "game/league/lianshai.h"

#include <array>
#include <string>

#include "game/allmc/coins.h"
#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/battle/fbgame.h"
#include "game/battle/game.h"
#include "game/minigames/yxzjn.h"
#include "game/shell/index_state.h"
#include "game/velk/num.h"
#include "platform/system/log.h"

namespace game {

using platform::EventType;

namespace {
const char* const kTierNames[] = {"网吧级联赛", "省级联赛", "国家级联赛", "国际级联赛"};

int shownTier() { return IndexState::Lsjb >= 1 && IndexState::Lsjb <= 4 ? IndexState::Lsjb : 1; }

const std::array<std::string, 8>& tierTeams() {
  switch (shownTier()) {
    case 2: return IndexState::lsJBb;
    case 3: return IndexState::lsJBc;
    case 4: return IndexState::lsJBcEN;
    default: return IndexState::lsJBa;
  }
}
}  // namespace

lianshai::lianshai() : allmc::LibraryClip("lianshai"), newggsel(std::make_shared<ggbsel>()) {
  child("btnHero").addEventListener(EventType::Click, this, &lianshai::btnHerofun);
}

void lianshai::btnHerofun(platform::Event&) { addChild(std::make_shared<yxzjn>()); }

void lianshai::creat() {
  showTeam();
  showGold();
  textPart("tierText").setText(kTierNames[shownTier() - 1] + std::string(" · 第") +
                               std::to_string(IndexState::Lslc + 1) + "轮");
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

void lianshai::Beginfun(platform::Event&) {
  allmc::popIn(*this, newggsel);
  if (IndexState::Lslc >= 0 && IndexState::Lslc <= 6) {
    newggsel->ggnl().setText("此轮对阵为：" + tierTeams()[static_cast<std::size_t>(IndexState::Lslc)]);
    bjf = IndexState::Lslc;
  }
  newggsel->nexta().addEventListener(EventType::Click, this, &lianshai::delthiss);
  newggsel->nextb().addEventListener(EventType::Click, this, &lianshai::delthisren);
  bsks = 1;
}

template <class Battle>
void lianshai::openPendingBattle() {
  removeChild(*newggsel);
  if (bsks != 1) return;
  addChild(std::make_shared<Battle>());
  bsks = 0;
}

void lianshai::delthiss(platform::Event&) { openPendingBattle<class game>(); }
void lianshai::delthisren(platform::Event&) { openPendingBattle<fbgame>(); }

void lianshai::shpdFrameHandler(platform::Event&) {
  if (IndexState::pdsy == 0) return;
  platform::debugLog("league: result ", IndexState::pdsy == 1 ? "won" : "lost", " booked for round ", IndexState::Lslc);
  IndexState::pdsy = 0;
  ++booked_;
  showGold();
}

}  // namespace game
