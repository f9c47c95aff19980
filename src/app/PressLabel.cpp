#include "app/PressLabel.h"

#include <QMouseEvent>

namespace xq {

void PressLabel::mousePressEvent(QMouseEvent* event) {
    emit pressedWith(event->button());
    if (event->button() == Qt::LeftButton) emit pressed();
}

void PressLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    emit released();
    // A click is a release over the control that was pressed.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace xq
