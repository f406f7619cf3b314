/*
 * Plays the spinner game through its buttons and checks the wheel's rate, the payout for each
 * stopped frame and level, and what closing leaves behind. SpinRun sets the gold and opens a
 * ysxin; a tap on begin adds a yule, and a tap on its wheel ypa stops it and settles the spin.
 * Tests move the wheel to a chosen frame just before that tap, so the result does not hang on
 * timing. The level in the static IndexState::xyflevel outlasts a visit, while gold is kept in
 * IndexState::jinqian and stored under jqian.
 */
#include <gtest/gtest.h>

#include "game/minigames/spinner_panel.h"
#include "game/minigames/ysxin.h"
#include "game/minigames/yule.h"
#include "game/league/hub_fixture.h"
#include "game/shell/index_state.h"
#include "game/shell/shell_fixture.h"
#include "platform/sound/sound_channel.h"
#include "platform/time/clock.h"

using game::IndexState;

namespace {

struct SpinRun {
  explicit SpinRun(int gold) : run(9) {
    run.h.frames(2);
    // The career's gold and the gold in memory get the same amount before the game opens, so the
    // two agree from the start.
    hubtest::seedCareerGold(gold);
    IndexState::jinqian.reset(gold);
    open();
  }
  // May be called again after a close to begin a second visit; game then points to the new
  // instance.
  void open() {
    game = std::make_shared<game::ysxin>();
    run.root->addChild(game);
    run.h.frames(1);
  }
  game::yule* spinner() const {
    // A stopped spinner stays among the children for a while, so a new spin can stand beside it.
    // Searching from the back finds the newest; the result is null when there is none.
    for (auto it = game->children().rbegin(); it != game->children().rend(); ++it)
      if (auto* s = dynamic_cast<game::yule*>(it->get())) return s;
    return nullptr;
  }
  // Starts a spin at `level` (a level button first, when given) and stops
  // the wheel with a tap while it shows `frame`.
  void spin(int level, int frame) {
    if (level > 0) run.h.tap("mcBet/a" + std::to_string(level));
    run.h.tap("ysxin/begin");
    run.h.frames(20);  // the wheel has grown in
    stopOn(frame);
  }
  void stopOn(int frame) {
    ASSERT_NE(spinner(), nullptr);
    // No frame is stepped between the jump and the tap, so the wheel stops on exactly this frame.
    spinner()->ypa().gotoAndPlay(frame);
    run.h.tap("yule/ypa");
  }
  shelltest::RootRun run;
  std::shared_ptr<game::ysxin> game;
};

struct SpinCase {
  const char* name;
  int level;
  int frame;
  int change;
};

class SpinnerOutcome : public ::testing::TestWithParam<SpinCase> {};

}  // namespace

TEST_P(SpinnerOutcome, TheStoppedFrameDecidesAndTheGoldIsStored) {
  const SpinCase& c = GetParam();
  SpinRun s(5000);
  s.run.h.tap("mcBet/a" + std::to_string(c.level));
  s.run.h.tap("ysxin/begin");
  // The rate grows by 6 a level, from 24 at level 1 to 48 at level 5.
  EXPECT_DOUBLE_EQ(platform::clock().frameRate(), 18 + 6 * c.level);
  s.run.h.frames(20);
  s.stopOn(c.frame);
  EXPECT_EQ(s.spinner()->ypa().currentFrame(), c.frame);
  EXPECT_FALSE(s.spinner()->ypa().playing());
  EXPECT_EQ(IndexState::jinqian.spendable(), 5000 + c.change);
  EXPECT_EQ(IndexState::stored("jqian").asNumber(), 5000 + c.change);
  // A win leaves the stake of 100 standing; a loss clears it.
  EXPECT_EQ(s.game->spinStake, c.change > 0 ? 100 : 0);
  bool won = c.change > 0;
  EXPECT_NE(s.game->find(won ? "ywin" : "lose"), nullptr);
}

// A win pays 100 × (level + 1), a big win twice that, and a loss costs 100 at every level. Level 2
// therefore gives 300 on frame 27 and 600 on frame 5.
INSTANTIATE_TEST_SUITE_P(
    Stops, SpinnerOutcome,
    ::testing::Values(SpinCase{"Level5BigWinOn30", 5, 30, 1200}, SpinCase{"Level1WinOn25", 1, 25, 200},
                      SpinCase{"Level3WinOn2", 3, 2, 400}, SpinCase{"Level2WinOn27", 2, 27, 300},
                      SpinCase{"Level2BigWinOn5", 2, 5, 600}, SpinCase{"Level4LossOn4", 4, 4, -100},
                      SpinCase{"Level1LossOn28", 1, 28, -100}, SpinCase{"Level5LossOn1", 5, 1, -100},
                      SpinCase{"Level3LossOn50", 3, 50, -100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Spinner, BeginBeforeAnyLevelOnlyShowsTheHint) {
  SpinRun s(5000);
  s.run.h.tap("ysxin/begin");
  EXPECT_TRUE(s.game->mcBet().mxz().visible());
  EXPECT_EQ(s.spinner(), nullptr);
  EXPECT_EQ(IndexState::jinqian.spendable(), 5000);
  EXPECT_DOUBLE_EQ(platform::clock().frameRate(), 30);
}

TEST(Spinner, ALevelChosenInAnEarlierVisitCarriesOver) {
  SpinRun s(5000);
  s.run.h.tap("mcBet/a3");
  s.run.h.tap("ysxin/clo");
  s.open();
  s.run.h.tap("ysxin/begin");
  ASSERT_NE(s.spinner(), nullptr);
  // Level 3 was kept from the first visit: 18 + 6 × 3 = 36.
  EXPECT_DOUBLE_EQ(platform::clock().frameRate(), 36);
}

TEST(Spinner, ALossWithTheGoldAtOrBelowZeroRefillsItToOneHundred) {
  // The two amounts reach both sides of the limit: 100 - 100 is exactly 0 and 60 - 100 is -40, and
  // both end at 100.
  for (int gold : {100, 60}) {
    SpinRun s(gold);
    s.spin(1, 4);
    EXPECT_EQ(IndexState::jinqian.spendable(), 100) << gold;
    EXPECT_TRUE(s.game->mcBet().sgl().visible()) << gold;
    EXPECT_EQ(s.game->mcBet().sgl().currentFrame(), 2) << gold;
    EXPECT_EQ(IndexState::stored("jqian").asNumber(), 100) << gold;
  }
}

TEST(Spinner, ASecondTapOnAStoppedSpinnerChangesNothing) {
  SpinRun s(5000);
  s.spin(2, 24);
  EXPECT_EQ(IndexState::jinqian.spendable(), 5300);
  // Settling this win a second time would add another 300.
  s.run.h.tap("yule/ypa");
  s.run.h.tap("yule");
  EXPECT_EQ(IndexState::jinqian.spendable(), 5300);
}

TEST(Spinner, AfterTheFirstSpinTheLevelButtonsStayDeadForTheVisit) {
  SpinRun s(5000);
  s.spin(2, 10);
  s.run.h.tap("mcBet/a5");
  EXPECT_EQ(IndexState::xyflevel, 2);
  // The tap on a5 did nothing, so this spin runs at level 2, 18 + 6 × 2 = 30, where level 5 would
  // give 48.
  s.run.h.tap("ysxin/begin");
  EXPECT_DOUBLE_EQ(platform::clock().frameRate(), 30) << "a new spin runs at the level kept";
  s.stopOn(3);
  EXPECT_EQ(IndexState::jinqian.spendable(), 5000 - 100 + 300);
  s.run.h.tap("ysxin/clo");
  s.open();
  s.run.h.tap("mcBet/a5");
  EXPECT_EQ(IndexState::xyflevel, 5) << "a new visit arms them again";
}

TEST(Spinner, TheSpinnerLeavesThreeSecondsAfterTheTapAndANewSpinMayStartAtOnce) {
  SpinRun s(5000);
  s.spin(1, 10);
  // A plain pointer does not keep the spinner alive, so it may be used only until the spinner
  // leaves, 3 s after its tap.
  auto* first = s.spinner();
  s.run.h.tap("ysxin/begin");
  EXPECT_NE(s.spinner(), first) << "begin is armed at once";
  s.run.h.wait(1500);
  s.run.h.tap("yule/ypa");
  s.run.h.wait(1000);
  EXPECT_LT(first->ypa().scaleX(), 5) << "the wheel shrinks from 2 s on";
  // About 3.2 s after the first tap the first spinner is gone; the second, stopped 1.5 s later,
  // still has over a second left, so one remains.
  s.run.h.wait(700);
  int spinners = 0;
  for (const auto& c : s.game->children()) spinners += dynamic_cast<game::yule*>(c.get()) != nullptr;
  EXPECT_EQ(spinners, 1);
}

TEST(Spinner, ClosingWhileTheWheelTurnsSettlesNothingAndRestoresTheFrameRate) {
  SpinRun s(5000);
  s.run.h.tap("mcBet/a4");
  s.run.h.tap("ysxin/begin");
  EXPECT_DOUBLE_EQ(platform::clock().frameRate(), 42);
  // Holding the channel here lets it be asked after the game has closed.
  auto music = s.game->suitd;
  ASSERT_TRUE(music && music->playing());
  s.run.h.tap("ysxin/clo");
  EXPECT_EQ(IndexState::jinqian.spendable(), 5000);
  EXPECT_DOUBLE_EQ(platform::clock().frameRate(), 30);
  EXPECT_FALSE(music->playing());
}

TEST(Spinner, ASpinLeavesTheCardStakeGamesStakeAlone) {
  SpinRun s(5000);
  // The 777 is the card game's stake, kept in the same GoldKeeper whose gold the spinner changes.
  // One win and one loss follow, so both ways of settling are covered.
  IndexState::jinqian = game::GoldKeeper(5000, 777);
  s.spin(1, 24);
  s.spin(0, 4);
  EXPECT_EQ(IndexState::jinqian.staked(), 777);
  EXPECT_EQ(s.run.h.text("ddq"), "100");
}

TEST(Spinner, TheMusicLoopsWhileTheGameIsOpen) {
  SpinRun s(5000);
  auto first = s.game->suitd;
  // Waiting just past the end of the sound forces a repeat. Each repeat gets a new channel, and
  // holding the first one keeps its address from being reused, so the comparison is sound.
  s.run.h.wait(s.game->suiss.lengthMs() + 200);
  ASSERT_NE(s.game->suitd, first);
  EXPECT_TRUE(s.game->suitd->playing());
}
