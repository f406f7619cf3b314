#pragma once
// Sums of gold and stakes. The gold, the stakes and the banks of the games
// of chance are 32-bit integers; every sum here is taken in 64 bits and held
// to the 32-bit range, so a long run of wins can never wrap round into a
// negative stake or bank.
#include <cstdint>

namespace game::gold {

inline constexpr std::int64_t kMax = 2147483647;
inline constexpr std::int64_t kMin = -2147483647 - 1;

// An amount of gold or a stake: `amount` held to 0 … kMax.
int heldAmount(std::int64_t amount);
// a + b, held to the 32-bit range.
int add(int a, int b);
// a × factor, held to the 32-bit range (a non-finite factor gives a).
int times(int a, double factor);

// Moves up to `amount` from `from` to `to`, no more than `to` can hold
// without passing the 32-bit limit: nothing is lost, what does not fit
// stays where it was. Answers what was moved.
int move(int& from, int& to, int amount);

}  // namespace game::gold
