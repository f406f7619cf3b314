/*
 * Checks the order in which a setting is looked up: an override first, then the environment
 * variable named CARDLEAGUE_ plus the setting's name, then the default. Overrides and variables
 * last beyond a test, so each test that sets them clears them.
 */
#include "platform/system/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/system/log.h"

namespace platform {
namespace {

TEST(Settings, DefaultsThenEnvironmentThenOverride) {
  unsetenv("CARDLEAGUE_BANNER_UNIT");
  EXPECT_EQ(bannerUnitId(), "local-banner-1");
  setenv("CARDLEAGUE_BANNER_UNIT", "from-the-environment", 1);
  EXPECT_EQ(bannerUnitId(), "from-the-environment");
  overrideSetting(settings::kBannerUnit, "overridden");
  EXPECT_EQ(bannerUnitId(), "overridden");
  // An empty override removes it. With the variable unset as well, the default shows again.
  overrideSetting(settings::kBannerUnit, "");
  unsetenv("CARDLEAGUE_BANNER_UNIT");
  EXPECT_EQ(bannerUnitId(), "local-banner-1");
  EXPECT_FALSE(interstitialUnitId().empty());
}

// A setting of the program on the runtime: its own default, read the same way.
TEST(Settings, ProgramSettingTakesTheDefaultItIsGiven) {
  unsetenv("CARDLEAGUE_PROGRAM_THING");
  LogCapture log;
  EXPECT_EQ(setting("PROGRAM_THING", "given"), "given");
  setenv("CARDLEAGUE_PROGRAM_THING", "from-the-environment", 1);
  EXPECT_EQ(setting("PROGRAM_THING", "given"), "from-the-environment");
  overrideSetting("PROGRAM_THING", "overridden");
  EXPECT_EQ(setting("PROGRAM_THING", "given"), "overridden");
  overrideSetting("PROGRAM_THING", "");
  unsetenv("CARDLEAGUE_PROGRAM_THING");
  // A default passed by the caller keeps an unlisted name from being reported; the last test asks
  // without one.
  EXPECT_TRUE(log.lines().empty());
}

TEST(Settings, AdvertsSwitch) {
  const std::pair<const char*, bool> cases[] = {{"on", true}, {"1", true}, {"OFF", false}, {"0", false},
                                                {"false", false}, {"no", false}};
  for (const auto& [value, enabled] : cases) {
    // Each pass replaces the override of the one before.
    overrideSetting(settings::kAdverts, value);
    EXPECT_EQ(advertsEnabled(), enabled) << value;
  }
  overrideSetting(settings::kAdverts, "");
}

TEST(Settings, UnknownNameIsReported) {
  LogCapture log;
  EXPECT_EQ(setting("NO_SUCH"), "");
  EXPECT_TRUE(log.contains("NO_SUCH"));
}

}  // namespace
}  // namespace platform
