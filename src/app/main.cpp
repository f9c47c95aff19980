// The program's entry: the logon dialog, or with "/open " the main window at once.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>

#include "app/Art.h"
#include "app/BoardView.h"
#include "app/FileAssociations.h"
#include "app/LogonDialog.h"
#include "app/MainWindow.h"
#include "app/QtPrompter.h"
#include "app/QtSound.h"
#include "app/QtTranslations.h"
#include "app/QuitWhenShown.h"
#include "net/Wiring.h"
#include "play/Table.h"

namespace {

// Runs the work once, as soon as the widget's first frame has been painted: what the first
// frame does not need waits until it is on the screen.
class AfterFirstFrame : public QObject {
  public:
    static void Run(QWidget* widget, std::function<void()> work) {
        if (widget) widget->installEventFilter(new AfterFirstFrame(widget, std::move(work)));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

  private:
    AfterFirstFrame(QObject* parent, std::function<void()> work)
        : QObject(parent), work_(std::move(work)) {}
    std::function<void()> work_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(xq::kWindowClass));
    // The settings are the application's: its name comes first. The language is installed
    // before anything makes a text.
    const std::unique_ptr<xq::Settings> settings = xq::Settings::UserStore();
    xq::InstallChosenTranslations(app, *settings);
    // The desktop entry's name, so that the desktop ties the window to it.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(xq::kDesktopId));
    QApplication::setWindowIcon(xq::art::programIcon());

    xq::QtPrompter prompter;
    xq::QtSound sound;
    xq::Connection link;
    xq::StartupArgs startup = xq::ParseArguments(QApplication::arguments());
    startup.programFolder = QApplication::applicationDirPath();
    xq::Table table({&prompter, &sound, &link, settings.get()}, startup);
    xq::WireConnection(link, table);
    std::unique_ptr<xq::MainWindow> window;

    // The main window's load: an error there is shown and ends the program.
    auto showMain = [&](auto&& load) {
        try {
            load();
            window = std::make_unique<xq::MainWindow>(table);
            prompter.setParent(window.get());
            prompter.setSettings(settings.get());
            window->show();
            auto* board = window->findChild<xq::BoardView*>();
            xq::QuitWhenShown::Watch(board);
            AfterFirstFrame::Run(board, [&window] {
                // The icon's large sizes, which a first start has not drawn yet.
                if (xq::art::programIconComplete()) return;
                xq::art::completeProgramIcon();
                QApplication::setWindowIcon(xq::art::programIcon());
                if (window) window->setWindowIcon(xq::art::programIcon());
            });
            return true;
        } catch (const std::exception& e) {
            QMessageBox::information(nullptr, xq::AppTitle(), QString::fromLocal8Bit(e.what()));
            return false;
        }
    };

    std::unique_ptr<xq::LogonDialog> logon;
    if (startup.open) {
        if (!showMain([&] { table.OpenFromCommandLine(); })) return 1;
    } else {
        logon =
            std::make_unique<xq::LogonDialog>(table.session().PlayerName, table.session().NetMode);
        QObject::connect(logon.get(), &xq::LogonDialog::logon, [&] {
            if (!showMain([&] { table.Logon(logon->name(), logon->netMode(), logon->portText()); }))
                QApplication::exit(1);
        });
        QObject::connect(logon.get(), &xq::LogonDialog::exitChosen, &app, &QApplication::quit);
        logon->show();
    }
    const int status = QApplication::exec();
    // Once the main window has been up, every orderly exit registers the program as the opener
    // of records and scenes, wherever it last ran.
    if (window) xq::RegisterFileTypes(QApplication::applicationFilePath(), xq::DataHome());
    return status;
}
