#pragma once

#include <cmath>
#include <functional>
#include <numbers>

#include "media/GstPtr.h"

namespace plinkora {

// The gains of an equal-power crossfade at frame `at` of `length`: the file that fades in and the
// one that fades out. Their squares add up to 1, so two unrelated sounds keep their summed level
// through the fade.
struct FadeGains {
  double in;
  double out;
};
inline FadeGains EqualPowerGains(long long at, long long length) {
  const double angle =
      std::numbers::pi / 2 * (static_cast<double>(at) + 0.5) / static_cast<double>(length);
  return {std::sin(angle), std::cos(angle)};
}

// Crossfade at gapless changes: an element of the audio chain (see PlaybinBuild), behind the
// converters that keep the output's one format, so that both sides of a fade come in the same
// format whatever their files' own.
//
// When the file chosen to follow the playing one is to fade in over D seconds, the stage holds
// back the playing file's last D seconds (at most half of it) instead of passing them on; the
// file that follows in the same pipeline starts, and its first samples are mixed with the held
// ones, its own rising as they fall (EqualPowerGains), its stream put earlier by the length of
// the fade. The sink so gets one stream, the fade where the end was; the new file's stream start
// and position come with the first mixed sample. The fade lasts D, or half of either file where
// that is less (a following file of unknown length is held until twice the fade has come, or
// its end). Both sides carry their own gain of matched loudness, set before the stage.
//
// Where nothing follows (stop after this track, the next file could not be opened, a speed other
// than normal), the end of the stream comes instead: the held end is passed on as it was, the
// file plays to its end. A flush (a seek, a new speed, a rebuild) drops what is held. A join of
// 0 seconds passes everything on untouched, without a copy; so does a format the stage cannot
// mix (other than 16- or 32-bit integers or floats).
//
// Threads: the stage's element works on the audio's streaming thread; the owner's thread calls
// HandOver and Restart, and `chosen` is called on the streaming thread without any of the stage's
// locks held.
class CrossfadeStage {
 public:
  // The element's name in a chain description; registered once for the process by the first call.
  static const char* ElementName();

  // `element`: the stage's element in a built chain; `chosen` answers how many seconds the file
  // chosen to follow, not handed over yet, fades in (0: it joins without a gap).
  CrossfadeStage(gst::ElementPtr element, std::function<double()> chosen);
  ~CrossfadeStage();
  CrossfadeStage(const CrossfadeStage&) = delete;
  CrossfadeStage& operator=(const CrossfadeStage&) = delete;

  // A file was handed over to follow those handed over before it: it fades in over `seconds`.
  void HandOver(double seconds);
  // The pipeline prerolls afresh at its own file: what was handed over is taken back.
  void Restart();

 private:
  const gst::ElementPtr element_;
};

}  // namespace plinkora
