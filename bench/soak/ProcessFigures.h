#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace plinkora::bench {

// What a running process holds: the figures that grow when it leaks.
struct ProcessFigures {
  qint64 residentKb = 0;  // VmRSS
  int descriptors = 0;    // entries of /proc/PID/fd
  int threads = 0;        // Threads
};

// Reads the figures of a live process from /proc; nothing when it has gone.
std::optional<ProcessFigures> ReadProcessFigures(qint64 pid);

}  // namespace plinkora::bench
