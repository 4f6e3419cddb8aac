#include "appearance/StyleSheetSkin.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>
#include <QWidget>

namespace plinkora {

bool StyleSheetSkin::LoadSkin(const QString& file, const QString& /*section*/) {
  sheet_.clear();
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly) || in.size() > kMaxSkinBytes) {
    return false;
  }
  const QByteArray bytes = in.read(kMaxSkinBytes + 1);
  if (bytes.size() > kMaxSkinBytes) {
    return false;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  // Random bytes are not a style sheet; a NUL never occurs in one either.
  if (utf8.hasError() || text.contains(QChar(0))) {
    return false;
  }
  sheet_ = std::move(text);
  return true;
}

void StyleSheetSkin::ApplyWindow(QWidget& window) {
  if (!(options_ & kSkinEnabled) || sheet_.trimmed().isEmpty()) {
    return;
  }
  if (toApplication_) {
    qApp->setStyleSheet(sheet_);
  } else {
    window.setStyleSheet(sheet_);
  }
  // Polished through the widgets themselves: unpolishing them by hand behind the style sheet's
  // back loses the fonts they inherit, and every caption falls back to the default font.
  if (repolish_) {
    window.ensurePolished();
    for (QWidget* w : window.findChildren<QWidget*>()) {
      w->ensurePolished();
    }
    window.update();
  }
}

}  // namespace plinkora
