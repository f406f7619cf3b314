// The card album over a collection of known heroes.
#include <gtest/gtest.h>

#include <memory>

#include "game/league/kpsc.h"
#include "game/shell/index_state.h"
#include "platform/display/stage.h"
#include "platform/sound/sound.h"
#include "support/harness.h"

using game::IndexState;
using game::kpsc;

namespace {

// The order in the constructor matters: setUp prepares the shared state first, then the collection
// is put in, and only then is the album built from it. h is declared before album, so the harness
// exists before the album and outlives it.
struct Album {
  explicit Album(std::vector<int> collection) {
    IndexState::setUp(h.storeDir());
    IndexState::kpscarr = std::move(collection);
    album = std::make_shared<kpsc>();
    album->setX(kpsc::kPlaceX);
    platform::stage().addChild(album);
  }
  // The stage is shared and holds its own reference to the album. Without this removal the album
  // would stay on it after the test.
  ~Album() { album->removeFromParent(); }

  std::vector<int> row() const {
    return {album->Coina().currentFrame(), album->Coinb().currentFrame(), album->Coinc().currentFrame()};
  }
  void tapRight() { h.tap("Coinc"); }
  void tapLeft() { h.tap("Coina"); }
  // Sixteen frames outlast either slide, so afterwards the album is at rest and the row shows its
  // final cards.
  void settle() { h.frames(16); }

  testsupport::Harness h;
  std::shared_ptr<kpsc> album;
};

const std::vector<int> kFive = {31, 37, 44, 50, 54};

}  // namespace

TEST(Album, OpensOnTheSecondEntryWithTheCountOfTheWholeCollection) {
  Album a(kFive);
  // dqint is the index of the middle card, counted from 0. The row shows the entries before, at
  // and after it, here 0, 1 and 2.
  EXPECT_EQ(a.album->dqint, 1);
  EXPECT_EQ(a.row(), (std::vector<int>{31, 37, 44}));
  EXPECT_EQ(a.h.text("numtext"), "5张英雄卡牌.");
  Album six({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(six.h.text("numtext"), "6张英雄卡牌.");
}

TEST(Album, RightTapsWrapFromTheLastEntryToTheFirst) {
  Album a(kFive);
  // Three taps take the middle from entry 1 to entry 4, the last. The row is then entries 3, 4 and
  // 0.
  for (int i = 0; i < 3; ++i) {
    a.tapRight();
    a.settle();
  }
  EXPECT_EQ(a.album->dqint, 4);
  EXPECT_EQ(a.row(), (std::vector<int>{50, 54, 31})) << "the last in the middle, the first on its right";
  a.tapRight();
  a.settle();
  EXPECT_EQ(a.album->dqint, 0);
  EXPECT_EQ(a.row(), (std::vector<int>{54, 31, 37}));
  a.tapRight();
  a.settle();
  EXPECT_EQ(a.album->dqint, 1) << "n taps bring the same card back";
}

TEST(Album, LeftTapsWrapFromTheFirstEntryToTheLast) {
  Album a(kFive);
  a.tapLeft();
  a.settle();
  EXPECT_EQ(a.album->dqint, 0);
  EXPECT_EQ(a.row(), (std::vector<int>{54, 31, 37})) << "the first in the middle, the last on its left";
  // The slide starts from the row on screen, n−1, 0, 1, and ends on n−2, n−1, 0.
  a.tapLeft();
  a.h.frames(1);
  EXPECT_EQ(a.row(), (std::vector<int>{54, 31, 37}));
  a.settle();
  EXPECT_EQ(a.album->dqint, 4);
  EXPECT_EQ(a.row(), (std::vector<int>{50, 54, 31}));
  // From entry 4 the taps go 3, 2, 1, 0. With the tap that wrapped from 0 to 4 that makes five,
  // one full round of the collection.
  for (int i = 0; i < 4; ++i) {
    a.tapLeft();
    a.settle();
  }
  EXPECT_EQ(a.album->dqint, 0) << "n left taps bring the same card back";
}

TEST(Album, BothSlidesMoveTheCardsOnePlaceAndComeToRest) {
  Album a(kFive);
  const double left = a.album->Coina().x(), middle = a.album->Coinb().x(), right = a.album->Coinc().x();
  a.tapRight();
  // The slides are named for the way the cards move, not for the side tapped: a tap on the right
  // card sends the row to the left, and a tap on the left card sends it to the right.
  EXPECT_EQ(a.album->currentFrame(), kpsc::kLeftSlideFirst);
  a.h.frames(7);
  EXPECT_LT(a.album->Coinc().x(), right) << "the right card moves towards the middle";
  EXPECT_GT(a.album->Coinc().x(), middle);
  EXPECT_LT(a.album->Coina().alpha(), 1) << "the left card leaves the row";
  a.settle();
  // At rest each card stands at its old place with full alpha again. The row advances by the cards
  // changing what they show, not by their keeping a new position.
  EXPECT_EQ(a.album->currentFrame(), kpsc::kRestFrame);
  EXPECT_FALSE(a.album->playing());
  EXPECT_DOUBLE_EQ(a.album->Coinc().x(), right);
  EXPECT_DOUBLE_EQ(a.album->Coina().alpha(), 1);

  a.tapLeft();
  EXPECT_EQ(a.album->currentFrame(), kpsc::kRightSlideFirst);
  a.h.frames(7);
  EXPECT_GT(a.album->Coina().x(), left) << "the left card moves towards the middle";
  EXPECT_LT(a.album->Coina().x(), middle);
  a.settle();
  EXPECT_EQ(a.album->currentFrame(), kpsc::kRestFrame);
  EXPECT_DOUBLE_EQ(a.album->Coina().x(), left);
}

TEST(Album, TapsStayLiveDuringASlideAndTheEndRowFollowsTheCurrentCard) {
  // The middle entry goes 1, 2, 3, 2, 3 over the four taps. Every tap counts although the first
  // three slides are cut short, so the index moves at the tap and does not wait for a slide to
  // end.
  Album a(kFive);
  a.tapRight();
  a.h.frames(5);
  a.tapRight();
  EXPECT_EQ(a.album->currentFrame(), kpsc::kLeftSlideFirst) << "the slide starts again";
  a.h.frames(5);
  a.tapLeft();
  a.h.frames(3);
  a.tapRight();
  a.settle();
  EXPECT_EQ(a.album->dqint, 3);
  EXPECT_EQ(a.row(), (std::vector<int>{44, 50, 54}));
}

TEST(Album, EachTapPlaysTheVoiceOfTheTappedCardsHeroAtOnce) {
  Album a(kFive);
  platform::SoundPlayCapture heard;
  a.tapRight();  // the right card shows hero 44
  a.tapRight();  // mid-slide it still shows 44: the row moves on once the slide ends
  a.settle();
  a.tapLeft();   // the left card now shows 44 again
  EXPECT_EQ(heard.names(), (std::vector<std::string>{"music44", "music44", "music44"}));
  // Two taps right and one left: 1, 2, 3 and back to 2. The second tap counted even though its
  // card had not changed yet.
  EXPECT_EQ(a.album->dqint, 2);
}

TEST(Album, QuitRemovesIt) {
  Album a(kFive);
  a.h.tap("quit");
  EXPECT_EQ(a.album->parent(), nullptr);
}

// With a single entry there is no index 1 to open on, so the indices have to wrap round the size:
// all three places show entry 0. An empty collection has nothing to wrap round and is handled
// apart, with the middle card hidden.
TEST(Album, ShortCollectionsRepeatTheirCardsAndAnEmptyOneShowsNone) {
  Album one({77});
  EXPECT_EQ(one.row(), (std::vector<int>{77, 77, 77}));
  one.tapRight();
  one.settle();
  EXPECT_EQ(one.row(), (std::vector<int>{77, 77, 77}));
  Album none({});
  EXPECT_FALSE(none.album->Coinb().visible());
  EXPECT_EQ(none.h.text("numtext"), "0张英雄卡牌.");
}
