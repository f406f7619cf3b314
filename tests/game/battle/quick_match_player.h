#pragma once
// A quick-match player as scripts, the recorder and the benchmark play it:
// the first hero that can act, its first ready skill aimed at an opponent
// (else its first ready skill, on the caster's own card), at the opponent
// with the least life that still stands and is not invincible; then the
// taps a player makes for that move.
#include <optional>
#include <string>
#include <vector>

#include "game/battle/gamepk.h"

namespace quickplayer {

struct Move {
  battle::CardRef caster, target;
  int slot = 1;
};

inline std::string cardName(battle::CardRef card) {
  return (card.side == battle::Side::Bottom ? "a" : "b") + std::to_string(card.position + 1);
}

inline battle::CardRef weakestOpen(const game::gamepk& match, const std::vector<battle::CardRef>& offered) {
  battle::CardRef weakest = offered.front();
  double least = 0;
  for (battle::CardRef card : offered) {
    const velk::Hero& h = match.record(card);
    if (!battle::isAlive(h) || battle::isInvincible(h)) continue;
    if (least == 0 || h.xl.value() < least) {
      least = h.xl.value();
      weakest = card;
    }
  }
  return weakest;
}

inline std::optional<Move> choose(const game::gamepk& match, battle::Side side) {
  std::optional<Move> ownSide;
  for (int p = 0; p < battle::kRowSize; ++p) {
    const battle::CardRef caster{side, p};
    for (int slot = 1; slot <= 4; ++slot) {
      if (!match.engine().canUse(caster, slot)) continue;
      const std::vector<battle::CardRef> offered = match.engine().offeredTargets(caster, slot);
      if (offered.empty()) continue;
      if (offered.front().side != side) return Move{caster, weakestOpen(match, offered), slot};
      if (!ownSide) ownSide = Move{caster, caster, slot};  // the caster is offered for every own-side kind
    }
  }
  return ownSide;
}

// Hero card, the panel's slide-in, the skill tab, the use button, the target.
inline std::vector<std::string> taps(const Move& move) {
  return {"tap " + cardName(move.caster), "wait 1000", std::string("tap jn") + static_cast<char>('a' + move.slot - 1),
          "tap gjmb", "tap " + cardName(move.target)};
}

}  // namespace quickplayer
