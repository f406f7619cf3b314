// The game against a ladder peer that trickles its answer one byte at a
// time: the run ends soon after its script does, and soon after SIGTERM,
// with calls still waiting on the peer.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/fake_peer.h"
#include "support/harness.h"
#include "support/process.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kGrace = 2000ms;

class GameAgainstATricklingPeer : public testing::Test {
 protected:
  // Runs the game on a script against the peer, with the given call deadline.
  testsupport::RunningProgram start(const std::string& script, const std::string& deadlineMs) {
    std::ofstream(dir_ / "script.txt") << script;
    return testsupport::RunningProgram(
        {std::string(CARDLEAGUE_BINARY_DIR) + "/cardleague", "--headless", "--seed", "5", "--store",
         (dir_ / "store").string(), "--script", (dir_ / "script.txt").string()},
        {"CARDLEAGUE_LADDER=" + peer_.hostAndPort(), "CARDLEAGUE_LADDER_TIMEOUT_MS=" + deadlineMs,
         "CARDLEAGUE_ADVERTS=off"});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The status line and headers come one byte every 200 ms, much more often
  // than any deadline here: only a limit on the whole call cuts them.
  testsupport::FakePeer peer_{{testsupport::httpReply(std::string(6, '\0')), 0, 200ms}};
  std::filesystem::path dir_ = testsupport::makeTempDir("ladder-deadline");
};

// The calls still waiting at the end have seconds of their 5 s deadline left.
TEST_F(GameAgainstATricklingPeer, EndsSoonAfterItsScript) {
  auto game = start("open webGame\nprint txtcontent\n", "5000");
  ASSERT_TRUE(game.waitForOutput("txtcontent", 30s)) << game.output();
  const auto status = game.waitForExit(kGrace);
  ASSERT_TRUE(status) << "still running 2 s after its script ended\n" << game.output();
  EXPECT_EQ(*status, 0) << game.output();
  EXPECT_GE(peer_.connections(), 1);
}

TEST_F(GameAgainstATricklingPeer, EndsSoonAfterSigterm) {
  std::string script = "open webGame\ntype txtcontent ann\nprint txtcontent\n";
  for (int i = 0; i < 500; ++i) script += "tapif nexta\ntapif addcontent\nframes 5\n";
  auto game = start(script, "500");
  ASSERT_TRUE(game.waitForOutput("txtcontent", 30s)) << game.output();
  std::this_thread::sleep_for(700ms);  // a registration call is waiting on the peer by now
  game.signal(SIGTERM);
  EXPECT_TRUE(game.waitForExit(kGrace)) << "still running 2 s after SIGTERM\n" << game.output();
}

// A peer whose every answer is a getData of 200,000 rows: the registration
// goes through, page 2 turns that answer into list rows over many ticks, and
// the game goes on ticking and ends soon after SIGTERM.
TEST(GameAgainstAHugeList, KeepsTickingAndEndsSoonAfterSigterm) {
  testsupport::FakePeer peer({testsupport::bigLadderReply(200000)});
  const auto dir = testsupport::makeTempDir("ladder-huge-list");
  std::string script = "open webGame\nwait 1200\ntapif nexta\ntype txtcontent ann\ntap addcontent\nwait 6000\n";
  for (int i = 0; i < 2000; ++i) script += "frames 1\nprint myList/item0\n";
  std::ofstream(dir / "script.txt") << script;
  testsupport::RunningProgram game(
      {std::string(CARDLEAGUE_BINARY_DIR) + "/cardleague", "--headless", "--seed", "5", "--store",
       (dir / "store").string(), "--script", (dir / "script.txt").string()},
      {"CARDLEAGUE_LADDER=" + peer.hostAndPort(), "CARDLEAGUE_ADVERTS=off"});
  // The list is full and the frames go on. The wait is long because every
  // answer of this peer is the whole list, decoded once per call, which the
  // sanitizer build on a busy machine takes tens of seconds over.
  ASSERT_TRUE(game.waitForOutput("p999", 120s)) << game.output();
  game.signal(SIGTERM);
  EXPECT_TRUE(game.waitForExit(kGrace)) << "still running 2 s after SIGTERM";
  std::filesystem::remove_all(dir);
}

}  // namespace
