/*
 * Implements the table's prompts with Qt dialogs. Each dialog is opened without blocking, is
 * deleted when closed, and returns its answer through the callback given with the request. Message
 * boxes are filed by id in boxes_, so that Withdraw can dismiss one without calling its callback.
 * The guess and wait dialogs are held in guess_ and wait_, so each is closed before a new one
 * opens. File dialogs remember the last folder per suffix in the settings.
 */
#include "app/QtPrompter.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "app/AboutBox.h"
#include "app/GameChooser.h"
#include "app/GuessDialog.h"
#include "app/LogonDialog.h"
#include "app/WaitDialog.h"
#include "play/GameState.h"

namespace xq {

// The box is window-modal over a parent and application-modal without one; done, if set, runs once
// the box finishes.
void ShowInformation(QWidget* parent, const QString& title, const QString& text,
                     std::function<void()> done) {
    auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [done = std::move(done)](int) {
        if (done) done();
    });
    box->open();
}

// Names and chat come from the peer: boxes show them as plain text, never as markup.
QMessageBox* QtPrompter::box(int id, int icon, const QString& text) {
    // The box is filed under id before it is shown. Another box with the same id replaces the
    // entry, leaving the earlier box open but out of Withdraw's reach.
    auto* box = new QMessageBox(static_cast<QMessageBox::Icon>(icon), AppTitle(), text,
                                QMessageBox::NoButton, parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(parent_ ? Qt::WindowModal : Qt::ApplicationModal);
    boxes_.insert(id, box);
    return box;
}

QtPrompter::~QtPrompter() {
    // The QPointer entries read null for boxes already deleted, so only open ones are deleted.
    // Disconnecting first keeps any signal from reaching handlers that capture this.
    for (const QPointer<QMessageBox>& b : std::as_const(boxes_)) {
        if (!b) continue;
        b->disconnect();
        delete b.data();
    }
    for (QDialog* d : {guess_.data(), wait_.data()}) {
        if (!d) continue;
        d->disconnect();
        delete d;
    }
}

void QtPrompter::Information(int id, const QString& text, std::function<void()> done) {
    QMessageBox* b = box(id, QMessageBox::Information, text);
    b->setStandardButtons(QMessageBox::Ok);
    // The entry is dropped before done runs, so done may open a new box under the same id.
    QObject::connect(b, &QMessageBox::finished, b, [this, id, done = std::move(done)](int) {
        boxes_.remove(id);
        if (done) done();
    });
    b->open();
}

void QtPrompter::Question(int id, const QString& text, std::function<void(bool)> answer) {
    QMessageBox* b = box(id, QMessageBox::Question, text);
    b->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // No is both the default and the escape button, so Enter, Esc or closing the window all answer
    // false.
    b->setDefaultButton(QMessageBox::No);
    b->setEscapeButton(QMessageBox::No);
    QObject::connect(b, &QMessageBox::finished, b, [this, id, answer = std::move(answer)](int r) {
        boxes_.remove(id);
        answer(r == QMessageBox::Yes);
    });
    b->open();
}

// take removes the entry, and disconnecting before done(No) means the finished handler neither
// touches boxes_ nor calls the answer.
void QtPrompter::Withdraw(int id) {
    const QPointer<QMessageBox> b = boxes_.take(id);
    if (!b) return;
    b->disconnect();  // its answer is wanted by nobody
    b->done(QMessageBox::No);
}

}  // namespace xq

namespace xq {

void QtPrompter::AskLogon(const QString& name, bool netMode,
                          std::function<void(LogonAnswer)> answer) {
    auto* dialog = new LogonDialog(name, netMode, parent_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, answer = std::move(answer)](int result) {
                         // The first field is true for any result but Accepted; name, mode and
                         // port text are read from the dialog either way.
                         answer({result != QDialog::Accepted, dialog->name(), dialog->netMode(),
                                 dialog->portText()});
                     });
    dialog->open();
}

namespace {

// "Caption(*.ext)|*.ext|..." as the dialog wants it: "Caption(*.ext);;...".
QString dialogFilter(const QString& filter) {
    // For example, "Records(*.txt)|*.txt|All(*.*)|*.*" splits into four parts, and the
    // even-indexed ones give "Records(*.txt);;All(*.*)". A trailing caption without its pattern is
    // dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList captions;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) captions << parts[i];
    return captions.join(QStringLiteral(";;"));
}

void openFileDialog(QWidget* parent, Settings* settings, QFileDialog::AcceptMode mode,
                    const QString& title, const QString& filter, const QString& suffix,
                    std::function<void(QString)> then) {
    // The folder remembered for this suffix is used only while it is still a directory; otherwise
    // the dialog opens in the program's own folder.
    QString folder = settings ? settings->lastFolder(suffix) : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QCoreApplication::applicationDirPath();
    auto* dialog = new QFileDialog(parent, title, folder, dialogFilter(filter));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setDefaultSuffix(suffix);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    // The program asks about replacing a file itself.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // A name typed without its ending takes the ending of the kind of file chosen.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& kind) {
        // For "Record(*.pgn)", star is 7 and end stops at the ")" at 12, so the suffix is "pgn".
        // For "*.*" the scan stops at once and the suffix is empty, so no ending is added.
        const qsizetype star = kind.indexOf(QStringLiteral("*."));
        if (star < 0) return;
        qsizetype end = star + 2;
        while (end < kind.size() && kind[end].isLetterOrNumber()) ++end;
        dialog->setDefaultSuffix(kind.mid(star + 2, end - star - 2));
    });
    QObject::connect(
        dialog, &QDialog::finished, dialog,
        [dialog, settings, suffix, then = std::move(then)](int result) {
            const QStringList files = dialog->selectedFiles();
            // The folder is remembered only for an accepted choice, but then runs every time, with
            // an empty path for a cancel.
            if (settings && result == QDialog::Accepted && !files.isEmpty())
                settings->setLastFolder(suffix, QFileInfo(files.front()).absolutePath());
            then(result == QDialog::Accepted && !files.isEmpty() ? files.front() : QString());
        });
    dialog->open();
}

}  // namespace

void QtPrompter::OpenFile(const QString& title, const QString& filter, const QString& suffix,
                          std::function<void(QString)> path) {
    openFileDialog(parent_, settings_, QFileDialog::AcceptOpen, title, filter, suffix,
                   std::move(path));
}

void QtPrompter::SaveFile(const QString& title, const QString& filter, const QString& suffix,
                          std::function<void(QString)> path) {
    openFileDialog(parent_, settings_, QFileDialog::AcceptSave, title, filter, suffix,
                   std::move(path));
}

void QtPrompter::ChooseGame(const QString& title, const QStringList& games,
                            std::function<void(int)> chosen) {
    auto* dialog = new GameChooser(parent_, title, games);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(parent_ ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, chosen = std::move(chosen)](int result) {
                         chosen(result == QDialog::Accepted ? dialog->choice() : -1);
                     });
    dialog->open();
}

void QtPrompter::CopyText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString QtPrompter::PastedText() {
    return QGuiApplication::clipboard()->text();
}

void QtPrompter::GuessColour(int manStyle, std::function<void(QString)> letter) {
    // Any guess dialog still open is closed first without its answer. Only accepted calls letter,
    // so a rejected or closed dialog gives no answer.
    CloseGuess();
    auto* dialog = new GuessDialog(manStyle, parent_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    guess_ = dialog;
    QObject::connect(dialog, &QDialog::accepted, dialog,
                     [dialog, letter = std::move(letter)] { letter(dialog->choice()); });
    dialog->open();
}

void QtPrompter::CloseGuess() {
    if (!guess_) return;
    guess_->disconnect();
    guess_->done(QDialog::Rejected);
}

void QtPrompter::OpenWait(std::function<void()> cancel) {
    // Only the cancelled signal calls cancel; CloseWait disconnects before finishing the dialog,
    // so the program ending a wait never counts as a cancel.
    CloseWait();
    auto* dialog = new WaitDialog(parent_, cancelDelay_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    wait_ = dialog;
    QObject::connect(dialog, &WaitDialog::cancelled, dialog, [cancel = std::move(cancel)] {
        if (cancel) cancel();
    });
    dialog->open();
}

void QtPrompter::CloseWait() {
    if (!wait_) return;
    wait_->disconnect();
    wait_->done(QDialog::Accepted);
}

void QtPrompter::OpenHelp(const QString& fileName) {
    const QString folder = QCoreApplication::applicationDirPath();
    const QString path = folder + QLatin1Char('/') + fileName;
    if (!QFileInfo::exists(path)) {
        ShowInformation(
            parent_, AppTitle(),
            QCoreApplication::translate("xq::QtPrompter", "无法打开 %1。").arg(fileName));
        return;
    }
#ifdef Q_OS_WIN
    // Notepad is started in the program's folder, so the bare file name resolves there.
    if (QProcess::startDetached(QStringLiteral("notepad.exe"), {fileName}, folder)) return;
#else
    // xdg-open must be on the path before the desktop service is asked; if either step fails, the
    // program falls through to its own viewer.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
#endif
    // Without a text editor on the machine the program shows the text itself.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowInformation(
            parent_, AppTitle(),
            QCoreApplication::translate("xq::QtPrompter", "无法打开 %1。").arg(fileName));
        return;
    }
    // The text is read as UTF-8. The viewer has no parent, so it is a top-level window of its own
    // and is deleted when closed.
    auto* viewer = new QPlainTextEdit(QString::fromUtf8(file.readAll()));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setReadOnly(true);
    viewer->setWindowTitle(fileName);
    viewer->setWindowIcon(QApplication::windowIcon());
    viewer->resize(640, 560);
    viewer->show();
}

void QtPrompter::ShowAbout() {
    auto* box = new AboutBox(parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

}  // namespace xq
