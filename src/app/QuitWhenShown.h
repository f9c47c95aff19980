#pragma once
// For measuring start-up: with XQ_QUIT_WHEN_SHOWN set in the environment, the program ends as
// soon as the watched widget has painted its first frame.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace xq {

class QuitWhenShown : public QObject {
  public:
    // Watches the widget when the environment asks for it; does nothing otherwise.
    static void Watch(QWidget* widget) {
        if (!widget || qEnvironmentVariableIsEmpty("XQ_QUIT_WHEN_SHOWN")) return;
        widget->installEventFilter(new QuitWhenShown(widget));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
        return false;
    }

  private:
    explicit QuitWhenShown(QObject* parent) : QObject(parent) {}
};

}  // namespace xq
