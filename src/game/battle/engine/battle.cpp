/*
 * Carries a battle from two filled rows to an announced end. A move, drawn at random or made by
 * hand, becomes a Cast in its row's pending list, and changes heroes only when land or landAll
 * resolves it, which may be after endRound has closed the round. turnFlag_ and moved_ decide who
 * may still move, and endRound resets both. watch looks at the rows and the round counter to
 * announce a result, and once over_ is set the round and landing calls do nothing.
 */
#include "game/battle/engine/battle.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "game/battle/engine/random_chooser.h"
#include "game/battle/engine/resolution.h"
#include "game/battle/engine/skill_token.h"
#include "game/battle/engine/target_set.h"
#include "game/battle/engine/team_setup.h"
#include "platform/system/log.h"

namespace battle {

namespace {

// The hero IDs of the row, comma-separated, onto the line.
void appendRowIds(std::string& line, const Row& row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) line += ',';
    line += row[i].ID.toString();
  }
}

std::vector<CardRef> wholeRow(Side side) {
  std::vector<CardRef> cards;
  for (int position = 0; position < kRowSize; ++position) cards.push_back({side, position});
  return cards;
}

bool validCard(CardRef card) { return isPosition(card.position); }

bool validSlot(int slot) { return slot >= 1 && slot <= 4; }

// Casts a row queues before they land: one a round, a few when a screen's
// flights run late; more only grows the list.
constexpr std::size_t kPendingCapacity = 8;

}  // namespace

// The counters, flags and bonuses have no initial values of their own; begin sets them, so it must
// run before anything reads them.
Battle::Battle(BattleRules rules, std::vector<velk::Hero> mycar, std::vector<velk::Hero> youcar, int leagueTier,
               int roundCounter, RandomSource random)
    : rules_(std::move(rules)),
      dice_(std::move(random)),
      rows_{makeRow(std::move(mycar), "bottom"), makeRow(std::move(youcar), "top")} {
  for (std::vector<Cast>& pending : pending_) pending.reserve(kPendingCapacity);
  begin(leagueTier, roundCounter);
}

void Battle::restart(BattleRules rules, const std::vector<velk::Hero>& mycar, const std::vector<velk::Hero>& youcar,
                     int leagueTier, int roundCounter) {
  rules_ = std::move(rules);
  fillRow(rows_[sideIndex(Side::Bottom)], mycar, "bottom");
  fillRow(rows_[sideIndex(Side::Top)], youcar, "top");
  begin(leagueTier, roundCounter);
}

// Expects rows that have just been filled, because the tier bonus goes onto whatever the top row
// holds. Everything left from an earlier battle is cleared here, which lets the constructor and
// restart share it.
void Battle::begin(int leagueTier, int roundCounter) {
  clearInvincibility(row(Side::Bottom));
  clearInvincibility(row(Side::Top));
  addTierBonus(row(Side::Top), rules_.tier(leagueTier));
  for (std::size_t i = 0; i < 2; ++i) {
    bonuses_[i] = {};
    tokens_[i].clear();
    pending_[i].clear();
    lastDamage_[i] = 0;
    lastTarget_[i] = 0;
    moved_[i] = false;
  }
  roundCounter_ = roundCounter;
  turnFlag_ = 1;
  over_ = false;
  outcome_ = Outcome::None;
  std::string line;
  line.reserve(64);
  line += "battle: bottom row ";
  appendRowIds(line, row(Side::Bottom));
  line += ", top row ";
  appendRowIds(line, row(Side::Top));
  platform::debugLog(line);
}

const velk::Hero& Battle::hero(CardRef card) const {
  // at() throws std::out_of_range for a position outside the row, so callers that take cards from
  // outside check them with validCard first.
  return rows_[sideIndex(card.side)].at(static_cast<std::size_t>(card.position));
}

bool Battle::canUse(CardRef caster, int slot) const {
  if (!validCard(caster) || !validSlot(slot)) return false;
  const velk::Hero& h = hero(caster);
  return isAlive(h) && !isStunned(h) && isReady(h, slot);
}

// Looks only at the skill's target kind, not at whether the caster can use it or whether the
// targets are alive; refusedMove asks canUse separately.
std::vector<CardRef> Battle::offeredTargets(CardRef caster, int slot) const {
  if (!validCard(caster) || !validSlot(slot)) return {};
  switch (targetKindOf(hero(caster).skill(slot))) {
    case TargetKind::Opponent: return wholeRow(other(caster.side));
    case TargetKind::Caster: return {caster};
    case TargetKind::OwnRow: return wholeRow(caster.side);
    case TargetKind::Anyone: break;
  }
  std::vector<CardRef> all = wholeRow(Side::Bottom);
  for (CardRef card : wholeRow(Side::Top)) all.push_back(card);
  return all;
}

bool Battle::offerMove(Side side) {
  if (over_) return false;
  listReadySkills(row(side), tokens_[sideIndex(side)]);
  if (tokens_[sideIndex(side)].empty()) return false;
  turnFlag_ = side == Side::Bottom ? 1 : 0;
  return true;
}

std::optional<Cast> Battle::chooseAtRandom(Side side) {
  if (over_ || moved_[sideIndex(side)]) return std::nullopt;
  // Listed afresh, since landings after an earlier offerMove may have changed which skills are
  // ready.
  listReadySkills(row(side), tokens_[sideIndex(side)]);
  std::optional<TokenSkill> choice = drawReadySkill(tokens_[sideIndex(side)], dice_);
  if (!choice) return std::nullopt;

  Cast cast{side, choice->position, choice->slot, TargetKind::Opponent, {}};
  cast.kind = targetKindOf(hero(cast.casterCard()).skill(cast.slot));
  int& lastTarget = lastTarget_[sideIndex(side)];
  switch (cast.kind) {
    case TargetKind::Opponent:
      lastTarget = drawTarget(row(other(side)), dice_);
      cast.target = {other(side), lastTarget};
      break;
    case TargetKind::Caster: cast.target = cast.casterCard(); break;
    case TargetKind::OwnRow:
      lastTarget = drawTarget(row(side), dice_);
      cast.target = {side, lastTarget};
      break;
    // No target is drawn here. The position is the one last drawn for this row, or 0 if none was
    // drawn in this battle. After a draw of 3 the cast aims at position 3 of the other row, even
    // if that 3 was drawn for the own row.
    case TargetKind::Anyone: cast.target = {other(side), lastTarget}; break;
  }
  if (side == Side::Bottom) turnFlag_ = 0;
  return queue(cast);
}

// The order of the tests matters: card and slot are checked before they are used to look up a
// hero. The flag must be 1 for a bottom caster and 0 for a top one, so a bottom move with the flag
// at 0 is refused. An empty reason means the move is allowed.
bool Battle::refusedMove(CardRef caster, int slot, CardRef target) const {
  std::string_view reason;
  if (over_) {
    reason = "the battle is over";
  } else if (!validCard(caster) || !validCard(target) || !validSlot(slot)) {
    reason = "no such card or slot";
  } else if (moved_[sideIndex(caster.side)] || turnFlag_ != (caster.side == Side::Bottom ? 1 : 0)) {
    reason = "the row does not have the move";
  } else if (!canUse(caster, slot)) {
    reason = "the caster cannot use that skill now";
  } else {
    std::vector<CardRef> offered = offeredTargets(caster, slot);
    if (std::find(offered.begin(), offered.end(), target) == offered.end()) reason = "that card is not a target";
  }
  if (reason.empty()) return false;
  platform::debugLog("battle: move refused: " + std::string(reason));
  return true;
}

std::optional<Cast> Battle::commitMove(CardRef caster, int slot, CardRef target) {
  if (refusedMove(caster, slot, target)) return std::nullopt;
  const TargetKind kind = targetKindOf(hero(caster).skill(slot));
  turnFlag_ = caster.side == Side::Bottom ? 0 : 1;
  return queue(Cast{caster.side, caster.position, slot, kind, target});
}

Cast Battle::queue(Cast cast) {
  // Blocks a second move by this row until endRound clears the mark.
  moved_[sideIndex(cast.side)] = true;
  pending_[sideIndex(cast.side)].push_back(cast);
  return cast;
}

std::optional<RoundEnd> Battle::endRound() {
  if (over_) return std::nullopt;
  turnFlag_ = 1;
  ++roundCounter_;
  // Only the ready lists and move marks are reset. Pending casts stay, so a skill chosen in this
  // round can still land after it.
  for (std::size_t i = 0; i < 2; ++i) {
    tokens_[i].clear();
    moved_[i] = false;
  }
  countDown();

  RoundEnd end;
  end.rowDown = down(Side::Bottom) || down(Side::Top);
  end.tenRoundMark = isTenRoundMark(roundCounter_);
  end.nextRoundTimer = !end.rowDown && !end.tenRoundMark;
  return end;
}

void Battle::countDown() {
  for (Row& r : rows_) {
    for (velk::Hero& h : r) {
#pragma GCC unroll 4
      for (velk::Skill& skill : h.skills) skill.jncd.countDown();
      h.wshj.countDown();
      h.wd.countDown();
      // Keeps the invincibility count from staying below 0 after the step down.
      h.wd.zeroUnlessAtOrAbove0();
    }
  }
}

std::optional<RoundResult> Battle::playAutomaticRound() {
  if (over_) return std::nullopt;
  RoundResult result;
  result.bottom = chooseAtRandom(Side::Bottom);
  result.top = chooseAtRandom(Side::Top);
  // endRound returns none only when over_ is set; that was ruled out above and choosing a move
  // does not set it, so there is a value to read.
  result.end = *endRound();
  return result;
}

std::optional<RoundResult> Battle::opponentTurn() {
  if (over_) return std::nullopt;
  RoundResult result;
  result.top = chooseAtRandom(Side::Top);
  result.end = *endRound();
  return result;
}

bool Battle::land(Side side) {
  std::vector<Cast>& pending = pending_[sideIndex(side)];
  if (over_ || pending.empty()) return false;
  // Copied, because the erase below removes the element from the list.
  const Cast cast = pending.front();
  pending.erase(pending.begin());
  resolve(cast);
  return true;
}

void Battle::landAll() {
  // All pending casts of the first row land before any of the other row's, so the second row's
  // casts meet heroes already changed by the first.
  for (Side side : {rules_.firstToResolve, other(rules_.firstToResolve)}) {
    while (land(side)) {
    }
  }
}

void Battle::resolve(const Cast& cast) {
  velk::Hero& caster = heroAt(cast.casterCard());
  const velk::Num area = caster.skill(cast.slot).jnmb;
  const Side aimed = cast.target.side;
  // Terms and area are taken once, before the first hit, and hold for each hero this cast reaches.
  const ResolutionTerms terms = resolutionTerms(rules_, cast.side, cast.slot, bonuses(cast.side));
  for (int position : targetSet(row(aimed), cast, area)) {
    // Overwritten for each hero reached, so after a cast on several heroes it holds the value of
    // the last one.
    lastDamage_[sideIndex(cast.side)] = resolveOnTarget(caster, cast.slot, heroAt({aimed, position}), terms, dice_);
  }
}

WatchResult Battle::watch(bool noticeShown) {
  WatchResult result;
  if (over_) return result;
  for (Row& r : rows_) {
    for (velk::Hero& h : r) h.xl.zeroIfAtOrBelow0();  // a fallen life shows as 0
  }
  if (isTenRoundMark(roundCounter_)) {
    result.tenRoundMark = true;
    // Steps the counter off the mark, so the next frame does not report the same one again.
    ++roundCounter_;
  }
  // Uses the counter as just raised: a mark one below drawRound reports the mark and the draw on
  // the same frame. The draw comes first, so it wins even when a row is down.
  if (roundCounter_ >= rules_.drawRound) {
    result.announced = Outcome::Draw;
  } else if (!noticeShown && down(Side::Top)) {
    result.announced = Outcome::Victory;
  } else if (!noticeShown && down(Side::Bottom)) {
    result.announced = Outcome::Defeat;
  }
  if (result.announced != Outcome::None) end(result.announced);
  // Pending life is added after the rows were tested, so it cannot avert an end announced on this
  // frame.
  addPendingLife(Side::Bottom);
  addPendingLife(Side::Top);
  return result;
}

void Battle::addPendingLife(Side side) {
  int& life = bonuses_[sideIndex(side)].xl;
  if (life == 0) return;
  for (velk::Hero& h : row(side)) h.xl += life;
  // Cleared once paid out; otherwise the bonus would be added again on every frame.
  life = 0;
}

void Battle::end(Outcome outcome) {
  over_ = true;
  outcome_ = outcome;
  // The counter goes back to 0 here, so a screen that mirrors it sees 0 after the end.
  roundCounter_ = 0;
  for (std::vector<Cast>& pending : pending_) pending.clear();
}

void Battle::quit() {
  // An end already announced keeps its outcome.
  if (!over_) end(Outcome::None);
}

// The qualified name is needed: inside the class the plain name finds this member, which takes no
// argument.
std::array<int, 3> Battle::drawTacticsOffers() { return battle::drawTacticsOffers(dice_); }

bool Battle::pickTactics(Side side, int frame) { return applyTactics(bonuses_[sideIndex(side)], frame); }

int Battle::pickOpponentTactics() {
  const int frame = drawOpponentTacticsFrame(dice_);
  // The same step as a pick by hand, always for the top row, so both sides' bonuses are set in one
  // way.
  applyTactics(bonuses_[sideIndex(Side::Top)], frame);
  return frame;
}

}  // namespace battle
