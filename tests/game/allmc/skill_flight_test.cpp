// The skill card's flight: dressed for the cast, grown beside the board,
// flown to the target after the battle's delay, and taken off on arrival.
#include <gtest/gtest.h>

#include <memory>

#include "game/allmc/coins.h"
#include "game/allmc/motions.h"
#include "game/allmc/picture_frames.h"
#include "game/allmc/skill_card.h"
#include "platform/display/stage.h"
#include "platform/tween/tween.h"
#include "support/harness.h"

namespace {

// Allowance for positions that come out of a running tween or a scaled bounds calculation. Values
// the flight ends on exactly are compared with EXPECT_DOUBLE_EQ instead.
constexpr double kTolerance = 1e-6;

class SkillFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle = std::make_shared<platform::DisplayObject>("battle");
    platform::stage().addChild(battle);
    target = std::make_shared<Coins>();
    target->setPosition(480, 80);
    battle->addChild(target);
    card = std::make_shared<agjmb>();
  }
  void fly(allmc::CasterRow row, double delay) {
    allmc::flySkillCard(*battle, card, {7, 2, "造成伤害"}, row, *target, delay, [this] { ++arrivals; });
  }

  // Declared first, so it is destroyed last, after the members that hold display objects.
  testsupport::Harness h;
  platform::DisplayPtr battle;
  std::shared_ptr<Coins> target;
  std::shared_ptr<agjmb> card;
  int arrivals = 0;
};

TEST_F(SkillFlightTest, IsDressedPlacedAndGrownBesideTheBoard) {
  fly(allmc::CasterRow::Bottom, 3);
  EXPECT_EQ(card->Coin().currentFrame(), 7);
  EXPECT_EQ(card->jn().currentFrame(), allmc::skillIconFrame(7, 2));
  // Four icons to a hero: 4 * (7 - 1) + 2 = 26.
  EXPECT_EQ(card->jn().currentFrame(), 26);
  EXPECT_EQ(card->jnsm().text(), "造成伤害");
  EXPECT_EQ(battle->children().back(), card);
  EXPECT_DOUBLE_EQ(card->x(), 750);
  EXPECT_DOUBLE_EQ(card->y(), 280);
  EXPECT_DOUBLE_EQ(card->scaleX(), 0.1);
  // Taken while the card is still at a tenth of its size. Growth has to keep this centre, so x and
  // y move away from 750 and 280 as the scale rises.
  platform::Point centre = card->bounds(battle.get()).centre();

  h.frames(30);
  EXPECT_DOUBLE_EQ(card->scaleX(), 1);
  EXPECT_NEAR(card->bounds(battle.get()).centre().x, centre.x, kTolerance);
  EXPECT_NEAR(card->bounds(battle.get()).centre().y, centre.y, kTolerance);
}

TEST_F(SkillFlightTest, TheTopRowCastsFromTheLeft) {
  fly(allmc::CasterRow::Top, 2);
  EXPECT_DOUBLE_EQ(card->x(), 250);
  EXPECT_DOUBLE_EQ(card->y(), 280);
}

TEST_F(SkillFlightTest, FliesAfterTheDelayAndLandsOnTheTarget) {
  fly(allmc::CasterRow::Bottom, 3);
  h.frames(90);  // 3 s: the flight starts now
  EXPECT_DOUBLE_EQ(card->scaleX(), 1);
  EXPECT_DOUBLE_EQ(card->alpha(), 1);
  EXPECT_EQ(arrivals, 0);
  // Read here rather than assumed to be 750, because growing about the centre has shifted x since
  // the cast.
  double startX = card->x();
  h.frames(15);  // halfway: p(0.5) = 1.015625
  // A factor above 1 means the card is already slightly past x = 480 halfway through and has to
  // come back to land.
  EXPECT_NEAR(card->x(), startX + (480 - startX) * 1.015625, kTolerance);
  EXPECT_EQ(arrivals, 0);
  h.frames(14);
  // Frame 119 of 120: the arrival belongs to the very last frame.
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(card->parent(), battle.get());
  h.frames(1);  // 4 s after the cast
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(card->parent(), nullptr);
  EXPECT_DOUBLE_EQ(card->x(), 480);
  EXPECT_DOUBLE_EQ(card->y(), 80);
  EXPECT_DOUBLE_EQ(card->scaleX(), 0.3);
  EXPECT_DOUBLE_EQ(card->alpha(), 0.5) << "the battle sets it back itself";
  h.frames(60);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(SkillFlightTest, NothingArrivesOnceTheBattleIsGone) {
  fly(allmc::CasterRow::Bottom, 2);
  // The delay of 2 s is 60 frames, so at frame 40 the flight is still waiting. The 60 frames after
  // the removal reach frame 100, past the landing due at frame 90.
  h.frames(40);
  battle->removeFromParent();
  battle.reset();
  h.frames(60);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(SkillFlightTest, KillingTheCardsTweensCancelsTheFlight) {
  fly(allmc::CasterRow::Bottom, 2);
  h.frames(10);
  platform::killTweensOf(*card);
  h.frames(120);
  EXPECT_EQ(arrivals, 0);
  // Leaving the battle is part of the arrival, so a cancelled card stays a child until someone
  // removes it.
  EXPECT_EQ(card->parent(), battle.get());
}

}  // namespace
