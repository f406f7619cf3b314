// The shake moves nothing; the registration-point mover keeps the picture in place.
#include <gtest/gtest.h>

#include <memory>

#include "game/utils/doudong.h"
#include "platform/display/stage.h"
#include "platform/tween/tween.h"
#include "support/harness.h"

namespace {

// The scale of 2 matters to the registration-point test: a shift inside the card counts double on
// its parent.
platform::DisplayPtr sampleTree() {
  auto card = std::make_shared<platform::Clip>("card", 3);
  card->setPosition(280, 400);
  card->setScale(2);
  card->setAlpha(0.9);
  auto mark = std::make_shared<platform::DisplayObject>("mark");
  mark->setPosition(5, 7);
  card->addChild(mark);
  card->addChild(std::make_shared<platform::DisplayObject>("xl"));
  return card;
}

TEST(DoudongTest, ShakeChangesNothing) {
  testsupport::Harness h;
  auto card = sampleTree();
  platform::stage().addChild(card);
  std::string before = h.driver().tree();
  doudong::shake(*card, 4, 4, 24);
  doudong::shake(*card, 4, 8, 64);
  doudong::shake(*card);
  // No tween may be left waiting, which rules out a shake that would only start on a later frame.
  EXPECT_EQ(platform::pendingTweenCount(), 0u);
  h.frames(40);
  EXPECT_EQ(h.driver().tree(), before);
}

TEST(DoudongTest, RegPointMovesTheOriginAndKeepsChildrenOnScreen) {
  testsupport::Harness h;
  auto card = sampleTree();
  platform::stage().addChild(card);
  auto& mark = card->child("mark");
  platform::Point markOnScreen = mark.localToGlobal({0, 0});

  // Moving the origin to where it already is must change nothing.
  doudong::RegPoint(*card, {0, 0});
  EXPECT_DOUBLE_EQ(card->x(), 280);
  EXPECT_DOUBLE_EQ(mark.x(), 5);

  // At scale 2 the card moves by twice the point: 280 + 10 * 2 = 300 and 400 + 20 * 2 = 440. For
  // the mark to stay on screen its own x must drop from 5 to -5, since 300 - 5 * 2 = 280 + 5 * 2.
  doudong::RegPoint(*card, {10, 20});
  EXPECT_DOUBLE_EQ(card->x(), 300);
  EXPECT_DOUBLE_EQ(card->y(), 440);
  platform::Point after = mark.localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(after.x, markOnScreen.x);
  EXPECT_DOUBLE_EQ(after.y, markOnScreen.y);
}

}  // namespace
