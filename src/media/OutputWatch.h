#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace plinkora {

// Whether the sound output (the sound server behind the audio sink) takes the stream, and the
// way back to it when it went away: the first failure is said once on stderr, and `retry` is
// called after a growing pause (100 ms, then twice as long each time, at most 1.6 s) until a
// stream is taken again. A file that cannot be played is no concern of it: only the output's own
// failures count.
//
// UI thread only; `retry` runs from the event loop.
class OutputWatch : public QObject {
  Q_OBJECT

 public:
  explicit OutputWatch(std::function<void()> retry, QObject* parent = nullptr);

  // The output refused or dropped the stream (`why` is the sink's text). Schedules the next try;
  // a failure while one is scheduled changes nothing.
  void Lost(const QString& why);
  // The output took a stream: the pauses start small again.
  void Back();
  // Nothing waits for the output any more (no file is open): no more tries until the next Lost.
  void Stop() { retryTimer_.stop(); }
  bool Available() const { return available_; }

  static constexpr int kFirstRetryMs = 100;
  static constexpr int kLongestRetryMs = 1600;

 signals:
  // Available() changed.
  void AvailableChanged(bool available);

 private:
  std::function<void()> retry_;
  QTimer retryTimer_{this};
  int nextRetryMs_ = kFirstRetryMs;
  bool available_ = true;
};

}  // namespace plinkora
