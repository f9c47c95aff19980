#include "app/PressLabel.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include "app/Art.h"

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

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor colour =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
    // The ratio of what is really painted on: the screen's, or that of a picture the window is
    // rendered into, to which the painter is redirected.
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : p.device();
    p.drawPixmap(QPointF(0, 0), art::caption(text(), font(), colour, alignment(), size(),
                                             target->devicePixelRatioF()));
}

}  // namespace xq
