// The manual league battle: the player's move through the hero panel, the
// use button and the target cards.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "game/battle/battle_texts.h"
#include "game/battle/fbgame.h"
#include "platform/tween/tween.h"

using battletest::BattleRun;
using battletest::CardRef;
using battletest::Side;
using battletest::row;
using game::IndexState;

namespace {

// Brings a battle to the point where the player may move. Tests that must change heroes before the
// start build their own BattleRun instead.
class ManualBattle : public ::testing::Test {
 protected:
  // The battle at its first round's start, the player to move.
  void SetUp() override {
    screen = run.open<game::fbgame>();
    battletest::startBattle(run.h, *screen);
    run.h.wait(4000);
  }

  std::vector<CardRef> marked() const { return battletest::marked(*screen); }

  // Declared before screen, so that on destruction the screen pointer is released first.
  BattleRun run;
  std::shared_ptr<game::fbgame> screen;
};

}  // namespace

// Without startBattle, taps on either row must leave the hero panel off the board.
TEST(ManualBattleStart, NoCardAnswersBeforeTheFirstRound) {
  BattleRun run;
  auto screen = run.open<game::fbgame>();
  run.h.tap("a1");
  run.h.tap("b1");
  EXPECT_EQ(screen->Sm->parent(), nullptr);
}

// Walks through one whole move. Card names count from 1 and positions from 0, so a2 is {Bottom, 1}
// and b4 is {Top, 3}.
TEST_F(ManualBattle, TheMoveGoesFromTheOwnCardThroughTheTabAndTheUseButtonToTheTarget) {
  ASSERT_EQ(IndexState::Zhh, 0) << "the round waits for the player";
  ASSERT_EQ(IndexState::Ahh, 1);
  run.h.tap("a2");
  EXPECT_TRUE(battletest::onScreen(*screen->Sm, *screen));
  // The panel takes a second to slide in; its resting place is checked after that.
  run.h.wait(1000);
  EXPECT_DOUBLE_EQ(screen->Sm->x(), -181);
  const velk::Hero& hero = screen->record({Side::Bottom, 1});
  EXPECT_EQ(screen->Sm->namea().text(), "名称:" + *hero.name);
  EXPECT_FALSE(screen->Sm->gjmb().visible());

  run.h.tap("jna");  // hero 32, slot 1: aimed at an opponent
  EXPECT_EQ(screen->shimbA->ggnl().text(), "提示：此技能只能向对手释放，技能CD时间0");
  EXPECT_EQ(screen->Sm->yxsm().text(), *hero.skill(1).jntext);
  EXPECT_TRUE(screen->Sm->tabHighlight(1).visible());
  ASSERT_TRUE(screen->Sm->gjmb().visible());

  // The use button clears the panel and the tip away and marks the cards that may be targeted.
  run.h.tap("gjmb");
  EXPECT_EQ(screen->Sm->parent(), nullptr);
  EXPECT_EQ(screen->shimbA->parent(), nullptr);
  EXPECT_EQ(marked(), row(Side::Top));
  run.h.tap("a1");  // not a target: nothing
  EXPECT_EQ(screen->Sm->parent(), nullptr);

  // Kept as text, to be compared once the hit has landed.
  const std::string lifeBefore = screen->record({Side::Top, 3}).xl.toString();
  run.h.tap("b4");
  EXPECT_TRUE(marked().empty());
  EXPECT_TRUE(battletest::onScreen(*screen->Amb, *screen));
  EXPECT_EQ(screen->Amb->Coin().currentFrame(), 32);
  EXPECT_EQ(IndexState::Zhh, 1) << "the opponent answers and the round ends in the same tap";
  ASSERT_EQ(screen->engine().pendingCasts(Side::Bottom).size(), 1u);
  EXPECT_EQ(screen->engine().pendingCasts(Side::Bottom).front().target, (CardRef{Side::Top, 3}));

  // The waits of 3900 and 200 ms straddle the landing at 4 s: the cast is still pending before it
  // and gone after it.
  run.h.wait(3900);
  EXPECT_EQ(screen->engine().pendingCasts(Side::Bottom).size(), 1u);
  run.h.wait(200);
  EXPECT_TRUE(screen->engine().pendingCasts(Side::Bottom).empty()) << "landed on the card's arrival, 4 s on";
  EXPECT_TRUE(screen->engine().pendingCasts(Side::Top).empty());
  EXPECT_NE(screen->record({Side::Top, 3}).xl.toString(), lifeBefore);

  run.h.wait(1000);  // 5 s after the tap the next round offers the cards again
  run.h.tap("a3");
  EXPECT_TRUE(battletest::onScreen(*screen->Sm, *screen));
}

// Each tab gets a battle of its own, so the marks of one choice can't leak into the next; the
// fixture's screen is left unused.
TEST_F(ManualBattle, TheTargetCardsFollowWhomTheSkillMayTarget) {
  struct Case {
    const char* tab;
    std::vector<CardRef> targets;
  };
  // Hero 32 (card a2): slot 2 its own side, slot 3 itself.
  for (const Case& c : {Case{"jnb", row(Side::Bottom)}, Case{"jnc", {CardRef{Side::Bottom, 1}}}}) {
    SCOPED_TRACE(c.tab);
    BattleRun fresh;
    auto battle = fresh.open<game::fbgame>();
    battletest::startBattle(fresh.h, *battle);
    fresh.h.wait(4000);
    fresh.h.tap("a2");
    fresh.h.wait(1000);
    fresh.h.tap(c.tab);
    fresh.h.tap("gjmb");
    std::vector<CardRef> shown;
    // Collects the marked cards of the own row in order, while the other row must show no mark at
    // all.
    for (CardRef card : row(Side::Bottom)) {
      if (battle->card(card).sel().visible()) shown.push_back(card);
    }
    EXPECT_EQ(shown, c.targets);
    for (CardRef card : row(Side::Top)) EXPECT_FALSE(battle->card(card).sel().visible());
  }
}

// Covers two reasons for withholding the button: the hero belongs to the opponent, or its life is
// 0.
TEST_F(ManualBattle, AnOpponentsPanelAndAFallenHerosPanelOfferNoUseButton) {
  run.h.tap("b1");
  run.h.wait(1000);
  run.h.tap("jna");
  EXPECT_FALSE(screen->Sm->gjmb().visible());
  // Written straight into the engine's row once the round has begun, so the panel has to read the
  // life when it is opened.
  screen->engine().row(Side::Bottom)[4].xl = 0;
  run.h.tap("a5");
  run.h.wait(1000);
  run.h.tap("jnb");
  EXPECT_EQ(screen->shimbA->ggnl().text(), *game::battletext::skillTip(screen->record({Side::Bottom, 4}), 2));
  EXPECT_FALSE(screen->Sm->gjmb().visible());
}

// The 5 s wait carries the battle into the next round, where the tip names the cooldown of 10. The
// refusal belongs to the skill and not to the hero, since slot 2 offers the button again.
TEST_F(ManualBattle, AUsedSkillShowsItsCooldownAndNoUseButtonInTheNextRound) {
  battletest::commitMove(run.h, "a1", "jna", "b1");  // hero 31, slot 1: cooldown 10
  run.h.wait(5000);
  run.h.tap("a1");
  run.h.wait(1000);
  run.h.tap("jna");
  EXPECT_EQ(screen->shimbA->ggnl().text(), "提示：此技能目前不能使用．技能CD时间10");
  EXPECT_FALSE(screen->Sm->gjmb().visible());
  run.h.tap("jnb");
  EXPECT_TRUE(screen->Sm->gjmb().visible()) << "another ready skill offers it again";
}

// Closing removes the tip and the tab highlight at once, but the panel only slides out and keeps
// its parent, unlike after the use button.
TEST_F(ManualBattle, ClosingThePanelSlidesItOutAndTheNextTapSlidesItInAgain) {
  run.h.tap("a4");
  run.h.wait(1000);
  run.h.tap("jnd");
  run.h.tap("quita");
  EXPECT_EQ(screen->shimbA->parent(), nullptr);
  EXPECT_FALSE(screen->Sm->tabHighlight(4).visible());
  run.h.wait(1000);
  EXPECT_EQ(screen->Sm->parent(), screen.get()) << "out of view, still on the board";
  EXPECT_DOUBLE_EQ(screen->Sm->x(), -1571);
  run.h.tap("b2");
  // Still out of view right after the tap: the slide in starts from here and takes a second.
  EXPECT_DOUBLE_EQ(screen->Sm->x(), -1571);
  run.h.wait(1000);
  EXPECT_DOUBLE_EQ(screen->Sm->x(), -181);
}

// With no ready skill in the bottom row the turn passes straight to the opponent, so Zhh is
// already 1 when the round opens.
TEST(ManualBattleStart, ARowWithNothingReadyIsNotAskedAndTheOpponentMovesAtOnce) {
  BattleRun run;
  auto screen = run.open<game::fbgame>();
  // Has to come before startBattle, so that the first round already finds the row unready.
  battletest::neverReady(*screen, Side::Bottom);
  battletest::startBattle(run.h, *screen);
  run.h.wait(4000);
  EXPECT_EQ(IndexState::Zhh, 1);
  EXPECT_TRUE(battletest::onScreen(*screen->Amba, *screen));
  run.h.tap("a1");
  EXPECT_EQ(screen->Sm->parent(), nullptr) << "the cards stay closed";
}

// The stun is in place before the battle starts, and each card gets a fresh battle. The tap brings
// up the notice instead of the panel.
TEST(ManualBattleStart, AStunnedHeroOfEitherRowIsRefusedWithTheNotice) {
  for (CardRef card : {CardRef{Side::Bottom, 0}, CardRef{Side::Top, 2}}) {
    BattleRun run;
    auto screen = run.open<game::fbgame>();
    battletest::stun(*screen, card, 3);
    battletest::startBattle(run.h, *screen);
    run.h.wait(4000);
    run.h.tap(screen->card(card).name());
    EXPECT_EQ(screen->Sm->parent(), nullptr);
    EXPECT_EQ(screen->newggb->ggnl().text(), "此英雄晕眩中，无法使用");
    run.h.wait(1000);
    run.h.tap("nexta");
    EXPECT_EQ(screen->newggb->parent(), nullptr);
    // Once the notice is closed, a hero that is not stunned opens its panel as usual.
    run.h.tap("a2");
    EXPECT_TRUE(battletest::onScreen(*screen->Sm, *screen)) << "the player goes on browsing";
  }
}
