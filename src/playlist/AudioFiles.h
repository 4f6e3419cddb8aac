#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace plinkora {

// Which files the player plays: a rule made of file name extensions, matched at the end of a
// name without regard to case ("b.MP3" is an MP3 file), as a directory search matches "*.mp3".
// The program plays by Mp3(); a wider rule is another value of this class, handed to the places
// that ask (the scans, the file dialog's filter, files opened from outside, the folder of a
// playing file).
class AudioFiles {
 public:
  // MP3 files: the extensions of the MP3 row of kAudioFormats.
  static AudioFiles Mp3();
  // Every format of kAudioFormats (AudioFormats.h).
  static AudioFiles AllFormats();
  // The extensions of a text split at ";" ("mp3;flac"), in order; blanks around an extension
  // are dropped, and empty ones left out.
  static AudioFiles WithExtensions(QStringView extensions);

  // True when a file's name (without its folder) is that of a playable file.
  bool TakesName(QStringView name) const;
  // The same for a name as a folder lists it (bytes, PathText.h); no text is made for it unless
  // its last characters are not ASCII.
  bool TakesName(QByteArrayView name) const;
  // True when the last name of the path is that of a playable file.
  bool TakesPath(QStringView path) const;

  // One name pattern per extension, in order ("*.mp3"). The files of one folder are taken in the
  // order of their names, whichever pattern they match.
  const QStringList& Patterns() const { return patterns_; }
  // The add dialog's filter: the description the user reads, then the patterns joined by ";",
  // as "Description|*.mp3|".
  QString DialogFilter(const QString& description) const;
  // The patterns as a file dialog shows them: "*.mp3 *.flac".
  QString PatternText() const { return patterns_.join(u' '); }

  friend bool operator==(const AudioFiles&, const AudioFiles&) = default;

 private:
  explicit AudioFiles(QStringList patterns);

  QStringList patterns_;
  // The patterns as lower-case ASCII extensions with their dot (".mp3"), when every pattern is
  // one: a folder's names are then matched by their last extension alone.
  std::vector<QByteArray> extensions_;
};

}  // namespace plinkora
