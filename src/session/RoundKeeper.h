#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <optional>

#include "playback/ShuffleRound.h"

namespace plinkora {

// Keeps the shuffle round in the state folder (see StateFiles) from one run to the next. Every
// read and write runs aside, on a thread of the keeper's own, one after another: the UI thread
// hands over a snapshot of the round (its lists are shared, not copied) and never formats,
// parses or writes a file. A burst of changes ends in one write of the latest one; the order of
// the entries is written only when it changed, the place at every change.
//
// Lives on the UI thread, which must run an event loop; results and Idle come there.
class RoundKeeper : public QObject {
  Q_OBJECT

 public:
  // The round goes to the two files named (order and place) in `folder`.
  RoundKeeper(QString folder, const char* orderFile, const char* placeFile,
              QObject* parent = nullptr);
  // Waits for the read or write under way; what was handed over after it is not written.
  ~RoundKeeper() override;

  // Reads the kept round; `then` gets it (nothing when there is none, or no valid one).
  void Load(std::function<void(std::optional<RoundState>)> then);
  // The round restored from the last Load has this order serial: its order is on disk already.
  void Adopt(std::uint64_t orderSerial);
  // Keeps the round as it stands; an empty round removes the files.
  void Keep(const ShuffleRound& round);

  // Nothing is being read or written, and nothing waits to be.
  bool IsIdle() const { return jobs_ == 0 && !pending_; }

 signals:
  // The last write has ended (also when it failed: the files stay as they were).
  void Idle();

 private:
  struct Snapshot {
    RoundState state;
    std::uint64_t orderSerial = 0;
  };
  void StartWrite();

  QString orderPath_;
  QString placePath_;
  std::optional<Snapshot> pending_;
  int jobs_ = 0;  // reads and writes handed to the worker and not yet ended
  // The order on disk: its id, and the serial of the round's order it holds.
  std::uint64_t id_ = 0;
  std::optional<std::uint64_t> writtenOrder_;
  std::uint64_t loadedId_ = 0;
  QThreadPool worker_;
};

}  // namespace plinkora
