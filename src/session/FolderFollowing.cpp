/*
 * Turns the following of the listed folders on and off for the list edits. The FolderWatch is made
 * on the first turn-on and then kept and reused, so its two connections are made only once. What
 * the watch finds changed goes straight to ListEdits::FoldersChanged. The count of folders it
 * could not watch comes back through OnUnwatched, which writes to stderr once and emits
 * UnwatchedChanged on each new count.
 */
#include "session/FolderFollowing.h"

#include <cstdio>

#include "common/Wording.h"
#include "playlist/NormalizePath.h"

namespace plinkora {

FolderFollowing::FolderFollowing(ListEdits& lists, QObject* parent)
    : QObject(parent), lists_(lists) {}

FolderFollowing::~FolderFollowing() {
  // The edits keep a plain pointer to watch_, and watch_ is destroyed after this body; clearing
  // that pointer first stops the edits from reaching a deleted watch.
  lists_.Follow(nullptr);
}

void FolderFollowing::SetOn(bool on, bool rebuild) {
  if (on == on_) {
    return;
  }
  on_ = on;
  if (!on) {
    lists_.Follow(nullptr);
    if (watch_) {
      watch_->Stop();
    }
    // Off means nothing is left unwatched, so a count that was showing drops to 0. told_ stays
    // set, so a later turn-on does not write the stderr line again.
    OnUnwatched(0, 0);
    return;
  }
  if (!watch_) {
    watch_ = std::make_unique<FolderWatch>();
    if (!watch_->IsAvailable()) {
      std::fprintf(stderr,
                   "plinkora: the listed folders cannot be followed (no inotify); the play "
                   "list is made when the lists change\n");
    }
    connect(watch_.get(), &FolderWatch::Changed, &lists_, &ListEdits::FoldersChanged);
    connect(watch_.get(), &FolderWatch::Unwatched, this, &FolderFollowing::OnUnwatched);
  }
  lists_.Follow(watch_.get());
  if (rebuild) {
    // Without a rebuild the watch gets no folders until the next one, because folders reach it
    // only through BeginScan in Rebuild.
    lists_.Rebuild();
  }
}

void FolderFollowing::SetPlaying(bool playing) {
  if (watch_) {
    watch_->SetPlaying(playing);
  }
}

bool FolderFollowing::MayGo(const QString& file) const {
  if (!on_) {
    return false;
  }
  const PathList& folders = lists_.Folders();
  for (int i = 1; i <= folders.Count(); ++i) {
    // Items run from 1 to Count. The separator is added before normalizing, so "/music" becomes
    // the prefix "/music/" and "/musical/a.mp3" does not match.
    if (file.startsWith(NormalizePath(folders.Item(i) + u'/'))) {
      return true;
    }
  }
  return false;
}

void FolderFollowing::OnUnwatched(int folders, int limit) {
  // std::exchange sets told_ and returns its old value, so only the first nonzero count is
  // written.
  if (folders > 0 && !std::exchange(told_, true)) {
    std::fprintf(stderr,
                 "plinkora: %s (%d folders; Plinkora takes at most %d watches, half of "
                 "fs.inotify.max_user_watches)\n",
                 qPrintable(Shown(text::kUnwatchedFolders).arg(folders)), folders, limit);
  }
  if (folders != unwatched_) {
    unwatched_ = folders;
    emit UnwatchedChanged(folders);
  }
}

}  // namespace plinkora
