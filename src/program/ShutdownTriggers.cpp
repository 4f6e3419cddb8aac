/*
 * Turns SIGTERM, SIGHUP, SIGINT, the session manager's commit request and aboutToQuit into calls
 * of one shut-down callback on the event-loop thread. The signal handler only writes a byte to a
 * non-blocking pipe, and a socket notifier on the pipe's read end runs SignalArrived. Because the
 * write end lives in a global, only one instance may exist at a time; the destructor puts back the
 * handlers it replaced.
 */
#include "program/ShutdownTriggers.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace plinkora {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, for the signal handler; -1 while no instance listens.
std::atomic<int> signalPipe{-1};
struct sigaction previous[std::size(kSignals)];

// Uses only an atomic load and write() inside the handler, and restores errno so that the
// interrupted code sees its own.
extern "C" void NoteSignal(int signal) {
  const int savedErrno = errno;
  const int fd = signalPipe.load();
  if (fd >= 0) {
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

ShutdownTriggers::ShutdownTriggers(std::function<void()> shutDown, QObject* parent)
    : QObject(parent), shutDown_(std::move(shutDown)) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot make the signal pipe");
  }
  int expected = -1;
  // Claims the global slot atomically; a second instance closes its pipe and throws.
  if (!signalPipe.compare_exchange_strong(expected, fds[1])) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw std::logic_error("only one ShutdownTriggers may listen at a time");
  }
  readFd_ = fds[0];
  writeFd_ = fds[1];
  notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &ShutdownTriggers::SignalArrived);
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // Lets system calls interrupted by these signals resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], &action, &previous[i]);
  }

  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { shutDown_(); });
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { shutDown_(); });
  }
}

ShutdownTriggers::~ShutdownTriggers() {
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], &previous[i], nullptr);
  }
  // Cleared after the old handlers are back and before the descriptors close, so no handler writes
  // to a closed or reused descriptor.
  signalPipe.store(-1);
  delete notifier_;
  ::close(readFd_);
  ::close(writeFd_);
}

void ShutdownTriggers::SignalArrived() {
  char bytes[64];
  // Drains every byte so that the notifier stops firing; several signals that arrive together give
  // one call.
  while (::read(readFd_, bytes, sizeof bytes) > 0) {
  }
  shutDown_();
}

}  // namespace plinkora
