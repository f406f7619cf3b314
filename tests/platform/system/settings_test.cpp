#include "platform/system/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/system/log.h"

namespace platform {
namespace {

TEST(Settings, DefaultsThenEnvironmentThenOverride) {
  unsetenv("CARDLEAGUE_LADDER_URL");
  EXPECT_EQ(ladderGatewayUrl(), "http://127.0.0.1:8787/amfphp/gateway.php");
  setenv("CARDLEAGUE_LADDER_URL", "http://ladder.test/amfphp/gateway.php", 1);
  EXPECT_EQ(ladderGatewayUrl(), "http://ladder.test/amfphp/gateway.php");
  overrideSetting(settings::kLadderUrl, "http://other/amfphp/gateway.php");
  EXPECT_EQ(ladderGatewayUrl(), "http://other/amfphp/gateway.php");
  overrideSetting(settings::kLadderUrl, "");
  unsetenv("CARDLEAGUE_LADDER_URL");
  EXPECT_EQ(ladderGatewayUrl(), "http://127.0.0.1:8787/amfphp/gateway.php");
  EXPECT_FALSE(bannerUnitId().empty());
  EXPECT_FALSE(interstitialUnitId().empty());
}

TEST(Settings, AdvertsSwitch) {
  const std::pair<const char*, bool> cases[] = {{"on", true}, {"1", true}, {"OFF", false}, {"0", false},
                                                {"false", false}, {"no", false}};
  for (const auto& [value, enabled] : cases) {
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
