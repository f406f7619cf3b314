#pragma once
// What makes an online battle out of a league battle, for both of them:
// a connection of its own to the ladder gateway; the opponent team copied
// from index::herowebArr (the rules carry the online tier bonus); no advert;
// top-row voices only for heroes 1 to 30; and, when the end box is
// confirmed, the result the box showed, counted in the wgame counters and
// reported to the ladder service. A quit, and a draw,
// count and report nothing; index::pdsy is never written.
#include <memory>
#include <string_view>

#include "game/battle/battle_screen.h"
#include "game/online/quelvark.h"
#include "game/shell/index_state.h"
#include "game/velk/hero_codec.h"

namespace game {

// The four win and loss counters both online battles raise and report:
// 32-bit, in memory for the run, loaded from ladder rows by the ladder screen.
struct OnlineCounters {
  static int winint, lossint;      // the player's totals
  static int winintds, lossintds;  // the chosen opponent's totals
  // True once the player's own row has been read in this run: until then
  // the own counters hold no totals of the service's, only zeros.
  static bool ownTotalsRead;
};

// All four back to 0 and the own totals unread, as at start-up (tests).
void wgameCountersReset();

// The result an online battle reports: the end its box showed (a draw, or a
// quit, reports nothing). Skills that land after the box cannot turn it.
battle::Outcome onlineResult(battle::Outcome announced);

// Raises the counters of a win or a loss and sends its report (`upcjy`,
// `upcjs`); the answer only writes a debug line. Reports carry totals, so
// while the own totals are unread a result is neither counted nor reported
// (a debug line says so): counted from 0, it would replace the service's.
void reportOnlineResult(online::quelvark& connection, battle::Outcome result);

template <class LeagueBattle>
class OnlineBattle : public LeagueBattle {
 public:
  static constexpr int kTopVoices = 30;

 protected:
  OnlineBattle(std::string_view clipName, battle::BattleRules rules) : LeagueBattle(clipName, rules) {}

  BattleScreen::Teams drawTeams() override {
    std::array<int, battle::kRowSize> ids{};
    for (std::size_t i = 0; i < ids.size() && i < IndexState::herowebArr.size(); ++i)
      ids[i] = IndexState::herowebArr[i].ID.toInt();
    this->setOpponentIds(ids);
    return {velk::deepCopy(IndexState::heroArr), velk::deepCopy(IndexState::herowebArr)};
  }
  void beforeLeaving() override {}
  void handOver(battle::Outcome result) override {
    if (result != battle::Outcome::None) reportOnlineResult(*connection_, onlineResult(result));
  }
  bool voiceOnTap(battle::CardRef card) const override {
    const int id = this->record(card).ID.toInt();
    return card.side == battle::Side::Bottom || (id >= 1 && id <= kTopVoices);
  }

 private:
  const std::unique_ptr<online::quelvark> connection_ = std::make_unique<online::quelvark>();
};

}  // namespace game
