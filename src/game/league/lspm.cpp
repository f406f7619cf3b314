/*
 * Fills the eight rows of the standings table, first with fixed starting names and then, on every
 * frame tick, with the tier's teams and points in the order the season rules give.
 */
#include "game/league/lspm.h"

#include "game/league/season.h"
#include "game/shell/index_state.h"

namespace game {

using platform::EventType;

lspm::lspm() : allmc::LibraryClip("lspm") {
  for (int row = 1; row <= league::kTeams; ++row) {
    paim(row);
    jifen(row);
  }
  requireTexts({"lsjb"});
  showFirstNames();
  addEventListener(EventType::FrameTick, this, &lspm::onEnterFrameHandler);
}

platform::TextField& lspm::paim(int row) const { return textPart("paim" + std::to_string(row)); }
platform::TextField& lspm::jifen(int row) const { return textPart("jifen" + std::to_string(row)); }

// These names stand in list order and without points; the first frame tick replaces them with the
// sorted table.
void lspm::showFirstNames() {
  const std::string* names[league::kTeams] = {&IndexState::zd1, &IndexState::zd2, &IndexState::zd3,
                                              &IndexState::zd4, &IndexState::zd5, &IndexState::zd6,
                                              &IndexState::zd7, &IndexState::zd8};
  for (int row = 1; row <= league::kTeams; ++row) paim(row).setText(*names[row - 1]);
}

void lspm::onEnterFrameHandler(platform::Event&) {
  const auto& teams = league::tierTeams(IndexState::Lsjb);
  const league::Points points = league::leaguePoints();
  const league::Standings order = league::standingsOf(points);
  for (int row = 1; row <= league::kTeams; ++row) {
    // The order holds team numbers, not points, so one number picks both the name and the points.
    // If order[0] is 7, row 1 shows the player's team.
    const auto team = static_cast<std::size_t>(order[static_cast<std::size_t>(row - 1)]);
    paim(row).setText(teams[team]);
    jifen(row).setText(league::pointsText(points[team]));
  }
}

}  // namespace game
