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
// follows the default output when it changes. Its buffer holds 0.4 s, refilled every 0.1 s: ten
// wake-ups a second instead of a hundred (about half the CPU of the default 10 ms), with room for
// a busy machine. Pause (a cork) and a new file are heard at once all the same, the volume is the
// stream's own, and a change of balance or rate flushes what the buffer held (see Playbin).
struct MediaSinks {
  QString audio = QStringLiteral("pulsesink buffer-time=400000 latency-time=100000");
  QString video;
};

}  // namespace plinkora
