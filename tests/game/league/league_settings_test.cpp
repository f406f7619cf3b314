/*
 * Checks where the support group number comes from and that the welcome text carries it. An
 * override beats the environment variable, which beats the built-in default. Both sources belong
 * to the whole process, so the fixture clears them before and after each test; otherwise a value
 * left by one test would decide the next.
 */
#include "game/league/league_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "game/league/kaishi.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace {

class LeagueSettings : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    unsetenv("CARDLEAGUE_SUPPORT_GROUP");
    platform::overrideSetting(game::settings::kSupportGroup, "");
  }
};

TEST_F(LeagueSettings, SupportGroupIsTheDefaultThenTheEnvironmentThenTheOverride) {
  platform::LogCapture log;
  EXPECT_EQ(game::supportGroup(), "301205771");
  setenv("CARDLEAGUE_SUPPORT_GROUP", "123456", 1);
  EXPECT_EQ(game::supportGroup(), "123456");
  platform::overrideSetting(game::settings::kSupportGroup, "654321");
  EXPECT_EQ(game::supportGroup(), "654321");
  EXPECT_TRUE(log.lines().empty()) << "a setting the game gives its default is no unknown setting";
}

TEST_F(LeagueSettings, TheWelcomeNamesTheSupportGroup) {
  EXPECT_EQ(game::kaishi::welcomeText(),
            "欢迎来到岩翎竞会卡牌联赛，请购买起始的五位英雄．做为你的联赛阵容．如果你喜欢这个游戏,有问题请加QQ群:"
            "301205771");
  // The variable changes after the text has already been built once, so welcomeText must look the
  // number up on each call and not keep the first result.
  setenv("CARDLEAGUE_SUPPORT_GROUP", "123456", 1);
  EXPECT_TRUE(game::kaishi::welcomeText().ends_with("有问题请加QQ群:123456"));
}

}  // namespace
