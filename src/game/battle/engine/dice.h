#pragma once
// Every random draw of a battle goes through one injected source of uniform
// fractions in [0, 1) (the game's seeded source), so that a battle replays
// exactly from its seed.
#include <functional>

namespace battle {

using RandomSource = std::function<double()>;

class Dice {
 public:
  explicit Dice(RandomSource source);

  // One raw fraction; a source that answers outside [0, 1) is pulled back in.
  double uniform();
  // ceil(n * u): 0..n, where 0 comes up only for u exactly 0 (the critical roll).
  int ceilOf(int n);
  // A whole number 1..n, each equally likely (ceil(n * u), with u = 0 read as 1).
  int oneTo(int n);
  // A list position 0..n-1, each equally likely (ceil(n * u) - 1, never below 0).
  int position(int n);

 private:
  RandomSource source_;
};

}  // namespace battle
