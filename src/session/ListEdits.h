#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

#include "common/ErrorReport.h"
#include "common/SettingsStore.h"
#include "playlist/AudioFiles.h"
#include "playlist/FolderWatch.h"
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
// is whole, EntriesSwapped, EntriesAdded and EntriesRemoved), so that the play queue can follow it.
//
// While the listed folders are followed (Follow), each rebuild's scan hands its folders to the
// watch, and what the watch tells of a folder (FolderChanged) changes the play list in place:
// each file that came joins where a rebuild would list it, each one that went leaves it. Such a
// change is no rebuild: it never makes the lists busy and never waits. A large one is merged a
// few folders at a time, so that the window is served in between.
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
  bool IsIdle() const { return work_.IsIdle() && live_.empty(); }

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

  // The listed folders are followed through `watch` from the next rebuild on; null: not.
  void Follow(FolderWatch* watch) { watch_ = watch; }
  // What the watch told of a folder of the tree that rebuild `generation` read: the play list
  // follows it. A change told of an older rebuild's tree is passed over (the newer rebuild read
  // the folder afresh).
  void FoldersChanged(quint64 generation, const QList<FolderNow>& folders);
  // The rebuild whose tree the play list holds now.
  quint64 Generation() const { return generation_; }

 signals:
  void BusyChanged(bool busy);
  // No list work is left.
  void Idle();
  void PlayListReplacing();
  void PlayListReplaced();
  void EntriesSwapped(int a, int b);
  void EntriesAdded(int at, int count);
  void EntriesRemoved(int at, int count);
  // Around a run of the changes above that a live update makes.
  void ChangesBegin();
  void ChangesEnd();
  // Files that joined the play list live, or were written anew in place.
  void FilesChanged(const QStringList& files);

 private:
  void QueueScan(UserList list, bool busy, ListWork::Scan scan);
  // One folder's entries in its listed folder's part of the play list become `now`'s; returns
  // the files that joined.
  QStringList Merge(const FolderNow& now);
  // Merges the folders told until a slice of time is used; the rest in the next pass.
  void MergeSome();
  // The folders told and not merged yet are passed over: the play list is made anew.
  void DropLive();

  SettingsStore& settings_;
  AudioFiles playable_ = AudioFiles::Mp3();
  PathList files_;
  PathList folders_;
  PathList playList_;
  ListWork work_;
  FolderWatch* watch_ = nullptr;
  // The play list's parts as the last rebuild made them: the chosen files, then the files of each
  // listed folder's tree (whose text, as its scan wrote it, is in listedRoots_).
  quint64 generation_ = 0;  // counts the rebuilds
  bool whole_ = false;      // the last rebuild read every listed folder
  int filesPart_ = 0;
  std::vector<int> listedParts_;
  QStringList listedRoots_;
  std::deque<FolderNow> live_;  // told, not merged yet
  QTimer liveTimer_;
};

}  // namespace plinkora
