#pragma once
// The manual league battle: the player moves the bottom row by hand each
// round (a card opens the hero panel, a ready skill's tab offers the use
// button, the use button marks the cards the skill may target, a tap on one
// of them commits the move), and the top row answers at random at once.
// The player's skill lands when its card arrives, 4 s after the target tap;
// the opponent's by its own 4000 ms timer.
#include "game/battle/battle_screen.h"

namespace game {

class fbgame : public BattleScreen {
 public:
  static constexpr double kResolveMs = 4000;  // `tmover`
  static constexpr double kFlightDelaySeconds = 3;

  fbgame();

  // The move being chosen: the caster is the panel's hero (`panelCard`),
  // the slot the ready tab pressed last.
  int myAiramfan = 0;

  // The top row's random answer and the round end.
  void aishikao();

 protected:
  // A screen with this game's play on other art and rules; the caller runs creat().
  fbgame(std::string_view clipName, battle::BattleRules rules);
  void myAi() override;
  bool panelOffersUse(CardRef card) const override { return card.side == Side::Bottom; }
  void readyTabChosen(int slot) override { myAiramfan = slot; }
  void targetChosen(CardRef target) override;
};

}  // namespace game
