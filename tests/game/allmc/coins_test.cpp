// The hero card: its marks start hidden, it takes taps as a whole, and a mark
// seen on a frame tick arms the card to hide that mark on every later tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/allmc/coins.h"
#include "platform/display/stage.h"
#include "support/harness.h"

namespace {

using platform::EventType;

// A screen that answers card taps the way the battle screens do: it shows
// the tapped card's highlight and notes what was tapped.
class CardScreen : public platform::DisplayObject {
 public:
  explicit CardScreen(std::shared_ptr<Coins> card) : DisplayObject("screen"), card_(std::move(card)) {}
  void showHighlight(platform::Event& e) {
    card_->seld().setVisible(true);
    tapped = e.target ? e.target->name() : "";
  }
  std::string tapped;

 private:
  std::shared_ptr<Coins> card_;
};

class CoinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    card = std::make_shared<Coins>();
    card->setName("a1");
    card->gotoAndStop(12);
    card->setPosition(480, 400);
    screen = std::make_shared<CardScreen>(card);
    platform::stage().addChild(screen);
    screen->addChild(card);
  }
  void attachScreenResponse() { card->addEventListener(EventType::Tap, screen.get(), &CardScreen::showHighlight); }

  testsupport::Harness h;
  std::shared_ptr<Coins> card;
  std::shared_ptr<CardScreen> screen;
};

TEST_F(CoinsTest, StartsWithEveryMarkHiddenAndItsPartsInPlace) {
  for (auto* mark : {&card->yigou(), &card->hx(), &card->wd(), &card->sel(), &card->seld()})
    EXPECT_FALSE(mark->visible()) << mark->name();
  EXPECT_TRUE(card->xl().visible());
  EXPECT_EQ(card->currentFrame(), 12);
}

TEST_F(CoinsTest, TapOnAMarkArrivesWithTheCardAsTarget) {
  card->hx().setVisible(true);
  attachScreenResponse();
  platform::Rect mark = card->hx().bounds();
  h.tapAt(mark.centre().x, mark.centre().y);
  EXPECT_EQ(screen->tapped, "a1");
}

TEST_F(CoinsTest, TapBeforeAnyFrameTickLeavesTheTargetMarkShown) {
  card->sel().setVisible(true);
  h.tap("a1");
  EXPECT_TRUE(card->sel().visible());
}

// The hub's offered card is taken off and shown again many times.
TEST_F(CoinsTest, ACardShownAgainWatchesItsMarksAgain) {
  card->removeFromParent();
  h.frames(2);
  screen->addChild(card);
  card->sel().setVisible(true);
  h.frames(1);
  h.tap("a1");
  EXPECT_FALSE(card->sel().visible());
}

TEST_F(CoinsTest, OnceArmedATapHidesTheMarkEveryTime) {
  card->sel().setVisible(true);
  h.frames(1);
  for (int round = 0; round < 3; ++round) {
    card->sel().setVisible(true);
    h.tap("a1");
    EXPECT_FALSE(card->sel().visible()) << "round " << round;
    h.frames(2);  // hidden marks do not disarm the card
  }
}

TEST_F(CoinsTest, AMarkHiddenBeforeTheTickDoesNotArm) {
  card->seld().setVisible(true);
  card->seld().setVisible(false);
  h.frames(1);
  card->seld().setVisible(true);
  h.tap("a1");
  EXPECT_TRUE(card->seld().visible());
}

TEST_F(CoinsTest, ScreenResponseAttachedBeforeArmingEndsWithTheHighlightOff) {
  attachScreenResponse();
  h.tap("a1");
  EXPECT_TRUE(card->seld().visible()) << "first tap: the card is not armed yet";
  h.frames(1);
  for (int tap = 2; tap <= 4; ++tap) {
    h.tap("a1");
    EXPECT_FALSE(card->seld().visible()) << "tap " << tap << ": shown by the screen, then hidden by the card";
    h.frames(1);
  }
}

TEST_F(CoinsTest, ScreenResponseAttachedAfterArmingKeepsTheHighlightOn) {
  card->seld().setVisible(true);
  h.frames(1);
  attachScreenResponse();
  for (int tap = 1; tap <= 3; ++tap) {
    h.tap("a1");
    EXPECT_TRUE(card->seld().visible()) << "tap " << tap;
    h.frames(1);
  }
}

TEST(InterfaceSpriteTest, IsACardWithAProgressMask) {
  testsupport::Harness h;
  auto sprite = std::make_shared<InterfaceSprite>();
  EXPECT_FALSE(sprite->sel().visible());
  EXPECT_FALSE(sprite->seld().visible());
  EXPECT_FALSE(sprite->mouseChildren());
  EXPECT_EQ(sprite->progressMask().name(), "progressMask");
}

}  // namespace
