// The window's life: help, skin, icon, tray and minimising into the tray.
#include <QEvent>

#include "app/Form1.h"
#include "appearance/ApplySkin.h"
#include "appearance/ProgramIcon.h"
#include "appearance/StyleSheetSkin.h"
#include "common/ErrorReport.h"
#include "common/ProgramInfo.h"
#include "tray/QtTrayPlatform.h"
#include "tray/cSysTray.h"

namespace plinkora {

namespace {

const QString kMinimizedBalloon = QStringLiteral(
    "has been minimized to the system tray.\r\nClick on the blue 'M' icon (M for Morvanta) to "
    "bring the software back.");

}  // namespace

void Form1::BuildWindowParts() {
  std::unique_ptr<TrayPlatform> platform;
  if (services_.makeTrayPlatform) {
    platform = services_.makeTrayPlatform();
  }
  if (!platform) {
    platform = std::make_unique<QtTrayPlatform>();
  }
  cSysTray1 = new cSysTray(std::move(platform), this);
  cSysTray1->setObjectName(QStringLiteral("cSysTray1"));
  // The icon the control carries from the start; the tip is replaced at start-up.
  cSysTray1->TrayIcon(LoadProgramIcon());
  connect(cSysTray1, &cSysTray::MouseUp, this, &Form1::cSysTray1_MouseUp);

  SkinFramework1 = std::make_unique<StyleSheetSkin>();
  ConnectPointerFeedback();
}

void Form1::PushButton9_Click() {
  Trap trap(dialogs_, Trap::Form1("PushButton9_Click"));
  trap([&] {
    dialogs_.MessageBox(
        QStringLiteral("Questions? Please contact Team Morvanta at http://") + kWebHost +
            QStringLiteral("/contact/"),
        kStyleOk);
  });
}

void Form1::ApplySkin() {
  ApplySkinFrom(*this, ProgramFolder(), *SkinFramework1);
}

QIcon Form1::ProgramIcon() const {
  return LoadProgramIcon();
}

void Form1::PutIconInTray() {
  cSysTray1->TrayTip(kProductName);
  cSysTray1->InTray(true);
}

void Form1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    Form_Resize();
  }
}

void Form1::Form_Resize() {
  if (!isMinimized() || MinimizedToTray) {
    return;
  }
  // Without a notification area there would be no way back: the window stays minimised the
  // ordinary way.
  if (!cSysTray1->IsAvailable()) {
    return;
  }
  // Only hidden here: leaving the minimised state maps the window, and the window manager acts on
  // that after the hide, whichever comes first in the program. The state goes back to normal
  // when the window is brought back.
  hide();
  MinimizedToTray = true;
  cSysTray1->ShowBalloon(kMinimizedBalloon, kProductName, 5, true);
}

void Form1::cSysTray1_MouseUp(int /*Button*/, int /*ID*/) {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  activateWindow();
  raise();
  setFocus(Qt::ActiveWindowFocusReason);
  MinimizedToTray = false;
}

}  // namespace plinkora
