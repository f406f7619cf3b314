// One owner per ladder name, and reports that change both rows or neither,
// however the calls interleave and wherever the server is killed.
#include <signal.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <random>
#include <thread>
#include <vector>

#include "server/ladder_calls.h"
#include "server/loopback_client.h"
#include "support/ladder_server.h"

namespace {

using namespace laddercalls;

// Client i's team: its own stats in every group, so a row shows whose groups it holds.
Array groupOf(const std::string& name, int client, int group) {
  Array a{Value(name)};
  for (int k = 0; k < 5; ++k) a.emplace_back(group == 0 ? (client % 22) * 5 + k + 1.0 : group * 10000.0 + client * 10 + k);
  return a;
}

constexpr const char* kRegistrationCalls[] = {"quelvark.creatphp", "quelvark.yxxl", "quelvark.yxfq", "quelvark.yxwl",
                                              "quelvark.yxhj"};

// The game's registration from its own address: the stats go out once the
// name is its own. True when all five calls succeeded.
bool registerFrom(int port, const std::string& name, int client) {
  const std::string from = loopback::address(10 + client);
  for (int g = 0; g < 5; ++g) {
    const loopback::CallOutcome o = loopback::call(port, from, kRegistrationCalls[g], groupOf(name, client, g));
    EXPECT_TRUE(o.answered) << "client " << client << ", call " << g;
    if (!o.ok) return false;
  }
  return true;
}

TEST(LadderServerOwnership, FiftyRegistrationsOfOneNameAtOnceGiveOneOwnerAndARowOfItsTeamAlone) {
  testsupport::LadderServer server;
  for (const std::string name : {"ann", "张三"}) {
    std::vector<char> won(50, 0);
    std::latch start(50);
    std::vector<std::thread> clients;
    for (int i = 0; i < 50; ++i)
      clients.emplace_back([&, i] {
        start.arrive_and_wait();
        won[static_cast<std::size_t>(i)] = registerFrom(server.port(), name, i);
      });
    for (auto& c : clients) c.join();
    ASSERT_EQ(std::count(won.begin(), won.end(), 1), 1) << name;
    const int winner = static_cast<int>(std::find(won.begin(), won.end(), 1) - won.begin());

    Connection connection(server.gatewayUrl());
    const Array rows = rowsOf(callNow(connection, "quelvark.read", Array{name}));
    ASSERT_EQ(rows.size(), 1u);
    for (int g = 0; g < 5; ++g)
      for (int k = 0; k < 5; ++k)
        EXPECT_EQ(rows[0].at(static_cast<std::size_t>(1 + g * 5 + k)), groupOf(name, winner, g)[static_cast<std::size_t>(1 + k)])
            << "group " << g << " value " << k;
  }
}

TEST(LadderServerOwnership, ATakenNameIsAFaultAndItsRowStaysReadableSoAClientCanKnowItsOwnTeam) {
  testsupport::LadderServer server;
  ASSERT_TRUE(registerFrom(server.port(), "ann", 3));
  Connection connection(server.gatewayUrl());
  Outcome again = callNow(connection, "quelvark.creatphp", groupOf("ann", 3, 0));
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.fault, "the name ann is taken");
  const Array rows = rowsOf(callNow(connection, "quelvark.read", Array{"ann"}));
  ASSERT_EQ(rows.size(), 1u);
  for (int g = 0; g < 5; ++g) EXPECT_EQ(rows[0].at(static_cast<std::size_t>(1 + g * 5)), groupOf("ann", 3, g)[1]);
  EXPECT_EQ(rows[0].at(26), Value(0.0));
}

// A server whose unfinished registrations go stale after one second.
class LadderServerStaleness : public testing::Test {
 protected:
  testsupport::LadderServer server{{}, {"--stale-after", "1"}};
  Connection connection{server.gatewayUrl()};

  Outcome send(int client, int group) { return callNow(connection, kRegistrationCalls[group], groupOf("ann", client, group)); }
  static void letItGoStale() { std::this_thread::sleep_for(std::chrono::milliseconds(1300)); }
};

TEST_F(LadderServerStaleness, AnUnfinishedRegistrationHoldsItsNameWhileItsCallsCome) {
  ASSERT_TRUE(send(1, 0).ok);
  ASSERT_TRUE(send(1, 1).ok);
  EXPECT_FALSE(callNow(connection, "quelvark.yxfq", withName("ann", {1e9, 0, 0, 0, 0})).ok);  // a bad value stores nothing
  Outcome other = send(2, 0);
  EXPECT_FALSE(other.ok);
  EXPECT_EQ(other.fault, "the name ann is being registered; it is free again once that registration has had no call for 1 s");
  EXPECT_TRUE(rowsOf(callNow(connection, "quelvark.read", Array{"ann"})).empty());
  for (int g = 2; g < 5; ++g) ASSERT_TRUE(send(1, g).ok) << g;  // the first registration ends as its own
  const Array rows = rowsOf(callNow(connection, "quelvark.read", Array{"ann"}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(6), groupOf("ann", 1, 1)[1]);
}

TEST_F(LadderServerStaleness, AStaleRegistrationTakesNoMoreStatsAndTheNameStartsAfresh) {
  ASSERT_TRUE(send(1, 0).ok);
  ASSERT_TRUE(send(1, 1).ok);
  letItGoStale();
  Outcome late = send(1, 2);
  EXPECT_FALSE(late.ok);
  EXPECT_EQ(late.fault, "the registration of ann lapsed after 1 s without a call; start it again");
  for (int g = 0; g < 5; ++g) ASSERT_TRUE(send(2, g).ok) << g;
  const Array rows = rowsOf(callNow(connection, "quelvark.read", Array{"ann"}));
  ASSERT_EQ(rows.size(), 1u);
  for (int g = 0; g < 5; ++g) EXPECT_EQ(rows[0].at(static_cast<std::size_t>(1 + g * 5)), groupOf("ann", 2, g)[1]);
  letItGoStale();
  EXPECT_EQ(send(3, 0).fault, "the name ann is taken") << "a registered name never goes stale";
  EXPECT_EQ(send(3, 1).fault, "no registration of ann is under way");
}

// Wins of "ann" and losses of "bob" as stored, read straight from the file.
std::pair<double, double> storedTotals(const testsupport::LadderServer& server) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open((server.dir() / "ladder.sqlite").string().c_str(), &db), SQLITE_OK);
  auto total = [db](const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    const double v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : -1;
    sqlite3_finalize(s);
    return v;
  };
  const std::pair<double, double> totals{total("SELECT wins FROM ladder WHERE name='ann'"),
                                         total("SELECT losses FROM ladder WHERE name='bob'")};
  sqlite3_close(db);
  return totals;
}

// Runs `sql` on the server's database from a connection of its own.
void execOnDatabase(const testsupport::LadderServer& server, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((server.dir() / "ladder.sqlite").string().c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A report whose second row cannot be written (a trigger refuses any change
// to bob's row) is a fault and leaves the first row as it was too.
TEST(LadderServerReports, AReportThatCannotWriteItsSecondRowChangesNeither) {
  testsupport::LadderServer server;
  ASSERT_TRUE(registerFrom(server.port(), "ann", 1));
  ASSERT_TRUE(registerFrom(server.port(), "bob", 2));
  execOnDatabase(server,
                 "CREATE TRIGGER bob_stays BEFORE UPDATE ON ladder WHEN NEW.name='bob' "
                 "BEGIN SELECT RAISE(ABORT, 'bob stays'); END");
  Connection connection(server.gatewayUrl());
  for (const char* report : {"quelvark.writewin", "quelvark.writelose"}) {
    const Outcome o = callNow(connection, report, Array{"ann", 5, "bob", 5});
    EXPECT_FALSE(o.ok) << report;
    const Array rows = rowsOf(callNow(connection, "quelvark.read", Array{"ann"}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(26).asNumber(), 0) << report;
    EXPECT_EQ(rows[0].at(27).asNumber(), 0) << report;
  }
}

TEST(LadderServerReports, KilledDuringAStreamOfReportsTheServerLeavesWinsAndLossesMatched) {
  std::mt19937 random(25);
  int landed = 0;
  for (int trial = 0; trial < 30; ++trial) {
    testsupport::LadderServer server;
    ASSERT_TRUE(registerFrom(server.port(), "ann", 1));
    ASSERT_TRUE(registerFrom(server.port(), "bob", 2));
    std::atomic<bool> stop = false;
    std::thread reports([&] {
      for (int total = 1; !stop; ++total)
        loopback::call(server.port(), "127.0.0.1", "quelvark.writewin", {Value("ann"), total, Value("bob"), total});
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(20, 80)(random)));
    kill(server.pid(), SIGKILL);
    stop = true;
    reports.join();
    const auto [wins, losses] = storedTotals(server);
    EXPECT_EQ(wins, losses) << "trial " << trial;
    if (wins > 0) ++landed;
  }
  EXPECT_GT(landed, 20) << "the reports reached the server before it was killed";
}

}  // namespace
