#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "common/Commands.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "media/MediaObject.h"
#include "playback/Transport.h"
#include "playlist/PathList.h"
#include "session/Choices.h"
#include "session/ListAutosave.h"
#include "session/ListWork.h"
#include "session/RoundKeeper.h"

namespace plinkora {

// What a session needs from outside; tests pass fakes.
struct SessionServices {
  Dialogs& dialogs;
  SettingsStore& settings;
  QString programFolder;  // the folder of the running program, without a trailing separator
  std::function<std::unique_ptr<MediaObject>()> makeMedia;
  // Where random play gets its numbers; empty for the clock-seeded generator.
  std::function<std::unique_ptr<RandomSource>()> makeRandom = {};
  // Called at each step of the folder scans, on their thread; empty but in tests.
  ListWork::StepHook scanStep = {};
  // Where the state kept between runs lives (the shuffle round, the resume point); empty for the
  // user's own ($XDG_STATE_HOME/plinkora).
  QString stateFolder = {};
  // Where matched loudness gets its gains, made when the choice is first made; empty: the choice
  // is kept but changes nothing.
  std::function<std::unique_ptr<LoudnessGains>()> makeLoudness = {};
};

// One of the user's two lists.
enum class UserList { Files, Folders };

// What the program is, apart from how it looks: the chosen files and the chosen folders, the
// play list derived from them with its current entry, the play mode, the levels, and the player
// (Transport) that plays from them. The window, the hotkeys, the remote controls and the command
// line are its front ends: each shows this state and calls these commands, none reaches into
// another.
//
// UI thread only. Commands return at once. List work that reads the file system scans aside and
// reaches the lists in batches, in the order the commands came; every command that changes the
// user's lists ends with a rebuild of the play list. While a folder command or a rebuild runs the
// session is busy (the window shows its hourglass). It keeps its settings: "Files" and
// "ListView3" within a second of each change, the play mode at each choice, "Volume Level" at
// each move of the volume slider, and the choices of kChoices as they are made; the shuffle round
// and the point to resume from go to its state folder (see StateFiles).
class Session : public QObject {
  Q_OBJECT

 public:
  explicit Session(SessionServices services, QObject* parent = nullptr);
  ~Session() override;

  PathList& Files() { return files_; }        // the chosen files (the window's FileList)
  PathList& Folders() { return folders_; }    // the chosen folders (FolderList)
  PathList& PlayList() { return playList_; }  // PlayListView: its selection is the current entry
  Transport& Player() { return transport_; }
  Dialogs& dialogs() { return services_.dialogs; }
  SettingsStore& settings() { return services_.settings; }
  const QString& ProgramFolder() const { return services_.programFolder; }

  // --- start-up and shut-down ---
  // Each restores one piece from the settings; they throw Failure as the load step's steps fail.
  void CreateMedia();
  void RecordSamples();  // the sample files, once: while "Snapshot" is empty
  void RestoreFiles();
  void RestoreFolders();
  // Turns the mode on when its setting ("Option1" for Random, "Option2" for InOrder) is 1.
  void RestoreMode(PlayMode mode);
  void RestoreVolumeLevel();
  // From now on the two lists are saved within a second of every change.
  void StartAutosave();
  // Writes both lists now; stops the autosave.
  void SaveLists();
  // The choices kept in the settings; with shuffle each track once, the round kept from the last
  // run (read aside); with resume, the entry and position kept at the last close.
  void RestoreChoices();
  // For the shut-down, before the player stops: with resume chosen, keeps the entry playing or
  // paused and where it stands (without one, the point kept before goes).
  void KeepResumePoint();
  // Runs `then` from the event loop once the list work that changes the user's lists has ended
  // and the shuffle round is written (and the events waiting now have run); rebuilds, which only
  // fill the play list, are dropped. For the shut-down, which saves complete lists.
  void Settle(std::function<void()> then);

  // --- the lists ---
  void AddFiles(const QStringList& paths);    // appended as they are
  void AddTreeFiles(const QString& folder);   // the MP3 files of the tree; busy meanwhile
  void AddFolder(const QString& folder);      // the folder, standing for its tree
  void AddSubfolders(const QString& folder);  // the folder and every folder below; busy
  void Drop(UserList list, const QStringList& paths);
  // Files from outside: as a drop onto the files, without folders that hold no MP3 (a line
  // each on stderr); `then` gets the position of the first added entry, 0 when none was added,
  // once the play list includes them.
  void Open(const QStringList& paths, std::function<void(int firstAdded)> then);
  void ClearFiles();  // not while busy
  void ClearFolders();
  void RemoveSelectedFolder();  // not while busy
  // Trades two entries of the files; the play list trades them too, so a picked entry plays its
  // own file.
  void SwapFiles(int from, int to);
  // Adds the recorded sample files that still exist and are not in the list yet (no rebuild).
  void LoadSamples();
  void Rebuild();
  bool IsBusy() const { return work_.IsBusy(); }
  // True when no list work is queued or running.
  bool IsSettled() const { return work_.IsIdle(); }

  // --- playing ---
  // The entry at this position of the files plays at the next start; then acts as Start/Stop.
  void PickEntry(int position);
  // A transport command, as its button and hotkey run it (reported as the hotkeys' own).
  void Run(Command command);

  // --- mode and levels ---
  PlayMode Mode() const { return transport_.Mode(); }
  void ChooseMode(PlayMode mode);  // saved at once
  // The volume slider's position, 0 to 100; it sets the volume and is saved.
  int VolumeLevel() const { return volumeLevel_; }
  void SetVolumeLevel(int level);
  // The volume that plays, in 1/100 dB (-10000..0); the volume slider and the settings' own
  // volume slider both set it, and the one moved last decides.
  int Volume() const { return transport_.Levels().volume; }
  void SetVolume(int hundredthsDb);
  int Balance() const { return transport_.Levels().balance; }
  void SetBalance(int balance);
  double Speed() const { return transport_.Levels().speed; }
  void SetSpeed(double rate);
  // The volume of a volume slider position: 0 is silence, 100 full, otherwise (v - 100) x 10.
  static int VolumeOfLevel(int level);

  // --- the choices of kChoices ---
  bool IsChosen(Choice choice) const;
  // Turns a choice on or off; one kept in the settings is saved at once.
  void Choose(Choice choice, bool on);
  const QString& StateFolder() const { return stateFolder_; }

 signals:
  void BusyChanged(bool busy);
  void ModeChanged(PlayMode mode);
  // The volume level, the volume, the balance or the speed changed.
  void LevelsChanged();
  // A choice was made, also by the player (the mark of "Stop After This Track" goes when the
  // track ends).
  void ChoiceChanged(Choice choice, bool on);

 private:
  void SaveFiles();
  void SaveFolders();
  void QueueScan(UserList list, bool busy, ListWork::Scan scan);
  PathList& ListOf(UserList list) { return list == UserList::Files ? files_ : folders_; }
  void RunWhenSettled();
  bool IsQuiet() const { return work_.IsIdle() && roundKeeper_.IsIdle(); }
  // Records the choice; false when it was so already.
  bool SetChosen(Choice choice, bool on);
  // What a choice does to the player.
  void Apply(Choice choice, bool on);
  void MatchLoudness(bool on);
  QString ResumeFile() const;

  SessionServices services_;
  PathList files_;
  PathList folders_;
  PathList playList_;
  Transport transport_;
  ListWork work_;
  std::unique_ptr<ListAutosave> autosave_;
  int volumeLevel_ = 0;
  std::vector<std::function<void()>> whenSettled_;
  QString stateFolder_;
  RoundKeeper roundKeeper_;
  std::array<bool, kChoices.size()> chosen_{};
  // Matched loudness, from its first choice on; goes before the player, which uses it.
  std::unique_ptr<LoudnessGains> loudness_;
};

}  // namespace plinkora
