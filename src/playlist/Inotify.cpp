/*
 * Wraps one non-blocking inotify descriptor. Add records each watch descriptor it gets in a bit
 * vector under a lock, and Remove, plus any IN_IGNORED event seen in Read, clears it, so Watches
 * lists what is still held. Read drains every waiting event, and two static helpers judge a file
 * system and read the user's watch limit.
 */
#include "playlist/Inotify.h"

#include <QFile>

#include <sys/vfs.h>
#include <unistd.h>

#include <cstring>

namespace plinkora {

Inotify::Inotify() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

Inotify::~Inotify() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

int Inotify::Add(const QByteArray& path, std::uint32_t mask) {
  // A closed instance gives -1 without a system call.
  const int wd = fd_ < 0 ? -1 : inotify_add_watch(fd_, path.constData(), mask);
  if (wd >= 0) {
    const std::lock_guard lock(heldLock_);
    // The bit vector grows to reach the descriptor: with size 3 and wd 5 it becomes 6 long, and
    // the new slots are false.
    if (held_.size() <= static_cast<std::size_t>(wd)) {
      held_.resize(static_cast<std::size_t>(wd) + 1, false);
    }
    held_[static_cast<std::size_t>(wd)] = true;
  }
  return wd;
}

void Inotify::Remove(int wd) {
  if (fd_ >= 0 && wd >= 0) {
    inotify_rm_watch(fd_, wd);
    // The kernel still queues IN_IGNORED for this watch; Forget is harmless when it runs a second
    // time.
    Forget(wd);
  }
}

void Inotify::Forget(int wd) {
  const std::lock_guard lock(heldLock_);
  if (static_cast<std::size_t>(wd) < held_.size()) {
    held_[static_cast<std::size_t>(wd)] = false;
  }
}

std::vector<int> Inotify::Watches() const {
  const std::lock_guard lock(heldLock_);
  std::vector<int> watches;
  for (std::size_t wd = 0; wd < held_.size(); ++wd) {
    if (held_[wd]) {
      watches.push_back(static_cast<int>(wd));
    }
  }
  return watches;
}

std::vector<Inotify::Event> Inotify::Read() {
  std::vector<Event> events;
  alignas(inotify_event) char buffer[64 * 1024];
  // Reads until read gives nothing: EAGAIN on the non-blocking descriptor, or an error, ends the
  // loop with what was gathered.
  for (;;) {
    const ssize_t length = fd_ < 0 ? -1 : ::read(fd_, buffer, sizeof buffer);
    if (length <= 0) {
      return events;
    }
    // Stops once less than a whole header is left in the buffer.
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
      inotify_event raw;
      std::memcpy(&raw, buffer + at, sizeof raw);
      const char* name = buffer + at + sizeof(inotify_event);
      if (raw.mask & IN_IGNORED) {
        Forget(raw.wd);  // the kernel took the watch away (its folder went)
      }
      // The name is NUL-padded up to len, so strnlen cuts it at its first NUL.
      events.push_back({raw.wd, raw.mask,
                        raw.len > 0
                            ? QByteArray(name, static_cast<qsizetype>(::strnlen(name, raw.len)))
                            : QByteArray()});
      // The next event starts after this header and its len bytes of name.
      at += static_cast<ssize_t>(sizeof(inotify_event) + raw.len);
    }
  }
}

namespace {

// statfs's f_type of the file systems whose other clients' changes inotify never sees.
constexpr long kNfs = 0x6969;
constexpr long kSmb = 0x517B;
constexpr long kSmb2 = 0xFE534D42;
constexpr long kCifs = 0xFF534D42;
constexpr long kFuse = 0x65735546;

}  // namespace

bool Inotify::SeesOthers(int fd) {
  struct statfs info {};
  // A folder whose file system cannot be read is treated as seen, so it gets a watch.
  if (::fstatfs(fd, &info) != 0) {
    return true;
  }
  const long type = static_cast<long>(info.f_type);
  return type != kNfs && type != kSmb && type != kSmb2 && type != kCifs && type != kFuse;
}

int Inotify::MaxUserWatches() {
  QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_user_watches"));
  bool ok = false;
  const int value = limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed().toInt(&ok) : 0;
  // An unreadable, non-numeric, zero or negative value falls back to 8192.
  return ok && value > 0 ? value : 8192;
}

}  // namespace plinkora
