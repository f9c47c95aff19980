/*
 * Implements the Clock port on Qt: Wait runs a nested event loop until a one-shot timer quits it,
 * and ProcessEvents handles pending events once.
 */
#include "app/QtClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace xq {

void QtClock::Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtClock::ProcessEvents() {
    QCoreApplication::processEvents();
}

}  // namespace xq
