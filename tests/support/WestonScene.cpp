#include "WestonScene.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace plinkora::test {

QList<SceneWindow> WestonWindows(const QString& waylandDisplay) {
  QProcess debug;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
  debug.setProcessEnvironment(env);
  debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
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
    windows.push_back({m.captured(2), m.captured(1).toLongLong(),
                       QRect(QPoint(m.captured(3).toInt(), m.captured(4).toInt()),
                             QPoint(m.captured(5).toInt() - 1, m.captured(6).toInt() - 1))});
  }
  return windows;
}

}  // namespace plinkora::test
