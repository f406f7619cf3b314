// The online ladder played by a script from the hub, against a real ladder
// server with a second player on it: both rows' totals on the server after.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/remoting/connection.h"
#include "platform/store/store.h"
#include "support/harness.h"
#include "support/ladder_server.h"
#include "support/process.h"

namespace {

using platform::Array;
using platform::Value;

// Registers `bob` as another client would, with a team of heroes 1 to 5.
void registerBob(const testsupport::LadderServer& server) {
  platform::remoting::Connection other(server.gatewayUrl());
  auto ignore = [](const Value&) {};
  auto fail = [](const platform::remoting::Fault& f) { ADD_FAILURE() << f.description; };
  // The five lists line up by position after the player's name, so hero 1 goes with 1200, 40, 60
  // and 40.
  other.callWith("quelvark.creatphp", ignore, fail, Array{"bob", 1, 2, 3, 4, 5});
  other.callWith("quelvark.yxxl", ignore, fail, Array{"bob", 1200, 1000, 1300, 900, 1100});
  other.callWith("quelvark.yxfq", ignore, fail, Array{"bob", 40, 50, 60, 0, 30});
  other.callWith("quelvark.yxwl", ignore, fail, Array{"bob", 60, 70, 80, 90, 50});
  other.callWith("quelvark.yxhj", ignore, fail, Array{"bob", 40, 50, 60, 70, 30});
  // Bob starts with 3 wins and 2 losses, the base that the test's final totals add to.
  other.callWith("quelvark.writewin", ignore, fail, Array{"bob", 3, "bob", 2});
  // A failed ASSERT here leaves only this helper; the calling test still goes on.
  ASSERT_TRUE(platform::remoting::awaitAnswers(10000));
  platform::remoting::deliverAnswers();
}

Value rowOf(const testsupport::LadderServer& server, const std::string& name) {
  platform::remoting::Connection c(server.gatewayUrl());
  Value row;
  // The handler writes into the local row by reference, so the answer has to be delivered before
  // this function returns. The fault handler is empty: a failed read leaves the row at its default
  // value, which the size check on ann's row catches.
  c.callWith("quelvark.read", [&](const Value& v) { row = v["serverInfo"]["initialData"].at(0); }, {}, Array{Value(name)});
  platform::remoting::awaitAnswers(10000);
  platform::remoting::deliverAnswers();
  return row;
}

TEST(OnlineLadderScript, RegistersFightsAndReportsBothTotals) {
  testsupport::LadderServer server;
  registerBob(server);
  const auto dir = testsupport::makeTempDir("online-script");
  const auto fixture = std::filesystem::path(CARDLEAGUE_SOURCE_DIR) / "tests/fixtures/stores/first_run/vaqtrnHD.sqlite";
  std::filesystem::copy_file(fixture, dir / "vaqtrnHD.sqlite");
  {
    // The inner scope destroys this store before the game opens the same folder, and the flush
    // puts the value on disk for that separate process.
    platform::Store store("vaqtrnHD", dir);
    store.set("lsjb", 2);
    ASSERT_TRUE(store.flush());
  }
  const auto run = testsupport::runCommand(
      "CARDLEAGUE_ADVERTS=off CARDLEAGUE_LADDER=" + server.hostAndPort() + " " + CARDLEAGUE_BINARY_DIR +
      "/cardleague --headless --seed 5 --store " + dir.string() + " --script " + CARDLEAGUE_SOURCE_DIR +
      "/tests/scripts/online_ladder.txt");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("text=\"bob   胜 3\""), std::string::npos) << run.out;
  const Value ann = rowOf(server, "ann"), bob = rowOf(server, "bob");
  ASSERT_EQ(ann.size(), 28u) << "ann was registered";
  const double annWins = ann.at(26).asNumber(), annLosses = ann.at(27).asNumber();
  // Exactly one battle was fought, and either result passes. If ann won, bob must stand at 3 wins
  // and 3 losses; if she lost, at 4 and 2.
  EXPECT_EQ(annWins + annLosses, 1) << run.out;
  EXPECT_EQ(bob.at(26).asNumber(), 3 + annLosses) << "bob's wins rose when ann lost";
  EXPECT_EQ(bob.at(27).asNumber(), 2 + annWins) << "bob's losses rose when ann won";
  EXPECT_NE(run.out.find("pdsy = 0"), std::string::npos) << "an online battle books nothing in the league";
  std::filesystem::remove_all(dir);
}

}  // namespace
