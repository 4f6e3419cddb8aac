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
#include "playlist/AudioFiles.h"
#include "playlist/PathList.h"
#include "session/Choices.h"
#include "session/ListAutosave.h"
#include "session/ListWork.h"
#include "session/RoundKeeper.h"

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

// One of the user's two lists.
enum class UserList { Files, Folders };

// What the program is, apart from how it looks: the chosen files and the chosen folders, the
// play list derived from them with its current entry, the play mode, the levels, and the player
// that plays from them. The window, the hotkeys, MPRIS, the command-line remote and "Open With"
// are its front ends: each shows what the read-only side tells and what the signals say, and
// changes anything only through these commands, so that Next from a button, a hotkey, MPRIS or
// --next runs the same code.
//
// UI thread only. Commands return at once and never wait for the user: what one has to tell or
// ask (a message, an error report, a question at shut-down) it signals with Told, and a front
// end shows it and hands the answer back through the notice. List work that reads the file
// system scans aside and reaches the lists in batches, in the order the commands came; every
// command that changes the user's lists ends with a rebuild of the play list. While a folder
// command or a rebuild runs the session is busy (the window shows its hourglass). It keeps its
// settings: "Files" and "ListView3" within a second of each change, the play mode at each
// choice, "Volume Level" at each move of the volume slider, and the choices of kChoices as they
// are made; the shuffle round and the point to resume from go to its state folder (see
// StateFiles).
class Session : public QObject {
  Q_OBJECT

 public:
  explicit Session(SessionServices services, QObject* parent = nullptr);
  ~Session() override;

  // --- what there is to show ---
  const PathList& Files() const { return files_; }        // the chosen files
  const PathList& Folders() const { return folders_; }    // the chosen folders
  const PathList& PlayList() const { return playList_; }  // its selection is the current entry
  // The lists as Qt's views take them, to show them; a view changes nothing of them itself.
  QAbstractItemModel* Model(UserList list) { return &ListOf(list); }
  QAbstractItemModel* PlayListModel() { return &playList_; }
  PlayState State() const { return transport_.State(); }
  bool IsPlaying() const { return transport_.IsPlaying(); }
  // The file open in the media object, and where it stands; empty and 0 when none is.
  QString PlayingFile() const { return transport_.CurrentFile(); }
  double Position() const { return transport_.Position(); }
  double Length() const;
  TrackTags Tags() const;
  PlayMode Mode() const { return queue_.Rules().mode; }
  // The volume slider's position, 0 to 100.
  int VolumeLevel() const { return volumeLevel_; }
  // The volume that plays, in 1/100 dB (-10000..0); the volume slider and the settings' own
  // volume slider both set it, and the one moved last decides.
  int Volume() const { return transport_.Levels().volume; }
  int Balance() const { return transport_.Levels().balance; }
  double Speed() const { return transport_.Levels().speed; }
  bool IsChosen(Choice choice) const;
  bool IsBusy() const { return work_.IsBusy(); }
  // True when no list work is queued or running.
  bool IsSettled() const { return work_.IsIdle(); }
  const QString& ProgramFolder() const { return services_.programFolder; }
  const QString& StateFolder() const { return stateFolder_; }
  // The settings file, for what the window keeps there of its own (the folders its pickers last
  // opened) and to hear when it cannot be written.
  SettingsStore& Settings() { return services_.settings; }
  // Which files are played: what the folder scans take and the add dialog offers: MP3 files, or
  // every format while "Play All Audio Formats" is chosen. (Files named from outside the window
  // are taken in any format.)
  const AudioFiles& Playable() const { return playable_; }

  // --- start-up ---
  // Each restores one piece from the settings; they throw Failure as the load step's steps fail.
  void CreateMedia();
  void RecordSamples();  // the sample files, once: while their record is empty
  void RestoreFiles();
  void RestoreFolders();
  // Turns the mode on when its setting (settings_key::kRandom, kInOrder) is 1.
  void RestoreMode(PlayMode mode);
  void RestoreVolumeLevel();
  // The choices kept in the settings; with shuffle each track once, the round kept from the last
  // run (read aside); with resume, the entry and position kept at the last close.
  void RestoreChoices();
  // The next in-order start plays the current entry instead of moving on.
  void KeepCurrentEntry();
  // From now on the two lists are saved within a second of every change.
  void StartAutosave();

  // --- shut-down ---
  // The first steps, at once: with resume chosen, keeps the entry playing or paused and where it
  // stands (without one, the point kept before goes); stops the sound.
  void BeginShutDown();
  // The last steps, once the list work that changes the user's lists has ended (a running add or
  // drop finishes aside, rebuilds are dropped) and the shuffle round is written: saves both lists
  // and writes the settings. When they cannot be written it asks "Try Again" / "Close Anyway"
  // (Told) until they are or the user closes anyway. Then the media object goes and `done` runs.
  void FinishShutDown(std::function<void()> done);
  // The same without asking, at once: for a program whose event loop has ended.
  void ShutDownNow();
  // Runs `then` from the event loop once the list work that changes the user's lists has ended
  // and the shuffle round is written (and the events waiting now have run); rebuilds, which only
  // fill the play list, are dropped.
  void Settle(std::function<void()> then);

  // --- the lists ---
  void AddFiles(const QStringList& paths);    // appended as they are
  void AddTreeFiles(const QString& folder);   // the MP3 files of the tree; busy meanwhile
  void AddFolder(const QString& folder);      // the folder, standing for its tree
  void AddSubfolders(const QString& folder);  // the folder and every folder below; busy
  void Drop(UserList list, const QStringList& paths);
  // Files and folders handed over from outside (the command line, a later start, "Open With",
  // MPRIS): dropped onto the file list as a drop from a file manager would be (a folder adds its
  // tree), then the first MP3 added plays (or the first file, when none is an MP3), as a click
  // on its entry would play it. Paths that name nothing, and folders in which the drop would find
  // no MP3, are left out with a line on stderr; when nothing is left nothing changes. `finished`
  // runs once it plays (at once when nothing was left).
  void OpenAndPlay(const QStringList& paths, std::function<void()> finished = {});
  // The paths, as they are, as a drop onto the files, without folders that hold no MP3 (a line
  // each on stderr); `then` gets the position of the first added entry, 0 when none was added,
  // once the play list includes them.
  void Open(const QStringList& paths, std::function<void(int firstAdded)> then);
  void ClearFiles();  // not while busy
  void ClearFolders();
  void RemoveSelectedFolder();  // not while busy
  // Moves an entry of the files to another place by trading it with the entry there, and selects
  // it there; the play list trades them too, so a picked entry plays its own file.
  void MoveFile(int from, int to);
  // Selects an entry (1-based) of one of the user's lists; 0 selects none.
  void Select(UserList list, int index);
  // Adds the recorded sample files that still exist and are not in the list yet (no rebuild).
  void LoadSamples();
  void Rebuild();

  // --- playing ---
  // A transport command, as its button and hotkey run it (reported as the hotkeys' own).
  void Run(Command command);
  // The entry at this position of the files plays at the next start; then acts as Start/Stop.
  void PickEntry(int position);
  // The commands of a media player's remote controls and media keys, which never meet a message
  // where nothing is to be done: Play starts when stopped and resumes when paused; Pause pauses
  // while playing; PlayPause does the one or the other; Stop stops while playing or paused.
  void Play();
  void Pause();
  void PlayPause();
  void Stop();
  // Moves the playing or paused track to `seconds`; returns where it stands then. Nothing moves
  // while the player is stopped.
  double Seek(double seconds);

  // --- mode and levels ---
  void ChooseMode(PlayMode mode);  // saved at once
  void SetVolumeLevel(int level);  // the volume slider: sets the volume and is saved
  void SetVolume(int hundredthsDb);
  void SetBalance(int balance);
  void SetSpeed(double rate);
  // The volume of a volume slider position: 0 is silence, 100 full, otherwise (v - 100) x 10.
  static int VolumeOfLevel(int level);

  // --- the choices of kChoices ---
  // Turns a choice on or off; one kept in the settings is saved at once.
  void Choose(Choice choice, bool on);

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
  // Something to tell the user or to ask: shown by a front end, one box at a time, without
  // waiting; the session has gone on already.
  void Told(const Notice& notice);

 private:
  // Tests set up list contents that no command makes (entries a hand-edited settings file holds).
  friend class test::SessionTestAccess;

  void SaveFiles();
  void SaveFolders();
  // Writes both lists now; stops the autosave.
  void SaveLists();
  // With resume chosen, keeps the entry playing or paused and where it stands.
  void KeepResumePoint();
  void PlayFrom(int firstAdded);
  void SaveSettingsOrAsk(std::function<void()> then);
  void QueueScan(UserList list, bool busy, ListWork::Scan scan);
  PathList& ListOf(UserList list) { return list == UserList::Files ? files_ : folders_; }
  void RunWhenSettled();
  bool IsQuiet() const {
    return work_.IsIdle() && roundKeeper_.IsIdle() && folderRoundKeeper_.IsIdle();
  }
  // Records the choice; false when it was so already.
  bool SetChosen(Choice choice, bool on);
  // What a choice does to the player.
  void Apply(Choice choice, bool on);
  void MatchLoudness(bool on);
  void PlayAllFormats(bool on);
  QString ResumeFile() const;
  ReportSink Reports();

  SessionServices services_;
  AudioFiles playable_ = AudioFiles::Mp3();
  PathList files_;
  PathList folders_;
  PathList playList_;
  PlayQueue queue_;
  TrackGains gains_;
  Transport transport_;
  ListWork work_;
  std::unique_ptr<ListAutosave> autosave_;
  int volumeLevel_ = 0;
  std::vector<std::function<void()>> whenSettled_;
  QString stateFolder_;
  RoundKeeper roundKeeper_;
  RoundKeeper folderRoundKeeper_;  // the round of folders, in files of its own
  std::array<bool, kChoices.size()> chosen_{};
  // Matched loudness, from its first choice on; goes before the player, which uses it.
  std::unique_ptr<LoudnessGains> loudness_;
};

}  // namespace plinkora
