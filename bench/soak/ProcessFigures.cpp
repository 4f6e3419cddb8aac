/*
 * Reads another process's resident memory, thread count and open descriptors from /proc/PID. If
 * any of the three can't be read, nothing is returned, so a process that is gone gives no partial
 * figures.
 */
#include "ProcessFigures.h"

#include <QDir>
#include <QFile>

namespace plinkora::bench {

namespace {

// The number after "Key:" in /proc/PID/status ("VmRSS:	   45368 kB" gives 45368).
std::optional<qint64> StatusValue(const QByteArray& status, const QByteArray& key) {
  for (const QByteArray& line : status.split('\n')) {
    if (line.startsWith(key + ':')) {
      // simplified folds the tabs and spaces, so the first word is the number.
      const QList<QByteArray> words = line.mid(key.size() + 1).simplified().split(' ');
      bool ok = false;
      const qint64 value = words.value(0).toLongLong(&ok);
      if (ok) {
        return value;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ProcessFigures> ReadProcessFigures(qint64 pid) {
  const QString base = QStringLiteral("/proc/%1").arg(pid);
  QFile statusFile(base + QStringLiteral("/status"));
  if (!statusFile.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray status = statusFile.readAll();
  const auto resident = StatusValue(status, "VmRSS");
  const auto threads = StatusValue(status, "Threads");
  const QDir fds(base + QStringLiteral("/fd"));
  if (!resident || !threads || !fds.exists()) {
    return std::nullopt;
  }
  ProcessFigures figures;
  figures.residentKb = *resident;
  figures.threads = static_cast<int>(*threads);
  // Each entry of /proc/PID/fd is one open descriptor; "." and ".." are left out.
  figures.descriptors = static_cast<int>(
      fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
  return figures;
}

}  // namespace plinkora::bench
