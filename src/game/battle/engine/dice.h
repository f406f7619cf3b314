#pragma once
// Every random draw of a battle goes through one injected source of uniform
// fractions in [0, 1) (the game's seeded source), so that a battle replays
// exactly from its seed. The draws are inline: the round loop makes a few
// dozen of them per round.
#include <algorithm>
#include <cmath>
#include <functional>

namespace battle {

using RandomSource = std::function<double()>;

class Dice {
 public:
  explicit Dice(RandomSource source);

  // One raw fraction; a source that answers outside [0, 1) is pulled back in.
  double uniform() {
    const double u = source_ ? source_() : 0.0;
    if (!(u >= 0.0)) return 0.0;  // negative or not a number
    return std::min(u, kBelowOne);
  }
  // ceil(n * u): 0..n, where 0 comes up only for u exactly 0 (the critical roll).
  int ceilOf(int n) { return static_cast<int>(std::ceil(n * uniform())); }
  // A whole number 1..n, each equally likely (ceil(n * u), with u = 0 read as 1).
  int oneTo(int n) {
    const int drawn = ceilOf(n);
    const int highest = n > 1 ? n : 1;
    return drawn < 1 ? 1 : (drawn > highest ? highest : drawn);  // by value: no detour through memory
  }
  // A list position 0..n-1, each equally likely (ceil(n * u) - 1, never below 0).
  int position(int n) { return oneTo(n) - 1; }

 private:
  // The largest double below 1.
  static constexpr double kBelowOne = 1.0 - 0x1p-53;

  RandomSource source_;
};

}  // namespace battle
