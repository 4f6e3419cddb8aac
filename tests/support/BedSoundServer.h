#pragma once

#include <QString>
#include <QStringList>

namespace plinkora::test {

// The test bed's own sound server, for tests that take it away and bring it back, or give it a
// second output (scripts/testbed names its control in PLINKORA_SOUND_CONTROL). Whatever a test
// did, the destructor leaves the server running with the null sink "null" as its default and
// unloads the sinks the test loaded. Every wait is bounded; each call returns whether it worked.
class BedSoundServer {
 public:
  BedSoundServer() = default;
  ~BedSoundServer();
  BedSoundServer(const BedSoundServer&) = delete;
  BedSoundServer& operator=(const BedSoundServer&) = delete;

  // Inside scripts/testbed, with its control.
  static bool Available();

  // Ends the server's processes (and waits until they are gone).
  bool Stop();
  // Starts them again; returns once the null sink "null" is the default.
  bool Start();
  // Another null sink named `name` (44.1 kHz stereo); its monitor is "`name`.monitor".
  bool LoadNullSink(const QString& name);
  bool SetDefaultSink(const QString& name);
  // The sink that the stream of the process `pid` plays into; empty when it has none.
  static QString SinkOfProcess(qint64 pid);

 private:
  static bool Run(const QString& program, const QStringList& arguments, QString* out = nullptr);

  bool stopped_ = false;
  QStringList modules_;  // loaded here, by index
};

}  // namespace plinkora::test
