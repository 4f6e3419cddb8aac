/*
 * Supplies the program's random fractions from a 64-bit Mersenne Twister, seeded at construction
 * and again on each Reseed from the system clock mixed with one draw of the old state.
 */
#include "playback/RandomSource.h"

#include <chrono>

namespace plinkora {

ClockRandom::ClockRandom() {
  Reseed();
}

void ClockRandom::Reseed() {
  const auto now =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const std::uint64_t carried = engine_();
  // seed_seq takes 32-bit words, so the clock count and the carried draw are each split into low
  // and high halves.
  std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                     static_cast<std::uint32_t>(carried),
                     static_cast<std::uint32_t>(carried >> 32)};
  engine_.seed(seed);
}

double ClockRandom::NextFraction() {
  // The top 53 bits scaled by 2^-53: exactly representable, never 1.0.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace plinkora
