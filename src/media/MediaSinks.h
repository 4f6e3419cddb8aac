#pragma once

#include <QString>

namespace plinkora {

// Where a pipeline sends its sound and pictures, in gst-launch syntax. Tests replace the audio
// sink ("fakesink sync=true"); the program uses the platform's defaults. An empty video sink
// leaves the choice to playbin, which makes one only for files with pictures (a video sink made
// up front would connect to the display for every MP3).
//
// The program's audio sink is a stream of the sound server, PipeWire or the PulseAudio daemon
// (both speak the protocol of pulsesink), on its default output: one that names no device
// follows the default output when it changes. Its buffer holds 0.4 s, refilled every 0.2 s: five
// wake-ups a second instead of a hundred (well under half the CPU of the default 10 ms), with
// room for a busy machine. Pause (a cork) and a new file are heard at once all the same, the
// volume is the stream's own, and a change of balance or rate flushes what the buffer held (see
// Playbin). A longer buffer saves little more, and PipeWire's server applies a new volume only to
// what it has not taken in yet: a slider's move would be heard up to the buffer's length late.
struct MediaSinks {
  QString audio = QStringLiteral("pulsesink buffer-time=400000 latency-time=200000");
  QString video;
};

}  // namespace plinkora
