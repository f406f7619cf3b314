/*
 * Checks where the ladder's gateway URL and call timeout come from: an override wins over the
 * environment, the environment over the built-in default, and a malformed environment value falls
 * back to that default. These sources are process-wide, so the fixture clears them around each
 * test.
 */
#include "game/online/ladder_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace {

constexpr const char* kDefaultUrl = "http://127.0.0.1:8787/amfphp/gateway.php";

class LadderSettings : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  // Runs before a test as well as after, since variables set in the shell that starts the tests
  // would otherwise decide the results.
  static void clear() {
    for (const char* variable : {"CARDLEAGUE_LADDER", "CARDLEAGUE_LADDER_URL", "CARDLEAGUE_LADDER_TIMEOUT_MS"})
      unsetenv(variable);
    platform::overrideSetting(online::settings::kLadderUrl, "");
    platform::overrideSetting(online::settings::kLadderTimeoutMs, "");
  }
};

TEST_F(LadderSettings, GatewayIsTheDefaultThenTheEnvironmentThenTheOverride) {
  EXPECT_EQ(online::ladderGatewayUrl(), kDefaultUrl);
  setenv("CARDLEAGUE_LADDER_URL", "http://ladder.test/amfphp/gateway.php", 1);
  EXPECT_EQ(online::ladderGatewayUrl(), "http://ladder.test/amfphp/gateway.php");
  platform::overrideSetting(online::settings::kLadderUrl, "http://other/amfphp/gateway.php");
  EXPECT_EQ(online::ladderGatewayUrl(), "http://other/amfphp/gateway.php");
}

TEST_F(LadderSettings, ServerNamedByHostAndPortWhenWellFormed) {
  // 65535 is the highest port taken; 0, 65536, a missing port, an empty host and a host with a
  // slash give the default.
  const std::pair<const char*, const char*> cases[] = {
      {"ladder.test:9000", "http://ladder.test:9000/amfphp/gateway.php"},
      {"127.0.0.1:65535", "http://127.0.0.1:65535/amfphp/gateway.php"},
      {"ladder.test", kDefaultUrl},
      {"ladder.test:0", kDefaultUrl},
      {"ladder.test:65536", kDefaultUrl},
      {":9000", kDefaultUrl},
      {"evil/host:9000", kDefaultUrl},
  };
  for (auto [server, url] : cases) {
    setenv("CARDLEAGUE_LADDER", server, 1);
    platform::LogCapture log;
    EXPECT_EQ(online::ladderGatewayUrl(), url) << server;
    // The log line must appear exactly when the value is refused, so a warning about a good value
    // fails too.
    EXPECT_EQ(log.contains("not host:port"), std::string(url) == kDefaultUrl) << server;
  }
}

TEST_F(LadderSettings, CallTimeoutIsANumberWithinBoundsElseTheDefault) {
  EXPECT_EQ(online::ladderCallTimeoutMs(), 5000);
  // 600000 is still taken and 600001 is not. A trailing unit refuses the whole text, so 12ms does
  // not become 12.
  const std::pair<const char*, double> cases[] = {{"400", 400},  {"600000", 600000}, {"0", 5000},   {"-3", 5000},
                                                  {"600001", 5000}, {"12ms", 5000},  {"nan", 5000}, {"", 5000}};
  for (auto [text, ms] : cases) {
    setenv("CARDLEAGUE_LADDER_TIMEOUT_MS", text, 1);
    EXPECT_EQ(online::ladderCallTimeoutMs(), ms) << text;
  }
}

}  // namespace
