// The hub's per-frame handler: the read-outs, and the booking of a battle
// result handed over in index::pdsy, with the season's end after the eighth.
#include <algorithm>

#include "game/allmc/message_boxes.h"
#include "game/league/lianshai.h"
#include "game/league/lspm.h"
#include "game/shell/index_state.h"
#include "game/shell/save_keys.h"
#include "platform/system/log.h"
#include "platform/system/random.h"

namespace game {

namespace {

// The values are copied into a platform array in team order, so the stored list keeps the computer
// teams first and the player's team last.
platform::Value pointsValue(const league::Points& points) {
  return platform::Value(platform::Array(points.begin(), points.end()));
}

// The league keys that every booking writes, in their order.
StoreWrites bookingWrites(const league::Points& points, int round, double playerPoints) {
  return {{std::string(savekey::kPoints), pointsValue(points)},
          {std::string(savekey::kRound), round},
          {std::string(savekey::kGold), progressValue(savekey::kGold)},
          {std::string(savekey::kPlayerPoints), playerPoints}};
}

std::string keysOf(const StoreWrites& writes) {
  std::string keys;
  for (const auto& [key, value] : writes) keys += (keys.empty() ? "" : ", ") + key;
  return keys;
}

}  // namespace

void lianshai::shpdFrameHandler(platform::Event&) {
  showReadouts();
  if (IndexState::pdsy == 0) return;
  bookResult(IndexState::pdsy == 1);
}

void lianshai::bookResult(bool won) {
  // The flag is cleared before anything else, so the next frame finds 0 and does not book the same
  // result again.
  IndexState::pdsy = 0;
  upthis(*newggb);
  const league::Award award = league::drawAward(won, bjf, platform::random());
  newggb->ggnl().setText(std::string(league::resultRow(won, award.row).text));
  // The gold is earned before the writes are built, because bookingWrites takes no gold argument
  // and asks progressValue for it.
  IndexState::jinqian.earn(award.gold);
  league::Points points = league::leaguePoints();
  league::addPoints(points, award);
  league::setLeaguePoints(points);
  // Lslc counts the results already booked, so the round just played is one more: 0 gives round 1
  // and 7 gives round 8. The clamp keeps a count outside 0 to 7 from naming a round that does not
  // exist.
  const int round = std::clamp(IndexState::Lslc, 0, league::kRounds - 1) + 1;
  platform::debugLog("league: ", won ? "won" : "lost", " round ", round, " against team ", bjf, ", gold +",
                     award.gold, ", extra points to teams ", award.extra[0], " ", award.extra[1], " ",
                     award.extra[2]);
  StoreWrites writes;
  if (round == league::kRounds) {
    writes = endSeason(points);
  } else {
    IndexState::Lslc = round;
    writes = bookingWrites(points, round, points[league::kPlayerTeam]);
  }
  // The keys are listed before the writes are moved into storeTogether, since a moved-from list
  // can no longer be relied on.
  platform::debugLog("league: booking stored as one commit of ", keysOf(writes));
  storeTogether(std::move(writes));
}

StoreWrites lianshai::endSeason(const league::Points& points) {
  const league::Place place = league::placeOf(league::standingsOf(points));
  const league::SeasonEnd end = league::seasonEnd(IndexState::Lsjb, place);
  // The old tier is kept in its valid form, because Lsjb itself may be overwritten below.
  const int oldTier = league::validTier(IndexState::Lsjb);
  IndexState::Lslc = 0;
  const league::Points cleared{};
  league::setLeaguePoints(cleared);
  // The stored table starts the new season at zero, while the separate player points entry keeps
  // the total the finished season ended on.
  StoreWrites writes = bookingWrites(cleared, 0, points[league::kPlayerTeam]);
  upthis(*newggb);
  newggb->ggnl().setText(std::string(end.text));
  platform::debugLog("league: season over at tier ", oldTier, ", next tier ", end.tier);
  // The tier is written only when it changes or when the held value was out of range. With Lsjb at
  // 9 the season counts as tier 1; a middle place ends on tier 1 too, but 9 differs from 1, so the
  // 1 is still stored.
  if (end.tier == oldTier && IndexState::Lsjb == oldTier) return writes;
  IndexState::Lsjb = end.tier;
  writes.emplace_back(savekey::kTier, end.tier);
  writeTierLabel();
  return writes;
}

}  // namespace game
