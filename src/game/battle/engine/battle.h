#pragma once
// The battle engine: the rules of a 5-against-5 card battle with no display,
// no timers and no sound. Every battle screen (`game`, `fbgame`, `gamepk`,
// `wgame`, `wfbgame`) owns one Battle, shows its state on the cards and feeds
// it the player's taps and its own timer ticks.
//
// Building a battle
//   Battle battle(BattleRules::leagueManual(), roster, drawn, index::Lsjb, index::Zhh, source);
//   The rows are copied, invincibility is cleared on all ten heroes and the
//   top row gets the tier bonus of the rules' table; restart(...) begins the
//   next battle in the same object. Draw the league opponents with
//   drawLeagueOpponentIds and the quick match's ten heroes with
//   drawQuickMatchIds (team_setup.h), through the same random source.
//
// Driving a round (one call chain per round; landings come later, on the
// screen's own timers or flight ends)
//   automatic battle (`game`, `wgame`): on the round start call
//     playAutomaticRound(): both rows choose at random (bottom row first),
//     then the round ends. Show each returned Cast's skill card; 3500 ms
//     later call landAll() (the bottom row's skill lands first).
//   manual battle (`fbgame`, `wfbgame`): on the round start call
//     offerMove(Side::Bottom). False: call opponentTurn() at once. True: let
//     the player browse (canUse tells whether the use button shows,
//     offeredTargets which cards become targets); on the target tap call
//     commitMove(...) and then opponentTurn(). Land each cast when its card
//     arrives or its resolution timer ticks: land(Side::Bottom),
//     land(Side::Top), or landAll() when both fall due together.
//   quick match (`gamepk`): on the round start offerMove(Side::Bottom);
//     after the bottom row's commitMove (or when it has no move)
//     offerMove(Side::Top); after the top row's commitMove (or when it has
//     no move) endRound(). Each cast lands on its own card's arrival: land(side).
//     When a landing during the top row's choice leaves it nothing usable,
//     offerMove(Side::Top) answers false again: pass the move with endRound().
//   A refused commitMove changes nothing; send the player back to browsing.
//   The RoundEnd that ends a round says whether to start the 5000 ms
//   next-round timer; at a ten-round mark and once a row is down it says no.
//
// Every frame
//   First draw the cards from the rows (stun mark while isStunned, invincible
//   mark while isInvincible, life text from `xl`), then call watch(noticeShown).
//   It clamps fallen lives to 0, reports a ten-round mark (open the tactics
//   picker, or in the quick match only the countdown; the round after it
//   starts when the countdown ends), announces the end (draw at the rules'
//   draw round, over any notice; then victory when the top row is down, then
//   defeat, both waiting while a notice is shown), and adds pending life
//   bonuses. Mirror roundCounter() into `index.Zhh` and turnFlag() into
//   `index.Ahh` (`index.Bhh` = 1 - Ahh) after every call.
//
// Tactics: drawTacticsOffers() for the picker's three cards, pickTactics for
// the player's card, pickOpponentTactics() for the top row's random pick.
//
// Once over() (an end announced, or quit() when the screen is left) the
// battle refuses every round operation and every landing: nothing that was
// still pending lands, so a late timer or flight of the screen does nothing.
//
// Order of random draws, all through the injected source: each random choice
// draws its skill token (when the row has any ready skill) and then its target
// (for skills aimed at the other row or the own row); the bottom row chooses
// before the top row. Each landing draws one critical roll per hero reached,
// in target-set order. A tactics picker draws its three cards in order, and
// the opponent's pick draws once after the player's pick.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/engine/battle_rules.h"
#include "game/battle/engine/cast.h"
#include "game/battle/engine/dice.h"
#include "game/battle/engine/row.h"
#include "game/battle/engine/skill_token.h"
#include "game/battle/engine/tactics.h"

namespace battle {

// How a battle ended. Victory is the bottom row's: the top row is down.
enum class Outcome { None, Draw, Victory, Defeat };

struct RoundEnd {
  bool nextRoundTimer = false;  // start the next-round timer
  bool tenRoundMark = false;    // the counter stands at a mark: the watch pauses the battle
  bool rowDown = false;         // a row is all down: no round follows
};

struct RoundResult {
  std::optional<Cast> bottom;  // the bottom row's cast, if it moved
  std::optional<Cast> top;     // the top row's cast, if it moved
  RoundEnd end;
};

struct WatchResult {
  bool tenRoundMark = false;          // pause: the tactics picker, or the quick match's countdown
  Outcome announced = Outcome::None;  // the end announced on this frame
};

class Battle {
 public:
  // `mycar` and `youcar`: the bottom and the top row in card order (deep
  // copies); `leagueTier` selects the top row's tier bonus; `roundCounter` is
  // the shared round counter as the battle finds it.
  Battle(BattleRules rules, std::vector<velk::Hero> mycar, std::vector<velk::Hero> youcar, int leagueTier,
         int roundCounter, RandomSource random);
  // Begins a new battle in this object with the same random source, exactly
  // as a new Battle would begin it. The teams are copied into the records
  // already in place, whose texts keep their storage: a program that plays
  // battle after battle asks the heap for nothing here.
  void restart(BattleRules rules, const std::vector<velk::Hero>& mycar, const std::vector<velk::Hero>& youcar,
               int leagueTier, int roundCounter);

  // --- state for drawing -------------------------------------------------
  const BattleRules& rules() const { return rules_; }
  const Row& row(Side side) const { return rows_[sideIndex(side)]; }
  // Writable for set-up adjustments and tests; screens only read.
  Row& row(Side side) { return rows_[sideIndex(side)]; }
  const velk::Hero& hero(CardRef card) const;
  int roundCounter() const { return roundCounter_; }
  // 1 while the bottom row has the move, 0 while the top row has it.
  int turnFlag() const { return turnFlag_; }
  bool over() const { return over_; }
  Outcome outcome() const { return outcome_; }
  bool down(Side side) const { return rowDown(row(side)); }
  const TacticsBonuses& bonuses(Side side) const { return bonuses_[sideIndex(side)]; }
  // The row's ready skills of this round (`mjnA0`, `yjnA0`), as last listed.
  const ReadySkills& readyTokens(Side side) const { return tokens_[sideIndex(side)]; }
  // Committed casts still to land, oldest first.
  const std::vector<Cast>& pendingCasts(Side side) const { return pending_[sideIndex(side)]; }
  // The damage value of the row's last one-target resolution (`shzA`, `shzB`).
  int lastDamage(Side side) const { return lastDamage_[sideIndex(side)]; }

  // --- the hero panel ------------------------------------------------------
  // Alive, not stunned, and the slot's remaining cooldown exactly 0.
  bool canUse(CardRef caster, int slot) const;
  // The cards that become targets for the caster's skill: the other row, the
  // caster's own card, the caster's row, or all ten cards.
  std::vector<CardRef> offeredTargets(CardRef caster, int slot) const;

  // --- rounds --------------------------------------------------------------
  // Lists the row's ready skills; true when it has one, and the move is then
  // the row's (turn flag). False once over.
  bool offerMove(Side side);
  // The random chooser's move for the row: a ready skill and its target.
  // None when the row has no ready skill, has already moved this round, or
  // the battle is over. The bottom row's choice hands the turn flag on.
  std::optional<Cast> chooseAtRandom(Side side);
  // A move by hand, checked as the panel and the target cards allow it: the
  // row has the turn and has not moved this round, the caster can use the
  // slot, the target card is offered. None (with a debug line) otherwise;
  // the screen then lets the player choose again.
  std::optional<Cast> commitMove(CardRef caster, int slot, CardRef target);
  // The round end: the round counter rises, ready lists empty, remaining
  // cooldowns, stun and invincibility fall by one on all ten heroes. None once over.
  std::optional<RoundEnd> endRound();
  // The automatic battle's round: both rows at random, then the round end.
  std::optional<RoundResult> playAutomaticRound();
  // The manual battle's second half: the top row at random, then the round end.
  std::optional<RoundResult> opponentTurn();
  // Lands the row's oldest pending cast on its target set. False when none
  // is pending or the battle is over.
  bool land(Side side);
  // Lands every pending cast, the rules' first row first.
  void landAll();

  // --- every frame ---------------------------------------------------------
  // `noticeShown`: the screen's message box holds an in-battle notice.
  WatchResult watch(bool noticeShown = false);

  // --- tactics -------------------------------------------------------------
  std::array<int, 3> drawTacticsOffers();
  // Sets the bonus of offer `frame` (1..10) for the row; false for another frame.
  bool pickTactics(Side side, int frame);
  // The top row's random pick; returns the frame it drew.
  int pickOpponentTactics();

  // Ends the battle without a result: the screen was left.
  void quit();

 private:
  velk::Hero& heroAt(CardRef card) { return rows_[sideIndex(card.side)][static_cast<std::size_t>(card.position)]; }
  // The start of every battle, on rows just filled with the teams.
  void begin(int leagueTier, int roundCounter);
  bool refusedMove(CardRef caster, int slot, CardRef target) const;
  Cast queue(Cast cast);
  void resolve(const Cast& cast);
  void countDown();
  void end(Outcome outcome);
  void addPendingLife(Side side);

  BattleRules rules_;
  Dice dice_;
  std::array<Row, 2> rows_;
  // Set by begin() for each battle.
  std::array<TacticsBonuses, 2> bonuses_;
  std::array<ReadySkills, 2> tokens_;
  std::array<std::vector<Cast>, 2> pending_;  // capacity kept from round to round
  std::array<int, 2> lastDamage_;
  std::array<int, 2> lastTarget_;  // `myAirammb`, `Airammb`
  std::array<bool, 2> moved_;
  int roundCounter_;
  int turnFlag_;
  bool over_;
  Outcome outcome_;
};

}  // namespace battle
