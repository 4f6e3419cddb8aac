#pragma once

#include <cstdint>
#include <random>

namespace plinkora {

// Where the random play mode gets its numbers; tests hand in a scripted source.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // Mixes the current time into the generator's state.
  virtual void Reseed() = 0;
  // A uniformly distributed fraction in [0, 1).
  virtual double NextFraction() = 0;
};

// The program's source: a 64-bit Mersenne Twister reseeded from the clock. A reseed keeps part of
// the old state, so two reseeds within the same clock tick still give different numbers.
class ClockRandom : public RandomSource {
 public:
  ClockRandom();

  void Reseed() override;
  double NextFraction() override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace plinkora
