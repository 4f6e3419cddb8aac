/*
 * Controls the test bed's sound server through two external commands: the control named in
 * PLINKORA_SOUND_CONTROL, which stops and starts it, and pactl, which manages its sinks. Each
 * command goes through Run, which waits at most 30 seconds and succeeds only on a normal exit with
 * code 0. LoadNullSink records each module index in modules_ so the destructor can unload them.
 * Stop clears that list and sets stopped_, so the destructor then only starts the server again.
 */
#include "BedSoundServer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace plinkora::test {

namespace {
QString Control() {
  return qEnvironmentVariable("PLINKORA_SOUND_CONTROL");
}
}  // namespace

BedSoundServer::~BedSoundServer() {
  if (stopped_) {
    Start();
    return;  // the modules went with the server that was stopped
  }
  // The default is set back to "null" first, so it does not stay on a sink that is about to be
  // unloaded.
  SetDefaultSink(QStringLiteral("null"));
  for (const QString& index : modules_) {
    Run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), index});
  }
}

bool BedSoundServer::Available() {
  return !qEnvironmentVariableIsEmpty("PLINKORA_TESTBED") && !Control().isEmpty();
}

bool BedSoundServer::Run(const QString& program, const QStringList& arguments, QString* out) {
  QProcess process;
  // stderr goes through to the test's own stderr, so stdout holds only the output to capture.
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(program, arguments);
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  if (out) {
    *out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool BedSoundServer::Stop() {
  stopped_ = true;
  // The modules end with the server, so there is nothing left to unload by these indices.
  modules_.clear();
  return Run(Control(), {QStringLiteral("stop")});
}

bool BedSoundServer::Start() {
  const bool started = Run(Control(), {QStringLiteral("start")});
  // A failed start leaves stopped_ set, so the destructor tries once more to start the server.
  stopped_ = !started;
  return started;
}

bool BedSoundServer::LoadNullSink(const QString& name) {
  QString index;
  if (!Run(QStringLiteral("pactl"),
           {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
            QStringLiteral("sink_name=") + name, QStringLiteral("rate=44100"),
            QStringLiteral("channels=2")},
           &index)) {
    return false;
  }
  // pactl load-module prints the new module's index, which unload-module needs in the destructor.
  modules_ << index;
  return true;
}

bool BedSoundServer::SetDefaultSink(const QString& name) {
  return Run(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), name});
}

// From `pactl list sink-inputs`: the sink index of the input whose process id is `pid`, then
// that sink's name.
QString BedSoundServer::SinkOfProcess(qint64 pid) {
  QString inputs;
  QString sinks;
  if (!Run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")},
           &inputs) ||
      !Run(QStringLiteral("pactl"),
           {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")}, &sinks)) {
    return {};
  }
  const QString wanted = QStringLiteral("application.process.id = \"%1\"").arg(pid);
  // Each piece after a "Sink Input #" marker is one input's block, and the process id property
  // picks the block.
  for (const QString& input : inputs.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts)) {
    if (!input.contains(wanted)) {
      continue;
    }
    const QRegularExpressionMatch sink =
        QRegularExpression(QStringLiteral("\\n\\s*Sink: (\\d+)")).match(input);
    if (!sink.hasMatch()) {
      // An input without a sink line gives an empty result; the other inputs are not searched.
      return {};
    }
    for (const QString& line : sinks.split(QLatin1Char('\n'))) {
      const QStringList fields = line.split(QLatin1Char('\t'));
      // The short listing is tab-separated, index then name: with sink 3 captured, a line "3\tbed"
      // gives "bed".
      if (fields.size() > 1 && fields[0] == sink.captured(1)) {
        return fields[1];
      }
    }
  }
  return {};
}

}  // namespace plinkora::test
