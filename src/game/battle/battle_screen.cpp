/*
 * Runs the board that the battle screens share: timer and frame ticks go into the battle engine,
 * and its state is copied back onto the ten cards and the IndexState counters. creat has to run
 * before anything that reaches engine(), which throws until the battle exists. From then on each
 * frame draws the cards, asks the engine's watch for news, and announces an end or pauses at a
 * ten-round mark. roundEnded may start timxxx, whose tick calls myAi for the next round. The
 * confirmed end popup and the quit button both go out through leave.
 */
#include "game/battle/battle_screen.h"

#include <stdexcept>

#include "game/battle/battle_texts.h"
#include "game/battle/engine/team_setup.h"
#include "game/shell/index_state.h"
#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "platform/tween/tween.h"

namespace game {

using battle::Outcome;
using platform::EventType;

namespace {

constexpr double kColumnX[battle::kRowSize] = {80, 280, 480, 680, 880};
constexpr double kBottomRowY = 400;
constexpr double kTopRowY = 80;

// The same index serves cards_ and lifeTexts_, which keeps a card and its shown life together.
// With five cards in a row, position 2 on the side whose index is 1 gives 1 × 5 + 2 = 7.
std::size_t cardIndex(battle::CardRef card) {
  return battle::sideIndex(card.side) * battle::kRowSize + static_cast<std::size_t>(card.position);
}

// Positions count from 0 and names from 1: bottom position 0 is a1, top position 4 is b5.
std::string cardName(battle::CardRef card) {
  return std::string(card.side == battle::Side::Bottom ? "a" : "b") + std::to_string(card.position + 1);
}

// None shares the draw text so that every outcome has one; shpdFrameHandler calls announceEnd only
// for an outcome other than None.
std::string_view endText(Outcome outcome) {
  switch (outcome) {
    case Outcome::Victory: return battletext::kVictory;
    case Outcome::Defeat: return battletext::kDefeat;
    case Outcome::Draw:
    case Outcome::None: break;
  }
  return battletext::kDraw;
}

// Names a result for the log; None reads as "quit" because quitfun leaves with it.
const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Victory: return "won";
    case Outcome::Defeat: return "lost";
    case Outcome::Draw: return "draw";
    case Outcome::None: break;
  }
  return "quit";
}

}  // namespace

// Builds the parts and wires the timers without starting the battle. creat is left to the derived
// screen's constructor because it calls the virtual drawTeams and ckjx, and a call from here would
// not reach the derived overrides.
BattleScreen::BattleScreen(std::string_view clipName, battle::BattleRules rules, BattleTimings timings)
    : LibraryClip(clipName),
      Sm(std::make_shared<sms>()),
      newggb(std::make_shared<ggb>()),
      shimbA(std::make_shared<shimb>()),
      Amb(std::make_shared<agjmb>()),
      Amba(std::make_shared<agjmb>()),
      timxxx(platform::makeTimer(kRoundPauseMs)),
      tmover(platform::makeTimer(timings.topResolveMs)),
      mytmover(platform::makeTimer(timings.bottomResolveMs)),
      startTimer(platform::makeTimer(kStartDelayMs)),
      rules_(std::move(rules)),
      timings_(timings) {
  requireClips({"quitGameBtn", "bsGO"});
  for (int id = 1; id <= velk::kHeroCount; ++id) Music_.emplace_back("music" + std::to_string(id));
  buildCards();
  timxxx->addEventListener(EventType::TimerTick, this, &BattleScreen::timxxxfun);
  tmover->addEventListener(EventType::TimerTick, this, &BattleScreen::tmoverfun);
  mytmover->addEventListener(EventType::TimerTick, this, &BattleScreen::mytmoverfun);
  startTimer->addEventListener(EventType::TimerTick, this, &BattleScreen::startTimerfun);

  quitGameBtn().addEventListener(EventType::Tap, this, &BattleScreen::quitfun);
}

BattleScreen::~BattleScreen() = default;

void BattleScreen::buildCards() {
  for (Side side : {Side::Bottom, Side::Top}) {
    for (int position = 0; position < battle::kRowSize; ++position) {
      auto coin = std::make_shared<Coins>();
      coin->setName(cardName({side, position}));
      cards_[cardIndex({side, position})] = coin;
    }
  }
}

// --- set-up --------------------------------------------------------------------

void BattleScreen::creat() {
  if (IndexState::Zhh != 0) platform::debugLog("battle: the round counter stood at ", IndexState::Zhh, "; set to 0");
  IndexState::Zhh = 0;
  Teams teams = drawTeams();
  // The engine must exist before placeRow, which reads each card's hero ID through record().
  battle_.emplace(rules_, std::move(teams.bottom), std::move(teams.top), IndexState::Lsjb, 0, randomSource());
  placeRow(Side::Bottom);
  dimAllCards();
  placeRow(Side::Top);
  // Each card was added on top of the earlier children, so the captions are raised once both rows
  // are placed.
  raiseRowCaptions();
  addEventListener(EventType::FrameTick, this, &BattleScreen::shpdFrameHandler);
  ckjx();
}

BattleScreen::Teams BattleScreen::drawTeams() {
  battle::Dice dice(randomSource());
  youarr_ = battle::drawLeagueOpponentIds(dice);
  // The battle works on deep copies, so lives lost in it do not reach the roster in
  // IndexState::heroArr.
  return {velk::deepCopy(IndexState::heroArr), velk::deepCopy(tableCopies(youarr_))};
}

std::vector<velk::Hero> BattleScreen::tableCopies(const std::array<int, battle::kRowSize>& ids) {
  std::vector<velk::Hero> records;
  for (int id : ids) records.push_back(velk::herobject::hero(id));
  return records;
}

battle::RandomSource BattleScreen::randomSource() {
  return [] { return platform::random().uniform(); };
}

void BattleScreen::placeRow(Side side) {
  for (int position = 0; position < battle::kRowSize; ++position) {
    const std::shared_ptr<Coins>& coinPtr = cards_[cardIndex({side, position})];
    Coins& coin = *coinPtr;
    coin.setPosition(kColumnX[position], side == Side::Bottom ? kBottomRowY : kTopRowY);
    coin.setScale(kCardStartScale);
    addChild(coinPtr);
    coin.gotoAndStop(record({side, position}).ID.toInt());
    // Both rows append to one sequence, so the cards grow one after another, bottom row first: ten
    // growths of 0.5 s take 5 s.
    allmc::appendCardGrowth(mytime_, coin, kCardStartScale, 1, kCardGrowthSeconds);
  }
}

battle::Battle& BattleScreen::engine() {
  if (!battle_) throw std::logic_error("the battle is used before its set-up");
  return *battle_;
}

const battle::Battle& BattleScreen::engine() const {
  if (!battle_) throw std::logic_error("the battle is used before its set-up");
  return *battle_;
}

const velk::Hero& BattleScreen::record(CardRef card) const { return engine().hero(card); }

Coins& BattleScreen::card(CardRef ref) const { return *cards_.at(cardIndex(ref)); }

// Matches by address, so only the card object itself is found; a clip inside a card gives nullopt.
std::optional<battle::CardRef> BattleScreen::cardOf(const platform::DisplayObject* obj) const {
  for (Side side : {Side::Bottom, Side::Top}) {
    for (int position = 0; position < battle::kRowSize; ++position) {
      if (cards_[cardIndex({side, position})].get() == obj) return CardRef{side, position};
    }
  }
  return std::nullopt;
}

// --- rounds ----------------------------------------------------------------------

void BattleScreen::startOnce(platform::Timer& timer) {
  timer.reset();
  timer.start();
}

void BattleScreen::timxxxfun(platform::Event&) {
  timxxx->stop();
  myAi();
}

void BattleScreen::tmoverfun(platform::Event&) {
  tmover->stop();
  landCast(Side::Top);
}

void BattleScreen::mytmoverfun(platform::Event&) {
  mytmover->stop();
  landCast(Side::Bottom);
}

void BattleScreen::landCast(Side side) { engine().land(side); }

void BattleScreen::showCast(const battle::Cast& cast, std::function<void()> onArrival) {
  const velk::Hero& caster = record(cast.casterCard());
  allmc::SkillCast shown{caster.ID.toInt(), cast.slot, caster.skill(cast.slot).jntext.value_or("")};
  const bool bottom = cast.side == Side::Bottom;
  std::shared_ptr<agjmb> rowCard = bottom ? Amb : Amba;
  // A row card that is still a child of this screen is in flight, and dressing it again would
  // change the picture of the earlier cast. The new cast then gets a fresh card; the row's own
  // card is used again once it has been taken off the screen.
  if (rowCard->parent() == this) rowCard = std::make_shared<agjmb>();
  allmc::flySkillCard(*this, rowCard, shown, bottom ? allmc::CasterRow::Bottom : allmc::CasterRow::Top,
                      card(cast.target), timings_.flightDelaySeconds, std::move(onArrival));
  // The flight adds its card as the topmost child, which would otherwise cover the captions.
  raiseRowCaptions();
}

void BattleScreen::raiseRowCaptions() { addChild(rowCaptions().self()); }

void BattleScreen::playVoice(int heroId) {
  // The range is checked before the conversion to size_t: ID 0 would become index −1 and wrap to a
  // huge number.
  if (heroId < 1 || heroId > static_cast<int>(Music_.size())) {
    platform::debugLog("battle: no voice for hero ", heroId);
    return;
  }
  Music_[static_cast<std::size_t>(heroId - 1)].play();
}

void BattleScreen::roundEnded(const battle::RoundEnd& end) {
  Amb->setAlpha(1);
  Amba->setAlpha(1);
  removeClickmb();
  mirrorTurn();
  mirrorRoundCounter();
  // Without this flag nothing here schedules another round; with it, timxxx waits 5000 ms and its
  // tick calls myAi.
  if (end.nextRoundTimer) startOnce(*timxxx);
}

void BattleScreen::mirrorRoundCounter() { IndexState::Zhh = engine().roundCounter(); }

void BattleScreen::mirrorTurn() {
  IndexState::Ahh = engine().turnFlag();
  // The two flags are complements: turn flag 1 gives Bhh 0, and turn flag 0 gives Bhh 1.
  IndexState::Bhh = 1 - IndexState::Ahh;
}

// --- every frame -------------------------------------------------------------------

void BattleScreen::drawCards() {
  for (Side side : {Side::Bottom, Side::Top}) {
    for (int position = 0; position < battle::kRowSize; ++position) {
      const velk::Hero& hero = record({side, position});
      Coins& coin = card({side, position});
      coin.hx().setVisible(battle::isStunned(hero));
      coin.wd().setVisible(battle::isInvincible(hero));
      coin.fallen().setVisible(battle::isFallen(hero));
      showLife({side, position}, hero.xl);
    }
  }
}

void BattleScreen::showLife(CardRef ref, velk::Num life) {
  LifeText& shown = lifeTexts_[cardIndex(ref)];
  platform::TextField& field = card(ref).xl();
  // Returns early only when the life is unchanged and nobody else has written to the field. If
  // just the stamp differs, the text already formatted is put back.
  if (!shown.text.update(life) && shown.fieldStamp == field.textStamp()) return;
  field.setText(shown.text.text());
  // Read after setText, so that this write does not look like an outside change on the next frame.
  shown.fieldStamp = field.textStamp();
}

void BattleScreen::shpdFrameHandler(platform::Event&) {
  // Drawn before the watch runs, so the cards first show the lives as the moves left them.
  drawCards();
  const battle::WatchResult seen = engine().watch(newggb->parent() == this);
  mirrorRoundCounter();
  // An end goes before a ten-round mark seen in the same frame, so no pause opens along with the
  // end popup.
  if (seen.announced != Outcome::None) {
    announceEnd(seen.announced);
  } else if (seen.tenRoundMark) {
    pauseBeforeRound();
  }
}

void BattleScreen::announceEnd(Outcome outcome) {
  // The watch stops here: the cards keep the lives as the battle left them,
  // fallen heroes at 0 rather than at the value they fell to.
  drawCards();
  // With the listener gone, the watch cannot announce the same end again on a later frame.
  removeEventListener(EventType::FrameTick, this, &BattleScreen::shpdFrameHandler);
  stopRoundTimers();
  closePicker();
  cancelCountdown();
  hideTargetMarks();
  removeClickmb();
  gameover_ = 1;
  announced_ = outcome;
  mirrorRoundCounter();
  upthis(newggb, std::string(endText(outcome)));
}

void BattleScreen::stopRoundTimers() {
  for (platform::Timer* timer : {timxxx.get(), tmover.get(), mytmover.get(), startTimer.get()}) timer->stop();
}

// --- leaving ---------------------------------------------------------------------------

void BattleScreen::delthis(platform::Event&) {
  newggb->removeFromParent();
  // The same box carries the stunned-hero notice. While gameover_ is 0 a confirm just closes the
  // box; after announceEnd has set it to 1, the confirm also leaves the screen.
  if (gameover_ == 0) return;
  leave(announced_);
}

void BattleScreen::quitfun(platform::Event&) { leave(Outcome::None); }

// Leaving the stage ends the watch, the round timers, the countdown, the
// skill cards in flight and every pop-in; the engine is told the battle is
// over, so nothing that was already under way can resolve a move.
void BattleScreen::leave(Outcome result) {
  // Taken off first, so that another tap on the button cannot start a second leave.
  quitGameBtn().removeEventListener(EventType::Tap, this, &BattleScreen::quitfun);
  beforeLeaving();
  removeFromParent();
  // battle_ is tested directly because engine() would throw if the set-up had not run.
  if (battle_) battle_->quit();
  IndexState::Zhh = 0;
  handOver(result);
  velk::herobject::restore(1, restoredHeroes());
}

void BattleScreen::handOver(Outcome result) {
  // Only a win or a loss writes pdsy, as 1 or 2. After a draw or a quit it keeps its earlier
  // value, and the log line shows that value.
  if (result == Outcome::Victory) IndexState::pdsy = 1;
  if (result == Outcome::Defeat) IndexState::pdsy = 2;
  platform::debugLog("battle: left (", outcomeName(result), "), pdsy ", IndexState::pdsy);
}

}  // namespace game
