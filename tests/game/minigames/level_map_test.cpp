// The recipe puzzle's level map as a player meets it: which stars are open,
// what a tap on a star opens, the level table, and the two small clips that
// bring their own behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/minigames/editor_clips.h"
#include "platform/sound/sound.h"
#include "platform/store/store.h"
#include "platform/system/log.h"
#include "recipe_fixture.h"

using game::IndexState;
using game::levelRow;

namespace {

// The star's `innera` child is its cover, so the tests judge a star by what is drawn and not by
// the stored level.
bool covered(recipetest::RecipeRun& run, int star) {
  return run.map().child("star" + std::to_string(star)).child("innera").visible();
}

// Scans upward from star 1 and stops at the first cover, so a result of 4 says that stars 1 to 3
// are open and tells nothing about star 5. The 0 for no cover cannot be mistaken for a star, as
// stars count from 1.
int firstCovered(recipetest::RecipeRun& run) {
  for (int n = 1; n <= game::guan::kLevels; ++n)
    if (covered(run, n)) return n;
  return 0;
}

}  // namespace

// The brace lists below fill these fields by position, so their order must stay as it is.
struct LevelCase {
  int level, yxsl, clock, rows, columns;
};

class LevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTable, EachLevelHasItsOwnCodeClockAndGrid) {
  const LevelCase& c = GetParam();
  game::LevelRow row = levelRow(c.level);
  EXPECT_EQ(row.yxsl, c.yxsl);
  EXPECT_EQ(row.timeCount, c.clock);
  EXPECT_EQ(row.hxgz, c.rows);
  EXPECT_EQ(row.zxgz, c.columns);
}

// The expected codes follow 10 + 2 * level: level 20 gives 50 and level 40 gives 90. Some cases
// sit on both sides of a change: the clock drops from 60 to 55 between levels 5 and 6, and level
// 11 brings the fifth row.
INSTANTIATE_TEST_SUITE_P(SpotChecks, LevelTable,
                         ::testing::Values(LevelCase{1, 12, 60, 4, 10}, LevelCase{5, 20, 60, 4, 10},
                                           LevelCase{6, 22, 55, 4, 10}, LevelCase{10, 30, 55, 4, 10},
                                           LevelCase{11, 32, 50, 5, 10}, LevelCase{20, 50, 45, 5, 11},
                                           LevelCase{36, 82, 25, 5, 13}, LevelCase{40, 90, 25, 5, 13}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(LevelMap, AFirstRunOpensOnlyStarOne) {
  recipetest::RecipeRun run;
  run.openMap();
  EXPECT_EQ(firstCovered(run), 2);
  EXPECT_EQ(run.h.text("star7/levelNum"), "7");
  platform::SoundPlayCapture sounds;
  run.h.tap("star2");
  // The tap sounds even though the star is covered; only the opening of the level is held back.
  EXPECT_EQ(sounds.count("didong"), 1);
  EXPECT_EQ(run.level(), nullptr);
  EXPECT_EQ(IndexState::gamebegin, 1);
}

TEST(LevelMap, AStarOpensItsLevelWithThatLevelsRowWhateverWasOpenBefore) {
  recipetest::RecipeRun run;
  // Stored before the map opens, so that star 26 is uncovered when it is tapped.
  IndexState::save("tyzdj", 30);
  run.openMap();
  run.h.frames(1);
  run.h.tap("star26");
  ASSERT_NE(run.level(), nullptr);
  EXPECT_EQ(IndexState::gamebegin, 0);
  EXPECT_EQ(IndexState::yxsl, 62);
  run.h.wait(recipetest::kGridShowsMs);
  run.h.tap("djheC/clo");
  run.h.frames(1);
  run.h.tap("star3");
  // Level 3 gives 10 + 2 * 3 = 16. Going from a high level down to a low one shows that no clock
  // or grid size of level 26 stays behind.
  EXPECT_EQ(IndexState::yxsl, 16);
  EXPECT_EQ(IndexState::timeCount, 60);
  EXPECT_EQ(IndexState::hxgz, 4);
  EXPECT_EQ(IndexState::zxgz, 10);
}

TEST(LevelMap, TheStarsFollowTheStoredLevelUpToAllForty) {
  recipetest::RecipeRun run;
  IndexState::save("tyzdj", 3);
  run.openMap();
  EXPECT_EQ(IndexState::guankashu, 3);
  EXPECT_EQ(firstCovered(run), 4);
  // 41 is one past the last level and stands for all forty won, so no star is covered.
  IndexState::save("tyzdj", 41);
  run.h.frames(1);
  EXPECT_EQ(firstCovered(run), 0);
  EXPECT_EQ(IndexState::guankashu, 41);
}

TEST(LevelMap, ADamagedStoredLevelKeepsLevelOneAndIsReported) {
  recipetest::RecipeRun run;
  IndexState::save("tyzdj", "lots");
  // The capture starts after the save, so the line it must hold comes from reading the value back.
  platform::LogCapture log;
  run.openMap();
  run.h.frames(3);
  EXPECT_EQ(IndexState::guankashu, 1);
  EXPECT_EQ(firstCovered(run), 2);
  EXPECT_TRUE(log.contains("tyzdj"));
  IndexState::save("tyzdj", 1e9);
  run.h.frames(1);
  EXPECT_EQ(IndexState::guankashu, 41) << "a huge value opens every level and no more";
}

// A stored level of the wrong kind (here an array of half a million
// entries, as long as the store reads) is decoded once, not on every frame,
// and named in the debug log once; a later write is followed on the next
// idle frame all the same.
TEST(LevelMap, ALargeStoredValueIsReadOnceNotOnEveryFrame) {
  // Created before the run, so that a report made while the run starts up is counted too.
  platform::LogCapture log;
  recipetest::RecipeRun run(7, "zh-CN", [](platform::Store& store) {
    store.set("tyzdj", platform::Value(platform::Array(500000, platform::Value(0))));
  });
  run.openMap();
  // Closing the map, idling and opening it again must not bring a second report.
  run.h.tap("guan/clo");
  run.h.wait(2000);
  run.openMap();
  run.h.frames(30);
  // Counts afresh at each call, so the last check also sees lines logged after the new value was
  // saved.
  auto reports = [&] {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [](const std::string& line) { return line.find("'tyzdj' holds [0,0,") != std::string::npos; });
  };
  EXPECT_EQ(reports(), 1);
  EXPECT_EQ(IndexState::guankashu, 1);
  EXPECT_EQ(firstCovered(run), 2);
  IndexState::save("tyzdj", 4);
  run.h.frames(1);
  EXPECT_EQ(firstCovered(run), 5);
  EXPECT_EQ(reports(), 1);
}

// A value the store cannot read at all (cut-off text) is reported by the
// store once, not on every frame.
TEST(LevelMap, ADamagedStoredLevelIsReportedOnce) {
  platform::LogCapture log;
  recipetest::RecipeRun run;
  // One byte over the store's limit, the shortest text that is too long.
  IndexState::save("tyzdj", std::string(platform::kMaxStoredValueBytes + 1, 'x'));
  run.openMap();
  run.h.frames(60);
  auto reports = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
    return line.find("\"tyzdj\" is damaged") != std::string::npos;
  });
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(firstCovered(run), 2);
}

TEST(LevelMap, TheBackgroundAndTheCloseButtonOpenNothingButSound) {
  recipetest::RecipeRun run;
  run.openMap();
  platform::SoundPlayCapture sounds;
  run.h.tapAt(980, 720);
  run.h.tap("guan/clo");
  EXPECT_EQ(sounds.count("didong"), 2);
  EXPECT_EQ(run.level(), nullptr);
  EXPECT_FALSE(run.map().onStage()) << "the title screen takes the map away";
}

// Two taps before the next frame: the first opens the level, the second
// reaches a map that has a level open.
TEST(LevelMap, TwoTapsInOneFrameOpenOneLevel) {
  recipetest::RecipeRun run;
  run.openMap();
  run.h.tap("star1");
  // This tap goes by position and not by name, so it does not depend on the star still being
  // found.
  run.h.tapAt(90 + 42, 134 + 42);
  EXPECT_EQ(run.levelsOnMap(), 1);
}

TEST(LevelMap, WhileALevelIsOpenTapsOpenNothingAndPlayNothing) {
  recipetest::RecipeRun run;
  run.openLevel(1);
  // Opening level 1 again would give the same code, so the number of levels on the map is checked
  // as well.
  int code = IndexState::yxsl;
  platform::SoundPlayCapture sounds;
  run.h.tapAt(500, 700);
  run.h.tapAt(130, 175);
  EXPECT_EQ(sounds.count("didong"), 0);
  EXPECT_EQ(IndexState::yxsl, code);
  EXPECT_EQ(run.levelsOnMap(), 1);
}

TEST(LevelMap, AClosedMapComesBackAsItWasAndStillFollowsTheStore) {
  recipetest::RecipeRun run;
  run.openMap();
  // The address is kept to show that reopening brings back the same map object and not a new one.
  auto* before = &run.map();
  run.h.tap("guan/clo");
  IndexState::save("tyzdj", 5);
  run.h.frames(2);
  EXPECT_EQ(IndexState::guankashu, 5) << "the hidden map keeps following the store";
  run.openMap();
  EXPECT_EQ(&run.map(), before);
  EXPECT_EQ(firstCovered(run), 6);
}

TEST(TapFlash, EachTapDimsItsPartForTwoHundredMilliseconds) {
  recipetest::RecipeRun run;
  run.openMap();
  auto& bian = run.map().child("flash").child("bian");
  platform::SoundPlayCapture sounds;
  run.h.tap("flash/bian");
  run.h.wait(100);
  run.h.tap("flash/bian");
  // The second tap sets the alpha to 0.25 again; it does not dim the already dim part further.
  EXPECT_DOUBLE_EQ(bian.alpha(), 0.25);
  EXPECT_EQ(sounds.count("didong"), 4) << "the flash and the map each play it";
  // Now 234 ms after the first tap and 134 ms after the second: the first timer has fired at 200
  // ms, the second is due at 300 ms.
  run.h.wait(134);
  EXPECT_DOUBLE_EQ(bian.alpha(), 1) << "the first tap's timer restores it";
  run.h.wait(300);
  EXPECT_DOUBLE_EQ(bian.alpha(), 1);
}

TEST(OneShotClip, PlaysOnceFromFrameTwoThenHidesOnFrameOne) {
  testsupport::Harness h;
  auto clip = std::make_shared<game::OneShotClip>();
  platform::stage().addChild(clip);
  // Started on frame 1 the clip does not run; only a start on frame 2 plays it.
  clip->gotoAndPlay(1);
  h.frames(3);
  EXPECT_EQ(clip->currentFrame(), 1) << "it rests on frame 1";
  EXPECT_FALSE(clip->playing());
  // Shown by hand first, so that the hidden state at the end can only come from the clip's own
  // run.
  clip->setVisible(true);
  clip->gotoAndPlay(2);
  // From frame 2, kLastFrame - 3 steps lead to kLastFrame - 1, the last moment at which the clip
  // is still seen. The next step ends the run, and within it the clip is already back on frame 1,
  // stopped and hidden.
  h.frames(game::OneShotClip::kLastFrame - 3);
  EXPECT_EQ(clip->currentFrame(), game::OneShotClip::kLastFrame - 1);
  EXPECT_TRUE(clip->visible());
  h.frames(1);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->visible());
  EXPECT_FALSE(clip->playing());
}
