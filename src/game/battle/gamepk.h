#pragma once
// The quick match: two players on one device, five random heroes each from
// heroes 1 to 25. The first player moves the bottom row, the second the top
// row. Every round the bottom row's player picks a hero, a skill and a
// target by hand (a card of the own row opens the hero panel with the use
// button, a card of the other row opens it for viewing only), then the move
// passes to the top row's player, then the round ends. A row with nothing
// usable gives up its move. Each skill lands when its own card arrives, 4 s
// after its target tap, so both rows' cards can be in the air at once.
//
// A landing can stun or fell the last hero a waiting player could still use:
// that row then passes at once instead of waiting for ever. A fallen hero
// opens only the view-only panel.
//
// There is no tactics pick: the start button and each ten-round mark run the
// countdown, and the draw comes at round 70. Closing the end popup hands the
// result to the league through `index.pdsy` (1 when the top row fell, 2 when
// the bottom row did, nothing for a draw); leaving restores heroes 1 to 30
// of the table. There is no advert.
#include <array>
#include <optional>

#include "game/battle/battle_screen.h"

namespace game {

class gamepk : public BattleScreen {
 public:
  static constexpr double kFlightDelaySeconds = 3;  // the card flies 3 s after the tap, lands 1 s later
  static constexpr int kDrawnHeroes = 25;
  static constexpr int kRestoredHeroes = 30;

  gamepk();

  std::array<int, battle::kRowSize> myarr{};  // the bottom row's hero IDs, a1..a5 (`youarr` holds b1..b5)
  int myAiramfan = 0;                         // slot 1..4 of the ready tab pressed last

  // The row choosing its move now, if any.
  std::optional<Side> moving() const { return moving_; }

  // --- a round -------------------------------------------------------------
  void mAinopai();  // the bottom row has nothing usable: the move passes on
  void aishikao();  // the hand-over to the top row
  void Ainopai();   // the top row has nothing usable: the round ends
  void airun();     // the round end

 protected:
  Teams drawTeams() override;
  int restoredHeroes() const override { return kRestoredHeroes; }
  void myAi() override;
  bool panelOffersUse(CardRef card) const override;
  void readyTabChosen(int slot) override { myAiramfan = slot; }
  void targetChosen(CardRef target) override;

 private:
  // The row gets the move when it has something usable; answers whether it did.
  bool offerTo(Side side);
  // The row gives up its move: the bottom row's goes to the top row, the
  // top row's ends the round.
  void passFrom(Side side);
  void landed(Side side);
  // After a landing: a choosing row left with nothing usable passes; a
  // chosen skill that can no longer be used sends the player back to the cards.
  void checkTheMovingRow();
  bool targetsOffered() const;
  void dropTheOpenChoice();

  std::optional<Side> moving_;
};

}  // namespace game
