#pragma once

#include <QObject>

#include <memory>

#include "playlist/FolderWatch.h"
#include "session/ListEdits.h"

namespace plinkora {

// "Follow Folder Changes" in the session: while it is chosen, the listed folders' trees are
// watched (FolderWatch) and the play list follows what changes in them; off, the play list is
// made only by the rebuilds, as it always was. Folders beyond the watches the program may take
// are read again now and then; how many is told once on stderr, and kept for the tray's tip while
// it lasts.
//
// UI thread only; the lists must outlive it.
class FolderFollowing : public QObject {
  Q_OBJECT

 public:
  explicit FolderFollowing(ListEdits& lists, QObject* parent = nullptr);
  ~FolderFollowing() override;

  // Turned on, the folders are followed from the next rebuild on, and `rebuild` asks for one
  // now, which brings the play list up to date; turned off, every watch goes.
  void SetOn(bool on, bool rebuild);
  bool IsOn() const { return on_; }
  // The folders without a watch are read again only while the program plays.
  void SetPlaying(bool playing);
  // Folders left unwatched for want of watches; 0 when none are.
  int Unwatched() const { return unwatched_; }
  // Whether a file of the play list may go from it by itself: it lies in a followed folder.
  bool MayGo(const QString& file) const;
  // The watch, while there is one (for tests and the benchmarks).
  FolderWatch* Watch() const { return watch_.get(); }

 signals:
  void UnwatchedChanged(int folders);

 private:
  void OnUnwatched(int folders, int limit);

  ListEdits& lists_;
  std::unique_ptr<FolderWatch> watch_;
  bool on_ = false;
  int unwatched_ = 0;
  bool told_ = false;  // the limit was said on stderr
};

}  // namespace plinkora
