/*
 * Runs the league's main screen: it lays out item slots, team cards, standings and readouts from
 * the shared IndexState and opens other screens from its buttons. The constructor builds the parts
 * and creat then fills and wires them; until creat has run, btnHero is the one button wired here.
 * Shop and slot taps go on to HubItems, and lockForChoice shuts the slots and three buttons while
 * a hero is being chosen. A round starts in two steps: Beginfun names the opponent and sets bsks,
 * and the popup's two buttons each open one kind of battle.
 */
#include "game/league/lianshai.h"

#include "game/online/webGame.h"

#include <algorithm>

#include "art/library.h"
#include "game/allmc/info_panels.h"
#include "game/allmc/message_boxes.h"
#include "game/allmc/motions.h"
#include "game/allmc/picture_frames.h"
#include "game/battle/fbgame.h"
#include "game/battle/game.h"
#include "game/league/hub_items.h"
#include "game/league/kaishi.h"
#include "game/league/kpsc.h"
#include "game/league/lspm.h"
#include "game/minigames/ysyan.h"
#include "game/minigames/yxzjn.h"
#include "game/shell/index_state.h"
#include "platform/system/log.h"

namespace game {

using platform::EventType;

namespace {

constexpr double kSlotX = 250, kSlotStepX = 100;
constexpr double kSlotRowY[3] = {60, 140, 220};
// Three rows of four give room for 12 slots; a larger kSlots would read past the end of kSlotRowY.
constexpr int kSlotsPerRow = 4;
constexpr double kTeamX = 150, kTeamStepX = 170, kTeamY = 410;

constexpr const char* kLadderRefused =
    "你现在还停留在网吧级联赛,升级至下一级省级联赛,才可以进行联机模式,这是为了让你的英雄得到加强,"
    "网络游戏才会更有意思.";
constexpr const char* kRoundOpponent = "此轮对阵为：";
constexpr const char* kChooseReplaced = "请选择要换掉的英雄";

}  // namespace

lianshai::lianshai()
    : allmc::LibraryClip("lianshai"),
      newggb(std::make_shared<ggb>()),
      newggsel(std::make_shared<ggbsel>()),
      newggbgb(std::make_shared<ggbgb>()),
      Sm(std::make_shared<sm>()),
      newhero(std::make_shared<Coins>()) {
  requireClips({"btnHero", "Kpsc", "Fubeng", "WEBGAME", "Begin", "jhHero", "goumaiDJ"});
  requireTexts({"jqian", "roundText"});
  placeStandings();
  newhero->setName("newhero");
  items_ = std::make_unique<HubItems>(*this);
  webA = std::make_shared<webGame>();
  // One hub serves the whole run: its bookings and standings go on whatever
  // covers it, also when the first purchase takes it off the screen.
  setKeepRunningOffStage(true);
  child("btnHero").addEventListener(EventType::Click, this, &lianshai::llkfun);
}

// Defined here, where HubItems is a complete type, because the unique_ptr items_ needs that to
// delete it.
lianshai::~lianshai() = default;

// Works once placeStandings has put the live table in under this name; before that the child is
// the art's placeholder.
lspm& lianshai::lsjf() const { return childAs<lspm>("lsjf"); }

// The art places the standings; the live table takes its place.
void lianshai::placeStandings() {
  DisplayObject& placed = child("lsjf");
  auto table = std::make_shared<lspm>();
  table->setName("lsjf");
  table->setPosition(placed.x(), placed.y());
  // The index is taken while the placeholder is still a child, so that the table lands at the same
  // depth among the other children.
  const int at = childIndex(placed);
  removeChildAt(at);
  addChildAt(table, at);
}

// --- set-up --------------------------------------------------------------------

void lianshai::creat() {
  // Comes before the slots are laid, since it clears lockedForChoice_, which layItemSlots reads to
  // decide whether a slot answers taps.
  wireButtons();
  layItemSlots();
  layTeamCards();
  if (!IndexState::heroArr.empty()) notice(kaishi::welcomeText());  // the same welcome as the first purchase
  writeTierLabel();
  showReadouts();
  addEventListener(EventType::FrameTick, this, &lianshai::shpdFrameHandler);
  created_ = true;
}

void lianshai::wireButtons() {
  lockedForChoice_ = false;
  child("Kpsc").addEventListener(EventType::Click, this, &lianshai::Kpfun);
  child("Fubeng").addEventListener(EventType::Click, this, &lianshai::Fubengfun);
  child("WEBGAME").addEventListener(EventType::Click, this, &lianshai::webfun);
  child("Begin").addEventListener(EventType::Click, this, &lianshai::Beginfun);
  child("jhHero").addEventListener(EventType::Click, this, &lianshai::jhHerofun);
  child("goumaiDJ").addEventListener(EventType::Click, this, &lianshai::gmDJfun);
}

// Can be called again whenever the owned items change: the old slots are removed first, so slot
// pointers held from before no longer match one in eggArrs.
void lianshai::layItemSlots() {
  for (const auto& slot : eggArrs) removeChild(*slot);
  eggArrs.clear();
  for (int i = 0; i < kSlots; ++i) {
    auto slot = art::build("itemSlot");  // the item icon, sized to the slot grid
    slot->setName("slot" + std::to_string(i + 1));
    // Slot 5, counted from 0, falls in column 1 of row 1 and so stands at x 350, y 140.
    slot->setPosition(kSlotX + kSlotStepX * (i % kSlotsPerRow), kSlotRowY[i / kSlotsPerRow]);
    const bool owned = static_cast<std::size_t>(i) < IndexState::djArr.size();
    slot->gotoAndStop(owned ? allmc::itemIconFrame(IndexState::djArr[static_cast<std::size_t>(i)].ID.toInt())
                            : allmc::kEmptyItemFrame);
    // Slots laid again during a choice stay without a listener; lockForChoice(false) adds it when
    // the choice ends.
    if (!lockedForChoice_) slot->addEventListener(EventType::Tap, this, &lianshai::itemafun);
    addChild(slot);
    eggArrs.push_back(slot);
  }
}

std::shared_ptr<Coins> lianshai::makeTeamCard(std::size_t position, const std::string& namePrefix) const {
  // The at() call throws for a position beyond the roster instead of reading past it.
  const velk::Hero& hero = IndexState::heroArr.at(position);
  auto card = std::make_shared<Coins>();
  card->setName(namePrefix + std::to_string(position + 1));
  card->gotoAndStop(allmc::heroFrame(hero.ID.toInt()));
  card->xl().setText(hero.xl.toShownText());
  // Cards stand side by side by roster position: the first at x 150, the fifth at 150 + 4 * 170 =
  // 830.
  card->setPosition(kTeamX + kTeamStepX * static_cast<double>(position), kTeamY);
  return card;
}

// Lays one card per hero in roster order, so a card's index in eggArr is also its hero's index in
// heroArr.
void lianshai::layTeamCards() {
  for (const auto& card : eggArr) removeChild(*card);
  eggArr.clear();
  for (std::size_t i = 0; i < IndexState::heroArr.size(); ++i) {
    auto card = makeTeamCard(i, "team");
    card->addEventListener(EventType::Tap, this, &lianshai::itemfun);
    addChild(card);
    eggArr.push_back(card);
  }
}

void lianshai::showReadouts() {
  jqian().setText("你现在的金钱：" + std::to_string(IndexState::jinqian.spendable()));
  // The round is counted from 0 inside and shown from 1. The clamp keeps a counter outside the
  // league's rounds on the first or last round, so Lslc 0 or below reads as round 1.
  textPart("roundText")
      .setText(exchangeOffered_ ? std::string(kChooseReplaced)
                                : "第" + std::to_string(std::clamp(IndexState::Lslc, 0, league::kRounds - 1) + 1) +
                                      "轮 / 共" + std::to_string(league::kRounds) + "轮");
}

void lianshai::writeTierLabel() { lsjf().lsjb().setText(std::string(league::tierLabel(IndexState::Lsjb))); }

// --- what a choice of hero locks ------------------------------------------------------

void lianshai::lockForChoice(bool locked) {
  lockedForChoice_ = locked;
  for (const auto& slot : eggArrs) {
    if (locked)
      slot->removeEventListener(EventType::Tap, this, &lianshai::itemafun);
    else
      slot->addEventListener(EventType::Tap, this, &lianshai::itemafun);
  }
  struct Wired {
    const char* button;
    void (lianshai::*fn)(platform::Event&);
  };
  for (const Wired w : {Wired{"goumaiDJ", &lianshai::gmDJfun}, Wired{"jhHero", &lianshai::jhHerofun},
                        Wired{"Begin", &lianshai::Beginfun}}) {
    if (locked)
      child(w.button).removeEventListener(EventType::Click, this, w.fn);
    else
      child(w.button).addEventListener(EventType::Click, this, w.fn);
  }
}

void lianshai::removePickCards() {
  for (const auto& card : eggArrX) removeChild(*card);
  eggArrX.clear();
}

void lianshai::allshow() {
  for (const auto& card : eggArrX) card->seld().setVisible(true);
}

// Works on the team cards, not on the pick cards that allshow marks.
void lianshai::allhide() {
  for (const auto& card : eggArr) card->seld().setVisible(false);
}

// The index doubles as the position in djArr, as layItemSlots fills both in step. The answer is -1
// for an object that is no slot now on screen.
int lianshai::slotIndexOf(const platform::DisplayObject* slot) const {
  auto it = std::find_if(eggArrs.begin(), eggArrs.end(), [slot](const auto& s) { return s.get() == slot; });
  return it == eggArrs.end() ? -1 : static_cast<int>(it - eggArrs.begin());
}

int lianshai::pickIndexOf(const platform::DisplayObject* card) const {
  auto it = std::find_if(eggArrX.begin(), eggArrX.end(), [card](const auto& c) { return c.get() == card; });
  return it == eggArrX.end() ? -1 : static_cast<int>(it - eggArrX.begin());
}

// --- buttons -----------------------------------------------------------------------

void lianshai::llkfun(platform::Event&) { addChild(std::make_shared<yxzjn>()); }

void lianshai::Kpfun(platform::Event&) {
  auto album = std::make_shared<kpsc>();
  album->setX(kpsc::kPlaceX);
  addChild(album);
}

void lianshai::Fubengfun(platform::Event&) { addChild(std::make_shared<ysyan>()); }

void lianshai::webfun(platform::Event&) {
  // The online screen opens from tier 2 on; at tier 1 or below the player gets the refusal notice.
  if (IndexState::Lsjb <= 1) {
    notice(kLadderRefused);
    return;
  }
  // The one webGame built in the constructor is shown each time, whereas the album and the two
  // minigames are built anew for every tap.
  addChild(webA);
}

void lianshai::gmDJfun(platform::Event& e) { items_->gmDJfun(e); }
void lianshai::itemafun(platform::Event& e) { items_->itemafun(e); }

// --- notices and the round popup ---------------------------------------------------------

void lianshai::upthis(ggb& box) {
  allmc::popIn(*this, box.self());
  box.nexta().addEventListener(EventType::Click, this, &lianshai::delthis);
}

// All notices share one box, so a notice that comes while another is up replaces its text.
void lianshai::notice(const std::string& text) {
  upthis(*newggb);
  newggb->ggnl().setText(text);
}

void lianshai::delthis(platform::Event&) { newggb->removeFromParent(); }

void lianshai::upthissel(ggbsel& box) {
  allmc::popIn(*this, box.self());
  box.nexta().addEventListener(EventType::Click, this, &lianshai::delthiss);
  box.nextb().addEventListener(EventType::Click, this, &lianshai::delthisren);
}

void lianshai::Beginfun(platform::Event&) {
  writeTierLabel();
  upthissel(*newggsel);
  // bjf has to be set before the text is written, since it is the index of the opponent in the
  // tier's team list.
  bjf = league::roundOpponent(IndexState::Lslc);
  const auto& teams = league::tierTeams(IndexState::Lsjb);
  newggsel->ggnl().setText(kRoundOpponent + teams[static_cast<std::size_t>(bjf)]);
  // Allows one battle for this popup; openPendingBattle uses it up.
  bsks = 1;
}

template <class Battle>
void lianshai::openPendingBattle() {
  newggsel->removeFromParent();
  // A further tap on either button finds bsks at 0 and only removes the popup, so one press of
  // Begin cannot open two battles.
  if (bsks != 1) return;
  addChild(std::make_shared<Battle>());
  bsks = 0;
}

void lianshai::delthiss(platform::Event&) { openPendingBattle<class game>(); }
void lianshai::delthisren(platform::Event&) { openPendingBattle<fbgame>(); }

}  // namespace game
