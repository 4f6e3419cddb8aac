#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "appearance/SkinEngine.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "hotkeys/HotkeyBackend.h"
#include "hotkeys/HotkeyDispatcher.h"
#include "hotkeys/HotkeyTable.h"
#include "session/Session.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QCloseEvent;
class QContextMenuEvent;

namespace plinkora {

class Trap;
class ChoicesMenu;
class ListView;
class CommandButton;
class TrayIcon;
class TrayPlatform;

// The window's pointer settings.
enum PointerSetting : int { kPointerDefault = 0, kPointerBusy = 11, kPointerCustom = 99 };

// What the window needs from outside besides its session; tests pass fakes.
struct MainWindowServices {
  // The notification area; empty for the desktop's own (QSystemTrayIcon).
  std::function<std::unique_ptr<TrayPlatform>()> makeTrayPlatform = {};
  // Ends the process at once once the shut-down has saved everything; empty for the real end
  // (no further handlers run). Tests record the call instead.
  std::function<void()> endProgram = {};
  // The system-wide hotkeys, made at the first tick; empty for the desktop's own.
  std::function<std::unique_ptr<HotkeyBackend>()> makeHotkeys = {};
};

// The main window: its controls at their fixed places and their handlers. What the program is
// (the lists, the mode, the levels, the player) belongs to the session: the handlers forward to
// its commands, and the window shows its state and its signals. The boxes and pickers are the
// window's (through `dialogs`): it shows what the session tells, one box at a time and without
// waiting, and hands the answers back; its own handlers ask the user, then hand the answer to the
// session when it comes.
// The handlers that buttons, lists and tests run are public. The bodies live in the MainWindow*.cpp
// files, one file per area of the program.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow(Session& session, Dialogs& dialogs, MainWindowServices services = {},
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // --- start-up (MainWindowLoad.cpp) ---
  void Load();
  static QString ShortTitle(const QString& productName);

  // --- play list (MainWindowLists.cpp) ---
  void RebuildPlayList();
  void AddFiles();        // Add MP3 File(s)
  void AddFolderFiles();  // Add All MP3 File(s) In Folder
  void ClearFiles();      // Clear List (files)
  void AddFolders();      // Add Folder(s)
  void AddSubfolders();   // Add All Subfolders In Folder
  void ClearFolders();    // Clear List (folders)
  void LoadSamples();     // Load Sample/Example Files
  void FolderListDoubleClicked();
  void FolderListKeyPressed(int keyCode);
  void DropOnFileList(const QStringList& paths);
  void DropOnFolderList(const QStringList& paths);

  // --- playback (MainWindowTransport.cpp, MainWindowAudio.cpp): forwards to the session ---
  void StartStop();
  void PauseResume();
  void Previous();
  void Next();
  void FileListClicked();
  void RandomChosen();
  void InOrderChosen();
  int VolumeFromSlider() const;
  void VolumeLevelMoved();
  void VolumeMoved();
  void BalanceMoved();
  void SpeedMoved();

  // --- hotkeys (MainWindowHotkeys.cpp) ---
  // The hotkeys of the first tick; null before it.
  HotkeyBackend* Hotkeys() const { return hotkeys_.get(); }

  // --- the window's life (MainWindowTray.cpp) ---
  void ShowHelp();
  void RestoreFromTray();

  // --- shut-down (MainWindowShutdown.cpp) ---
  void ShutDown();
  // Saves the lists and ends the program, unless that has happened; the end of the shut-down,
  // also for a program whose event loop has ended before the list work did.
  void FinishShutdown();

  // --- the menu of choices and the keyboard (MainWindowChoices.cpp) ---
  // Opens the menu of choices at a point of the screen, as the right button, the menu key and
  // Shift+F10 do.
  void ShowChoices(const QPoint& at, bool fromKeyboard);
  // Moves the selected entry of the file list one place up (-1) or down (1), as dragging does.
  void MoveSelectedFile(int step);

  // --- pointer feedback and reordering (MainWindowPointer.cpp) ---
  void PointerOverButton();  // over any of the twelve buttons

  // The window's pointer setting (0, 11 or 99); 11, the busy mark, while the session is busy.
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int setting);
  bool IsBusy() const { return mousePointer_ == kPointerBusy; }

  const QString& ProgramFolder() const { return session_.ProgramFolder(); }

  // Controls, owned by the window through Qt's parent chain.
  ListView* FileList = nullptr;
  ListView* PlayListView = nullptr;
  ListView* FolderList = nullptr;
  CommandButton* StartStopButton = nullptr;
  CommandButton* AddFolderFilesButton = nullptr;
  CommandButton* SamplesButton = nullptr;
  CommandButton* PauseButton = nullptr;
  CommandButton* AddFilesButton = nullptr;
  CommandButton* PreviousButton = nullptr;
  CommandButton* NextButton = nullptr;
  CommandButton* HelpButton = nullptr;
  CommandButton* ClearFoldersButton = nullptr;
  CommandButton* ClearFilesButton = nullptr;
  CommandButton* AddFoldersButton = nullptr;
  CommandButton* AddSubfoldersButton = nullptr;
  QGroupBox* PlayModeFrame = nullptr;
  QGroupBox* SettingsFrame = nullptr;
  QGroupBox* VolumeFrame = nullptr;
  QRadioButton* RandomOption = nullptr;
  QRadioButton* InOrderOption = nullptr;
  QSlider* VolumeLevelSlider = nullptr;
  QSlider* VolumeSlider = nullptr;
  QSlider* BalanceSlider = nullptr;
  QSlider* SpeedSlider = nullptr;
  std::array<QLabel*, 3> SettingLabels{};
  QLabel* MinLabel = nullptr;
  QLabel* MaxLabel = nullptr;
  QTimer FirstTick;
  TrayIcon* Tray = nullptr;
  std::unique_ptr<SkinEngine> Skin;
  // The menu of choices, opened on the window's background and frames.
  ChoicesMenu* ChoicesPopup = nullptr;

  // State shared by the handlers.
  bool HiddenInTray = false;
  // Reordering of FileList by dragging: positions (1-based), 0 for none.
  bool Dragging = false;
  int DragItem = 0;
  int HoverItem = 0;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Handlers and steps that only the window's own controls, timers and load step run.
  void SaveSampleSnapshot();
  void OnFirstTick();
  void ConnectHotkeys();
  // The keyboard's media keys, where the hotkey backend offers them; one held by another program
  // is said once on stderr, with no box.
  void RegisterMediaKeys();
  void RunMediaKey(MediaKeyAction action);
  void ApplySkin();
  QIcon ProgramIcon() const;
  void PutIconInTray();
  // The tray's tip: the program's name, and with "Show Track Changes" the track playing or paused.
  void ShowTrackInTip();
  void HideInTrayWhenMinimized();  // minimise into the tray
  void PointerOverBackground();    // over the background, a frame, PlayListView or FolderList
  void FileListPressed();
  void FileListItemClicked();
  void FileListPointerMoved(QPoint position);  // in the list's viewport
  void FileListReleased();

  // The view of one of the user's lists; the user's selection goes to the session.
  ListView* MakeList(UserList list);
  void BuildControls();
  void BuildFrames();
  void ConnectControls();
  // Play list (MainWindowLists.cpp).
  void ConnectListDrops();
  void SetTabOrder();
  void LoadPointerImage();
  // Playback (MainWindowTransport.cpp, MainWindowAudio.cpp).
  void ConnectSession();
  // Both transport captions, from the play state; the only place that writes them.
  void ShowPlayState(PlayState state);
  void ShowMode(PlayMode mode);
  // The sliders and the volume frame's caption, from the session's levels.
  void ShowLevels();
  // Shows the playing entry in the file list, at its top.
  void ShowPlayingEntry(const QString& fileName);
  void ScrollEntryToTop(int index);
  void BuildWindowParts();
  void ConnectPointerFeedback();
  // The menu of choices, and keys for what the mouse alone would reach.
  void BuildChoices();
  void ConnectKeyboard();
  void EndProgram();
  // The steps of the add commands that follow the user's choice.
  void AddChosenFiles(const OpenFileResult& chosen);
  void OpenSampleFolder();
  // The folder picker at the folder remembered under the key; remembers the choice, and hands
  // it to `chosen` (empty when the user cancelled). `location` names the command in reports.
  void ChooseFolder(const char* location, const QString& lastFolderKey,
                    std::function<void(const QString&)> chosen);
  using AddToSession = std::function<void(Session&, const QString&)>;
  void AddChosenFolder(const char* location, AddToSession add);
  // The volume frame's title, from the volume slider's position.
  void ShowVolumeLevel(int level);

  Session& session_;
  Dialogs& dialogs_;
  MainWindowServices services_;
  QCursor customPointer_;
  int mousePointer_ = kPointerDefault;
  std::unique_ptr<HotkeyBackend> hotkeys_;
  std::array<quint32, kHotkeys.size()> hotkeyIds_{};      // the identifiers of kHotkeys' entries
  std::array<quint32, kMediaKeys.size()> mediaKeyIds_{};  // and of kMediaKeys' entries
  HotkeyDispatcher hotkeyDispatch_;
  bool unloading_ = false;  // the shut-down has begun: it runs once
  bool finished_ = false;   // the lists are saved and the program has ended
};

}  // namespace plinkora
