#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "playback/PlayQueue.h"
#include "playback/Transport.h"
#include "session/ListAutosave.h"
#include "session/ListEdits.h"
#include "session/RoundKeeper.h"

namespace plinkora {

// What the session keeps from one run to the next, and how it ends: the user's lists in the
// settings ("Files" and "ListView3", within a second of each change once the autosave runs), the
// record of the sample files, and in the state folder the shuffle rounds and the point to resume
// from (see StateFiles). The shut-down keeps where the track stands, stops the sound, waits for
// the list work that changes the user's lists, saves and writes the settings; while they cannot
// be written it asks "Try Again" / "Close Anyway" (Told), never waiting for the answer.
//
// UI thread only, with an event loop; what it is given must outlive it.
class SavedState : public QObject {
  Q_OBJECT

 public:
  SavedState(SettingsStore& settings, QString programFolder, QString stateFolder, ListEdits& lists,
             PlayQueue& queue, Transport& player, QObject* parent = nullptr);
  ~SavedState() override;

  const QString& StateFolder() const { return stateFolder_; }

  // --- start-up; each throws Failure as the load step's steps fail ---
  void RecordSamples();  // the sample files, once: while their record is empty
  void RestoreFiles();
  void RestoreFolders();
  // With `rounds`, the shuffle rounds kept from the last run (read aside); with `resume`, the
  // entry and position kept at the last close.
  void RestoreKept(bool rounds, bool resume);
  // From now on the two lists are saved within a second of every change.
  void StartAutosave();
  // The point to resume from goes: the choice was turned off.
  void ForgetResumePoint();

  // --- shut-down (see Session) ---
  void BeginShutDown(bool keepResumePoint);
  void FinishShutDown(std::function<void()> done);
  void ShutDownNow();
  void Settle(std::function<void()> then);

 signals:
  void Told(const Notice& notice);

 private:
  void SaveFiles();
  void SaveFolders();
  // Writes both lists now; stops the autosave.
  void SaveLists();
  void KeepResumePoint();
  void SaveSettingsOrAsk(std::function<void()> then);
  void RunWhenSettled();
  bool IsQuiet() const {
    return lists_.IsIdle() && roundKeeper_.IsIdle() && folderRoundKeeper_.IsIdle();
  }
  QString ResumeFile() const;
  ReportSink Reports();

  SettingsStore& settings_;
  QString programFolder_;
  QString stateFolder_;
  ListEdits& lists_;
  PlayQueue& queue_;
  Transport& player_;
  std::unique_ptr<ListAutosave> autosave_;
  std::vector<std::function<void()>> whenSettled_;
  RoundKeeper roundKeeper_;
  RoundKeeper folderRoundKeeper_;  // the round of folders, in files of its own
};

}  // namespace plinkora
