#include "SineJoins.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace plinkora::test {

std::optional<HeardSine> HearSine(const SoundClip& clip, int channel, double hz, double amplitude) {
  const int rate = clip.Rate();
  const auto window = static_cast<size_t>(rate / 1000);
  const std::vector<float>& samples = clip.Samples(channel);
  const double levelDb = 20 * std::log10(amplitude / std::numbers::sqrt2);
  // Where the sound begins and ends, in 1 ms windows.
  std::vector<size_t> loud;
  for (size_t at = 0; at + window <= samples.size(); at += window) {
    if (RmsDb(samples.data() + at, window) > levelDb - 21.0) {
      loud.push_back(at);
    }
  }
  if (loud.empty() || loud.back() + window - loud.front() <= static_cast<size_t>(rate)) {
    return std::nullopt;
  }
  const size_t first = loud.front();
  const size_t last = loud.back() + window;
  HeardSine heard;
  heard.seconds = static_cast<double>(last - first) / rate;
  // The phase of a tenth of a second from `from` on, against a sine that starts at the clip's
  // first sample: one sample added in between moves it back by omega.
  const double omega = 2 * std::numbers::pi * hz / rate;
  const auto phaseAt = [&](size_t from) {
    double sine = 0;
    double cosine = 0;
    for (size_t n = from; n < from + static_cast<size_t>(rate / 10); ++n) {
      sine += samples[n] * std::sin(omega * static_cast<double>(n));
      cosine += samples[n] * std::cos(omega * static_cast<double>(n));
    }
    return std::atan2(cosine, sine);
  };
  const double drift =
      std::remainder(phaseAt(last - rate / 5) - phaseAt(first + rate / 50), 2 * std::numbers::pi);
  heard.addedSamples = -drift / omega;
  // Inside: 5 ms off either end, where the pieces' own edges are.
  const double steepest = amplitude * omega;
  heard.quietestDb = 0;
  for (size_t at = first + 5 * window; at + 5 * window < last; at += window) {
    heard.quietestDb = std::min(heard.quietestDb, RmsDb(samples.data() + at, window) - levelDb);
  }
  for (size_t i = first + 5 * window; i + 5 * window < last; ++i) {
    heard.worstJump = std::max(
        heard.worstJump, static_cast<double>(std::abs(samples[i + 1] - samples[i])) / steepest);
  }
  return heard;
}

}  // namespace plinkora::test
