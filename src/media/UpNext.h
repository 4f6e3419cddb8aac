#pragma once

#include <QString>

#include <utility>

namespace plinkora {

// One entry of the play list chosen to follow the playing track without a gap.
struct QueuedTrack {
  QString path;       // empty: nothing follows here
  double gainDb = 0;  // matched loudness, taken over exactly at the file's first sample
  // The play list's position (1-based) the file stands for, told back when it starts: a list may
  // hold one file twice. 0 with an empty path.
  int entry = 0;

  bool IsEmpty() const { return path.isEmpty(); }
  friend bool operator==(const QueuedTrack&, const QueuedTrack&) = default;
};

// What plays next, as the media object takes it: the entry chosen to follow the playing track and
// the one to follow that one, with their gains. The player decides it and hands the media object
// a copy, which it plays from. A value: any thread may hold a copy.
class UpNext {
 public:
  UpNext() = default;
  // Nothing follows an empty `ahead`, whatever `after` says.
  explicit UpNext(QueuedTrack ahead, QueuedTrack after = {})
      : ahead_(std::move(ahead)), after_(ahead_.IsEmpty() ? QueuedTrack{} : std::move(after)) {}

  const QueuedTrack& Ahead() const { return ahead_; }
  const QueuedTrack& After() const { return after_; }
  bool IsEmpty() const { return ahead_.IsEmpty(); }
  // Whether either entry is the file at `path`.
  bool Holds(const QString& path) const {
    return !path.isEmpty() && (ahead_.path == path || after_.path == path);
  }

  // A gain belongs to the file: every entry of it takes what `gainOf(path)` says.
  template <typename GainOf>
  void SetGains(GainOf gainOf) {
    for (QueuedTrack* track : {&ahead_, &after_}) {
      track->gainDb = track->IsEmpty() ? 0.0 : gainOf(track->path);
    }
  }
  void DropAfter() { after_ = {}; }

  friend bool operator==(const UpNext&, const UpNext&) = default;

 private:
  QueuedTrack ahead_;
  QueuedTrack after_;
};

}  // namespace plinkora
