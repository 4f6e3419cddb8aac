#pragma once

#include <QGroupBox>

namespace plinkora {

// A frame of the window: a titled group box whose inside shows its own background colour. The
// platform style fills a group box's inside with a tint of its own, which would put grey boxes on
// the white window; a frame draws its outline itself unless a skin styles the window.
class Frame : public QGroupBox {
  Q_OBJECT

 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace plinkora
