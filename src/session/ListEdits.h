#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "common/ErrorReport.h"
#include "common/SettingsStore.h"
#include "playlist/AudioFiles.h"
#include "playlist/PathList.h"
#include "session/ListWork.h"

namespace plinkora {

// One of the user's two lists.
enum class UserList { Files, Folders };

// The user's two lists (the chosen files and the chosen folders) and the play list made from
// them, with every command that edits them. Work that reads the file system scans aside
// (ListWork) and reaches the lists in batches, in the order the commands came; every command that
// changes the user's lists ends with a rebuild of the play list. Each change of the play list is
// told where it is made (PlayListReplacing before a rebuild empties it, PlayListReplaced once it
// is whole, EntriesSwapped), so that the play queue can follow it.
//
// UI thread only. Busy while a folder command or a rebuild waits or runs.
class ListEdits : public QObject {
  Q_OBJECT

 public:
  // `reports` takes the error reports of the scans; `scanStep` runs at each step of a scan (tests).
  ListEdits(SettingsStore& settings, ReportSink reports, ListWork::StepHook scanStep);
  ~ListEdits() override;

  PathList& Files() { return files_; }
  PathList& Folders() { return folders_; }
  PathList& PlayList() { return playList_; }
  const PathList& Files() const { return files_; }
  const PathList& Folders() const { return folders_; }
  const PathList& PlayList() const { return playList_; }
  PathList& Of(UserList list) { return list == UserList::Files ? files_ : folders_; }
  // Which files the folder scans take and the add dialog offers.
  const AudioFiles& Playable() const { return playable_; }
  bool IsBusy() const { return work_.IsBusy(); }
  bool IsIdle() const { return work_.IsIdle(); }

  void AddFiles(const QStringList& paths);
  void AddTreeFiles(const QString& folder);
  void AddFolder(const QString& folder);
  void AddSubfolders(const QString& folder);
  void Drop(UserList list, const QStringList& paths);
  // The paths as a drop onto the files, in any audio format, without folders that hold none (a
  // line each on stderr); `then` gets the position of the first added entry, 0 when none was
  // added, once the play list includes them.
  void Open(const QStringList& paths, std::function<void(int firstAdded)> then);
  void ClearFiles();  // not while busy
  void ClearFolders();
  void RemoveSelectedFolder();  // not while busy
  void MoveFile(int from, int to);
  void Select(UserList list, int index);
  void LoadSamples();
  void Rebuild();
  // The folders are scanned again by the new rule; the files the user named stay, whatever they
  // are. False when it was the rule already.
  bool SetPlayable(AudioFiles playable);
  // Drops the rebuilds, queued or running: the program is closing.
  void DropRebuilds() { work_.DropRebuilds(); }

 signals:
  void BusyChanged(bool busy);
  // No list work is left.
  void Idle();
  void PlayListReplacing();
  void PlayListReplaced();
  void EntriesSwapped(int a, int b);

 private:
  void QueueScan(UserList list, bool busy, ListWork::Scan scan);

  SettingsStore& settings_;
  AudioFiles playable_ = AudioFiles::Mp3();
  PathList files_;
  PathList folders_;
  PathList playList_;
  ListWork work_;
};

}  // namespace plinkora
