/*
 * Sets up the shared game state for a battle, drives it by taps and frames, and reads back what
 * tests compare. BattleRun fills the statics first, because a screen opened afterwards starts from
 * that roster and tier. The helpers then either write straight into the engine's hero rows or tap
 * widgets by name through the harness. Waits between taps matter, since widgets still moving are
 * not ready for them.
 */
#include "battle_fixture.h"

#include <gtest/gtest.h>

#include "game/battle/battle_texts.h"

#include "game/velk/hero_codec.h"
#include "game/velk/hero_table.h"
#include "platform/tween/tween.h"
#include "platform/value/value.h"

namespace battletest {

BattleRun::BattleRun(std::uint64_t seed, int tier) : h(seed) {
  game::IndexState::setUp(h.storeDir());
  game::IndexState::Lsjb = tier;
  // Deep copies, so changes to a roster record do not reach the hero table that later tests read.
  for (int id : kRosterIds) game::IndexState::heroArr.push_back(velk::deepCopy(velk::herobject::hero(id)));
  auto probe = std::make_unique<AdvertProbe>();
  // Kept before the move: the advert service owns the probe from then on, and this pointer is
  // valid only until the destructor replaces the service.
  ads = probe.get();
  platform::setAdverts(std::move(probe));
}

BattleRun::~BattleRun() { platform::setAdverts(nullptr); }

void setLives(game::BattleScreen& screen, Side side, double life, double cap) {
  for (velk::Hero& hero : screen.engine().row(side)) {
    hero.xl = life;
    // A cap of 0, the default, leaves each hero's own cap in place.
    if (cap > 0) hero.xlsx = cap;
  }
}

void neverReady(game::BattleScreen& screen, Side side) {
  for (velk::Hero& hero : screen.engine().row(side))
    for (velk::Skill& skill : hero.skills) skill.jncd = velk::Num();
}

void stun(game::BattleScreen& screen, CardRef card, int rounds) {
  screen.engine().row(card.side)[static_cast<std::size_t>(card.position)].wshj = rounds;
}

void startBattle(testsupport::Harness& h, game::BattleScreen&) {
  h.tap("bsGO");
  h.wait(1000);
  h.tap("jiaA");
}

void commitMove(testsupport::Harness& h, const std::string& ownCard, const std::string& tab,
                const std::string& target) {
  h.tap(ownCard);
  h.wait(1000);
  h.tap(tab);
  h.tap("gjmb");
  h.tap(target);
}

bool playToTheEnd(testsupport::Harness& h, game::BattleScreen& screen, double limitMs) {
  const double frameMs = 1000.0 / 30;
  // Time is counted in frames of 1000 / 30 ms, so a limit of 10000 runs about 300 frames.
  for (double ms = 0; ms < limitMs; ms += frameMs) {
    if (screen.gameover()) return true;
    // The picker is tapped only once it has stopped tweening, and only while it is a child of this
    // screen.
    if (screen.picker() && onScreen(*screen.picker(), screen) && !platform::isTweening(*screen.picker())) h.tap("jiaA");
    h.frames(1);
  }
  // Asked once more, because the last frame run may have ended the battle.
  return screen.gameover() != 0;
}

bool onScreen(const platform::DisplayObject& obj, const platform::DisplayObject& screen) {
  // Only a direct child counts, and the screen must itself still have a parent, so nothing is on
  // screen once the battle has closed.
  return obj.parent() == &screen && screen.parent() != nullptr;
}

std::vector<CardRef> row(Side side) {
  std::vector<CardRef> cards;
  for (int p = 0; p < 5; ++p) cards.push_back({side, p});
  return cards;
}

std::vector<CardRef> marked(const game::BattleScreen& screen) {
  std::vector<CardRef> cards;
  for (Side side : {Side::Bottom, Side::Top})
    for (CardRef card : row(side))
      if (screen.card(card).sel().visible()) cards.push_back(card);
  return cards;
}

void expectTheDrawHandsOverNothing(testsupport::Harness& h, game::BattleScreen& screen) {
  EXPECT_EQ(screen.newggb->ggnl().text(), game::battletext::kDraw);
  EXPECT_EQ(game::IndexState::Zhh, 0);
  h.wait(1000);
  h.tap("nexta");
  EXPECT_EQ(screen.parent(), nullptr);
  EXPECT_EQ(game::IndexState::pdsy, 0) << "a draw hands over nothing";
}

Snapshot snapshot(const game::BattleScreen& screen) {
  Snapshot s;
  for (Side side : {Side::Bottom, Side::Top})
    for (const velk::Hero& hero : screen.engine().row(side)) s.heroes.push_back(platform::encodeJson(velk::heroToValue(hero)));
  s.roundCounter = screen.engine().roundCounter();
  s.pendingBottom = screen.engine().pendingCasts(Side::Bottom).size();
  s.pendingTop = screen.engine().pendingCasts(Side::Top).size();
  return s;
}

}  // namespace battletest
