#include "game/battle/engine/dice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace battle {

Dice::Dice(RandomSource source) : source_(std::move(source)) {}

double Dice::uniform() {
  double u = source_ ? source_() : 0.0;
  if (!(u >= 0.0)) return 0.0;  // negative or not a number
  return std::min(u, std::nextafter(1.0, 0.0));
}

int Dice::ceilOf(int n) { return static_cast<int>(std::ceil(n * uniform())); }

int Dice::oneTo(int n) { return std::clamp(ceilOf(n), 1, std::max(n, 1)); }

int Dice::position(int n) { return oneTo(n) - 1; }

}  // namespace battle
