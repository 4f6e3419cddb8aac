#pragma once

#include <QPushButton>

namespace plinkora {

// A push button that also reports every pointer move over it (for the hand pointer).
class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

 signals:
  void PointerMoved();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace plinkora
