#pragma once
// The two rows of a battle and the few questions every rule asks of a hero.
#include <array>
#include <cstddef>

#include "game/velk/hero.h"

namespace battle {

inline constexpr int kRowSize = 5;

// The bottom row is the player's side (`mycar`, cards a1..a5), the top row
// the opposing side (`youcar`, cards b1..b5).
enum class Side { Bottom, Top };

constexpr Side other(Side side) { return side == Side::Bottom ? Side::Top : Side::Bottom; }
constexpr std::size_t sideIndex(Side side) { return side == Side::Bottom ? 0 : 1; }

using Row = std::array<velk::Hero, kRowSize>;

// One card of the board: its row and its position 0..4, left to right.
struct CardRef {
  Side side = Side::Bottom;
  int position = 0;
  friend bool operator==(const CardRef&, const CardRef&) = default;
};

constexpr bool isPosition(int position) { return position >= 0 && position < kRowSize; }

// Life above 0. A life that is not a number counts as neither alive nor fallen.
inline bool isAlive(const velk::Hero& hero) { return hero.xl > 0; }
// Life at 0 or below.
inline bool isFallen(const velk::Hero& hero) { return hero.xl <= 0; }
// Stunned unless the stun count is exactly 0.
inline bool isStunned(const velk::Hero& hero) { return !(hero.wshj == 0); }
// Invincible while the invincibility count is above 0.
inline bool isInvincible(const velk::Hero& hero) { return hero.wd > 0; }
// A skill is ready only when its remaining cooldown is exactly 0.
inline bool isReady(const velk::Hero& hero, int slot) { return hero.skill(slot).jncd == 0; }
// All five heroes at life 0 or below.
bool rowDown(const Row& row);

}  // namespace battle
