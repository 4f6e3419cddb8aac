#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <string_view>

namespace plinkora {

// What an audio format is to the program: the extensions that name its files, the media types
// the desktop knows it by, and, where its decoder does not come with the player's own
// dependencies, the decoder's input and the Debian package that brings it. This is the one table
// of formats: the rule of which files play (AudioFiles), the media types offered to the desktop
// ("Open With", OpenUri), the check for a missing decoder and the desktop entry's MimeType line
// (checked by a test) all come from it.
struct AudioFormat {
  std::string_view name;
  std::string_view extensions;  // without dots, ";" between
  std::string_view mimeTypes;   // ";" between
  // In an MP4 file, the codec of the sample entry ("mp4a", "alac") that tells the rows of one
  // extension apart; empty for a row that is the only one of its extensions.
  std::string_view mp4Codec = {};
  // The caps a decoder must take; empty where the player's own dependencies decode it.
  std::string_view decoderCaps = {};
  std::string_view package = {};  // what brings that decoder
};

inline constexpr std::array kAudioFormats{
    AudioFormat{"MP3", "mp3", "audio/mpeg"},
    AudioFormat{"FLAC", "flac", "audio/flac;audio/x-flac"},
    AudioFormat{"Ogg Vorbis", "ogg;oga", "audio/ogg;audio/x-vorbis+ogg;audio/vorbis"},
    AudioFormat{"Opus", "opus", "audio/opus;audio/x-opus+ogg"},
    AudioFormat{"AAC in MP4", "m4a", "audio/mp4;audio/x-m4a", "mp4a",
                "audio/mpeg, mpegversion=(int)4, stream-format=(string)raw", "gstreamer1.0-libav"},
    AudioFormat{"ALAC in MP4", "m4a", "", "alac", "audio/x-alac", "gstreamer1.0-libav"},
    AudioFormat{"WAV", "wav", "audio/wav;audio/x-wav"},
};

// The format the program has always played, and plays unless told to play them all.
inline constexpr const AudioFormat& kMp3Format = kAudioFormats[0];

// A ";" list of the table as a list of texts.
inline QStringList TableWords(std::string_view words) {
  return QString::fromLatin1(words.data(), static_cast<qsizetype>(words.size()))
      .split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Every extension of the table once, in the table's order, ";" between ("mp3;flac;...").
inline QString AllExtensions() {
  QStringList all;
  for (const AudioFormat& format : kAudioFormats) {
    for (const QString& extension : TableWords(format.extensions)) {
      if (!all.contains(extension)) {
        all << extension;
      }
    }
  }
  return all.join(QLatin1Char(';'));
}

// Every media type of the table, in the table's order.
inline QStringList AllMimeTypes() {
  QStringList all;
  for (const AudioFormat& format : kAudioFormats) {
    all << TableWords(format.mimeTypes);
  }
  return all;
}

}  // namespace plinkora
