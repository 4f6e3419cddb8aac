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
class PushButton;
class cSysTray;
class TrayPlatform;

// The window's pointer settings.
enum PointerSetting : int { kPointerDefault = 0, kPointerBusy = 11, kPointerCustom = 99 };

// What the window needs from outside besides its session; tests pass fakes.
struct Form1Services {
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
// it, and the window shows its state. Dialogs are the window's: the handlers ask the user, then
// hand the answer to the session.
// The handlers that buttons, lists and tests run are public. The bodies live in the Form1*.cpp
// files, one file per area of the program.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  Form1(Session& session, Form1Services services = {}, QWidget* parent = nullptr);
  ~Form1() override;

  // --- start-up (Form1Load.cpp) ---
  void Form_Load();
  static QString SetApplicationTitle(const QString& productName);

  // --- play list (Form1Lists.cpp) ---
  void CorrelateListviewsWrapper();
  void PushButton5_Click();   // Add MP3 File(s)
  void PushButton2_Click();   // Add All MP3 File(s) In Folder
  void PushButton11_Click();  // Clear List (files)
  void PushButton15_Click();  // Add Folder(s)
  void PushButton21_Click();  // Add All Subfolders In Folder
  void PushButton10_Click();  // Clear List (folders)
  void PushButton3_Click();   // Load Sample/Example Files
  void ListView3_DblClick();
  void ListView3_KeyDown(int keyCode);
  void ListView1_OLEDragDrop(const QStringList& paths);
  void ListView3_OLEDragDrop(const QStringList& paths);

  // --- playback (Form1Transport.cpp, Form1Audio.cpp): forwards to the transport ---
  void PushButton1_Click();  // Start/Stop
  void PushButton4_Click();  // Pause/Resume
  void PushButton6_Click();  // Previous
  void PushButton7_Click();  // Next
  void ListView1_Click();
  void Option1_Click();
  void Option2_Click();
  void tmrTimer_Timer();
  int VolumeFromSlider() const;
  void Slider1_Change();
  void Volume_Scroll();
  void Balance_Scroll();
  void Speed_Scroll();
  Session& Model() { return session_; }
  Transport& Player() { return session_.Player(); }

  // --- hotkeys (Form1Hotkeys.cpp) ---
  // The hotkeys of the first tick; null before it.
  HotkeyBackend* Hotkeys() const { return hotkeys_.get(); }

  // --- the window's life (Form1Window.cpp) ---
  void PushButton9_Click();  // Help
  void cSysTray1_MouseUp(int Button, int ID);

  // --- shut-down (Form1Shutdown.cpp) ---
  void Form_QueryUnload();
  // Saves the lists and ends the program, unless that has happened; the end of the shut-down,
  // also for a program whose event loop has ended before the list work did.
  void FinishShutdown();

  // --- the menu of choices and the keyboard (Form1Choices.cpp) ---
  // Opens the menu of choices at a point of the screen, as the right button, the menu key and
  // Shift+F10 do.
  void ShowChoices(const QPoint& at, bool fromKeyboard);
  // Moves the selected entry of the file list one place up (-1) or down (1), as dragging does.
  void MoveSelectedFile(int step);

  // --- pointer feedback and reordering (Form1Pointer.cpp) ---
  void PushButton_MouseMove();  // over any of the twelve buttons

  // The window's pointer setting (0, 11 or 99); 11, the busy mark, while the session is busy.
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int setting);
  bool IsBusy() const { return mousePointer_ == kPointerBusy; }

  const QString& ProgramFolder() const { return session_.ProgramFolder(); }

  // Controls, owned by the window through Qt's parent chain.
  ListView* ListView1 = nullptr;
  ListView* ListView2 = nullptr;
  ListView* ListView3 = nullptr;
  PushButton* PushButton1 = nullptr;
  PushButton* PushButton2 = nullptr;
  PushButton* PushButton3 = nullptr;
  PushButton* PushButton4 = nullptr;
  PushButton* PushButton5 = nullptr;
  PushButton* PushButton6 = nullptr;
  PushButton* PushButton7 = nullptr;
  PushButton* PushButton9 = nullptr;
  PushButton* PushButton10 = nullptr;
  PushButton* PushButton11 = nullptr;
  PushButton* PushButton15 = nullptr;
  PushButton* PushButton21 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QSlider* Slider1 = nullptr;
  QSlider* Volume = nullptr;
  QSlider* Balance = nullptr;
  QSlider* Speed = nullptr;
  std::array<QLabel*, 3> Label1{};
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QTimer Timer1;
  cSysTray* cSysTray1 = nullptr;
  std::unique_ptr<SkinEngine> SkinFramework1;
  // The menu of choices, opened on the window's background and frames.
  ChoicesMenu* Choices = nullptr;

  // State shared by the handlers.
  bool MinimizedToTray = false;
  // Reordering of ListView1 by dragging: positions (1-based), 0 for none.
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
  void Timer1_Timer();
  void ProcessMessages();
  void ApplySkin();
  QIcon ProgramIcon() const;
  void PutIconInTray();
  void Form_Resize();     // minimise into the tray
  void Form_MouseMove();  // over the background, a frame, ListView2 or ListView3
  void ListView1_MouseDown();
  void ListView1_ItemClick();
  void ListView1_MouseMove(QPoint position);  // in the list's viewport
  void ListView1_MouseUp();

  void BuildControls();
  void BuildFrames();
  void ConnectControls();
  // Play list (Form1Lists.cpp).
  void ConnectListDrops();
  void SetTabOrder();
  void LoadPointerImage();
  // Playback (Form1Transport.cpp, Form1Audio.cpp).
  void ConnectSession();
  // Both transport captions, from the play state; the only place that writes them.
  void ShowPlayState(PlayState state);
  void ShowMode(PlayMode mode);
  // The sliders and the volume frame's caption, from the session's levels.
  void ShowLevels();
  // Shows the playing entry in the file list, at its top.
  void GoToItem(ListView& list, const QString& fileName);
  void ScrollItemToTop(int index);
  void BuildWindowParts();
  void ConnectPointerFeedback();
  // The menu of choices, and keys for what the mouse alone would reach.
  void BuildChoices();
  void ConnectKeyboard();
  void SaveSettingsOrAsk();
  void EndProgram();
  // The folder picker at the folder remembered under the key; remembers the choice.
  QString ChooseFolder(Trap& trap, const QString& lastFolderKey);

  Session& session_;
  Dialogs& dialogs_;
  Form1Services services_;
  QCursor customPointer_;
  int mousePointer_ = kPointerDefault;
  std::unique_ptr<HotkeyBackend> hotkeys_;
  std::array<quint32, kHotkeys.size()> hotkeyIds_{};  // the identifiers of kHotkeys' entries
  HotkeyDispatcher hotkeyDispatch_;
  bool unloading_ = false;  // the shut-down has begun: it runs once
  bool finished_ = false;   // the lists are saved and the program has ended
};

}  // namespace plinkora
