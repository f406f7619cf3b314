#pragma once
// The game's one source of chance. A xoshiro256** generator seeded through
// splitmix64: the same seed gives the same draws on every machine and
// compiler, which is what lets tests and scripted runs repeat exactly.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = kDefaultSeed);

  void seed(std::uint64_t seed);
  // The next raw 64-bit draw.
  std::uint64_t next();
  // A draw in [0, 1) with 53 random bits.
  double uniform();
  // floor(uniform() * n): a whole number in [0, n); 0 when n <= 0.
  int intBelow(int n);

  // Fisher–Yates: every order equally likely, each swap drawn through uniform().
  template <class T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      auto j = static_cast<std::size_t>(intBelow(static_cast<int>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }

  static constexpr std::uint64_t kDefaultSeed = 0x5eed'ca4d'1ea9'0e01ULL;

 private:
  std::array<std::uint64_t, 4> state_{};
};

// One step of splitmix64 (advances x): the seed expander, also handy for
// turning one seed into many.
std::uint64_t splitmix64(std::uint64_t& x);

// The process-wide source that every draw of the game goes through.
Random& random();
void seedRandom(std::uint64_t seed);
// Seeds the process-wide source from the system's entropy (a normal run
// without --seed); returns the seed used, so it can be logged and replayed.
std::uint64_t seedRandomFromEntropy();

}  // namespace platform
