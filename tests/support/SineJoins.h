#pragma once

#include <optional>

#include "SoundClip.h"

namespace plinkora::test {

// How one sine, cut into pieces that were played back to back, was heard in one channel of a
// recording: the pieces should join into the unbroken sine.
struct HeardSine {
  double seconds = 0;  // from the first sound to the last
  // Samples added (positive) or lost (negative) between the start and the end of the sound, at the
  // clip's rate, read from the sine's phase: exact to a fraction of a sample, but only within half
  // a period either way.
  double addedSamples = 0;
  // The quietest 1 ms window inside the sound, in dB against the sine's own level: a gap of a
  // millisecond or more shows far below 0.
  double quietestDb = 0;
  // The largest step from one sample to the next inside the sound, in units of the steepest step
  // the sine itself makes: a click shows far above 1.
  double worstJump = 0;
};

// Reads a clip that holds a sine of `hz` at peak `amplitude` (of full scale) in `channel`, with
// silence before and after; empty when less than a second of sound was heard.
std::optional<HeardSine> HearSine(const SoundClip& clip, int channel, double hz,
                                  double amplitude = 0.5);

}  // namespace plinkora::test
