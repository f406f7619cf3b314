/*
 * Plays the cup game through button taps and stepped frames, and checks how the ball is tracked,
 * how fast the shuffle runs, how stakes settle and how the level moves. CupRun starts a shell,
 * sets the bank and adds a CupTable, whose game() is the xzcbm under test. A round goes from bet
 * button to begin, shuffle and pick, and its money passes between the static IndexState::ndqian
 * and IndexState::cupStake. Some tests skip the shuffle: they write ramng, xzbegin and csnum
 * themselves and then enter frame 1.
 */
#include <gtest/gtest.h>

#include "game/minigames/cup_clip.h"
#include "game/minigames/cup_table.h"
#include "game/minigames/xzcbm.h"
#include "game/shell/index_state.h"
#include "game/shell/shell_fixture.h"
#include "platform/time/clock.h"

using game::IndexState;
using game::xzcbm;

namespace {

struct CupRun {
  explicit CupRun(int bank = 1000, std::uint64_t seed = 4) : run(seed) {
    run.h.frames(2);
    // The bank must be in place before the table is built and gets its first frame, so that the
    // table starts from this amount.
    IndexState::ndqian = bank;
    table = std::make_shared<game::CupTable>();
    run.root->addChild(table);
    run.h.frames(1);
  }
  xzcbm& game() { return table->game(); }
  // Stakes with a panel button, starts and runs the shuffle until the cups
  // take picks.
  void playUntilPick(const char* stakeButton) {
    run.h.tap(std::string("mcBet/") + stakeButton);
    run.h.tap("cupTable/begin");
    // The bound of 20000 frames turns a shuffle that never ends into a failed assertion instead of
    // a hang.
    for (int i = 0; i < 20000 && !game().takesPicks(); ++i) run.h.frames(1);
    // A fatal assertion in a helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(game().takesPicks());
  }
  // Gives a cup without the ball: 2 when the ball is under cup 1, otherwise 1. That also holds for
  // ramng 0, when no cup has the ball.
  int wrongCup() { return game().ramng == 1 ? 2 : 1; }
  void pick(int n) { run.h.tap("xzcbm/s" + std::to_string(n)); }

  shelltest::RootRun run;
  std::shared_ptr<game::CupTable> table;
};

struct MoveCase {
  int move;             // 1..8
  // The two arrays run in parallel: a ball under before[i] must end under after[i]. Entry 0 is the
  // ball under no cup, which every move has to leave at 0.
  int before[5];        // ramng 0..4 →
  int after[5];
};

class CupMove : public ::testing::TestWithParam<MoveCase> {};

}  // namespace

TEST_P(CupMove, EachMoveTakesTheBallWithItsSwap) {
  const MoveCase& c = GetParam();
  // Moves are numbered from 1 in the cases but stored from index 0.
  const xzcbm::Move& move = xzcbm::kMoves[static_cast<std::size_t>(c.move - 1)];
  for (int i = 0; i < 5; ++i) EXPECT_EQ(xzcbm::afterMove(c.before[i], move), c.after[i]) << "ball under " << i;
}

// Moves 1 to 5 swap cups 1-2, 3-4, 2-3, 1-3 and 2-4, so under move 4 a ball at 1 goes to 3 and one
// at 3 goes to 1. Moves 6 to 8 leave the ball under the cup where it was.
INSTANTIATE_TEST_SUITE_P(
    Moves, CupMove,
    ::testing::Values(MoveCase{1, {0, 1, 2, 3, 4}, {0, 2, 1, 3, 4}}, MoveCase{2, {0, 1, 2, 3, 4}, {0, 1, 2, 4, 3}},
                      MoveCase{3, {0, 1, 2, 3, 4}, {0, 1, 3, 2, 4}}, MoveCase{4, {0, 1, 2, 3, 4}, {0, 3, 2, 1, 4}},
                      MoveCase{5, {0, 1, 2, 3, 4}, {0, 1, 4, 3, 2}}, MoveCase{6, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
                      MoveCase{7, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}, MoveCase{8, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}),
    [](const auto& info) { return "Move" + std::to_string(info.param.move); });

TEST(CupGame, AMoveAnimationEndsAtItsScriptBackAtRestWithTheBallMoved) {
  CupRun c;
  const int ends[8] = {16, 30, 45, 64, 84, 108, 133, 168};
  for (int m = 0; m < 8; ++m) {
    const auto& move = xzcbm::kMoves[static_cast<std::size_t>(m)];
    EXPECT_EQ(move.last, ends[m]);
    // The ball goes back under cup 1 for each move, so one move's result does not feed the next.
    c.game().ramng = 1;
    c.game().gotoAndPlay(move.first);
    // Playing from first, the clip reaches last after exactly last - first frames, and arriving
    // there already sends it back to frame 1 with ramng updated.
    c.run.h.frames(move.last - move.first);
    EXPECT_EQ(c.game().currentFrame(), 1) << "move " << m + 1;
    EXPECT_EQ(c.game().currentLabel(), "main");
    EXPECT_EQ(c.game().ramng, xzcbm::afterMove(1, move)) << "move " << m + 1;
    EXPECT_DOUBLE_EQ(c.game().cup(1).x(), 30) << "the cups stand at rest";
  }
}

TEST(CupGame, TheLevelSetsTheFrameRateAndTheShuffleLength) {
  // Both tables are indexed by level, 0 to 10. Neighbouring levels may share a value: 0 and 1 both
  // run at 24, 9 and 10 both at 200.
  const double rates[11] = {24, 24, 36, 48, 60, 72, 84, 96, 108, 200, 200};
  const int moves[11] = {16, 16, 16, 18, 22, 35, 50, 60, 80, 100, 150};
  for (int level = 0; level <= 10; ++level) {
    auto pace = xzcbm::paceOf(level);
    ASSERT_TRUE(pace) << level;
    EXPECT_DOUBLE_EQ(pace->frameRate, rates[level]) << level;
    EXPECT_EQ(pace->moves, moves[level]) << level;
  }
  // Levels outside 0 to 10 give an empty result, so the pace has to be tested before it is read.
  EXPECT_FALSE(xzcbm::paceOf(11));
  EXPECT_FALSE(xzcbm::paceOf(-1));
}

TEST(CupGame, AGameShowsTheBallShufflesAtTheLevelsPaceAndThenTakesPicks) {
  CupRun c;
  // The level has to be set before begin, which applies the pace at once: level 3 gives rate 48
  // and 18 moves.
  IndexState::yflevel = 3;
  c.run.h.tap("mcBet/a2");
  c.run.h.tap("cupTable/begin");
  int ball = c.game().ramng;
  ASSERT_GE(ball, 1);
  EXPECT_TRUE(c.game().cup(ball).mcBall().visible());
  EXPECT_EQ(c.game().cup(ball).currentFrame(), 2) << "the cup lifts to show the ball";
  EXPECT_DOUBLE_EQ(platform::clock().frameRate(), 48);
  EXPECT_EQ(c.game().csnum, 18);
  EXPECT_FALSE(c.game().takesPicks());
  // The ball is shown for this long before the first move starts; csnum counts the moves still to
  // come, so it drops from 18 to 17.
  c.run.h.frames(101);
  EXPECT_EQ(c.game().xzbegin, 1);
  EXPECT_EQ(c.game().csnum, 17) << "the show ends with the first move";
  for (int i = 0; i < 20000 && !c.game().takesPicks(); ++i) c.run.h.frames(1);
  EXPECT_TRUE(c.game().takesPicks());
  EXPECT_EQ(c.game().xzbegin, 0);
  EXPECT_EQ(c.game().csnum, 18) << "the next shuffle's length";
}

// The `state` line xzqs shows the stakes held out of a bank, the cup game's
// among them, though it is kept apart from the gold's.
TEST(CupGame, ItsStakeShowsInTheStateLineOfTheStakes) {
  CupRun c(1000);
  c.playUntilPick("a2");
  EXPECT_NE(IndexState::dump().find("xzqs = 500\n"), std::string::npos) << IndexState::dump();
  EXPECT_EQ(IndexState::jinqian.staked(), 0) << "the gold's stake is apart";
}

TEST(CupGame, ARightPickDoublesTheStakeIntoTheBank) {
  CupRun c(1000);
  c.playUntilPick("a2");
  EXPECT_EQ(IndexState::ndqian, 500);
  // The 500 staked from 1000 left 500 in the bank; the right pick pays twice the stake, 500 + 2 ×
  // 500 = 1500.
  c.pick(c.game().ramng);
  EXPECT_EQ(IndexState::ndqian, 1500);
  EXPECT_EQ(IndexState::cupStake, 0);
  EXPECT_EQ(c.game().cup(c.game().ramng).currentFrame(), game::CupClip::kLiftStart);
  EXPECT_NE(c.game().find("ywin"), nullptr);
  EXPECT_FALSE(c.game().takesPicks());
  EXPECT_DOUBLE_EQ(c.table->updj, 1);
  EXPECT_EQ(IndexState::jinqian.spendable(), 25000) << "the gold is never touched";
}

TEST(CupGame, AWrongPickLiftsTheEmptyCupAndThenTheRightOneWithTheBall) {
  CupRun c(1000);
  c.playUntilPick("a1");
  int right = c.game().ramng, wrong = c.wrongCup();
  c.pick(wrong);
  EXPECT_FALSE(c.game().cup(wrong).mcBall().visible());
  // xcl stays 1 while the wrong cup rises, and the right cup waits for it. Only when the wrong cup
  // reaches kLiftEnd does the right one start its own lift, and xcl returns to 0.
  EXPECT_EQ(c.game().xcl, 1);
  EXPECT_EQ(IndexState::cupStake, 0);
  EXPECT_EQ(IndexState::ndqian, 950);
  c.run.h.frames(game::CupClip::kLiftEnd - game::CupClip::kLiftStart);
  EXPECT_EQ(c.game().cup(wrong).currentFrame(), game::CupClip::kLiftEnd);
  EXPECT_TRUE(c.game().cup(right).mcBall().visible());
  EXPECT_EQ(c.game().cup(right).currentFrame(), game::CupClip::kLiftStart);
  EXPECT_EQ(c.game().xcl, 0);
  c.run.h.frames(80);
  EXPECT_EQ(c.game().cup(right).currentFrame(), game::CupClip::kLiftEnd) << "the reveal ends there";
}

TEST(CupGame, AWrongPickWithAnEmptyBankRefillsItToOneHundred) {
  CupRun c(50);
  c.playUntilPick("a1");
  // The a1 button stakes 50, the whole bank, so the loss leaves nothing and triggers the refill.
  ASSERT_EQ(IndexState::ndqian, 0);
  c.pick(c.wrongCup());
  EXPECT_EQ(IndexState::ndqian, 100);
  EXPECT_TRUE(c.table->mcBet().sgl().visible());
  EXPECT_EQ(c.table->mcBet().sgl().currentFrame(), 2);
}

TEST(CupGame, AtABigStakeTheBallMovesOnOneTimeInThreeAndFromCupFourToNone) {
  int moved = 0, stayed = 0;
  // Whether the ball moves depends on the draw in ramzb, so forty seeds are tried. The final
  // checks ask only that both outcomes occur and that staying is the commoner one, not for an
  // exact third.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    CupRun c(0, seed);
    IndexState::cupStake = xzcbm::kBigStake;
    c.game().ramng = 4;
    // A shuffle under way with no moves left: entering frame 1 in this state goes straight to the
    // end of the shuffle, where the ball may move.
    c.game().xzbegin = 1;
    c.game().csnum = 0;
    c.game().gotoAndStop(1);
    ASSERT_TRUE(c.game().takesPicks());
    if (c.game().ramzb == 3) {
      EXPECT_EQ(c.game().ramng, 0);
      ++moved;
      // Cup 4 held the ball until the late move, so picking it is now a wrong pick, and with ramng
      // at 0 there is no right cup to lift afterwards.
      c.pick(4);
      c.run.h.frames(80);
      for (int n = 1; n <= 3; ++n) EXPECT_EQ(c.game().cup(n).currentFrame(), 1) << "the reveal lifts nothing";
    } else {
      EXPECT_EQ(c.game().ramng, 4);
      ++stayed;
    }
  }
  EXPECT_GT(moved, 0);
  EXPECT_GT(stayed, moved);
}

TEST(CupGame, OneLessThanTheBigStakeNeverMovesTheBall) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    CupRun c(0, seed);
    // The limit is inclusive: kBigStake itself can move the ball, one less cannot.
    IndexState::cupStake = xzcbm::kBigStake - 1;
    c.game().ramng = 2;
    c.game().xzbegin = 1;
    c.game().csnum = 0;
    c.game().gotoAndStop(1);
    EXPECT_EQ(c.game().ramng, 2);
  }
}

TEST(CupGame, EverySecondRightPickRaisesTheLevelUpToTen) {
  CupRun c;
  IndexState::yflevel = 9;
  c.table->updengj();
  EXPECT_EQ(IndexState::yflevel, 9);
  // One right pick is already counted here. Two drops leave the count at 0 and not below, so the
  // next two right picks are enough for level 10; a negative count would need more of them.
  c.table->deldengj();
  c.table->deldengj();
  EXPECT_DOUBLE_EQ(c.table->updj, 0) << "not below 0";
  c.table->updengj();
  c.table->updengj();
  EXPECT_EQ(IndexState::yflevel, 10);
  c.table->updengj();
  c.table->updengj();
  EXPECT_EQ(IndexState::yflevel, 10);
}

TEST(CupGame, ClosingCashesTheStakeBackAndRestoresTheFrameRate) {
  CupRun c(1000);
  IndexState::yflevel = 9;
  c.run.h.tap("mcBet/a2");
  c.run.h.tap("cupTable/begin");
  EXPECT_DOUBLE_EQ(platform::clock().frameRate(), 200);
  // Closing in mid-round returns the 500 staked to the bank. The clock is shared, so a rate left
  // at 200 would go on outside the cup game.
  c.run.h.tap("cupTable/clo");
  EXPECT_DOUBLE_EQ(platform::clock().frameRate(), 30);
  EXPECT_EQ(IndexState::cupStake, 0);
  EXPECT_EQ(IndexState::ndqian, 1000);
}
