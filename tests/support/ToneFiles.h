#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace plinkora::test {

// Short MP3 files of pure tones, made by sox and lame, for tests that play real files.
struct Tone {
  double seconds = 2.0;
  double leftHz = 440.0;
  double rightHz = 440.0;    // 0 leaves the channel silent
  double amplitude = 0.5;    // peak, of full scale
  int bitrate = 128;         // kbit/s, constant
  bool lengthHeader = true;  // false: no Xing/LAME frame, so the length is not known at once
  bool mono = false;         // one channel, at leftHz
  int rate = 44100;          // samples a second
  // ID3 tags written by lame; empty ones are left out. cover names a PNG or JPEG file.
  QString title = {};
  QString artist = {};
  QString album = {};
  QString cover = {};
  // Further ID3v2 frames as lame writes them (--tv), e.g. ReplayGain tags:
  // "TXXX=REPLAYGAIN_TRACK_GAIN=-6.00 dB".
  QStringList frames = {};
};

// The peak amplitude (of full scale) of a level in dBFS.
double AmplitudeOf(double dbfs);

// Runs a command-line tool (sox, lame) to its end, at most 30 s; true when it succeeded.
bool RunTool(const QString& program, const QStringList& arguments);

// Writes `folder`/`name` (an .mp3) and returns its path; empty when sox or lame failed.
QString MakeToneMp3(const QString& folder, const QString& name, const Tone& tone = {});

// One piece of a split sine: its file's name, its length in samples of its own rate, its format.
struct SinePiece {
  QString name;
  int samples = 0;
  int rate = 44100;
  bool mono = false;
};

// Cuts one continuous sine (every channel, half of full scale) into consecutive files, one for
// each piece, each in its own sample format, encoded as its name's extension says: MP3 by lame
// with its gapless (LAME) header, FLAC, Ogg Vorbis (".ogg") and WAV by sox, Opus by GStreamer's
// encoder (48 kHz only): each piece starts where the sine stood when the one before ended. Played
// back to back without a gap they join into the unbroken sine. Empty on failure.
QStringList MakeSplitSineFiles(const QString& folder, const std::vector<SinePiece>& pieces,
                               double hz);

}  // namespace plinkora::test
