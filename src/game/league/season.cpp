/*
 * Decides everything about a season that needs no display. A booked result passes through
 * drawAward and addPoints; after the last round standingsOf, placeOf and seasonEnd turn the points
 * into a verdict and the next tier. Points are read from and written back to IndexState only by
 * leaguePoints and setLeaguePoints, while the steps between work on values passed in. Tiers,
 * rounds and result rows are brought into range before they index a table.
 */
#include "game/league/season.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "game/battle/engine/dice.h"
#include "game/shell/index_state.h"
#include "platform/system/random.h"

namespace league {

namespace {

constexpr std::string_view kTierLabels[4] = {"网吧级联赛", "省级联赛", "国家级联赛", "国际级联赛"};

constexpr ResultRow kWonRows[kResultRows] = {
    {"完胜，对手被打得一点脾气也没有．金钱增加２００", 200},
    {"虽然中间遇上点问题，不过你的英明神武，决定了队伍的胜利．金钱增加１８０", 180},
    {"经过了这次逆转，团队的执行力得到了体现，金钱增加１６０", 160},
    {"精采的比赛，幸运的是你的团队得到了胜得．金钱增加１４０", 140},
    {"总结一句话，赢了．金钱增加１２０", 120},
};

constexpr ResultRow kLostRows[kResultRows] = {
    {"让对手完成了碾压，非常惨痛的失利，是时间调整战术了．金钱增加１００", 100},
    {"只差了一点点，非常可惜的失利，继续努力吧，金钱增加９０", 90},
    {"没什么好说的，某些队友表现太差了．金钱增加８０", 80},
    {"输并不可怕，可怕的是输掉士气．金钱增加７０", 70},
    {"没什么好说的，某些队友表现太差了．金钱增加６０", 60},
};

constexpr std::string_view kPromoted = "排名第一，升级成功";
constexpr std::string_view kNationalChampion = "夺得全国联赛冠军，进入国际比赛！";
constexpr std::string_view kWorldChampion = "世界冠军！";
constexpr std::string_view kLastAtTheBottom = "排名倒数第一，怎么搞的？赚点钱搞点新英雄吧！";
constexpr std::string_view kRelegated = "排名倒数第一，降级了";
constexpr std::string_view kBetween = "不上不下的名次，继续努力吧";

constexpr int kTopTier = 4;

// Infinite values count as zero along with NaN. A NaN inside the comparison in standingsOf would
// break the consistent ordering that std::sort requires.
double countable(double points) { return std::isfinite(points) ? points : 0; }

}  // namespace

int validTier(int tier) { return tier >= 1 && tier <= kTopTier ? tier : 1; }

std::string_view tierLabel(int tier) { return kTierLabels[validTier(tier) - 1]; }

const std::array<std::string, kTeams>& tierTeams(int tier) {
  using game::IndexState;
  switch (validTier(tier)) {
    case 2: return IndexState::lsJBb;
    case 3: return IndexState::lsJBc;
    case 4: return IndexState::lsJBcEN;
    default: return IndexState::lsJBa;
  }
}

Points leaguePoints() {
  Points points{};
  for (int team = 0; team < kTeams; ++team) points[static_cast<std::size_t>(team)] = game::IndexState::points(team + 1);
  return points;
}

void setLeaguePoints(const Points& points) {
  for (int team = 0; team < kTeams; ++team) game::IndexState::points(team + 1) = points[static_cast<std::size_t>(team)];
}

Standings standingsOf(const Points& points) {
  Standings order{};
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&points](int a, int b) {
    const double pa = countable(points[static_cast<std::size_t>(a)]);
    const double pb = countable(points[static_cast<std::size_t>(b)]);
    // Team numbers differ, so no two teams compare equal and the order is fully determined. If
    // teams 2 and 7 both have 9 points, 7 comes first.
    return pa != pb ? pa > pb : a > b;
  });
  return order;
}

std::string pointsText(double points) {
  const double whole = std::trunc(countable(points));
  // The clamp keeps the value well inside the range of long long, where the cast is defined. As
  // examples, 7.9 shows as 7 and -0.5 as 0.
  return std::to_string(static_cast<long long>(std::clamp(whole, -1e15, 1e15)));
}

int roundOpponent(int round) { return round >= 0 && round < kComputerTeams ? round : 0; }

const ResultRow& resultRow(bool won, int row) {
  const int i = std::clamp(row, 1, kResultRows) - 1;
  return won ? kWonRows[i] : kLostRows[i];
}

Award drawAward(bool won, int opponent, platform::Random& random) {
  // The opponent is normalised first, so the winner and the team left out of the extra draw are
  // the same one.
  opponent = roundOpponent(opponent);
  Award award;
  battle::Dice dice([&random] { return random.uniform(); });
  // The row is drawn before the shuffle from the same random source; swapping the two would change
  // what a given random sequence produces.
  award.row = dice.oneTo(kResultRows);
  award.gold = resultRow(won, award.row).gold;
  award.winner = won ? kPlayerTeam : opponent;
  std::vector<int> candidates;
  // Leaving out the opponent keeps six teams, enough for the three copied below. For opponent 2
  // they are 0, 1, 3, 4, 5 and 6. The player's team is never among them, so it scores only by
  // winning.
  for (int team = 0; team < kComputerTeams; ++team)
    if (team != opponent) candidates.push_back(team);
  random.shuffle(candidates);
  std::copy_n(candidates.begin(), kExtraWinners, award.extra.begin());
  return award;
}

// Winner and extras are four different teams, so a round adds 12 points in all and no team gains
// more than 3.
void addPoints(Points& points, const Award& award) {
  points[static_cast<std::size_t>(award.winner)] += kWinPoints;
  for (int team : award.extra) points[static_cast<std::size_t>(team)] += kWinPoints;
}

Place placeOf(const Standings& standings) {
  if (standings.front() == kPlayerTeam) return Place::First;
  if (standings.back() == kPlayerTeam) return Place::Last;
  return Place::Between;
}

// The tier moves by one step at most and stays within 1 to 4: first place in tier 4 and last place
// in tier 1 both keep it. First place in tier 3 leads to 4 with a text of its own.
SeasonEnd seasonEnd(int tier, Place place) {
  tier = validTier(tier);
  switch (place) {
    case Place::First:
      if (tier == kTopTier) return {kWorldChampion, tier};
      return {tier == 3 ? kNationalChampion : kPromoted, tier + 1};
    case Place::Last:
      if (tier == 1) return {kLastAtTheBottom, tier};
      return {kRelegated, tier - 1};
    case Place::Between: break;
  }
  return {kBetween, tier};
}

}  // namespace league
