// The online battles: the opponent team with the online tier bonus, the
// reports with their totals, and what a quit or a draw sends (nothing).
#include <gtest/gtest.h>

#include "game/online/ladder_fixture.h"
#include "game/online/wfbgame.h"
#include "game/online/wgame.h"

namespace {

using battle::Outcome;
using battle::Side;
using laddertest::LadderRun;

// The opponent team of a ladder row: heroes 1..5 at life 600, spell power 60,
// attack 100 and armour 90.
void chooseOpponent(const std::string& name) {
  // The fixture's roster deep-copies each hero, so the stats written below do not reach the hero
  // table.
  game::IndexState::herowebArr = laddertest::roster({1, 2, 3, 4, 5});
  for (velk::Hero& h : game::IndexState::herowebArr) {
    h.xl = 600;
    h.xlsx = 600;
    h.fq = 60;
    h.wlsh = 100;
    h.hj = 90;
  }
  game::IndexState::webdsID = name;
}

// The stats expected on the top row after the bonus, for an opponent that starts from the values
// in chooseOpponent.
struct TierCase {
  int tier;
  double xl, fq, wlsh, hj;
};

class OnlineTierBonus : public testing::TestWithParam<TierCase> {};

TEST_P(OnlineTierBonus, RaisesTheTopRowByTheOnlineTable) {
  LadderRun run("ann", GetParam().tier);
  // The opponent must be chosen before the screen is built, because the top row is read right
  // after construction, with no frame run.
  chooseOpponent("bob");
  auto screen = std::make_shared<game::wgame>();
  const velk::Hero& top = screen->engine().row(Side::Top)[0];
  EXPECT_EQ(top.xl.value(), GetParam().xl);
  EXPECT_EQ(top.xlsx.value(), GetParam().xl);
  EXPECT_EQ(top.fq.value(), GetParam().fq);
  EXPECT_EQ(top.wlsh.value(), GetParam().wlsh);
  EXPECT_EQ(top.hj.value(), GetParam().hj);
  EXPECT_EQ(game::IndexState::herowebArr[0].xl.value(), 600) << "the opponent team itself is not changed";
}

// At tier 2 life goes from 600 to 900, spell power from 60 to 80 and attack from 100 to 130.
// Armour stays 90 at each tier listed.
INSTANTIATE_TEST_SUITE_P(Tiers, OnlineTierBonus,
                         testing::Values(TierCase{2, 900, 80, 130, 90}, TierCase{3, 1200, 110, 160, 90},
                                         TierCase{4, 2800, 260, 320, 90}),
                         [](const auto& info) { return "tier" + std::to_string(info.param.tier); });

void settle() { LadderRun::settle(); }

// The own totals as the ladder screen's read of the own row leaves them.
void ownTotalsRead(int wins, int losses) {
  game::wgame::winint = wins;
  game::wgame::lossint = losses;
  // Marks the totals as read. Without a known own total a result is neither counted nor reported,
  // so the report tests would see no calls.
  game::wgame::ownTotalsRead = true;
}

TEST(OnlineReport, AWinAndASecondWinSendTheNewTotals) {
  LadderRun run("ann");
  game::webGame::webID = "ann";
  chooseOpponent("bob");
  // A win raises the own wins and the opponent's losses: 4 and 7 become 5 and 8, then 6 and 9. The
  // counters are statics, so the second report builds on the first without a new read from the
  // server.
  ownTotalsRead(4, 0);
  game::wgame::lossintds = 7;
  online::quelvark connection(run.server.gatewayUrl());
  game::reportOnlineResult(connection, Outcome::Victory);
  game::reportOnlineResult(connection, Outcome::Victory);
  // A defeat raises the other pair, the own losses and the opponent's wins: 2 and 10 become 3 and
  // 11.
  game::wgame::lossint = 2;
  game::wgame::winintds = 10;
  game::reportOnlineResult(connection, Outcome::Defeat);
  // Sends nothing, which is why three calls are expected after four reports.
  game::reportOnlineResult(connection, Outcome::None);
  settle();
  const auto calls = run.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], R"({"call":"quelvark.writewin","args":["ann",5,"bob",8]})");
  EXPECT_EQ(calls[1], R"({"call":"quelvark.writewin","args":["ann",6,"bob",9]})");
  EXPECT_EQ(calls[2], R"({"call":"quelvark.writelose","args":["ann",3,"bob",11]})");
}

TEST(OnlineReport, TheCountersStayWithin32Bits) {
  LadderRun run("ann");
  // One more win would overflow the int, so the counter has to stop at its maximum.
  ownTotalsRead(std::numeric_limits<int>::max(), 0);
  online::quelvark connection(run.server.gatewayUrl());
  game::reportOnlineResult(connection, Outcome::Victory);
  settle();
  EXPECT_EQ(game::wgame::winint, std::numeric_limits<int>::max());
}

// Plays a battle to its end box and confirms it (or quits midway); answers
// the end the box showed.
template <class Screen>
Outcome playToTheEnd(LadderRun& run, bool quitMidway) {
  // No ladder screen runs in these tests, so what it would leave behind is set by hand: the own
  // name, the own totals and the chosen opponent.
  game::webGame::webID = "ann";
  ownTotalsRead(0, 0);
  chooseOpponent("bob");
  auto screen = std::make_shared<Screen>();
  platform::stage().addChild(screen);
  if (!quitMidway) return laddertest::fightToTheEnd(run, *screen);
  laddertest::startBattle(run);
  // Lets the fight run for a while, so the quit comes after the start and before an end box is
  // confirmed.
  run.h.wait(20000);
  run.h.tap("quitGameBtn");
  return Outcome::None;
}

TEST(OnlineBattle, AWholeAutomaticBattleReportsOnceAndBooksNothingInTheLeague) {
  LadderRun run("ann", 4);
  const Outcome shown = playToTheEnd<game::wgame>(run, false);
  const auto calls = run.calls();
  // Asserted before calls[0] is read, which would be out of range on an empty log.
  ASSERT_EQ(calls.size(), 1u);
  const bool won = shown == Outcome::Victory;
  // Either end may come up, so the expected call follows the end the box showed. Both totals go
  // from 0 to 1.
  EXPECT_EQ(calls[0], won ? R"({"call":"quelvark.writewin","args":["ann",1,"bob",1]})"
                          : R"({"call":"quelvark.writelose","args":["ann",1,"bob",1]})");
  EXPECT_EQ(game::IndexState::pdsy, 0);
  EXPECT_EQ(game::IndexState::Zhh, 0);
}

TEST(OnlineBattle, AQuitReportsNothing) {
  LadderRun run("ann");
  playToTheEnd<game::wgame>(run, true);
  // Waits for calls under way first; otherwise a report sent by the quit could still be missing
  // from the log and the check would pass wrongly.
  settle();
  EXPECT_TRUE(run.calls().empty());
  EXPECT_EQ(game::wgame::winint + game::wgame::lossint, 0);
  EXPECT_EQ(game::IndexState::pdsy, 0);
}

TEST(OnlineBattle, TheManualBattleQuitsWithoutAReportToo) {
  LadderRun run("ann");
  playToTheEnd<game::wfbgame>(run, true);
  settle();
  EXPECT_TRUE(run.calls().empty());
}

// A draw maps to None, the value for which reportOnlineResult sends nothing.
TEST(OnlineResult, IsTheEndTheBoxShowed) {
  EXPECT_EQ(game::onlineResult(Outcome::Victory), Outcome::Victory);
  EXPECT_EQ(game::onlineResult(Outcome::Defeat), Outcome::Defeat);
  EXPECT_EQ(game::onlineResult(Outcome::Draw), Outcome::None);
  EXPECT_EQ(game::onlineResult(Outcome::None), Outcome::None);
}

}  // namespace
