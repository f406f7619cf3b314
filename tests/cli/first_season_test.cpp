// A first season from the title as scripts/first-season plays it: after each
// of the eight automatic rounds the store holds exactly what the booking
// reported in the debug log, and the season ends by the player's place.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/process.h"

namespace {

// One round as the debug log reports it. Teams are indices 0 to 7, with the player at 7, and
// `extra` lists the three other teams that gain points in that round.
struct Booking {
  bool won = false;
  int round = 0;
  int opponent = 0;
  int gold = 0;
  std::array<int, 3> extra{};
};

struct RoundShown {
  std::string notice;
  std::map<std::string, std::string> store;  // key -> JSON text
};

std::string run(const std::string& cmd) { return testsupport::runCommand(cmd).out; }

// A notice line opens a new round, and the `key = value` lines after it belong to that round until
// the next notice. Stored lines before the first notice are dropped, and a key printed twice keeps
// its last value.
std::vector<RoundShown> roundsOf(const std::string& out) {
  std::vector<RoundShown> rounds;
  std::istringstream in(out);
  // The `re` delimiter is needed because the pattern itself contains )" and would end a plain raw
  // string early.
  static const std::regex notice(R"re(^ggnl .* text="(.*)"$)re");
  static const std::regex stored(R"(^(\w+) = (.*)$)");
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_match(line, m, notice)) {
      rounds.push_back({m[1], {}});
    } else if (!rounds.empty() && std::regex_match(line, m, stored)) {
      rounds.back().store[m[1]] = m[2];
    }
  }
  return rounds;
}

// Searches within each line rather than matching it whole, so text around the booking does no
// harm; lines without a booking are skipped.
std::vector<Booking> bookingsOf(const std::string& log) {
  std::vector<Booking> bookings;
  std::istringstream in(log);
  static const std::regex booked(
      R"(league: (won|lost) round (\d) against team (\d), gold \+(\d+), extra points to teams (\d) (\d) (\d))");
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (!std::regex_search(line, m, booked)) continue;
    bookings.push_back({m[1] == "won", std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                        {std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7])}});
  }
  return bookings;
}

// Builds the UTF-8 bytes of full-width digits, EF BC 90 for 0 up to EF BC 99 for 9, so 25 becomes
// EF BC 92 EF BC 95. Takes no negative numbers, as a minus sign has no place in this mapping.
std::string fullWidth(int n) {
  std::string out;
  for (char c : std::to_string(n)) out += std::string("\xEF\xBC") + static_cast<char>('\x90' + (c - '0'));
  return out;
}

// The cast to int matters: std::to_string of a double would give 3.000000 where the store shows 3.
std::string pointsJson(const std::array<double, 8>& points) {
  std::string s = "[";
  for (std::size_t i = 0; i < points.size(); ++i) s += (i ? "," : "") + std::to_string(static_cast<int>(points[i]));
  return s + "]";
}

// Row 1 of the standings: most points, the later team first among equals.
int leader(const std::array<double, 8>& p) {
  // Starting at 7 with a strict comparison lets the player win every tie for first place.
  int best = 7;
  for (int t = 6; t >= 0; --t)
    if (p[static_cast<std::size_t>(t)] > p[static_cast<std::size_t>(best)]) best = t;
  return best;
}

// Ties go to the lowest index here, so the player is bottom only with strictly fewer points than
// every other team.
int bottom(const std::array<double, 8>& p) {
  int worst = 0;
  for (int t = 1; t < 8; ++t)
    if (p[static_cast<std::size_t>(t)] < p[static_cast<std::size_t>(worst)]) worst = t;
  return worst;
}

class FirstSeason : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(FirstSeason, TheStoreShowsEveryRoundAndTheSeasonEndExactlyAsBooked) {
  const auto dir = testsupport::makeTempDir("first-season");
  const auto log = dir / "log.txt";
  const std::string out = run("BUILD_DIR=" + std::string(CARDLEAGUE_BINARY_DIR) + " " +
                              std::string(CARDLEAGUE_SOURCE_DIR) + "/scripts/first-season " +
                              std::to_string(GetParam()) + " " + log.string() + " 2>&1");
  std::ifstream logIn(log);
  const std::string logText((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
  // The log is already in memory, so the folder can go before an ASSERT could end the test early.
  std::filesystem::remove_all(dir);

  const std::vector<RoundShown> rounds = roundsOf(out);
  const std::vector<Booking> bookings = bookingsOf(logText);
  // The loop below indexes both lists up to 7, so a wrong count has to stop the test here.
  ASSERT_EQ(rounds.size(), 8u) << out;
  ASSERT_EQ(bookings.size(), 8u) << logText;
  EXPECT_NE(out.find("lsjb visible=1 alpha=1 x=8 y=12 sx=1 sy=1 text=\"网吧级联赛\""), std::string::npos);

  std::array<double, 8> points{};
  // Comes to 2500; each round's booked gold is added to it.
  int gold = 25000 - 5 * 4500;
  for (std::size_t i = 0; i < 8; ++i) {
    const Booking& b = bookings[i];
    const RoundShown& shown = rounds[i];
    SCOPED_TRACE("round " + std::to_string(i + 1));
    EXPECT_EQ(b.round, static_cast<int>(i) + 1);
    // Rounds 1 to 7 meet teams 0 to 6, and round 8 meets team 0 again.
    EXPECT_EQ(b.opponent, i < 7 ? static_cast<int>(i) : 0);
    gold += b.gold;
    // Four awards of 3 points per round: a win with extras 1 2 3 raises teams 7, 1, 2 and 3.
    points[b.won ? 7 : static_cast<std::size_t>(b.opponent)] += 3;
    for (int t : b.extra) points[static_cast<std::size_t>(t)] += 3;
    EXPECT_EQ(shown.store.at("jqian"), std::to_string(gold));
    EXPECT_EQ(shown.store.at("jf8"), std::to_string(static_cast<int>(points[7])));
    if (i < 7) {
      EXPECT_EQ(shown.store.at("lslc"), std::to_string(i + 1));
      EXPECT_EQ(shown.store.at("zdjf"), pointsJson(points));
      EXPECT_EQ(shown.store.at("lsjb"), "1");
      EXPECT_NE(shown.notice.find("金钱增加" + fullWidth(b.gold)), std::string::npos) << shown.notice;
      continue;
    }
    // The store's round count and table are back at zero after round 8, but the local `points`
    // still hold the final totals, which decide the expected notice and level below.
    EXPECT_EQ(shown.store.at("lslc"), "0");
    EXPECT_EQ(shown.store.at("zdjf"), "[0,0,0,0,0,0,0,0]");
    if (leader(points) == 7) {
      EXPECT_EQ(shown.notice, "排名第一，升级成功");
      EXPECT_EQ(shown.store.at("lsjb"), "2");
    } else if (bottom(points) == 7) {
      EXPECT_EQ(shown.notice, "排名倒数第一，怎么搞的？赚点钱搞点新英雄吧！");
      EXPECT_EQ(shown.store.at("lsjb"), "1");
    } else {
      EXPECT_EQ(shown.notice, "不上不下的名次，继续努力吧");
      EXPECT_EQ(shown.store.at("lsjb"), "1");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstSeason, testing::Values(1, 4));
