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
// follows the default output when it changes.
struct MediaSinks {
  QString audio = QStringLiteral("pulsesink");
  QString video;
};

}  // namespace plinkora
