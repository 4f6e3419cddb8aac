/*
 * Emits PointerMoved on every move over the button, pressed or not, before QPushButton's own
 * handling.
 */
#include "app/CommandButton.h"

namespace plinkora {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  setMouseTracking(true);
}

void CommandButton::mouseMoveEvent(QMouseEvent* event) {
  emit PointerMoved();
  QPushButton::mouseMoveEvent(event);
}

}  // namespace plinkora
