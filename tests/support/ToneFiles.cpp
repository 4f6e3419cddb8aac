#include "ToneFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>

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
  encode << wav << mp3;
  const bool encoded = RunTool(QStringLiteral("lame"), encode);
  QFile::remove(wav);
  return encoded ? mp3 : QString();
}

}  // namespace plinkora::test
