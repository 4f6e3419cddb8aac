#include "desktop/OpenFiles.h"

#include <cstdio>

#include "app/Form1.h"
#include "app/ListView.h"
#include "playlist/EventLoopYield.h"
#include "playlist/FileChecks.h"
#include "playlist/FolderScanner.h"
#include "playlist/NameOrder.h"

namespace plinkora {

namespace {

const QString kMp3Pattern = QStringLiteral("*.mp3");

bool IsPlainHidden(const QString& path) {
  const auto value = TryFileAttributeValue(path);
  return !value || *value == kPlainHiddenFile;  // the drop leaves these out too
}

// Whether a drop of the folder would add an MP3 file.
bool TreeHoldsMp3(Dialogs& dialogs, const QString& folder) {
  EventLoopYield yield;
  FolderScanner scanner(dialogs, yield);
  bool found = false;
  scanner.TakeTreeFiles(folder, {kMp3Pattern}, IsPlainHidden,
                        [&found](const QStringList& files) { found = found || !files.isEmpty(); });
  return found;
}

int FirstToPlay(const QStringList& items, int firstAdded) {
  for (int index = firstAdded; index <= items.size(); ++index) {
    const QString& path = items[index - 1];
    if (MatchesPattern(QStringView(path).mid(path.lastIndexOf(u'/') + 1), kMp3Pattern)) {
      return index;
    }
  }
  return firstAdded;
}

}  // namespace

QStringList ExistingPaths(const QStringList& paths, QStringList& leftOut) {
  QStringList existing;
  for (const QString& path : paths) {
    if (FileExists(path) || IsFolder(path)) {
      existing << path;
    } else if (TryFileAttributeValue(path)) {
      leftOut << QStringLiteral("%1: neither a regular file nor a folder; left out").arg(path);
    } else {
      leftOut << QStringLiteral("%1: no such file or folder; left out").arg(path);
    }
  }
  return existing;
}

void OpenFiles(Form1& form, Dialogs& dialogs, const QStringList& paths) {
  QStringList leftOut;
  QStringList usable;
  for (const QString& path : ExistingPaths(paths, leftOut)) {
    if (IsFolder(path) && !TreeHoldsMp3(dialogs, path)) {
      leftOut << QStringLiteral("%1: no MP3 files in this folder; left out").arg(path);
    } else {
      usable << path;
    }
  }
  for (const QString& line : leftOut) {
    std::fprintf(stderr, "plinkora: %s\n", qPrintable(line));
  }
  if (usable.isEmpty()) {
    return;
  }
  PathList& files = form.ListView1->Items();
  const int before = files.Count();
  form.ListView1_OLEDragDrop(usable);
  if (files.Count() <= before) {
    return;
  }
  if (form.Player().State() != PlayState::Idle) {
    form.PushButton1_Click();  // a click on the list while playing would only stop
  }
  files.Select(FirstToPlay(files.Texts(), before + 1));
  form.ListView1_Click();
}

}  // namespace plinkora
