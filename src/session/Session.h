#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "common/Commands.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "media/MediaObject.h"
#include "playback/PlayQueue.h"
#include "playback/TrackGains.h"
#include "playback/Transport.h"
#include "session/ChoiceState.h"
#include "session/Choices.h"
#include "session/FolderFollowing.h"
#include "session/Levels.h"
#include "session/ListEdits.h"
#include "session/MatchedLoudness.h"
#include "session/PlayerCommands.h"
#include "session/SavedState.h"

namespace plinkora {

namespace test {
class SessionTestAccess;
}

// What a session needs from outside; tests pass fakes.
struct SessionServices {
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

// What the program is, apart from how it looks: the chosen files and the chosen folders, the
// play list derived from them, what plays next, the player, the choices and the levels. The
// window, the hotkeys, MPRIS, the command-line remote and "Open With" are its front ends: each
// shows what the read-only side tells and what the signals say, and changes anything only
// through these commands, so that Next from a button, a hotkey, MPRIS or --next runs the same
// code.
//
// The session is the one door; each door leads to the part that does the work: the list edits
// (ListEdits), the play queue (PlayQueue) and the player (Transport, PlayerCommands), the
// choices (ChoiceState), the levels (Levels), matched loudness (MatchedLoudness), and what is
// kept between runs with the shut-down (SavedState).
//
// UI thread only. Commands return at once and never wait for the user: what one has to tell or
// ask (a message, an error report, a question at shut-down) it signals with Told, and a front
// end shows it and hands the answer back through the notice. While a folder command or a rebuild
// runs the session is busy (the window shows its hourglass).
class Session : public QObject {
  Q_OBJECT

 public:
  explicit Session(SessionServices services, QObject* parent = nullptr);
  ~Session() override;

  // --- what there is to show ---
  const PathList& Files() const { return lists_.Files(); }        // the chosen files
  const PathList& Folders() const { return lists_.Folders(); }    // the chosen folders
  const PathList& PlayList() const { return lists_.PlayList(); }  // what the player plays from
  // The lists as Qt's views take them, to show them; a view changes nothing of them itself.
  QAbstractItemModel* Model(UserList list) { return &lists_.Of(list); }
  QAbstractItemModel* PlayListModel() { return &lists_.PlayList(); }
  PlayState State() const { return transport_.State(); }
  bool IsPlaying() const { return transport_.IsPlaying(); }
  // The file open in the media object, and where it stands; empty and 0 when none is.
  QString PlayingFile() const { return transport_.CurrentFile(); }
  double Position() const { return transport_.Position(); }
  double Length() const { return transport_.Length(); }
  TrackTags Tags() const { return transport_.Tags(); }
  PlayMode Mode() const { return choices_.Mode(); }
  // The volume slider's position, 0 to 100.
  int VolumeLevel() const { return levels_.VolumeLevel(); }
  // The volume that plays, in 1/100 dB (-10000..0); the volume slider and the settings' own
  // volume slider both set it, and the one moved last decides.
  int Volume() const { return transport_.Levels().volume; }
  int Balance() const { return transport_.Levels().balance; }
  double Speed() const { return transport_.Levels().speed; }
  bool IsChosen(Choice choice) const { return choices_.IsChosen(choice); }
  bool IsBusy() const { return lists_.IsBusy(); }
  // True when no list work is queued or running.
  bool IsSettled() const { return lists_.IsIdle(); }
  const QString& ProgramFolder() const { return services_.programFolder; }
  const QString& StateFolder() const { return saved_.StateFolder(); }
  // The settings file, for what the window keeps there of its own (the folders its pickers last
  // opened) and to hear when it cannot be written.
  SettingsStore& Settings() { return services_.settings; }
  // Folders of the listed folders' trees that go without a watch for want of watches (0: none):
  // they are only read again now and then.
  int UnwatchedFolders() const { return following_.Unwatched(); }
  // On battery, the loudness is measured on one core only.
  void SetOnBattery(bool onBattery) { loudness_.SetOnBattery(onBattery); }
  // While "Match Loudness" decodes files of the play list: how many of them have been looked at.
  std::optional<LoudnessGains::Progress> MeasuringProgress() const {
    return loudness_.MeasuringProgress();
  }
  // Which files are played: what the folder scans take and the add dialog offers: MP3 files, or
  // every format while "Play All Audio Formats" is chosen. (Files named from outside the window
  // are taken in any format.)
  const AudioFiles& Playable() const { return lists_.Playable(); }

  // --- start-up: each restores one piece; they throw Failure as the load step's steps fail ---
  void CreateMedia() { transport_.SetMedia(services_.makeMedia()); }
  void RecordSamples() { saved_.RecordSamples(); }  // the sample files' record, once
  void RestoreFiles() { saved_.RestoreFiles(); }
  void RestoreFolders() { saved_.RestoreFolders(); }
  // Turns the mode on when its setting (settings_key::kRandom, kInOrder) is 1.
  void RestoreMode(PlayMode mode) { choices_.RestoreMode(mode); }
  void RestoreVolumeLevel() { levels_.RestoreVolumeLevel(); }
  // The choices kept in the settings; with shuffle each track once, the rounds kept from the
  // last run (read aside); with resume, the entry and position kept at the last close.
  void RestoreChoices();
  // The next in-order start plays the current entry instead of moving on.
  void KeepCurrentEntry() { queue_.KeepCurrentEntry(); }
  // From now on the two lists are saved within a second of every change.
  void StartAutosave() { saved_.StartAutosave(); }

  // --- shut-down ---
  // The first steps, at once: with resume chosen, keeps the entry playing or paused and where it
  // stands (without one, the point kept before goes); stops the sound.
  void BeginShutDown() { saved_.BeginShutDown(IsChosen(Choice::Resume)); }
  // The last steps, once the list work that changes the user's lists has ended (a running add or
  // drop finishes aside, rebuilds are dropped) and the shuffle round is written: saves both lists
  // and writes the settings. When they cannot be written it asks "Try Again" / "Close Anyway"
  // (Told) until they are or the user closes anyway. Then the media object goes and `done` runs.
  void FinishShutDown(std::function<void()> done) { saved_.FinishShutDown(std::move(done)); }
  // The same without asking, at once: for a program whose event loop has ended.
  void ShutDownNow() { saved_.ShutDownNow(); }
  // Runs `then` from the event loop once the list work that changes the user's lists has ended
  // and the shuffle round is written (and the events waiting now have run); rebuilds, which only
  // fill the play list, are dropped.
  void Settle(std::function<void()> then) { saved_.Settle(std::move(then)); }

  // --- the lists ---
  void AddFiles(const QStringList& paths) { lists_.AddFiles(paths); }  // appended as they are
  // The MP3 files of the tree; busy meanwhile.
  void AddTreeFiles(const QString& folder) { lists_.AddTreeFiles(folder); }
  // The folder, standing for its tree.
  void AddFolder(const QString& folder) { lists_.AddFolder(folder); }
  // The folder and every folder below; busy meanwhile.
  void AddSubfolders(const QString& folder) { lists_.AddSubfolders(folder); }
  void Drop(UserList list, const QStringList& paths) { lists_.Drop(list, paths); }
  // Files and folders handed over from outside (the command line, a later start, "Open With",
  // MPRIS): dropped onto the file list, then the first audio file added plays (see
  // PlayerCommands::OpenAndPlay). `finished` runs once it plays.
  void OpenAndPlay(const QStringList& paths, std::function<void()> finished = {}) {
    commands_.OpenAndPlay(paths, std::move(finished));
  }
  void ClearFiles() { lists_.ClearFiles(); }  // not while busy
  void ClearFolders() { lists_.ClearFolders(); }
  void RemoveSelectedFolder() { lists_.RemoveSelectedFolder(); }  // not while busy
  // Moves an entry of the files to another place by trading it with the entry there, and selects
  // it there; the play list trades them too, so a picked entry plays its own file.
  void MoveFile(int from, int to) { lists_.MoveFile(from, to); }
  // Selects an entry (1-based) of one of the user's lists; 0 selects none.
  void Select(UserList list, int index) { lists_.Select(list, index); }
  // Adds the recorded sample files that still exist and are not in the list yet (no rebuild).
  void LoadSamples() { lists_.LoadSamples(); }
  void Rebuild() { lists_.Rebuild(); }

  // --- playing ---
  // A transport command, as its button and hotkey run it (reported as the hotkeys' own).
  void Run(Command command) { commands_.Run(command); }
  // The entry at this position of the files plays at the next start; then acts as Start/Stop.
  void PickEntry(int position) { commands_.PickEntry(position); }
  // The commands of a media player's remote controls and media keys (PlayerCommands).
  void Play() { commands_.Play(); }
  void Pause() { commands_.Pause(); }
  void PlayPause() { commands_.PlayPause(); }
  void Stop() { commands_.Stop(); }
  // Moves the playing or paused track to `seconds`; returns where it stands then. Nothing moves
  // while the player is stopped.
  double Seek(double seconds) { return transport_.Seek(seconds); }

  // --- mode and levels ---
  void ChooseMode(PlayMode mode) { choices_.ChooseMode(mode); }  // saved at once
  // The volume slider: sets the volume and is saved.
  void SetVolumeLevel(int level) { levels_.SetVolumeLevel(level); }
  void SetVolume(int hundredthsDb) { levels_.SetVolume(hundredthsDb); }
  void SetBalance(int balance) { levels_.SetBalance(balance); }
  void SetSpeed(double rate) { levels_.SetSpeed(rate); }
  // The volume of a volume slider position: 0 is silence, 100 full, otherwise (v - 100) x 10.
  static int VolumeOfLevel(int level) { return Levels::VolumeOfLevel(level); }

  // --- the choices of kChoices ---
  // Turns a choice on or off; one kept in the settings is saved at once.
  void Choose(Choice choice, bool on) { choices_.Choose(choice, on); }

 signals:
  void BusyChanged(bool busy);
  void ModeChanged(PlayMode mode);
  // The volume level, the volume, the balance or the speed changed.
  void LevelsChanged();
  // A choice was made, also by the player (the mark of "Stop After This Track" goes when the
  // track ends).
  void ChoiceChanged(Choice choice, bool on);
  void StateChanged(PlayState state);
  // A file was opened and started, by whatever started it.
  void TrackStarted(const QString& fileName);
  // The open file's tags changed, or it has opened and its length is known.
  void TagsChanged();
  // The count of folders left unwatched changed (see UnwatchedFolders).
  void UnwatchedChanged(int folders);
  // MeasuringProgress() changed.
  void MeasuringProgressChanged();
  // Something to tell the user or to ask: shown by a front end, one box at a time, without
  // waiting; the session has gone on already.
  void Told(const Notice& notice);

 private:
  // Tests set up list contents that no command makes, and read what plays next.
  friend class test::SessionTestAccess;

  ReportSink Reports();

  SessionServices services_;
  ListEdits lists_;
  PlayQueue queue_;
  TrackGains gains_;
  Transport transport_;
  PlayerCommands commands_;
  Levels levels_;
  SavedState saved_;
  MatchedLoudness loudness_;  // goes before the player's gains, which use its source
  FolderFollowing following_;
  ChoiceState choices_;
};

}  // namespace plinkora
