#pragma once

#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "SoundClip.h"

namespace plinkora::test {

// Telling tracks apart in a recording: each test track is one steady tone of its own pitch,
// optionally followed by silence, so what was heard can be read back as a sequence of tracks.

// Writes `folder`/`name`: `seconds` of a sine tone at `hz` (both channels, half of full scale),
// then `silenceAfter` seconds of silence, as a 128 kbit/s MP3 made by sox and lame. Returns the
// path, or an empty text when a tool failed. Without `lameTag` the file has no LAME/Xing frame,
// so its encoder delay and padding are played as silence.
QString MakeTrackMp3(const QString& folder, const QString& name, double hz, double seconds,
                     double silenceAfter = 0.0, bool lameTag = true);

// Writes `folder`/`name`: one tone after the other without a break, each (pitch, seconds) at half
// of full scale, as a 128 kbit/s MP3 with its length header. Returns the path, or an empty text
// when a tool failed. What is heard of it tells where in the file the sound was.
QString MakeStepsMp3(const QString& folder, const QString& name,
                     const std::vector<std::pair<double, double>>& steps);

struct HeardTrack {
  int tone;      // index into the pitches asked for
  double start;  // seconds from the start of the recording
  double end;
  double Length() const { return end - start; }
};

struct HearingOptions {
  double windowSeconds = 0.01;  // resolution of the analysis
  double thresholdDb = -45.0;   // quieter windows count as silence
  double splitSilence = 0.1;    // a silence at least this long separates two tracks of one pitch
  double shortest = 0.08;       // sound shorter than this (a click) is no track
};

// The tracks heard, in order: runs of windows whose dominant frequency is nearest to one of
// `pitchesHz` (within 10 %). A change of pitch, or a long enough silence, starts a new track.
std::vector<HeardTrack> HearTracks(const SoundClip& clip, const std::vector<double>& pitchesHz,
                                   const HearingOptions& options = {});

// Milliseconds of silence between `from` and `to` (seconds from the start of the clip): the 1 ms
// windows in which every channel stays below `thresholdDb`. Tracks are told apart in coarser
// windows; the silence between them is counted finer.
int SilentMs(const SoundClip& clip, double from, double to, double thresholdDb = -45.0);

// The tones of the tracks, for messages and comparisons.
std::vector<int> Tones(const std::vector<HeardTrack>& tracks);

// The tracks as "tone [start..end]" items (tones counted from 1), for failure messages.
std::string Describe(const std::vector<HeardTrack>& tracks);

}  // namespace plinkora::test
