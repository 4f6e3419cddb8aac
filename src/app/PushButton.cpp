/*
 * A push button that tracks the pointer with no mouse button held, and signals every move before
 * its usual handling.
 */
#include "app/PushButton.h"

namespace plinkora {

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setMouseTracking(true);
}

void PushButton::mouseMoveEvent(QMouseEvent* event) {
  emit PointerMoved();
  QPushButton::mouseMoveEvent(event);
}

}  // namespace plinkora
