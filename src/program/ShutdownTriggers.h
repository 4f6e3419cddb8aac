#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace plinkora {

// Runs the shut-down when the program is asked to end from outside its window: SIGTERM,
// SIGHUP and SIGINT, the session manager's request at log-off, and the application quitting.
// The signal handler only writes a byte into a pipe; the shut-down itself runs later, from the
// event loop. One instance at a time; it puts the previous signal handling back when it goes.
class ShutdownTriggers : public QObject {
  Q_OBJECT

 public:
  explicit ShutdownTriggers(std::function<void()> shutDown, QObject* parent = nullptr);
  ~ShutdownTriggers() override;

  ShutdownTriggers(const ShutdownTriggers&) = delete;
  ShutdownTriggers& operator=(const ShutdownTriggers&) = delete;

 private:
  void SignalArrived();

  std::function<void()> shutDown_;
  int readFd_ = -1;
  int writeFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace plinkora
