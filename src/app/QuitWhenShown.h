#pragma once
// For measuring start-up: with XQ_QUIT_WHEN_SHOWN set in the environment, the program ends as
// soon as the window of the watched widget has painted and shown a frame with the widget in
// it. With XQ_FIRST_FRAME_LOG naming a file as well, the wall-clock time of that frame is
// written there in nanoseconds since the epoch, the clock `date +%s%N` reads, so that the time
// to the frame leaves out whatever the program does after it and at its end; then the
// processor time used until then, in ms.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <ctime>

namespace xq {

class QuitWhenShown : public QObject {
  public:
    // Watches the widget when the environment asks for it; does nothing otherwise. The widget's
    // window is shown already.
    static void Watch(QWidget* widget) {
        if (!widget || qEnvironmentVariableIsEmpty("XQ_QUIT_WHEN_SHOWN")) return;
        auto* watcher = new QuitWhenShown(widget);
        widget->installEventFilter(watcher);
        if (QWindow* window = widget->window()->windowHandle()) {
            window->installEventFilter(watcher);
            watcher->window_ = window;
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_) return false;
        if (watched != window_) {
            if (event->type() == QEvent::Paint) {
                painted_ = true;
                // Without a window to follow, the frame is taken as done with the widget.
                if (!window_) {
                    QCoreApplication::sendEvent(watched, event);
                    finish();
                    return true;
                }
            }
            return false;
        }
        // The window paints all of its widgets and shows the frame while it handles these.
        if (handling_ ||
            (event->type() != QEvent::Expose && event->type() != QEvent::UpdateRequest))
            return false;
        handling_ = true;
        QCoreApplication::sendEvent(watched, event);
        handling_ = false;
        if (painted_) finish();
        return true;
    }

  private:
    explicit QuitWhenShown(QObject* parent) : QObject(parent) {}

    void finish() {
        done_ = true;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const std::clock_t cpu = std::clock();
        if (const QString log = qEnvironmentVariable("XQ_FIRST_FRAME_LOG"); !log.isEmpty()) {
            QFile file(log);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(QByteArray::number(qint64(
                               std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())) +
                           ' ' + QByteArray::number(double(cpu) / CLOCKS_PER_SEC * 1e3) + '\n');
        }
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    }

    QWindow* window_ = nullptr;
    bool painted_ = false;
    bool handling_ = false;
    bool done_ = false;
};

}  // namespace xq
