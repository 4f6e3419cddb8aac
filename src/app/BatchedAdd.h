#pragma once

#include <QStringList>

#include <chrono>

#include "playlist/PathList.h"

namespace plinkora {

// Hands the paths a long scan finds to a list in batches. A shown list view lays out all its
// rows again whenever rows come in, so handing them over folder by folder makes a scan of a big
// tree quadratic; a batch at most every interval still lets the user watch the list grow.
// Whatever is left is handed over at the end of the batch's life.
class BatchedAdd {
 public:
  static constexpr std::chrono::milliseconds kDefaultInterval{250};

  explicit BatchedAdd(PathList& list, std::chrono::milliseconds interval = kDefaultInterval);
  ~BatchedAdd();
  BatchedAdd(const BatchedAdd&) = delete;
  BatchedAdd& operator=(const BatchedAdd&) = delete;

  void Add(const QStringList& paths);
  // Hands over the pending paths now, so what comes later stays behind them.
  void Flush();

 private:
  PathList& list_;
  std::chrono::milliseconds interval_;
  QStringList pending_;
  std::chrono::steady_clock::time_point lastFlush_ = std::chrono::steady_clock::now();
};

}  // namespace plinkora
