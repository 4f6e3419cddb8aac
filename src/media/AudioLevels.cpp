#include "media/AudioLevels.h"

#include <cmath>
#include <cstdlib>

namespace plinkora {

namespace {
constexpr int kSilence = 10000;
}

double GainOfVolume(int hundredthsDb) {
  if (hundredthsDb <= -kSilence) {
    return 0.0;
  }
  return std::pow(10.0, hundredthsDb / 2000.0);
}

double PanoramaOfBalance(int balance) {
  // The simple method multiplies the far channel by (1 - |panorama|).
  const double remaining = GainOfVolume(-std::abs(balance));
  const double magnitude = 1.0 - remaining;
  return balance < 0 ? -magnitude : magnitude;
}

}  // namespace plinkora
