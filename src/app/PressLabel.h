#pragma once
// A label that reports presses, releases and clicks: the side-panel buttons are a picture
// and a caption label over it, and both act as the button.

#include <QLabel>

namespace xq {

class PressLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void pressed();  // the left button
    void pressedWith(Qt::MouseButton button);
    void released();
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace xq
