#include "session/RoundKeeper.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <utility>

#include "session/StateFiles.h"

namespace plinkora {

RoundKeeper::RoundKeeper(QString folder, const char* orderFile, const char* placeFile,
                         QObject* parent)
    : QObject(parent),
      orderPath_(QDir(folder).filePath(QLatin1String(orderFile))),
      placePath_(QDir(folder).filePath(QLatin1String(placeFile))) {
  worker_.setMaxThreadCount(1);
}

RoundKeeper::~RoundKeeper() {
  worker_.waitForDone();
}

void RoundKeeper::Load(std::function<void(std::optional<RoundState>)> then) {
  ++jobs_;
  // The keeper waits for its worker before it goes, so `this` outlives the job.
  worker_.start([this, then = std::move(then), orderPath = orderPath_, placePath = placePath_] {
    std::optional<KeptRound> kept;
    if (const std::optional<QByteArray> order = ReadStateFile(orderPath)) {
      kept = ParseRound(*order, ReadStateFile(placePath).value_or(QByteArray()));
    }
    QMetaObject::invokeMethod(
        this,
        [this, then, kept = std::move(kept)] {
          loadedId_ = kept ? kept->id : 0;
          // Still counted: a round handed over meanwhile waits until it may be adopted.
          then(kept ? std::optional<RoundState>(kept->state) : std::nullopt);
          --jobs_;
          StartWrite();
        },
        Qt::QueuedConnection);
  });
}

void RoundKeeper::Adopt(std::uint64_t orderSerial) {
  id_ = loadedId_;
  writtenOrder_ = orderSerial;
}

void RoundKeeper::Keep(const ShuffleRound& round) {
  pending_ = Snapshot{round.State(), round.OrderSerial()};
  StartWrite();
}

void RoundKeeper::StartWrite() {
  if (jobs_ > 0) {
    return;
  }
  if (!pending_) {
    emit Idle();
    return;
  }
  ++jobs_;
  const Snapshot snapshot = *std::exchange(pending_, std::nullopt);
  const bool empty = snapshot.state.order.isEmpty();
  const bool writeOrder = !empty && writtenOrder_ != snapshot.orderSerial;
  if (writeOrder) {
    // A new id, so that a place written for the old order is never read with the new one.
    id_ = QRandomGenerator::system()->generate64();
  }
  worker_.start([this, snapshot, empty, writeOrder, id = id_, orderPath = orderPath_,
                 placePath = placePath_] {
    bool ok = true;
    if (empty) {
      QFile::remove(placePath);
      QFile::remove(orderPath);
    } else {
      if (writeOrder) {
        ok = WriteStateFile(orderPath, RoundOrderText(id, snapshot.state));
      }
      ok = ok && WriteStateFile(placePath, RoundPlaceText(id, snapshot.state));
    }
    QMetaObject::invokeMethod(
        this,
        [this, writeOrder, empty, ok, serial = snapshot.orderSerial] {
          --jobs_;
          if (empty || (writeOrder && !ok)) {
            writtenOrder_.reset();  // written again with the next change
          } else if (writeOrder) {
            writtenOrder_ = serial;
          }
          StartWrite();
        },
        Qt::QueuedConnection);
  });
}

}  // namespace plinkora
