/*
 * Reads window positions and screen pixels from a running Weston compositor through its
 * weston-debug and weston-screenshooter tools, each pointed at the given Wayland display.
 * WestonWindows parses the scene-graph dump into title, process ID and frame rectangle for each
 * top-level view that matches. WestonScreenshot loads the PNG the screenshooter leaves in a
 * temporary folder, and ClientArea places a client-sized rectangle inside a frame of that
 * screenshot by its white pixels.
 */
#include "WestonScene.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace plinkora::test {

QList<SceneWindow> WestonWindows(const QString& waylandDisplay) {
  QProcess debug;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
  debug.setProcessEnvironment(env);
  debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
  // A tool that hangs is killed and the result is empty.
  if (!debug.waitForFinished(5000)) {
    debug.kill();
    debug.waitForFinished();
    return {};
  }
  // "View 2 (role xdg_toplevel, PID 41, surface ID 3, top-level window 'Plinkora' of ..., 0x..):"
  // followed by "position: (10, 20) -> (546, 654)".
  static const QRegularExpression view(QStringLiteral(
      R"(PID (\d+), surface ID \d+, top-level window '([^\n]*)'[^\n]*\n\s*position: \((-?\d+), )"
      R"((-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
  QList<SceneWindow> windows;
  const QString scene = QString::fromUtf8(debug.readAllStandardOutput());
  for (const QRegularExpressionMatch& m : view.globalMatch(scene)) {
    // Weston's end corner is exclusive while QRect's bottom-right is inclusive, hence the minus
    // one; (10, 20) -> (546, 654) gives a 536 by 634 rectangle.
    windows.push_back({m.captured(2), m.captured(1).toLongLong(),
                       QRect(QPoint(m.captured(3).toInt(), m.captured(4).toInt()),
                             QPoint(m.captured(5).toInt() - 1, m.captured(6).toInt() - 1))});
  }
  return windows;
}

QImage WestonScreenshot(const QString& waylandDisplay) {
  QTemporaryDir folder;  // the screenshooter writes its file into its working folder
  QProcess shooter;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
  shooter.setProcessEnvironment(env);
  shooter.setWorkingDirectory(folder.path());
  shooter.start(QStringLiteral("weston-screenshooter"), {});
  if (!folder.isValid() || !shooter.waitForFinished(10000)) {
    shooter.kill();
    shooter.waitForFinished();
    return {};
  }
  const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")});
  return shots.isEmpty() ? QImage() : QImage(QDir(folder.path()).filePath(shots.front()));
}

QRect ClientArea(const QImage& screen, const QRect& frame, QSize client) {
  const QRect inside = frame.intersected(screen.rect());
  // left starts past the frame and bottom above it, so with no white pixel bottom stays -1 and the
  // result is an empty rectangle.
  int left = inside.right() + 1;
  int bottom = -1;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      // Only pure white counts; the alpha channel is masked off.
      if ((screen.pixel(x, y) & 0xffffff) == 0xffffff) {
        left = std::min(left, x);
        bottom = std::max(bottom, y);
      }
    }
  }
  // The client is placed at the leftmost white column and ends at the lowest white row; left 12,
  // bottom 500 and a 400 by 300 client give a top of 201.
  return bottom < 0 ? QRect() : QRect(QPoint(left, bottom - client.height() + 1), client);
}

}  // namespace plinkora::test
