/*
 * Passes the move between two players through moving_, which names the row now choosing and is
 * empty otherwise. A round runs myAi, the bottom row's choice, aishikao, the top row's choice,
 * airun; a row with nothing usable is skipped along the same chain. Landings arrive later by
 * callback, possibly while the other row is choosing, so each one checks that row again.
 */
#include "game/battle/gamepk.h"

#include <tuple>

#include "game/battle/engine/team_setup.h"
#include "game/velk/hero_codec.h"
#include "platform/tween/tween.h"

namespace game {

gamepk::gamepk()
    : BattleScreen("gamepk", battle::BattleRules::quickMatch(), {0, 0, kFlightDelaySeconds}) {
  creat();
  mirrorTurn();  // the bottom row moves first, whatever an earlier match left
}

BattleScreen::Teams gamepk::drawTeams() {
  battle::Dice dice(randomSource());
  std::array<int, battle::kRowSize> topIds{};
  std::tie(myarr, topIds) = battle::drawQuickMatchIds(dice);
  setOpponentIds(topIds);
  // The top row's records are copied apart from the bottom row's, each from its own ID list.
  std::vector<velk::Hero> top = velk::deepCopy(tableCopies(topIds));
  return {velk::deepCopy(tableCopies(myarr)), std::move(top)};
}

bool gamepk::panelOffersUse(CardRef card) const {
  // An empty moving_ equals neither side, so between choices no card offers the use button.
  return moving_ == card.side && !engine().over() && battle::isAlive(record(card));
}

// --- a round ---------------------------------------------------------------------

void gamepk::myAi() {
  if (!offerTo(Side::Bottom)) mAinopai();
}

void gamepk::mAinopai() { aishikao(); }

void gamepk::aishikao() {
  if (!offerTo(Side::Top)) Ainopai();
}

void gamepk::Ainopai() { airun(); }

bool gamepk::offerTo(Side side) {
  // Cleared first, so a refused offer leaves no row marked as choosing.
  moving_.reset();
  if (!engine().offerMove(side)) return false;
  moving_ = side;
  mirrorTurn();
  addClick();
  return true;
}

void gamepk::airun() {
  moving_.reset();
  removeClick();
  std::optional<battle::RoundEnd> end = engine().endRound();
  if (end) roundEnded(*end);
}

void gamepk::targetChosen(CardRef target) {
  std::optional<battle::Cast> move =
      panelCard() ? engine().commitMove(*panelCard(), myAiramfan, target) : std::nullopt;
  if (!move) {
    // A refused move leaves moving_ set, and the same row chooses again.
    if (moving_) addClick();  // back to the cards
    return;
  }
  const Side mover = move->side;
  moving_.reset();
  mirrorTurn();
  // The side is captured by value because `move` is gone by the time the card lands.
  showCast(*move, [this, mover] { landed(mover); });
  if (mover == Side::Bottom) {
    aishikao();
  } else {
    airun();
  }
}

void gamepk::passFrom(Side side) {
  dropTheOpenChoice();
  if (side == Side::Bottom) {
    mAinopai();
  } else {
    Ainopai();
  }
}

// --- landings ---------------------------------------------------------------------

void gamepk::landed(Side side) {
  if (!engine().land(side)) return;
  checkTheMovingRow();
}

// Example: the bottom row's card lands while the top row chooses and stuns its last usable hero.
// offerMove then fails, and passFrom(Top) ends the round through Ainopai and airun.
void gamepk::checkTheMovingRow() {
  if (!moving_ || engine().over()) return;
  const Side side = *moving_;
  if (!engine().offerMove(side)) {
    passFrom(side);
    return;
  }
  if (!panelCard() || engine().canUse(*panelCard(), myAiramfan)) return;
  Sm->gjmb().setVisible(false);
  // With targets already marked, the choice has to go back from targets to cards; otherwise hiding
  // the use button is enough.
  if (targetsOffered()) {
    hideTargetMarks();
    removeClickmb();
    addClick();
  }
}

bool gamepk::targetsOffered() const {
  for (Side side : {Side::Bottom, Side::Top}) {
    for (int position = 0; position < battle::kRowSize; ++position) {
      if (card({side, position}).sel().visible()) return true;
    }
  }
  return false;
}

void gamepk::dropTheOpenChoice() {
  Sm->gjmb().setVisible(false);
  // The panel may not be open, so it is closed only while it hangs on this screen.
  if (Sm->parent() == this) closePanel();
  hideTargetMarks();
  removeClickmb();
  removeClick();
}

}  // namespace game
