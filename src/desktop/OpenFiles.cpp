/*
 * Hands paths from outside to a Session. ExistingPaths sorts out the paths that name no regular
 * file or folder and writes a line on stderr for each; OpenFiles passes the rest to Session::Open.
 * When Open reports what it added, PlayFrom selects the first added entry whose file name matches
 * *.mp3, or else the first added entry, and starts it as a click would.
 */
#include "desktop/OpenFiles.h"

#include <cstdio>

#include "common/PathText.h"
#include "playlist/FileChecks.h"
#include "playlist/NameOrder.h"
#include "session/Session.h"

namespace plinkora {

namespace {

int FirstToPlay(const PathList& files, int firstAdded) {
  // Scans from the first added entry through Count() inclusive; with no MP3 match the first added
  // entry is returned.
  for (int index = firstAdded; index <= files.Count(); ++index) {
    const QString path = files.Item(index);
    if (MatchesPattern(QStringView(path).mid(path.lastIndexOf(u'/') + 1), u"*.mp3")) {
      return index;
    }
  }
  return firstAdded;
}

// Plays the first MP3 added, as a click on its entry would.
void PlayFrom(Session& session, int firstAdded) {
  Transport& player = session.Player();
  if (player.State() != PlayState::Idle) {
    player.StartStop();  // a click on the list while playing would only stop
  }
  PathList& files = session.Files();
  files.Select(FirstToPlay(files, firstAdded));
  if (files.SelectedIndex() > 0) {
    session.PickEntry(files.SelectedIndex());
  }
}

}  // namespace

QStringList ExistingPaths(const QStringList& paths, QStringList& leftOut) {
  QStringList existing;
  for (const QString& path : paths) {
    if (FileExists(path) || IsFolder(path)) {
      existing << path;
    } else if (TryFileAttributeValue(path)) {
      leftOut << QStringLiteral("%1: neither a regular file nor a folder; left out")
                     .arg(ShownPathText(path));
    } else {
      leftOut << QStringLiteral("%1: no such file or folder; left out").arg(ShownPathText(path));
    }
  }
  return existing;
}

void OpenFiles(Session& session, const QStringList& paths, std::function<void()> finished) {
  QStringList leftOut;
  const QStringList usable = ExistingPaths(paths, leftOut);
  for (const QString& line : leftOut) {
    std::fprintf(stderr, "plinkora: %s\n", qPrintable(line));
  }
  if (usable.isEmpty()) {
    if (finished) {
      finished();
    }
    return;
  }
  // session is captured by reference, so it must outlive the open; a firstAdded of 0 starts
  // nothing, but finished still runs.
  session.Open(usable, [&session, finished = std::move(finished)](int firstAdded) {
    if (firstAdded != 0) {
      PlayFrom(session, firstAdded);
    }
    if (finished) {
      finished();
    }
  });
}

}  // namespace plinkora
