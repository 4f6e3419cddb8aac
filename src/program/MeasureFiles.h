#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace plinkora {

// Measures the files, `threads` at once at idle priority (LoudnessWorker), looking each up in the
// cache `cacheFile` first and keeping what is measured there; returns once every file has been
// looked at and the cache has been written, with what another writer saved meanwhile kept (a
// player running now). `looked` hears on the calling thread how many have been looked at so far.
// Needs GStreamer initialised.
void MeasureFiles(const QStringList& paths, const QString& cacheFile, int threads,
                  const std::function<void(int looked)>& looked);

}  // namespace plinkora
