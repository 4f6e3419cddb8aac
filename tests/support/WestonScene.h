#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace plinkora::test {

// A window that the test bed's weston shows on its screen.
struct SceneWindow {
  QString title;
  qint64 pid = 0;  // the Wayland client's; XWayland's for an X window
  QRect frame;     // on the screen, decorations included
};

// The windows the compositor shows right now, read from its scene graph (weston-debug; the bed
// starts weston with --debug). A minimised window is not shown. Empty when weston cannot be asked.
QList<SceneWindow> WestonWindows(const QString& waylandDisplay);

}  // namespace plinkora::test
