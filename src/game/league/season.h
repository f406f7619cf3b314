#pragma once
// The rules of a league season, with no display: the eight teams of a tier,
// the standings, what a booked result pays and to whom, and how a season
// ends. The hub (lianshai) and the standings table (lspm) show what these
// rules decide.
//
// Teams are numbered by their place in the tier's team list: 0 to 6 the
// computer teams, 7 the player's team. Team k's points are index::zdjf(k+1).
#include <array>
#include <string>
#include <string_view>

namespace platform {
class Random;
}

namespace league {

inline constexpr int kTeams = 8;
inline constexpr int kComputerTeams = 7;
inline constexpr int kPlayerTeam = 7;
inline constexpr int kRounds = 8;          // results booked per season
inline constexpr int kWinPoints = 3;       // to the round's winner and to each extra winner
inline constexpr int kExtraWinners = 3;    // computer teams that also score each round
inline constexpr int kResultRows = 5;

using Points = std::array<double, kTeams>;
using Standings = std::array<int, kTeams>;  // team numbers, row 1 first

// --- tiers ----------------------------------------------------------------------

// A tier that the game can show: 1 to 4, anything else read as 1.
int validTier(int tier);
// "网吧级联赛" … "国际级联赛".
std::string_view tierLabel(int tier);
// The tier's eight team names, the player's last.
const std::array<std::string, kTeams>& tierTeams(int tier);

// The points held by index (zdjf1 … zdjf8), team 0 first, and back.
Points leaguePoints();
void setLeaguePoints(const Points& points);

// --- standings --------------------------------------------------------------------

// Most points first. Among equal points the team later in the tier's list
// stands higher, so the player's team heads every tie; a value that is not a
// number counts as no points.
Standings standingsOf(const Points& points);
// Points as the table shows them: a whole number, toward zero.
std::string pointsText(double points);

// --- a round ------------------------------------------------------------------------

// The opponent of round 0..7: the computer team of the round's number; the
// eighth round (7) meets team 0 again.
int roundOpponent(int round);

struct ResultRow {
  std::string_view text;
  int gold = 0;
};
// Row 1..5 of the won or the lost column.
const ResultRow& resultRow(bool won, int row);

// What one booked result hands out.
struct Award {
  int row = 1;                                 // 1..5
  int gold = 0;
  int winner = kPlayerTeam;                    // the round's winner: the player, or the opponent
  std::array<int, kExtraWinners> extra{};      // three distinct computer teams, never the opponent
};
// Draws the result row and the extra winners: the six computer teams other
// than `opponent`, in a fair shuffle, the first three.
Award drawAward(bool won, int opponent, platform::Random& random);
// Adds the award's points: 3 to the winner and 3 to each extra winner.
void addPoints(Points& points, const Award& award);

// --- the season's end -----------------------------------------------------------------

enum class Place { First, Last, Between };
// Where the player's team stands: row 1 is first, row 8 last.
Place placeOf(const Standings& standings);

struct SeasonEnd {
  std::string_view text;
  int tier = 1;  // the tier of the next season
};
SeasonEnd seasonEnd(int tier, Place place);

}  // namespace league
