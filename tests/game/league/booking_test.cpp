// Booking a handed-over battle result, and the season's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/league/lspm.h"
#include "game/league/season.h"
#include "hub_fixture.h"
#include "platform/system/log.h"
#include "platform/system/random.h"

using game::IndexState;
using hubtest::HubRun;
using hubtest::onFile;
using hubtest::SavedRun;

namespace {

// Books one result on the next frame.
void book(HubRun& run, int result) {
  // The hub looks at pdsy on its frame, books what it finds and sets it back to 0, so one frame is
  // enough and a result is booked once.
  IndexState::pdsy = result;
  run.h().frames(1);
}

// IndexState::points counts teams from 1 and the player is team 8, while league::Points below
// counts from 0 and has the player at index 7.
double totalPoints() {
  double sum = 0;
  for (int t = 1; t <= 8; ++t) sum += IndexState::points(t);
  return sum;
}

}  // namespace

// --- the result notice and its gold -----------------------------------------------------

struct RowCase {
  const char* name;
  bool won;
  // Keyed by the gold because the text does not identify a row: the lost rows paying 80 and 60
  // share the same words.
  std::map<int, std::string> textByGold;
};

class ResultRows : public testing::TestWithParam<RowCase> {};

// The row is drawn at random, so the test books under one seed after another until every row has
// come up, and gives up before seed 300.
TEST_P(ResultRows, EveryRowShowsItsTextAndPaysItsGold) {
  const RowCase& c = GetParam();
  HubRun run;
  run.closeNotice();
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed < 300 && seen.size() < c.textByGold.size(); ++seed) {
    platform::seedRandom(seed);
    // Without this reset every eighth booking would end the season, and the notice would show the
    // season's text instead of the row's.
    IndexState::Lslc = 0;
    const int gold = IndexState::jinqian.spendable();
    book(run, c.won ? 1 : 2);
    const int paid = IndexState::jinqian.spendable() - gold;
    // Stops the test at an amount outside the table; the at() below would otherwise throw.
    ASSERT_TRUE(c.textByGold.count(paid)) << "paid " << paid;
    EXPECT_EQ(run.noticeText(), c.textByGold.at(paid));
    run.h().frames(1);  // the read-out shows it from the next frame
    EXPECT_EQ(run.hub().jqian().text(), "你现在的金钱：" + std::to_string(IndexState::jinqian.spendable()));
    seen.insert(paid);
  }
  EXPECT_EQ(seen.size(), 5u) << "every row comes up";
}

// The two ranges do not overlap, 120 to 200 for a win and 60 to 100 for a loss, so a result booked
// the wrong way round fails on its gold alone.
INSTANTIATE_TEST_SUITE_P(
    Columns, ResultRows,
    testing::Values(
        RowCase{"Won",
                true,
                {{200, "完胜，对手被打得一点脾气也没有．金钱增加２００"},
                 {180, "虽然中间遇上点问题，不过你的英明神武，决定了队伍的胜利．金钱增加１８０"},
                 {160, "经过了这次逆转，团队的执行力得到了体现，金钱增加１６０"},
                 {140, "精采的比赛，幸运的是你的团队得到了胜得．金钱增加１４０"},
                 {120, "总结一句话，赢了．金钱增加１２０"}}},
        RowCase{"Lost",
                false,
                {{100, "让对手完成了碾压，非常惨痛的失利，是时间调整战术了．金钱增加１００"},
                 {90, "只差了一点点，非常可惜的失利，继续努力吧，金钱增加９０"},
                 {80, "没什么好说的，某些队友表现太差了．金钱增加８０"},
                 {70, "输并不可怕，可怕的是输掉士气．金钱增加７０"},
                 {60, "没什么好说的，某些队友表现太差了．金钱增加６０"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- points -------------------------------------------------------------------------------

struct PointsCase {
  const char* name;
  int round;  // 0..7
  bool won;
};

class RoundPoints : public testing::TestWithParam<PointsCase> {};

// The rules alone: twelve points a result, to the winner and three distinct
// computer teams that are neither the opponent nor the player.
TEST_P(RoundPoints, TwelvePointsToTheWinnerAndThreeOtherComputerTeams) {
  const PointsCase& c = GetParam();
  const int opponent = league::roundOpponent(c.round);
  // There are eight rounds but only seven computer teams, so the last round meets the first
  // opponent, index 0, again.
  EXPECT_EQ(opponent, c.round == 7 ? 0 : c.round);
  platform::Random random(11);
  for (int draw = 0; draw < 200; ++draw) {
    league::Points points{};
    const league::Award award = league::drawAward(c.won, opponent, random);
    league::addPoints(points, award);
    double sum = 0;
    for (double p : points) sum += p;
    // Four teams get 3 points each, whoever wins.
    EXPECT_EQ(sum, 12);
    EXPECT_EQ(points[league::kPlayerTeam], c.won ? 3 : 0);
    EXPECT_EQ(points[static_cast<std::size_t>(opponent)], c.won ? 0 : 3);
    // A set drops duplicates, so a size of 3 proves that the extra winners are distinct.
    std::set<int> extra(award.extra.begin(), award.extra.end());
    EXPECT_EQ(extra.size(), 3u);
    for (int team : extra) {
      EXPECT_NE(team, opponent);
      EXPECT_GE(team, 0);
      // Index 7 is the player, who must not score as an extra winner, least of all after a loss.
      EXPECT_LT(team, 7);
    }
  }
}

// The first two rounds stand for the plain case, where the round is the opponent's index; the
// eighth covers the return to opponent 0.
INSTANTIATE_TEST_SUITE_P(Rounds, RoundPoints,
                         testing::Values(PointsCase{"FirstWon", 0, true}, PointsCase{"FirstLost", 0, false},
                                         PointsCase{"SecondWon", 1, true}, PointsCase{"SecondLost", 1, false},
                                         PointsCase{"EighthWon", 7, true}, PointsCase{"EighthLost", 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With opponent 2 left out, six teams compete for three places. Each should come up in half of the
// 6000 draws, 3000 times, give or take 300, and each of the 20 triples about 300 times.
TEST(ExtraWinners, AFairShuffleGivesEveryCandidateAndEveryTripleItsChance) {
  platform::Random random(5);
  std::map<int, int> byTeam;
  std::set<std::set<int>> triples;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) {
    const league::Award award = league::drawAward(true, 2, random);
    // Stored as a set, so that the same three teams in another order count as one triple.
    triples.insert(std::set<int>(award.extra.begin(), award.extra.end()));
    for (int team : award.extra) ++byTeam[team];
  }
  EXPECT_EQ(byTeam.count(2), 0u);
  EXPECT_EQ(triples.size(), 20u) << "all C(6,3) choices come up";
  for (int team : {0, 1, 3, 4, 5, 6}) {
    EXPECT_NEAR(byTeam[team], kDraws / 2, kDraws / 20) << "team " << team;
  }
}

TEST(Booking, InTheHubTheRoundsOpponentAndThePlayerScoreAsTheResultSays) {
  SavedRun saved;
  saved.round = 1;
  HubRun run(saved);
  run.closeNotice();
  run.h().tap("Begin");  // second round: opponent 1
  ASSERT_EQ(run.hub().bjf, 1);
  book(run, 2);
  // Opponent index 1 is team 2 in the counting from 1.
  EXPECT_EQ(IndexState::points(2), 3) << "the opponent wins";
  EXPECT_EQ(IndexState::zdjf8, 0);
  EXPECT_EQ(totalPoints(), 12);
  EXPECT_EQ(IndexState::pdsy, 0);
  EXPECT_EQ(IndexState::Lslc, 2);
  // The round has moved on to the third, so this win goes against another opponent; the player
  // gains 3 and the table another 12.
  book(run, 1);
  EXPECT_EQ(IndexState::zdjf8, 3);
  EXPECT_EQ(totalPoints(), 24);
}

TEST(Booking, AnyValueOtherThanOneIsALoss) {
  HubRun run;
  run.closeNotice();
  const int gold = IndexState::jinqian.spendable();
  book(run, 5);
  // The best lost row pays 100 and the poorest won row 120, so this bound tells a loss from a win
  // whichever row is drawn.
  EXPECT_LE(IndexState::jinqian.spendable() - gold, 100);
  EXPECT_EQ(IndexState::zdjf8, 0);
  EXPECT_EQ(IndexState::points(1), 3);
}

TEST(Booking, AQuitBattleBooksNothing) {
  HubRun run;
  run.closeNotice();
  // The dump holds the state before the battle is opened. Entering and quitting must leave it
  // identical, not merely leave the points alone.
  const std::string before = IndexState::dump();
  run.h().tap("Begin");
  run.h().wait(1000);
  run.h().tap("nexta");
  run.h().tap("quitGameBtn");
  // A few frames in which the hub would book a result if the quit had handed one over.
  run.h().frames(3);
  EXPECT_FALSE(run.noticeShown());
  EXPECT_EQ(IndexState::dump(), before);
}

TEST(Booking, AQuickMatchResultLeftBeforeTheSetUpIsBookedOnTheHubsFirstFrame) {
  SavedRun saved;
  saved.round = 4;
  IndexState::pdsy = 0;
  HubRun run(saved);
  IndexState::pdsy = 1;  // as if the quick match had ended before play was pressed
  run.h().frames(1);
  EXPECT_EQ(IndexState::Lslc, 5);
  EXPECT_EQ(IndexState::zdjf8, 3);
}

// --- what is stored -------------------------------------------------------------------------

TEST(BookingStore, OneFlushHoldsPointsRoundGoldAndThePlayersPoints) {
  HubRun run;
  run.closeNotice();
  book(run, 1);
  // Compared as encoded text, which checks the whole array at once, the order of the teams
  // included.
  EXPECT_EQ(platform::encodeJson(onFile(run, "zdjf")), platform::encodeJson(IndexState::pointsValue()));
  EXPECT_EQ(onFile(run, "lslc").asNumber(), 1);
  EXPECT_EQ(onFile(run, "jqian").asNumber(), IndexState::jinqian.spendable());
  EXPECT_EQ(onFile(run, "jf8").asNumber(), 3);
}

TEST(BookingStore, ABookingIsOneCommitInTheOrderPointsRoundGoldPlayersPointsTier) {
  SavedRun saved;
  saved.round = 6;
  // With 30 points the player stays first whatever the two bookings give the others, so the eighth
  // result is sure to promote.
  saved.points = "[0,0,0,0,0,0,0,30]";
  HubRun run(saved);
  run.closeNotice();
  // Opened after the set-up, so that only what the bookings log is counted.
  platform::LogCapture log;
  book(run, 1);
  auto logged = [&log](const std::string& line) {
    return std::count(log.lines().begin(), log.lines().end(), line);
  };
  // The seventh result changes no tier, so lsjb is absent here; it joins the commit when the
  // eighth ends the season.
  EXPECT_EQ(logged("league: booking stored as one commit of zdjf, lslc, jqian, jf8"), 1);
  book(run, 1);  // the eighth: promoted
  EXPECT_EQ(logged("league: booking stored as one commit of zdjf, lslc, jqian, jf8, lsjb"), 1);
  // 30 plus two wins at 3 each. The points table is cleared for the new season, but jf8 keeps the
  // final score.
  EXPECT_EQ(onFile(run, "jf8").asNumber(), 36) << "the player's last points, before the new season";
}

TEST(BookingStore, TheRoundOnFileStaysWithinZeroToSevenThroughASeason) {
  HubRun run;
  run.closeNotice();
  for (int result = 1; result <= 8; ++result) {
    // Results 3 and 6 are lost and the others won, so the round is seen to advance on both.
    book(run, result % 3 == 0 ? 2 : 1);
    const double round = onFile(run, "lslc").asNumber();
    // The eighth result gives 8 % 8 = 0: the round wraps at the season's end, and 8 itself is
    // never stored.
    EXPECT_EQ(round, result % 8) << "after result " << result;
    EXPECT_EQ(IndexState::Lslc, result % 8);
  }
  EXPECT_EQ(platform::encodeJson(onFile(run, "zdjf")), "[0,0,0,0,0,0,0,0]");
}

// --- the season's end ---------------------------------------------------------------------------

struct SeasonCase {
  const char* name;
  int tier;
  // A JSON array as it is saved: the seven computer teams first, the player last.
  const char* points;  // after seven results
  int lastResult;      // 1 won, 2 lost
  const char* text;
  int nextTier;
};

class SeasonEnd : public testing::TestWithParam<SeasonCase> {};

// The eighth booking adds its points, judges the player's place, then clears the table and the
// round and stores the new tier. The season's text replaces that of the result, but the result's
// gold is still paid.
TEST_P(SeasonEnd, TheEighthResultEndsTheSeasonByThePlayersPlace) {
  const SeasonCase& c = GetParam();
  SavedRun saved;
  saved.tier = c.tier;
  saved.round = 7;
  saved.points = c.points;
  HubRun run(saved);
  run.closeNotice();
  run.h().tap("Begin");
  const int gold = IndexState::jinqian.spendable();
  book(run, c.lastResult);
  EXPECT_EQ(run.noticeText(), c.text);
  EXPECT_EQ(IndexState::Lsjb, c.nextTier);
  EXPECT_EQ(IndexState::Lslc, 0);
  EXPECT_EQ(totalPoints(), 0);
  EXPECT_GT(IndexState::jinqian.spendable(), gold) << "the result's gold is paid";
  EXPECT_EQ(onFile(run, "lsjb").asNumber(), c.nextTier);
  EXPECT_EQ(onFile(run, "lslc").asNumber(), 0);
  EXPECT_EQ(onFile(run, "jqian").asNumber(), IndexState::jinqian.spendable());
  EXPECT_EQ(platform::encodeJson(onFile(run, "zdjf")), "[0,0,0,0,0,0,0,0]");
  EXPECT_EQ(run.hub().lsjf().lsjb().text(), league::tierLabel(c.nextTier)) << "the label follows the tier";
  run.h().frames(1);
  // The standings follow one frame after the label. With every team at 0 the tie is broken in
  // favour of the player's team, index 7, which takes the first line.
  EXPECT_EQ(run.hub().lsjf().paim(1).text(), league::tierTeams(c.nextTier)[7]) << "a new season, all at 0";
}

// First: far ahead. Last: far behind and losing. Between: neither whatever
// the extra winners are.
constexpr const char* kAhead = "[9,9,9,9,9,9,9,30]";
// A loss leaves the player at 0 while no other team is below 15.
constexpr const char* kBehind = "[15,15,15,15,15,15,15,0]";
// The player can reach 18 at most, below the 30 of the first team, and the second team can reach 3
// at most, below the player's 15.
constexpr const char* kMiddle = "[30,0,9,9,9,9,9,15]";

// The tier stays within 1 to 4: last in tier 1 and first in tier 4 change nothing. In the closing
// cases the opponent is team 0. A win lifts 18 to 21, past its 20; a loss leaves 21 behind its 23;
// and a loss at 9 falls below its 7 + 3 = 10.
INSTANTIATE_TEST_SUITE_P(
    TiersAndPlaces, SeasonEnd,
    testing::Values(SeasonCase{"Tier1First", 1, kAhead, 1, "排名第一，升级成功", 2},
                    SeasonCase{"Tier1Last", 1, kBehind, 2, "排名倒数第一，怎么搞的？赚点钱搞点新英雄吧！", 1},
                    SeasonCase{"Tier1Between", 1, kMiddle, 2, "不上不下的名次，继续努力吧", 1},
                    SeasonCase{"Tier2First", 2, kAhead, 1, "排名第一，升级成功", 3},
                    SeasonCase{"Tier2Last", 2, kBehind, 2, "排名倒数第一，降级了", 1},
                    SeasonCase{"Tier2Between", 2, kMiddle, 2, "不上不下的名次，继续努力吧", 2},
                    SeasonCase{"Tier3First", 3, kAhead, 1, "夺得全国联赛冠军，进入国际比赛！", 4},
                    SeasonCase{"Tier3Last", 3, kBehind, 2, "排名倒数第一，降级了", 2},
                    SeasonCase{"Tier3Between", 3, kMiddle, 2, "不上不下的名次，继续努力吧", 3},
                    SeasonCase{"Tier4First", 4, kAhead, 1, "世界冠军！", 4},
                    SeasonCase{"Tier4Last", 4, kBehind, 2, "排名倒数第一，降级了", 3},
                    SeasonCase{"Tier4Between", 4, kMiddle, 2, "不上不下的名次，继续努力吧", 4},
                    // Judged after the eighth result: first only through it is first,
                    // first before it but not after is not.
                    SeasonCase{"FirstThroughTheEighthResult", 1, "[20,15,15,15,15,15,15,18]", 1,
                               "排名第一，升级成功", 2},
                    SeasonCase{"OvertakenInTheEighthResult", 2, "[20,5,5,5,5,5,5,21]", 2,
                               "不上不下的名次，继续努力吧", 2},
                    SeasonCase{"LastThroughTheEighthResult", 2, "[7,12,12,12,12,12,12,9]", 2, "排名倒数第一，降级了", 1}),
    [](const auto& info) { return std::string(info.param.name); });
