/*
 * Skins a window from a fixed skin file below the program folder, and does nothing when that file
 * is absent. The window, labels, option buttons, check boxes and group boxes first get the button
 * face colour as a filled background. Only then is the engine driven, in order, through loading,
 * enabling, application-wide use, immediate repolish and attaching the window.
 */
#include "appearance/ApplySkin.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include "appearance/SkinEngine.h"
#include "common/Paths.h"

namespace plinkora {

namespace {

// Hidden files do not count as the skin file.
bool IsSkinFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && !info.isHidden();
}

void PaintButtonFace(QWidget& widget, const QColor& face) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, face);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

bool TakesSkinBackground(const QWidget* widget) {
  return qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
         qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QLabel*>(widget);
}

}  // namespace

QString SkinFilePath(const QString& programFolder) {
  return JoinPath(programFolder, QStringLiteral("x/o.cjs"));
}

void ApplySkinFrom(QWidget& window, const QString& programFolder, SkinEngine& engine) {
  if (!IsSkinFile(SkinFilePath(programFolder))) {
    return;
  }
  const QColor face = window.palette().color(QPalette::Button);
  PaintButtonFace(window, face);
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (TakesSkinBackground(child)) {
      PaintButtonFace(*child, face);
    }
  }
  engine.LoadSkin(SkinFilePath(programFolder), QString());
  engine.Options(engine.Options() | SkinEngine::kSkinEnabled);
  engine.ApplyToApplication(true);
  engine.RepolishNow(true);
  engine.ApplyWindow(window);
}

}  // namespace plinkora
