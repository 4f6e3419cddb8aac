#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace plinkora::test {

// Runs the real program inside the test bed (scripts/testbed) and drives its main window from
// outside with xdotool, as a user would. For end-to-end tests and benchmarks.
//
//   AppProcess app(PLINKORA_PROGRAM_DIR "/plinkora", configHome);
//   ASSERT_TRUE(app.Start());                 // launched, and its window is on the screen
//   app.Click(MainWindowPoints::StartStop()); // a left click at a point of the window
//   app.Keys("ctrl+shift+x");                 // keys to whatever window has the focus
//
// - `configHome` becomes XDG_CONFIG_HOME of the program: put Morvanta/Morvanta.ini there first.
//   Its folder "state" becomes XDG_STATE_HOME (StateHome()).
// - Points are pixels in the window's client area (src/app/Layout.h), see MainWindowPoints.
// - Every wait is bounded; a failed step returns false and Log() tells what the program said.
// - The destructor ends the program (SIGTERM, then SIGKILL after a grace time) and waits for it.
// - Needs the test bed's DISPLAY and xdotool: Available() says whether both are there.
class AppProcess {
 public:
  AppProcess(QString program, QString configHome);
  ~AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  static bool Available();
  // Whether this runs inside scripts/testbed with all that Available() asks for; end-to-end
  // tests skip otherwise.
  static bool InTestbed();
  // Makes the program's settings folder below configHome and returns the settings file's path;
  // empty when the folder cannot be made.
  static QString SettingsFile(const QString& configHome);
  // Writes the settings a run of the program starts from: the file list, the play mode (in
  // order unless `random`) and the volume at 100, flushed for the program to read at once.
  // False when they cannot be written.
  static bool WriteSettings(const QString& configHome, const QStringList& files,
                            bool random = false);

  // The program's command-line arguments and working folder (empty: this process's) for Start().
  void SetArguments(QStringList arguments, const QString& workingFolder = {});
  // An environment variable of the program, set over the test's own and the defaults
  // (QT_QPA_PLATFORM=xcb); takes effect at the next Launch() or Start().
  void SetEnvironment(const QString& name, const QString& value);
  // Launches the program and waits until its main window (titled "Plinkora", of the size in
  // app/Layout.h) is mapped on the X display of DISPLAY.
  bool Start(int timeoutMs = 15000);
  // Only launches the program, for displays that xdotool cannot see (Wayland).
  bool Launch(int timeoutMs = 15000);
  bool IsRunning() const;
  qint64 Pid() const;
  // XDG_STATE_HOME of the program: its state lies in the folder "plinkora" there.
  QString StateHome() const;
  // The X id of the main window (decimal, as xdotool prints it); empty before Start().
  const QString& WindowId() const { return windowId_; }
  // Waits until the main window is visible (again), for example after a restore from the tray.
  bool WaitForVisibleWindow(int timeoutMs = 5000);
  // Whether the main window is mapped right now.
  bool WindowIsVisible() const;

  // A left click at a point of the main window's client area.
  bool Click(QPoint at);
  // Key presses in xdotool's notation, separated by blanks ("ctrl+shift+x", "End Page_Down"),
  // to whatever window has the focus.
  bool Keys(const QString& keys);

  // Ends the program (SIGTERM, then SIGKILL); returns its exit code, or -1 when it ended by a
  // signal.
  int Stop(int graceMs = 5000);
  // Everything the program wrote to stdout and stderr so far.
  QString Log();

  // The X ids of every window the program shows now (its main window, message boxes).
  QSet<QString> VisibleWindows() const;
  // Runs xdotool with the arguments; its output (trimmed) goes to `out`.
  static bool Xdotool(const QStringList& args, QString* out = nullptr, int timeoutMs = 5000);

 private:
  QString FindWindow(bool onlyVisible) const;

  QString program_;
  QString configHome_;
  QStringList arguments_;
  QProcessEnvironment environment_;
  QProcess process_;
  QString windowId_;
  QString log_;
};

// Polls condition every 50 ms, serving the event loop in between (so QProcess notes a program
// that ended), until it holds or timeoutMs has passed; returns whether it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs);

// Centres of the main window's controls, in pixels of its client area.
struct MainWindowPoints {
  static QPoint StartStop();     // StartStopButton
  static QPoint PauseResume();   // PauseButton
  static QPoint Previous();      // PreviousButton
  static QPoint Next();          // NextButton
  static QPoint PlayRandomly();  // RandomOption
  static QPoint PlayInOrder();   // InOrderOption
  static QPoint VolumeSlider();  // the middle of VolumeLevelSlider's groove
  static QPoint FileList();      // inside FileList, below its header
  static QPoint FolderList();    // inside FolderList, below its header
};

}  // namespace plinkora::test
