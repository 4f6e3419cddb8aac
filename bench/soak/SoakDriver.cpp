/*
 * Turns each soak step into outside input to the running program through xdotool: key presses,
 * clicks at points worked out from its window layout, and text typed into its folder picker. Each
 * step is then checked against what PlayerWatch reports or against which windows remain. Change
 * chooses the input for one way of changing track and succeeds only once a different track URL is
 * reported. Track lengths from SoakTree set how long an end-of-track change may take.
 * CloseStrayWindows is how a missed change is recovered from.
 */
#include "SoakDriver.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cstdio>

#include "app/Layout.h"

namespace plinkora::bench {

using test::AppProcess;
using test::MainWindowPoints;

namespace {

constexpr int kChangeTimeoutMs = 3000;
constexpr int kWindowTimeoutMs = 5000;
// An anchored pattern handed to xdotool search --name; CloseStrayWindows compares the bare title
// text instead.
const QString kPickerTitle = QStringLiteral("^Please select folder:$");

// Rows of the two lists: below a header of 19 pixels, 14 pixels each (Arial bold 9 pt).
constexpr int kFirstRowOffset = 19 + 7;
constexpr int kRowHeight = 14;

// Rows count from 1: row 1 sits 26 px below the list's top and row 3 at 26 + 14 × 2 = 54 px,
// always 100 px in from the left edge.
QPoint Row(QRect list, int row) {
  return {list.left() + 100, list.top() + kFirstRowOffset + kRowHeight * (row - 1)};
}
QPoint FileRow(int row) {
  return Row(WindowRect("ListView1"), row);
}
QPoint FolderRow(int row) {
  return Row(WindowRect("ListView3"), row);
}
QPoint AddFolders() {
  return WindowRect("PushButton15").center();
}

QString Url(const QString& path) {
  return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

}  // namespace

// Names follow the enum's order so the summary loop can cast an index straight to Way; "?" covers
// values outside the enumerators.
const char* WayName(Way way) {
  switch (way) {
    case Way::Hotkey:
      return "hotkeys";
    case Way::Button:
      return "buttons";
    case Way::Monitor:
      return "end of track";
    case Way::ListClick:
      return "list clicks";
  }
  return "?";
}

bool SoakDriver::Press(const QString& keys) {
  return AppProcess::Xdotool({QStringLiteral("key"), keys});
}

// Returns at once when already stopped, because the start/stop control would otherwise start
// playback again; otherwise the stop counts only once Stopped is reported within 3 s.
bool SoakDriver::StopIfPlaying(bool byHotkey) {
  if (watch_.Status() == QLatin1String("Stopped")) {
    return true;
  }
  const bool sent =
      byHotkey ? Press(QStringLiteral("ctrl+shift+x")) : app_.Click(MainWindowPoints::StartStop());
  return sent && watch_.WaitForStatus(QStringLiteral("Stopped"), kChangeTimeoutMs);
}

bool SoakDriver::ClickFileRow(int row) {
  return app_.Click(FileRow(row));
}

// The URL read before any input is the baseline: success means a non-empty URL other than it is
// reported afterwards.
bool SoakDriver::Change(Way way, std::mt19937& random) {
  const QString before = watch_.TrackUrl();
  std::uniform_int_distribution<int> pick(0, 2);
  switch (way) {
    case Way::Hotkey:
    case Way::Button: {
      const bool hotkey = way == Way::Hotkey;
      bool sent = false;
      // Next, previous and stop-then-start each get a one-in-three chance.
      switch (pick(random)) {
        case 0:
          sent =
              hotkey ? Press(QStringLiteral("ctrl+shift+b")) : app_.Click(MainWindowPoints::Next());
          break;
        case 1:
          sent = hotkey ? Press(QStringLiteral("ctrl+shift+z"))
                        : app_.Click(MainWindowPoints::Previous());
          break;
        default:
          // Stop, then start again: the start moves on by the play mode.
          sent = StopIfPlaying(hotkey) && (hotkey ? Press(QStringLiteral("ctrl+shift+v"))
                                                  : app_.Click(MainWindowPoints::StartStop()));
          break;
      }
      // An empty result from WaitForOtherTrack means no change came within the time.
      return sent && !watch_.WaitForOtherTrack(before, kChangeTimeoutMs).isEmpty();
    }
    // Sends no input at all: it waits for the program to move on by itself at the end of the
    // track, so it only makes sense while playing.
    case Way::Monitor: {
      if (watch_.Status() != QLatin1String("Playing")) {
        return false;
      }
      const double left = tree_.Seconds(before) - watch_.PositionSeconds();
      // The time left in the track plus 3 s: a 0.9 s tone at position 0.4 s waits 500 + 3000 =
      // 3500 ms; a position past the length clamps the remainder to 0.
      const int timeoutMs = static_cast<int>(std::max(left, 0.0) * 1000) + kChangeTimeoutMs;
      return !watch_.WaitForOtherTrack(before, timeoutMs).isEmpty();
    }
    case Way::ListClick: {
      const QStringList& files = tree_.ListFiles();
      std::uniform_int_distribution<int> rows(1, static_cast<int>(files.size()));
      int row = rows(random);
      // Draws again while the row holds the current track, so that a reported change can only come
      // from this click.
      while (Url(files[row - 1]) == before) {
        row = rows(random);
      }
      // A click while playing stops and picks the entry; the next click starts the one it picks.
      // The stopping click goes to a neighbouring row, so the two are no double-click.
      if (watch_.Status() != QLatin1String("Stopped")) {
        // Row 1 borrows row 2 for the stopping click; every other row uses the row above.
        const int other = row > 1 ? row - 1 : row + 1;
        if (!ClickFileRow(other) ||
            !watch_.WaitForStatus(QStringLiteral("Stopped"), kChangeTimeoutMs)) {
          return false;
        }
      }
      // Here any other track is not enough: the reported URL must be exactly the clicked file's.
      return ClickFileRow(row) &&
             watch_.WaitForOtherTrack(before, kChangeTimeoutMs) == Url(files[row - 1]);
    }
  }
  return false;
}

// Polls every 20 ms for a visible window of the program's pid whose name matches the pattern,
// returning the first id listed or empty at the deadline; do-while makes at least one try even
// with a zero timeout.
QString SoakDriver::WaitForWindow(const QString& title, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  do {
    QString out;
    if (AppProcess::Xdotool(
            {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--pid"), QString::number(app_.Pid()), QStringLiteral("--name"), title},
            &out) &&
        !out.isEmpty()) {
      return out.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    QThread::msleep(20);
  } while (!deadline.hasExpired());
  return {};
}

bool SoakDriver::WaitForWindowGone(const QString& id, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  do {
    QString out;
    // The search result is ignored because finding no window is exactly the outcome being waited
    // for.
    AppProcess::Xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                         QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                         QString::number(app_.Pid()), QStringLiteral("--name"), kPickerTitle},
                        &out);
    if (!out.split(QLatin1Char('\n')).contains(id)) {
      return true;
    }
    QThread::msleep(20);
  } while (!deadline.hasExpired());
  return false;
}

// Select-all before typing makes the typed path replace whatever the name field held; success also
// needs the picker to close after Return.
bool SoakDriver::AddFolder(const QString& folder) {
  if (!app_.Click(AddFolders())) {
    return false;
  }
  const QString picker = WaitForWindow(kPickerTitle, kWindowTimeoutMs);
  if (picker.isEmpty()) {
    return false;
  }
  // The picker opens with the focus in its name field.
  return Press(QStringLiteral("ctrl+a")) &&
         AppProcess::Xdotool(
             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"), folder}) &&
         Press(QStringLiteral("Return")) && WaitForWindowGone(picker, kWindowTimeoutMs);
}

bool SoakDriver::Rescan() {
  if (!app_.Click(AddFolders())) {
    return false;
  }
  const QString picker = WaitForWindow(kPickerTitle, kWindowTimeoutMs);
  // Escape cancels the picker; success needs only that it opened and then went away.
  return !picker.isEmpty() && Press(QStringLiteral("Escape")) &&
         WaitForWindowGone(picker, kWindowTimeoutMs);
}

// Two clicks 60 ms apart form the double-click, placed relative to the main window; the result
// reflects only whether xdotool ran, not whether the entry left the list.
bool SoakDriver::RemoveFirstFolder() {
  const QPoint at = FolderRow(1);
  return AppProcess::Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                              app_.WindowId(), QString::number(at.x()), QString::number(at.y()),
                              QStringLiteral("click"), QStringLiteral("--repeat"),
                              QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("60"),
                              QStringLiteral("1")});
}

bool SoakDriver::ChooseOrder(bool randomly) {
  return app_.Click(randomly ? MainWindowPoints::PlayRandomly() : MainWindowPoints::PlayInOrder());
}

// Counts the windows that were sent a key, not ones confirmed closed.
int SoakDriver::CloseStrayWindows() {
  QString out;
  AppProcess::Xdotool(
      {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
       QStringLiteral("--pid"), QString::number(app_.Pid())},
      &out);
  int closed = 0;
  for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString id = line.trimmed();
    QString geometry;
    // The main window stays, and so does the tray icon (a small embedded window).
    if (id == app_.WindowId() ||
        !AppProcess::Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id},
                             &geometry) ||
        geometry.contains(QRegularExpression(QStringLiteral("WIDTH=\\d\\d?\n")))) {
      continue;
    }
    QString name;
    AppProcess::Xdotool({QStringLiteral("getwindowname"), id}, &name);
    // The picker is cancelled with Escape; any other window gets Return to accept its default
    // button.
    const QString key = name == QLatin1String("Please select folder:") ? QStringLiteral("Escape")
                                                                       : QStringLiteral("Return");
    AppProcess::Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
    Press(key);
    std::fprintf(stderr, "soak: closed a window \"%s\" of the program\n", qPrintable(name));
    ++closed;
  }
  return closed;
}

}  // namespace plinkora::bench
