#include "program/MeasureFiles.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "loudness/LoudnessWorker.h"
#include "playlist/AudioFiles.h"

namespace plinkora {

namespace {

// What the measuring threads tell the waiting one.
struct News {
  std::mutex lock;
  std::condition_variable changed;
  int looked = 0;
  bool rested = false;
};

}  // namespace

void MeasureFiles(const QStringList& paths, const QString& cacheFile, int threads,
                  const std::function<void(int looked)>& looked) {
  if (paths.isEmpty()) {
    return;
  }
  News news;  // outlives the worker, whose threads tell it
  LoudnessWorker::Callbacks callbacks;
  callbacks.progress = [&news](int /*pass*/, int count, bool /*decoded*/) {
    {
      const std::lock_guard lock(news.lock);
      news.looked = std::max(news.looked, count);
    }
    news.changed.notify_one();
  };
  callbacks.rested = [&news] {
    {
      const std::lock_guard lock(news.lock);
      news.rested = true;
    }
    news.changed.notify_one();
  };
  // The album of a file is not worked out here, so the rule for its files does not matter.
  LoudnessWorker worker(cacheFile, AudioFiles::AllFormats(), std::move(callbacks), threads);
  worker.DropBackground();
  worker.Background(paths);
  int told = -1;
  std::unique_lock lock(news.lock);
  while (true) {
    news.changed.wait(lock, [&] { return news.rested || news.looked != told; });
    if (news.looked != told) {
      told = news.looked;
      lock.unlock();
      looked(told);
      lock.lock();
    }
    // Every file has been looked at and the cache written; nothing more is given, so the worker
    // stays idle.
    if (news.rested) {
      break;
    }
  }
}

}  // namespace plinkora
