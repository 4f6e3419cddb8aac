/*
 * Makes audio test files by running sox, lame and gst-launch-1.0 through RunTool, each to its end.
 * MakeToneMp3 has sox synthesize a tone into a temporary WAV beside the target, and lame then
 * encodes it with the Tone's bitrate, header choice and tags. MakeSplitSineFiles has sox
 * synthesize each piece of one sine from the phase where the previous piece stopped, and Encode
 * turns the WAV into the format the file's extension names. Each temporary WAV is removed whether
 * or not encoding worked.
 */
#include "ToneFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cmath>

namespace plinkora::test {

bool RunTool(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, arguments);
  // False on a timeout as well as on a crash or a nonzero exit code.
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

namespace {
QString Frequency(double hz) {
  // Each sine needs a frequency, so a channel asked for at 0 Hz still gets 440 Hz; remix then
  // silences it.
  return QString::number(hz > 0 ? hz : 440.0);
}
}  // namespace

double AmplitudeOf(double dbfs) {
  // Example: -6 dBFS gives about 0.501 and 0 dBFS gives 1.
  return std::pow(10.0, dbfs / 20.0);
}

QString MakeToneMp3(const QString& folder, const QString& name, const Tone& tone) {
  const QString mp3 = QDir(folder).filePath(name);
  const QString wav = mp3 + QStringLiteral(".wav");
  QStringList synth = {QStringLiteral("-n"),
                       QStringLiteral("-r"),
                       QString::number(tone.rate),
                       QStringLiteral("-c"),
                       QString::number(tone.mono ? 1 : 2),
                       QStringLiteral("-b"),
                       QStringLiteral("16"),
                       wav,
                       QStringLiteral("synth"),
                       QString::number(tone.seconds)};
  synth << QStringLiteral("sine") << Frequency(tone.leftHz);
  if (!tone.mono) {
    synth << QStringLiteral("sine") << Frequency(tone.rightHz);
  }
  // vol sets the peak of the synthesized sines to tone.amplitude.
  synth << QStringLiteral("vol") << QString::number(tone.amplitude);
  if (!tone.mono) {
    // remix "0" makes a channel silent.
    synth << QStringLiteral("remix") << QString::fromLatin1(tone.leftHz > 0 ? "1" : "0")
          << QString::fromLatin1(tone.rightHz > 0 ? "2" : "0");
  }
  if (!RunTool(QStringLiteral("sox"), synth)) {
    return {};
  }
  QStringList encode = {QStringLiteral("--quiet"), QStringLiteral("--nohist"), QStringLiteral("-b"),
                        QString::number(tone.bitrate), QStringLiteral("--cbr")};
  if (!tone.lengthHeader) {
    // -t makes lame leave out the Xing/LAME frame.
    encode << QStringLiteral("-t");
  }
  // lame's options for title, artist, album and cover image, in that order.
  const std::pair<const char*, const QString*> tags[] = {
      {"--tt", &tone.title}, {"--ta", &tone.artist}, {"--tl", &tone.album}, {"--ti", &tone.cover}};
  for (const auto& [option, value] : tags) {
    if (!value->isEmpty()) {
      encode << QString::fromLatin1(option) << *value;
    }
  }
  for (const QString& frame : tone.frames) {
    encode << QStringLiteral("--tv") << frame;
  }
  // lame takes the input and then the output as its last two arguments.
  encode << wav << mp3;
  const bool encoded = RunTool(QStringLiteral("lame"), encode);
  QFile::remove(wav);
  return encoded ? mp3 : QString();
}

namespace {

// Encodes a WAV file as `file`'s extension says (see MakeSplitSineFiles).
bool Encode(const QString& wav, const QString& file) {
  // The extension is compared in lower case, so .MP3 is treated as mp3.
  const QString extension = QFileInfo(file).suffix().toLower();
  if (extension == QLatin1String("mp3")) {
    return RunTool(QStringLiteral("lame"),
                   {QStringLiteral("--quiet"), QStringLiteral("--nohist"), QStringLiteral("-b"),
                    QStringLiteral("192"), QStringLiteral("--cbr"), wav, file});
  }
  if (extension == QLatin1String("opus")) {
    return RunTool(
        QStringLiteral("gst-launch-1.0"),
        {QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + wav,
         QStringLiteral("!"), QStringLiteral("wavparse"), QStringLiteral("!"),
         QStringLiteral("opusenc"), QStringLiteral("bitrate=192000"), QStringLiteral("!"),
         QStringLiteral("oggmux"), QStringLiteral("!"), QStringLiteral("filesink"),
         QStringLiteral("location=") + file});
  }
  // FLAC, Ogg Vorbis and WAV: sox knows them by the extension.
  return RunTool(QStringLiteral("sox"), {wav, file});
}

}  // namespace

QStringList MakeSplitSineFiles(const QString& folder, const std::vector<SinePiece>& pieces,
                               double hz) {
  const QDir dir(folder);
  QStringList made;
  double start = 0;  // seconds of the sine before the piece
  for (const SinePiece& piece : pieces) {
    const QString file = dir.filePath(piece.name);
    const QString wav = file + QStringLiteral(".wav");
    // The phase where the piece starts, in percent of a period. The rate is the null input's, so
    // that sox makes the samples at the piece's own rate rather than converting them.
    const double phase = std::fmod(hz * start, 1.0) * 100.0;
    // The length carries the 's' suffix, so each piece has exactly piece.samples samples; after
    // the frequency come an offset of zero and the phase with nine decimals.
    const bool ok =
        RunTool(QStringLiteral("sox"),
                {QStringLiteral("-r"), QString::number(piece.rate), QStringLiteral("-n"),
                 QStringLiteral("-c"), QString::number(piece.mono ? 1 : 2), QStringLiteral("-b"),
                 QStringLiteral("16"), wav, QStringLiteral("synth"),
                 QString::number(piece.samples) + QLatin1Char('s'), QStringLiteral("sine"),
                 QString::number(hz), QStringLiteral("0"), QString::number(phase, 'f', 9),
                 QStringLiteral("vol"), QStringLiteral("0.5")}) &&
        Encode(wav, file);
    QFile::remove(wav);
    // On failure the result is empty, while the files of earlier pieces stay in the folder.
    if (!ok) {
      return {};
    }
    made << file;
    // start counts seconds rather than samples, so pieces at different rates still continue the
    // one sine.
    start += static_cast<double>(piece.samples) / piece.rate;
  }
  return made;
}

}  // namespace plinkora::test
