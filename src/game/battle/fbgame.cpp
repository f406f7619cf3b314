/*
 * Plays a round in two halves: the player's committed move is shown first, then the top row
 * answers through aishikao, which also reports the round's end.
 */
#include "game/battle/fbgame.h"

namespace game {

fbgame::fbgame() : fbgame("fbgame", battle::BattleRules::leagueManual()) { creat(); }

fbgame::fbgame(std::string_view clipName, battle::BattleRules rules)
    : BattleScreen(clipName, rules, {kResolveMs, kResolveMs, kFlightDelaySeconds}) {}

void fbgame::myAi() {
  if (engine().offerMove(Side::Bottom)) {
    mirrorTurn();
    addClick();
    return;
  }
  aishikao();
}

void fbgame::aishikao() {
  std::optional<battle::RoundResult> round = engine().opponentTurn();
  if (!round) return;
  if (round->top) {
    showCast(*round->top);
    startOnce(*tmover);
  }
  roundEnded(round->end);
}

void fbgame::targetChosen(CardRef target) {
  // Without an open panel there is no caster, so nothing is committed.
  std::optional<battle::Cast> move =
      panelCard() ? engine().commitMove(*panelCard(), myAiramfan, target) : std::nullopt;
  if (!move) {
    if (!engine().over()) addClick();  // back to browsing
    return;
  }
  mirrorTurn();
  // The engine lands this move in the callback, not here.
  showCast(*move, [this] { engine().land(Side::Bottom); });
  aishikao();
}

}  // namespace game
