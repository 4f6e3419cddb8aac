#pragma once

#include <QCursor>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "appearance/SkinEngine.h"
#include "common/Dialogs.h"
#include "session/Session.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QCloseEvent;
class QContextMenuEvent;

namespace plinkora {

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
};

// The main window: its controls at their fixed places and their handlers. It shows the session
// and sends it commands: the handlers forward to the session's commands, and the window shows
// its state and its signals (the busy mark is the session's). The boxes and pickers are the
// window's (through `dialogs`): it shows what the session tells, one box at a time and without
// waiting, and hands the answers back; its own handlers ask the user, then hand the answer to
// the session when it comes. It runs no part of the program's life: the program (Program) runs
// the start-up and the shut-down, and asks the window for its steps of them.
//
// The controls are the window's own; tests find them by their object names (object_name::). The
// handlers that buttons, lists and tests run are public. The bodies live in the MainWindow*.cpp
// files, one file per area of the window.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow(Session& session, Dialogs& dialogs, MainWindowServices services = {},
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // --- the window's steps of the start-up, in the order the program runs them ---
  void ApplySkin();  // the optional skin beside the program (MainWindowTray.cpp)
  void ShowTitleAndIcon();
  void LoadPointerImage();  // the hand over the buttons (MainWindowPointer.cpp)
  void SizeColumns();       // the lists' column widths
  void ShowVolumeLevel();   // the volume frame's title, from the volume slider
  void PutIconInTray();
  // --- and of the shut-down ---
  void LeaveTray();
  // The skin engine ApplySkin uses (a style sheet by default).
  void UseSkinEngine(std::unique_ptr<SkinEngine> skin) { skin_ = std::move(skin); }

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
  void VolumeLevelMoved();
  void VolumeMoved();
  void BalanceMoved();
  void SpeedMoved();

  // --- the window's life (MainWindowTray.cpp) ---
  void ShowHelp();
  void RestoreFromTray();
  // Hidden in the notification area by a minimise.
  bool IsHiddenInTray() const { return hiddenInTray_; }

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
  // Reordering of the file list by dragging: whether a button is held on it, and the entry
  // that moves (1-based, 0 for none).
  bool IsDragging() const { return dragging_; }
  int DraggedEntry() const { return dragItem_; }

  const QString& ProgramFolder() const { return session_.ProgramFolder(); }

 signals:
  // The user closed the window: the program shuts down.
  void CloseRequested();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The view of one of the user's lists; the user's selection goes to the session.
  ListView* MakeList(UserList list);
  void BuildControls();
  void BuildFrames();
  void ConnectControls();
  void ConnectListDrops();
  void SetTabOrder();
  void ConnectSession();
  // Both transport captions, from the play state; the only place that writes them.
  void ShowPlayState(PlayState state);
  void ShowMode(PlayMode mode);
  // The sliders and the volume frame's caption, from the session's levels.
  void ShowLevels();
  void ShowLevelInFrame(int level);
  // Shows the playing entry in the file list, at its top.
  void ShowPlayingEntry(const QString& fileName);
  void ScrollEntryToTop(int index);
  void BuildWindowParts();
  // The tray's tip: the program's name, and with "Show Track Changes" the track playing or paused.
  void ShowTrackInTip();
  void HideInTrayWhenMinimized();  // minimise into the tray
  void ConnectPointerFeedback();
  void PointerOverBackground();  // over the background, a frame, the play list or folder list
  void FileListPressed();
  void FileListItemClicked();
  void FileListPointerMoved(QPoint position);  // in the list's viewport
  void FileListReleased();
  // The menu of choices, and keys for what the mouse alone would reach.
  void BuildChoices();
  void ConnectKeyboard();
  // The steps of the add commands that follow the user's choice.
  void AddChosenFiles(const OpenFileResult& chosen);
  void OpenSampleFolder();
  // The folder picker at the folder remembered under the key; remembers the choice, and hands
  // it to `chosen` (empty when the user cancelled). `location` names the command in reports.
  void ChooseFolder(const char* location, const QString& lastFolderKey,
                    std::function<void(const QString&)> chosen);
  using AddToSession = std::function<void(Session&, const QString&)>;
  void AddChosenFolder(const char* location, AddToSession add);

  Session& session_;
  Dialogs& dialogs_;
  MainWindowServices services_;
  QCursor customPointer_;
  int mousePointer_ = kPointerDefault;
  std::unique_ptr<SkinEngine> skin_;
  bool hiddenInTray_ = false;
  bool measuringTold_ = false;  // the measuring's progress was said on stderr
  bool dragging_ = false;
  int dragItem_ = 0;

  // The controls, owned by the window through Qt's parent chain.
  ListView* fileList_ = nullptr;
  ListView* playListView_ = nullptr;  // hidden
  ListView* folderList_ = nullptr;
  CommandButton* startStopButton_ = nullptr;
  CommandButton* addFolderFilesButton_ = nullptr;
  CommandButton* samplesButton_ = nullptr;
  CommandButton* pauseButton_ = nullptr;
  CommandButton* addFilesButton_ = nullptr;
  CommandButton* previousButton_ = nullptr;
  CommandButton* nextButton_ = nullptr;
  CommandButton* helpButton_ = nullptr;
  CommandButton* clearFoldersButton_ = nullptr;
  CommandButton* clearFilesButton_ = nullptr;
  CommandButton* addFoldersButton_ = nullptr;
  CommandButton* addSubfoldersButton_ = nullptr;
  QGroupBox* playModeFrame_ = nullptr;
  QGroupBox* settingsFrame_ = nullptr;
  QGroupBox* volumeFrame_ = nullptr;
  QRadioButton* randomOption_ = nullptr;
  QRadioButton* inOrderOption_ = nullptr;
  QSlider* volumeLevelSlider_ = nullptr;
  QSlider* volumeSlider_ = nullptr;
  QSlider* balanceSlider_ = nullptr;
  QSlider* speedSlider_ = nullptr;
  std::array<QLabel*, 3> settingLabels_{};
  QLabel* minLabel_ = nullptr;
  QLabel* maxLabel_ = nullptr;
  TrayIcon* tray_ = nullptr;
  ChoicesMenu* choicesPopup_ = nullptr;  // opened on the window's background and frames
};

}  // namespace plinkora
