/*
 * Paints a group box as a rounded one-pixel outline in a darkened window colour, with the title
 * set on the line. When the widget or the application has a style sheet, QGroupBox draws it
 * unchanged.
 */
#include "app/Frame.h"

#include <QApplication>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace plinkora {

void Frame::paintEvent(QPaintEvent* event) {
  if (!styleSheet().isEmpty() || !qApp->styleSheet().isEmpty()) {
    QGroupBox::paintEvent(event);  // the skin decides how frames look
    return;
  }
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  QRect outline =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
  const QRect label =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  outline.setTop(label.center().y());
  // With the frame sub-control cleared, the style draws only the title and not its own filled
  // frame.
  option.subControls &= ~QStyle::SC_GroupBoxFrame;
  painter.setPen(palette().color(QPalette::Window).darker(140));
  painter.drawRoundedRect(QRectF(outline).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  // The title sits on the line, on the frame's own background.
  painter.fillRect(label.adjusted(-2, 0, 2, 0), palette().color(QPalette::Window));
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace plinkora
