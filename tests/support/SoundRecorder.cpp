#include "SoundRecorder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace plinkora::test {

namespace {
constexpr qint64 kHeaderBytes = 44;
constexpr int kBytesPerSecond = SoundRecorder::kRate * SoundRecorder::kChannels * 2;
// The latency parecord asks for. Without one it writes in pieces of about 2 s and loses the last
// one when stopped. Under PipeWire a small one would shrink the period of the whole graph, the
// player's stream included, so it asks for a tenth of a second there; from the PulseAudio
// daemon's null sink a tenth of a second records the breaks between tracks longer than they are
// (a median of 190 ms against 100 ms), so it asks for a small one there.
int LatencyMs() {
  return qEnvironmentVariable("PLINKORA_SOUND_SERVER") == QStringLiteral("pulseaudio") ? 10 : 100;
}

// Polls an outside process's progress until the condition holds or the time is up.
template <typename Condition>
bool PollUntil(Condition condition, int limitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > limitMs) {
      return false;
    }
    QThread::msleep(5);
  }
  return true;
}
}  // namespace

SoundRecorder::SoundRecorder(const QString& source) {
  if (!dir_.isValid()) {
    return;
  }
  path_ = dir_.filePath(QStringLiteral("recording.wav"));
  process_.setProgram(QStringLiteral("parecord"));
  process_.setArguments({QStringLiteral("-d"), source, QStringLiteral("--file-format=wav"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                         QStringLiteral("--channels=%1").arg(kChannels),
                         QStringLiteral("--latency-msec=%1").arg(LatencyMs()), path_});
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start();
  if (!process_.waitForStarted(5000)) {
    return;
  }
  // Recording has begun once the first samples are in the file.
  recording_ = PollUntil(
      [this] {
        return process_.state() == QProcess::Running &&
               QFileInfo(path_).size() > kHeaderBytes + kBytesPerSecond / 50;
      },
      5000);
  if (!recording_) {
    End();
  }
}

SoundRecorder::~SoundRecorder() {
  End();
}

double SoundRecorder::RecordedSeconds() const {
  const qint64 size = QFileInfo(path_).size();
  return size > kHeaderBytes ? static_cast<double>(size - kHeaderBytes) / kBytesPerSecond : 0.0;
}

void SoundRecorder::RecordMore(double seconds) {
  if (!recording_) {
    return;
  }
  const double target = RecordedSeconds() + seconds;
  PollUntil([&] { return RecordedSeconds() >= target; }, static_cast<int>(seconds * 1000) + 5000);
}

std::optional<SoundClip> SoundRecorder::Stop() {
  if (!recording_) {
    return std::nullopt;
  }
  End();
  return SoundClip::Load(path_);
}

void SoundRecorder::End() {
  recording_ = false;
  if (process_.state() == QProcess::NotRunning) {
    return;
  }
  process_.terminate();  // parecord closes the file properly on SIGTERM
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

}  // namespace plinkora::test
