// The mini-game scripts under tests/scripts, run by the game binary as the
// README shows: each must run to its end and leave the gold it promises in
// the store.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/harness.h"
#include "support/process.h"

namespace {

struct ScriptCase {
  const char* name;
  const char* file;
  const char* storedGold;  // the `store` line the script must print
};

class MiniGameScript : public ::testing::TestWithParam<ScriptCase> {
 protected:
  void SetUp() override { dir = testsupport::makeTempDir("minigame-script"); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the script file headless with seed 5; answers the exit status and
  // everything the game printed.
  int run(const std::string& file, std::string* out) {
    std::string cmd = "CARDLEAGUE_ADVERTS=off " + std::string(CARDLEAGUE_BINARY_DIR) +
                      "/cardleague --headless --seed 5 --store " + dir.string() + " --script " +
                      std::string(CARDLEAGUE_SOURCE_DIR) + "/tests/scripts/" + file + " 2>&1";
    const testsupport::CommandRun run = testsupport::runCommand(cmd);
    *out += run.out;
    return run.status;
  }
  std::filesystem::path dir;
};

}  // namespace

TEST_P(MiniGameScript, RunsToItsEndAndStoresTheGold) {
  std::string out;
  int status = run(GetParam().file, &out);
  EXPECT_EQ(status, 0) << out << "\n(the script's taps are laid out for seed 5; a change in the game's draws "
                                 "moves them)";
  EXPECT_NE(out.find(GetParam().storedGold), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MiniGameScript,
    ::testing::Values(ScriptCase{"QuizFoundAndTimeOut", "quiz_found_and_time_out.txt", "jqian = 25100\n"},
                      ScriptCase{"CareerPurchaseAlbumShop", "career_purchase_album_shop.txt", "jqian = 1700\n"},
                      ScriptCase{"StakeWonTwiceAndCashedOut", "stake_won_twice_and_cashed_out.txt",
                                 "jqian = 25250\n"},
                      ScriptCase{"RecipeLevelOneByDrag", "recipe_level_one_by_drag.txt", "tyzdj = 2\n"}),
    [](const auto& info) { return std::string(info.param.name); });
