#pragma once

#include <QByteArray>
#include <QString>

namespace plinkora {

// The Debian package that holds the decoder a file needs, when no installed GStreamer element
// decodes it (at marginal rank or above); empty when its decoder is there, or when the file is of
// a kind whose decoders come with the program's own dependencies (kAudioFormats names the
// others: AAC and ALAC in MP4). Needs GStreamer initialised; reads at most an MP4 file's first and
// last 256 KiB.
QString MissingDecoderPackage(const QString& path);

// The codec of an MP4 audio file's first track, from its sample description: "alac", or "mp4a"
// (AAC) also where none is found in `head` and `tail` (the start and the end of the file).
QByteArray Mp4AudioCodec(const QByteArray& head, const QByteArray& tail);

}  // namespace plinkora
