/*
 * Expands one 64-bit seed into four state words and derives the fraction and integer draws from
 * the raw one. The free functions share a single generator, so the order of calls across the
 * program decides which draw each caller gets.
 */
#include "platform/system/random.h"

#include <algorithm>
#include <random>

namespace platform {

namespace {

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

Random::Random(std::uint64_t seed) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
  // Each call advances the local seed. The mixing is one-to-one, so the four words differ and
  // cannot all be zero, a state xoshiro never leaves.
  for (auto& word : state_) word = splitmix64(seed);
}

std::uint64_t Random::next() {
  auto& s = state_;
  const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

// Dropping 11 bits leaves 53, which a double holds exactly; the largest, 2^53 - 1, scales to just
// under 1.
double Random::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

int Random::intBelow(int n) {
  if (n <= 0) return 0;
  // The product can round up to n itself for large n; keep it below.
  return std::min(static_cast<int>(uniform() * n), n - 1);
}

Random& random() {
  static Random source;
  return source;
}

void seedRandom(std::uint64_t seed) { random().seed(seed); }

std::uint64_t seedRandomFromEntropy() {
  std::random_device device;
  const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  seedRandom(seed);
  return seed;
}

}  // namespace platform
