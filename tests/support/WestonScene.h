#pragma once

#include <QImage>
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

// What weston's screen shows right now (weston-screenshooter; the bed starts weston with --debug
// and --use-pixman); a null image when it cannot be taken.
QImage WestonScreenshot(const QString& waylandDisplay);

// The client area (w x h) of a window within its frame: the window's own white background is the
// lowest white in it, below the title bar.
QRect ClientArea(const QImage& screen, const QRect& frame, QSize client);

}  // namespace plinkora::test
