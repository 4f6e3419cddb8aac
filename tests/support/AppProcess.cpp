/*
 * Starts the program under test as a child QProcess with its own XDG folders, then finds and
 * drives its main window through the external xdotool tool. WriteSettings prepares the settings
 * file before a run. Start calls Launch and then polls FindWindow until a visible window of the
 * child's process appears that has the main title and the fixed size, and it keeps that window's
 * id in windowId_. Click needs that id, while Keys goes to whatever window has the focus. Stop and
 * the destructor end the child, and Log gathers its merged output.
 */
#include "AppProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>
#include <QSize>
#include <QStandardPaths>
#include <QThread>

#include <utility>

#include "app/Layout.h"
#include "common/SavedLists.h"
#include "common/SettingsStore.h"
#include "common/Wording.h"

namespace plinkora::test {

namespace {

constexpr int kPollMs = 50;
// The size FindWindow matches against xdotool's geometry output, to tell the main window from
// other windows of the same title.
constexpr QSize kMainWindowSize(kWindowWidth, kWindowHeight);

}  // namespace

AppProcess::AppProcess(QString program, QString configHome)
    : program_(std::move(program)), configHome_(std::move(configHome)) {}

AppProcess::~AppProcess() {
  // Ends a child that is still running so it does not outlive the test; on a child that has ended,
  // Stop only reads the exit code.
  Stop();
}

bool AppProcess::Available() {
  // Both are needed, because xdotool talks to the X server that DISPLAY names.
  return !qEnvironmentVariableIsEmpty("DISPLAY") &&
         !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool AppProcess::InTestbed() {
  return !qEnvironmentVariableIsEmpty("PLINKORA_TESTBED") && Available();
}

QString AppProcess::SettingsFile(const QString& configHome) {
  const QString folder = configHome + QStringLiteral("/Morvanta");
  // mkpath also succeeds when the folder already exists, so repeated calls return the same path.
  return QDir().mkpath(folder) ? folder + QStringLiteral("/Morvanta.ini") : QString();
}

bool AppProcess::WriteSettings(const QString& configHome, const QStringList& files, bool random) {
  SettingsStore ini(SettingsFile(configHome));
  ini.SaveSetting(settings_key::kFiles, SavedListText(files, kFilesSeparator));
  ini.SaveSetting(settings_key::kRandom, random ? QStringLiteral("1") : QStringLiteral("0"));
  // The two options are written as opposites, so exactly one is set: random=true gives Random "1"
  // and InOrder "0".
  ini.SaveSetting(settings_key::kInOrder, random ? QStringLiteral("0") : QStringLiteral("1"));
  ini.SaveSetting(settings_key::kVolumeLevel, QStringLiteral("100"));
  // The program reads the file next; the store would write it only a moment later.
  return ini.Flush();
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  constexpr int kPollMs = 50;
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    if (condition()) {
      return true;
    }
    // Serving events lets QProcess notice that a watched program ended; the sleep keeps the loop
    // from spinning when no events are waiting.
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
    QThread::msleep(kPollMs);
  }
  // One last check after the deadline, so a condition that came true during the final sleep still
  // counts.
  return condition();
}

bool AppProcess::Xdotool(const QStringList& args, QString* out, int timeoutMs) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), args);
  // A hung xdotool is killed and waited for so that no process is left behind; the timeout counts
  // as failure and leaves out untouched.
  if (!tool.waitForFinished(timeoutMs)) {
    tool.kill();
    tool.waitForFinished();
    return false;
  }
  if (out) {
    *out = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
  }
  // Output is stored even when the run fails; the result is true only for a normal exit with code
  // 0.
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void AppProcess::SetArguments(QStringList arguments, const QString& workingFolder) {
  arguments_ = std::move(arguments);
  process_.setWorkingDirectory(workingFolder);
}

void AppProcess::SetEnvironment(const QString& name, const QString& value) {
  environment_.insert(name, value);
}

bool AppProcess::Launch(int timeoutMs) {
  // Starts from this process's environment. The inserts below override it, and environment_ goes
  // last so a test's own values win over the defaults.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome_);
  env.insert(QStringLiteral("XDG_STATE_HOME"), StateHome());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));  // tests run offscreen
  env.insert(environment_);
  process_.setProcessEnvironment(env);
  // Merging stderr into stdout lets Log read both from one channel.
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.start(program_, arguments_);
  // Waits only until the process has started, not for any window.
  return process_.waitForStarted(timeoutMs);
}

bool AppProcess::Start(int timeoutMs) {
  if (!Launch(timeoutMs)) {
    return false;
  }
  // A fresh deadline: the window search gets its own timeoutMs after the launch, so the whole call
  // can take up to twice that.
  const QDeadlineTimer deadline(timeoutMs);
  // Stops early once the child has exited, instead of polling until the deadline.
  while (!deadline.hasExpired() && IsRunning()) {
    windowId_ = FindWindow(true);
    if (!windowId_.isEmpty()) {
      return true;
    }
    QThread::msleep(kPollMs);
  }
  return false;
}

QString AppProcess::StateHome() const {
  return configHome_ + QStringLiteral("/state");
}

bool AppProcess::IsRunning() const {
  return process_.state() == QProcess::Running;
}

qint64 AppProcess::Pid() const {
  return process_.processId();
}

QSet<QString> AppProcess::VisibleWindows() const {
  QString out;
  // The name pattern "." matches any non-empty title, so with --all and --pid this lists every
  // visible titled window of the child; a failed run leaves out empty and gives an empty set.
  Xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
           QStringLiteral("--pid"), QString::number(Pid()), QStringLiteral("--name"),
           QStringLiteral(".")},
          &out);
  QSet<QString> found;
  for (const QString& id : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    found.insert(id.trimmed());
  }
  return found;
}

QString AppProcess::FindWindow(bool onlyVisible) const {
  // "--all": by default xdotool takes windows that meet any one condition, which would find
  // the window of another program of the same title.
  QStringList args{QStringLiteral("search"), QStringLiteral("--all")};
  if (onlyVisible) {
    args << QStringLiteral("--onlyvisible");
  }
  args << QStringLiteral("--pid") << QString::number(Pid()) << QStringLiteral("--name")
       << QStringLiteral("^Plinkora$");
  QString out;
  // A failed search or no match gives an empty id, which Start treats as not yet shown.
  if (!Xdotool(args, &out) || out.isEmpty()) {
    return {};
  }
  // Other windows of the program may carry the same title (message boxes, tray windows): the
  // main window is the one of its fixed size.
  for (const QString& id : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    QString geometry;
    // --shell prints one KEY=value per line. The trailing newline makes the match exact: with a
    // width of, say, 480, it keeps WIDTH=4800 from matching.
    if (Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id.trimmed()},
                &geometry) &&
        geometry.contains(QStringLiteral("WIDTH=%1\n").arg(kMainWindowSize.width())) &&
        geometry.contains(QStringLiteral("HEIGHT=%1\n").arg(kMainWindowSize.height()))) {
      return id.trimmed();
    }
  }
  return {};
}

bool AppProcess::WindowIsVisible() const {
  // Compares with the id Start found, so another window of the same title and size does not count;
  // this is false before Start has succeeded.
  return !windowId_.isEmpty() && FindWindow(true) == windowId_;
}

bool AppProcess::WaitForVisibleWindow(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  // Gives up at once when the program has exited.
  while (!deadline.hasExpired() && IsRunning()) {
    if (WindowIsVisible()) {
      return true;
    }
    QThread::msleep(kPollMs);
  }
  return false;
}

bool AppProcess::Click(QPoint at) {
  // Without the id Start found, there is no window to place the pointer relative to. mousemove
  // --window takes at as an offset from that window, then click 1 presses the left button, all in
  // one xdotool run.
  if (windowId_.isEmpty()) {
    return false;
  }
  // No --sync: it waits for the pointer to move and hangs when it already stands there.
  return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId_,
                  QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                  QStringLiteral("1")});
}

bool AppProcess::Keys(const QString& keys) {
  // Each blank-separated word becomes its own argument, so "End Page_Down" sends two keys;
  // --clearmodifiers keeps modifiers held at that moment out of the presses.
  return Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} +
                 keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

int AppProcess::Stop(int graceMs) {
  if (process_.state() == QProcess::NotRunning) {
    // Already ended: returns the last exit code again, so Stop can be called again and the
    // destructor does no more.
    return process_.exitCode();
  }
  // SIGTERM first, giving the program graceMs to end by itself.
  process_.terminate();
  if (process_.waitForFinished(graceMs)) {
    // A crash or a death by signal gives -1 instead of an exit code.
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
  }
  process_.kill();
  // Waits for the killed process so that it is reaped before the call returns.
  process_.waitForFinished();
  return -1;
}

QString AppProcess::Log() {
  // readAll takes the bytes out of the buffer, so they are kept in log_ for later calls to return
  // again.
  log_ += QString::fromLocal8Bit(process_.readAll());
  return log_;
}

// Each point is the centre of a control's rectangle from the layout, looked up by the control's
// object name.
QPoint MainWindowPoints::StartStop() {
  return WindowRect("PushButton1").center();
}
QPoint MainWindowPoints::PauseResume() {
  return WindowRect("PushButton4").center();
}
QPoint MainWindowPoints::Previous() {
  return WindowRect("PushButton6").center();
}
QPoint MainWindowPoints::Next() {
  return WindowRect("PushButton7").center();
}
QPoint MainWindowPoints::PlayRandomly() {
  // The middle of the option's place: its text, right of the round mark.
  return WindowRect(object_name::kRandomOption).center();
}
QPoint MainWindowPoints::PlayInOrder() {
  return WindowRect(object_name::kInOrderOption).center();
}
QPoint MainWindowPoints::VolumeSlider() {
  return WindowRect("Slider1").center();
}
QPoint MainWindowPoints::FileList() {
  return WindowRect("ListView1").center();
}
QPoint MainWindowPoints::FolderList() {
  return WindowRect("ListView3").center();
}

}  // namespace plinkora::test
