#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

#include "SoundClip.h"

namespace plinkora::test {

// Records what the test bed's null sink plays (its monitor, "null.monitor") for as long as the
// recorder lives or until Stop(). Needs the test bed (scripts/testbed): without a
// sound server IsRecording() is false and Stop() gives nothing.
//
//   SoundRecorder recorder;              // returns once sound data flows
//   ... play something, wait for its end ...
//   recorder.RecordMore(0.3);            // let the sink's buffer drain into the recording
//   std::optional<SoundClip> clip = recorder.Stop();
//
// 44.1 kHz, 2 channels, 16 bits. Times in the clip count from the start of the recording.
// Every test that plays into the null sink or records it is declared with
// plk_add_test(... SOUND ...), so that no two of them run at once and hear each other.
class SoundRecorder {
 public:
  explicit SoundRecorder(const QString& source = QStringLiteral("null.monitor"));
  ~SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  bool IsRecording() const { return recording_; }
  // Seconds of sound recorded so far (from the file's size).
  double RecordedSeconds() const;
  // Returns once at least `seconds` more have been recorded (bounded wait).
  void RecordMore(double seconds);
  // Ends the recording and reads it.
  std::optional<SoundClip> Stop();

  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

 private:
  void End();

  QTemporaryDir dir_;
  QString path_;
  QProcess process_;
  bool recording_ = false;
};

}  // namespace plinkora::test
