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
#include "media/MediaObject.h"
#include "playback/TrackSelector.h"
#include "playback/hotkeys/HotkeyBackend.h"
#include "playback/hotkeys/HotkeyDispatcher.h"
#include "playlist/PathList.h"
#include "playlist/PlayListRebuild.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QCloseEvent;

namespace plinkora {

class ListAutosave;
class Trap;
class ListView;
class PushButton;
class cSysTray;
class TrayPlatform;

// The window's pointer settings.
enum PointerSetting : int { kPointerDefault = 0, kPointerBusy = 11, kPointerCustom = 99 };

// What the window needs from outside; tests pass fakes.
struct Form1Services {
  Dialogs& dialogs;
  SettingsStore& settings;
  QString programFolder;  // the folder of the running program, without a trailing separator
  std::function<std::unique_ptr<MediaObject>()> makeMusic;
  // The notification area; empty for the desktop's own (QSystemTrayIcon).
  std::function<std::unique_ptr<TrayPlatform>()> makeTrayPlatform = {};
  // Ends the process at once once the shut-down has saved everything; empty for the real end
  // (no further handlers run). Tests record the call instead.
  std::function<void()> endProgram = {};
};

// The main window: its controls at their fixed places, the state the handlers share, and the
// handlers themselves. Handlers are public so that tests (and the hotkeys) can run them directly.
// The handler bodies live in the Form1*.cpp files, one file per area of the program.
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(Form1Services services, QWidget* parent = nullptr);
  ~Form1() override;

  // --- start-up (Form1Load.cpp) ---
  void Form_Load();
  static QString SetApplicationTitle(const QString& productName);

  // --- play list (Form1Lists.cpp) ---
  void SaveSampleSnapshot();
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

  // --- playback (Form1Transport.cpp) ---
  void PlayTheFile(bool GoBack, bool FromNavButton);
  void GoToItem(ListView& list, const QString& fileName);
  void ScrollItemToTop(int index);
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

  // --- hotkeys (Form1Hotkeys.cpp) ---
  void Timer1_Timer();
  void ProcessMessages();
  // The hotkeys the first tick registers with; without one set before, it makes the desktop's.
  void SetHotkeyBackend(std::unique_ptr<HotkeyBackend> backend);
  HotkeyBackend* Hotkeys() const { return hotkeys_.get(); }

  // --- the window's life (Form1Window.cpp) ---
  void PushButton9_Click();  // Help
  void ApplySkin();
  QIcon ProgramIcon() const;
  void PutIconInTray();
  void Form_Resize();  // minimise into the tray
  void cSysTray1_MouseUp(int Button, int ID);

  // --- shut-down (Form1Shutdown.cpp) ---
  void Form_QueryUnload();

  // --- pointer feedback and reordering (Form1Pointer.cpp) ---
  void PushButton_MouseMove();  // over any of the twelve buttons
  void Form_MouseMove();        // over the background, a frame, ListView2 or ListView3
  void ListView1_MouseDown();
  void ListView1_ItemClick();
  void ListView1_MouseMove(QPoint position);  // in the list's viewport
  void ListView1_MouseUp();

  // The window's pointer setting (0, 11 or 99) and the busy mark.
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int setting);
  bool IsBusy() const { return mousePointer_ == kPointerBusy; }

  // The media object; throws Failure when it was never created.
  MediaObject& Music();
  bool HasMusic() const { return music_ != nullptr; }
  const QString& ProgramFolder() const { return services_.programFolder; }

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
  QTimer tmrTimer;
  cSysTray* cSysTray1 = nullptr;
  std::unique_ptr<SkinEngine> SkinFramework1;

  // State shared by the handlers.
  bool IsPlaying = false;
  bool KeepCurrentEntry = false;
  int PickedIndex = 0;
  quint32 HotKeyId1 = 0;  // Ctrl+Shift+B, Next
  quint32 HotKeyId2 = 0;  // Ctrl+Shift+V, Start/Stop
  quint32 HotKeyId3 = 0;  // Ctrl+Shift+C, Pause/Resume
  quint32 HotKeyId4 = 0;  // Ctrl+Shift+X, Start/Stop
  quint32 HotKeyId5 = 0;  // Ctrl+Shift+Z, Previous
  bool MinimizedToTray = false;
  // Reordering of ListView1 by dragging: positions (1-based), 0 for none.
  bool Dragging = false;
  int DragItem = 0;
  int HoverItem = 0;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 signals:
  // The play state shown by the transport buttons, or the track, may have changed.
  void PlayStateChanged();

 private:
  void BuildControls();
  void BuildFrames();
  void ConnectControls();
  // Play list (Form1Lists.cpp).
  void ConnectListDrops();
  void AddDropped(PathList& list, const QStringList& paths);
  void RemoveSelectedFolder();
  void SetTabOrder();
  void LoadPointerImage();
  // Playback (Form1Transport.cpp, Form1Audio.cpp).
  PlayMode CurrentPlayMode() const;
  void ApplyAudioLevels();
  void BuildWindowParts();
  void ConnectPointerFeedback();
  void SwapEntries(int from, int to);
  void EndProgram();
  void SaveFileList();
  // The folder picker at the folder remembered under the key; remembers the choice.
  QString ChooseFolder(Trap& trap, const QString& lastFolderKey);
  void SaveFolderList();

  Form1Services services_;
  PathList listView1Items_;
  PathList listView2Items_;
  PathList listView3Items_;
  PlayListRebuild rebuild_{services_.dialogs, listView1Items_, listView3Items_, listView2Items_};
  std::unique_ptr<MediaObject> music_;
  QCursor customPointer_;
  int mousePointer_ = kPointerDefault;
  TrackSelector trackSelector_;
  // How many PlayTheFile calls are running (they may show a box); the monitor waits meanwhile.
  int playTheFileDepth_ = 0;
  // Slider1 and Volume both set the volume; the one moved last decides.
  enum class VolumeControl { Slider1, Volume } lastVolumeControl_ = VolumeControl::Slider1;
  std::unique_ptr<HotkeyBackend> hotkeys_;
  HotkeyDispatcher hotkeyDispatch_;
  bool unloading_ = false;
  std::unique_ptr<ListAutosave> autosave_;  // from the end of the load step to the shut-down
};

}  // namespace plinkora
