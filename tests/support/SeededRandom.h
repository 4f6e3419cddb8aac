#pragma once

#include <cstdint>
#include <random>

#include "playback/RandomSource.h"

namespace plinkora::test {

// A uniform source that always gives the same numbers for the same seed, for tests that look at
// properties of many random choices: the program's generator without the clock.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  void Reseed() override {}
  double NextFraction() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace plinkora::test
