#include "ToneFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cmath>

namespace plinkora::test {

bool RunTool(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, arguments);
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

namespace {
QString Frequency(double hz) {
  return QString::number(hz > 0 ? hz : 440.0);
}
}  // namespace

double AmplitudeOf(double dbfs) {
  return std::pow(10.0, dbfs / 20.0);
}

QString MakeToneMp3(const QString& folder, const QString& name, const Tone& tone) {
  const QString mp3 = QDir(folder).filePath(name);
  const QString wav = mp3 + QStringLiteral(".wav");
  QStringList synth = {QStringLiteral("-n"),
                       QStringLiteral("-r"),
                       QStringLiteral("44100"),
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
    encode << QStringLiteral("-t");
  }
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
  encode << wav << mp3;
  const bool encoded = RunTool(QStringLiteral("lame"), encode);
  QFile::remove(wav);
  return encoded ? mp3 : QString();
}

QStringList MakeSplitSineMp3s(const QString& folder, const QStringList& names,
                              const std::vector<int>& samples, double hz) {
  const QDir dir(folder);
  const QString whole = dir.filePath(QStringLiteral("whole.wav"));
  qint64 total = 0;
  for (int n : samples) {
    total += n;
  }
  if (!RunTool(QStringLiteral("sox"),
               {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"),
                QStringLiteral("16"), whole, QStringLiteral("synth"),
                // synth counts samples at its own rate: seconds, with a little over to trim
                QString::number(static_cast<double>(total) / 44100 + 0.1, 'f', 6),
                QStringLiteral("sine"), QString::number(hz), QStringLiteral("vol"),
                QStringLiteral("0.5")})) {
    return {};
  }
  QStringList made;
  qint64 from = 0;
  for (qsizetype i = 0; i < names.size() && i < static_cast<qsizetype>(samples.size()); ++i) {
    const QString mp3 = dir.filePath(names[i]);
    const QString piece = mp3 + QStringLiteral(".wav");
    const bool ok =
        RunTool(QStringLiteral("sox"),
                {whole, piece, QStringLiteral("trim"), QString::number(from) + QLatin1Char('s'),
                 QString::number(samples[i]) + QLatin1Char('s')}) &&
        RunTool(QStringLiteral("lame"),
                {QStringLiteral("--quiet"), QStringLiteral("--nohist"), QStringLiteral("-b"),
                 QStringLiteral("192"), QStringLiteral("--cbr"), piece, mp3});
    QFile::remove(piece);
    if (!ok) {
      return {};
    }
    made << mp3;
    from += samples[i];
  }
  QFile::remove(whole);
  return made;
}

}  // namespace plinkora::test
