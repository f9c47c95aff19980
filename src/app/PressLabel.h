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

// A side-panel caption: its text is shown as a kept picture (art::caption) rather than laid out
// at each paint, so that a start shows it without loading its bold face.
class CaptionLabel : public PressLabel {
  public:
    using PressLabel::PressLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace xq
