/*
 * Works out which positions of the aimed row a cast reaches. The chosen position is checked first,
 * then the cast's kind decides how the area is read; an area the kind does not list reaches
 * nobody. Fallen heroes are not filtered out here.
 */
#include "game/battle/engine/target_set.h"

namespace battle {

namespace {

bool shielded(const Row& row, int position) { return isInvincible(row[static_cast<std::size_t>(position)]); }

TargetSet wholeRow(const Row& row, bool skipInvincible) {
  TargetSet members;
  for (int position = 0; position < kRowSize; ++position) {
    if (!(skipInvincible && shielded(row, position))) members.push_back(position);
  }
  return members;
}

TargetSet withNeighbours(const Row& row, int chosen) {
  // The chosen hero goes in first and stays even when invincible; only neighbours are tested.
  // Choosing 2 can give 2, 1, 3, and choosing 0 at most 0, 1.
  TargetSet members{chosen};
  for (int neighbour : {chosen - 1, chosen + 1}) {
    if (isPosition(neighbour) && !shielded(row, neighbour)) members.push_back(neighbour);
  }
  return members;
}

TargetSet opponentSet(const Row& row, int chosen, velk::Num area) {
  if (area.isAbsent()) return {chosen};
  if (area == 3) return withNeighbours(row, chosen);
  if (area == 5) return wholeRow(row, true);
  return {};
}

TargetSet ownRowSet(const Row& row, int chosen, velk::Num area) {
  if (area.isAbsent()) return {chosen};
  // Unlike the opponent's row, invincible heroes are kept.
  if (area == 5) return wholeRow(row, false);
  return {};
}

}  // namespace

TargetSet targetSet(const Row& aimedRow, const Cast& cast, velk::Num area) {
  const int chosen = cast.target.position;
  // Applies to self-casts too, although their result uses only the caster's position.
  if (!isPosition(chosen)) return {};
  switch (cast.kind) {
    case TargetKind::Opponent: return opponentSet(aimedRow, chosen, area);
    case TargetKind::Caster: return {cast.caster};
    case TargetKind::OwnRow: return ownRowSet(aimedRow, chosen, area);
    case TargetKind::Anyone: return {};
  }
  return {};
}

}  // namespace battle
