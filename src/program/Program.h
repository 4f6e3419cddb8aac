#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/MainWindow.h"
#include "common/Dialogs.h"
#include "desktop/DesktopIntegration.h"
#include "desktop/HotkeyControl.h"
#include "hotkeys/HotkeyBackend.h"
#include "session/Session.h"

namespace plinkora {

class SingleInstance;

// What the program needs from outside; tests pass fakes.
struct ProgramServices {
  SessionServices session;
  // The boxes and pickers; the window shows through them.
  Dialogs& dialogs;
  // The notification area; empty for the desktop's own.
  std::function<std::unique_ptr<TrayPlatform>()> makeTrayPlatform = {};
  // The system-wide hotkeys, made at the first tick; empty for the desktop's own.
  std::function<std::unique_ptr<HotkeyBackend>()> makeHotkeys = {};
  // Ends the process at once once the shut-down has saved everything; empty for the real end
  // (no further handlers run). Tests record the call instead.
  std::function<void()> endProgram = {};
  // The one-player check of this start: later starts' requests come through it, and the desktop
  // ties (MPRIS, notifications) are made. Null: none (tests).
  SingleInstance* instance = nullptr;
};

// The program put together: the session, the window, the hotkeys and the desktop's ties (MPRIS,
// the notifications, the command-line remote), each a front end of the session. It runs the
// start-up in its fixed order, then the first tick from the event loop (the hotkeys and the
// window shown), and the shut-down however it is asked for: the window's close, a signal or the
// session manager (see ShutdownTriggers), or an event loop that has ended. Error reports name
// the window's procedures as they always have: "Form_Load", "Timer1_Timer", "Form_QueryUnload".
//
// UI thread only.
class Program : public QObject {
  Q_OBJECT

 public:
  explicit Program(ProgramServices services, QObject* parent = nullptr);
  ~Program() override;

  Session& GetSession() { return session_; }
  MainWindow& Window() { return window_; }
  // The hotkeys of the first tick; null before it.
  HotkeyControl* Hotkeys() const { return hotkeys_.get(); }

  // The start-up, step by step in its fixed order; a step that fails is reported and the next
  // one runs. The first tick follows from the event loop.
  void Start();
  // The files given to this start: they are played once the event loop runs.
  void Open(const QStringList& files);
  // The sound stops and the icon leaves at once; the lists are saved once the list work that
  // changes them has ended (a running add or drop finishes aside, a rebuild is dropped), then the
  // program ends. The window is gone meanwhile. A second request changes nothing.
  void ShutDown();
  // Saves the lists and ends the program, unless that has happened: the end of the shut-down,
  // also for a program whose event loop has ended before the list work did.
  void FinishShutDown();

  // A short title from the product name: its words up to the last blank, cut again while longer
  // than 40 characters (a name without a blank stays whole).
  static QString ShortTitle(const QString& productName);

 private:
  void OnFirstTick();
  void EndProgram();

  ProgramServices services_;
  Session session_;
  MainWindow window_;
  std::unique_ptr<DesktopIntegration> desktop_;
  std::unique_ptr<HotkeyControl> hotkeys_;
  QTimer firstTick_;        // a child, named by object_name::kFirstTick
  bool unloading_ = false;  // the shut-down has begun: it runs once
  bool finished_ = false;   // the lists are saved and the program has ended
};

}  // namespace plinkora
