#include "playlist/PlayListRebuild.h"

#include "playlist/FileChecks.h"
#include "playlist/FolderScanner.h"

namespace plinkora {

namespace {

// The extensions the play list takes, as one text split at ";".
const QStringList kPlayableExtensions = QStringLiteral("mp3").split(u';');

}  // namespace

void PlayListRebuild::Run(Trap& trap) {
  if (running_) {
    again_ = true;
    return;
  }
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(running_);
  do {
    again_ = false;
    RunOnce(trap);
  } while (again_);
}

void PlayListRebuild::RunOnce(Trap& trap) {
  EventLoopYield yield(yieldInterval_);
  FolderScanner scanner(dialogs_, yield);
  const auto isPlainHidden = [&trap](const QString& path) {
    // A file whose attributes cannot be read is reported and still taken.
    bool plainHidden = false;
    trap([&] { plainHidden = FileAttributeValue(path) == kPlainHiddenFile; });
    return plainHidden;
  };

  trap([&] { playList_.Assign(files_.Texts()); });
  QStringList patterns;
  for (const QString& extension : kPlayableExtensions) {
    if (!extension.trimmed().isEmpty()) {
      patterns << QStringLiteral("*.") + extension;
    }
  }
  // The folders as they are now; changes made meanwhile are picked up by the next rebuild.
  const QStringList folders = folders_.Texts();
  for (const QString& chosen : folders) {
    trap([&] {
      if (!chosen.isEmpty() && IsFolder(chosen)) {
        scanner.TakeTreeFiles(chosen, patterns, isPlainHidden,
                              [&](QStringList paths) { playList_.AddMany(paths); });
      }
    });
  }
}

}  // namespace plinkora
