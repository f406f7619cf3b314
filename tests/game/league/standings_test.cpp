// The standings table: order, ties, whole numbers, tiers.
#include <gtest/gtest.h>

#include "game/league/lspm.h"
#include "game/league/season.h"
#include "support/harness.h"
#include "game/shell/index_state.h"

using game::IndexState;

namespace {

// The shared state is set up before the table is built, because the table takes its tier and names
// from it. Points go in through setLeaguePoints, and the rows follow on the next frame.
struct TableRun {
  TableRun() {
    IndexState::setUp(h.storeDir());
    table = std::make_shared<game::lspm>();
  }
  void setPoints(const league::Points& points) { league::setLeaguePoints(points); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int row = 1; row <= 8; ++row) out.push_back(table->paim(row).text());
    return out;
  }
  std::vector<std::string> points() {
    std::vector<std::string> out;
    for (int row = 1; row <= 8; ++row) out.push_back(table->jifen(row).text());
    return out;
  }
  testsupport::Harness h;
  std::shared_ptr<game::lspm> table;
};

}  // namespace

TEST(Standings, FirstShowsTheFirstFrameNamesThenTheTierByPoints) {
  TableRun run;
  // No frame has run yet, so the rows still hold the names zd1 to zd8 and not a sorted table.
  EXPECT_EQ(run.table->paim(1).text(), IndexState::zd1);
  EXPECT_EQ(run.table->paim(8).text(), IndexState::zd8);
  const auto& a = IndexState::lsJBa;
  // Points are matched to teams by index. Teams 2, 5 and 6 all have none, so they close the table
  // in reverse list order: 6, 5, 2.
  run.setPoints({3, 12, 0, 6, 9, 0, 0, 15});
  run.h.frames(1);
  EXPECT_EQ(run.names(), (std::vector<std::string>{a[7], a[1], a[4], a[3], a[0], a[6], a[5], a[2]}));
  EXPECT_EQ(run.points(), (std::vector<std::string>{"15", "12", "9", "6", "3", "0", "0", "0"}));
}

TEST(Standings, AmongEqualPointsTheLaterTeamOfTheListStandsHigherSoThePlayerHeadsATie) {
  TableRun run;
  const auto& a = IndexState::lsJBa;
  run.h.frames(1);
  EXPECT_EQ(run.names(), (std::vector<std::string>{a[7], a[6], a[5], a[4], a[3], a[2], a[1], a[0]}));
  // Teams 0, 1 and 7 share 21 points and take the top three rows as 7, 1, 0.
  run.setPoints({21, 21, 0, 0, 0, 0, 0, 21});
  run.h.frames(1);
  EXPECT_EQ(run.names()[0], a[7]);
  EXPECT_EQ(run.names()[1], a[1]);
  EXPECT_EQ(run.names()[2], a[0]);
  EXPECT_EQ(league::placeOf(league::standingsOf({21, 21, 0, 0, 0, 0, 0, 21})), league::Place::First);
  // Entry 7 is the player. Alone on 0 it comes last; when entry 6 also has 0, the tie puts the
  // player above it, so the place is neither first nor last.
  EXPECT_EQ(league::placeOf(league::standingsOf({3, 3, 3, 3, 3, 3, 3, 0})), league::Place::Last);
  EXPECT_EQ(league::placeOf(league::standingsOf({3, 3, 3, 3, 3, 3, 0, 0})), league::Place::Between);
}

TEST(Standings, PointsShowAsWholeNumbersAndBrokenValuesAsNone) {
  TableRun run;
  // 4.5 is shown as 4, while the NaN and -0.5 both show as 0. A NaN compares false with every
  // number and would upset the ordering of a sort, yet the 30 still has to come out on top.
  run.setPoints({4.5, std::nan(""), 30, 0, 0, 0, 0, -0.5});
  run.h.frames(1);
  EXPECT_EQ(run.points(), (std::vector<std::string>{"30", "4", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(run.names()[0], IndexState::lsJBa[2]);
}

TEST(Standings, ATierChangeShowsTheNewTiersTeamsOnTheNextFrame) {
  TableRun run;
  run.h.frames(1);
  IndexState::Lsjb = 4;
  EXPECT_EQ(run.table->paim(1).text(), IndexState::lsJBa[7]) << "not before the next frame";
  run.h.frames(1);
  EXPECT_EQ(run.table->paim(1).text(), "My Team");
  IndexState::Lsjb = 3;
  run.h.frames(1);
  // All points are equal here, so the order is the list reversed and row 8 holds entry 0 of the
  // third tier's list.
  EXPECT_EQ(run.table->paim(8).text(), IndexState::lsJBc[0]);
}
