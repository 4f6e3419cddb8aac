#include "app/BatchedAdd.h"

#include <utility>

namespace plinkora {

BatchedAdd::BatchedAdd(PathList& list, std::chrono::milliseconds interval)
    : list_(list), interval_(interval) {}

BatchedAdd::~BatchedAdd() {
  try {
    Flush();
  } catch (...) {
    // Out of memory while unwinding: the list keeps what it had.
  }
}

void BatchedAdd::Add(const QStringList& paths) {
  pending_ << paths;
  if (std::chrono::steady_clock::now() - lastFlush_ >= interval_) {
    Flush();
  }
}

void BatchedAdd::Flush() {
  list_.AddMany(std::exchange(pending_, {}));
  lastFlush_ = std::chrono::steady_clock::now();
}

}  // namespace plinkora
