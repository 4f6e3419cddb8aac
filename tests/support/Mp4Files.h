#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plinkora::test {

// AAC in MP4 (.m4a), made by GStreamer's libav encoder and mp4mux. False where either the
// encoder or an AAC decoder is missing (no gstreamer1.0-libav).
bool CanMakeAac();

// Writes `folder`/`name`: a 440 Hz tone of about `seconds` at 44.1 kHz stereo. Empty on failure.
QString MakeAacFile(const QString& folder, const QString& name, double seconds);

// The iTunes-style tags that tagging programs write into an MP4 file's moov/udta/meta/ilst.
struct Mp4Tags {
  QString title = {};
  QString artist = {};
  QString album = {};
  QByteArray png = {};  // the cover ("covr"), left out when empty
  // Free-form "----" atoms under com.apple.iTunes, as name=value: "replaygain_track_gain=-6.50 dB".
  QStringList freeform = {};
};

// Replaces the tags of an MP4 file whose moov comes last (as mp4mux writes it), so that no chunk
// offset moves. False when the file is not such a file.
bool WriteMp4Tags(const QString& file, const Mp4Tags& tags);

}  // namespace plinkora::test
