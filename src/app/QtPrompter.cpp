#include "app/QtPrompter.h"

#include <QApplication>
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
#include "app/GuessDialog.h"
#include "app/LogonDialog.h"
#include "app/WaitDialog.h"
#include "play/GameState.h"

namespace xq {

// Names and chat come from the peer: boxes show them as plain text, never as markup.
void QtPrompter::Information(const QString& text) {
    QMessageBox box(QMessageBox::Information, kAppTitle, text, QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtPrompter::Question(const QString& text) {
    QMessageBox box(QMessageBox::Question, kAppTitle, text, QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace xq

namespace xq {

LogonAnswer QtPrompter::AskLogon(const QString& name, bool netMode) {
    LogonDialog dialog(name, netMode, parent_);
    dialog.setWindowModality(Qt::ApplicationModal);
    LogonAnswer answer;
    answer.exit = dialog.exec() != QDialog::Accepted;
    answer.name = dialog.name();
    answer.netMode = dialog.netMode();
    answer.portText = dialog.portText();
    return answer;
}

namespace {

// "Caption(*.ext)|*.ext|..." as the dialog wants it: "Caption(*.ext);;...".
QString dialogFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList captions;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) captions << parts[i];
    return captions.join(QStringLiteral(";;"));
}

QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                      const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, title, QCoreApplication::applicationDirPath(), dialogFilter(filter));
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(suffix);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The program asks about replacing a file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

QString QtPrompter::OpenFile(const QString& title, const QString& filter, const QString& suffix) {
    return runFileDialog(parent_, QFileDialog::AcceptOpen, title, filter, suffix);
}

QString QtPrompter::SaveFile(const QString& title, const QString& filter, const QString& suffix) {
    return runFileDialog(parent_, QFileDialog::AcceptSave, title, filter, suffix);
}

QString QtPrompter::GuessColour(int manStyle) {
    GuessDialog dialog(manStyle, parent_);
    guess_ = &dialog;
    dialog.exec();
    return dialog.choice();
}

void QtPrompter::CloseGuess() {
    if (guess_) guess_->done(QDialog::Rejected);
}

void QtPrompter::OpenWait() {
    WaitDialog dialog(parent_);
    wait_ = &dialog;
    dialog.exec();
}

void QtPrompter::CloseWait() {
    if (wait_) wait_->done(QDialog::Accepted);
}

void QtPrompter::OpenHelp(const QString& fileName) {
    const QString folder = QCoreApplication::applicationDirPath();
    const QString path = folder + QLatin1Char('/') + fileName;
    if (!QFileInfo::exists(path)) {
        Information(QStringLiteral("无法打开 %1。").arg(fileName));
        return;
    }
#ifdef Q_OS_WIN
    if (QProcess::startDetached(QStringLiteral("notepad.exe"), {fileName}, folder)) return;
#else
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
#endif
    // Without a text editor on the machine the program shows the text itself.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Information(QStringLiteral("无法打开 %1。").arg(fileName));
        return;
    }
    auto* viewer = new QPlainTextEdit(QString::fromUtf8(file.readAll()));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setReadOnly(true);
    viewer->setWindowTitle(fileName);
    viewer->setWindowIcon(QApplication::windowIcon());
    viewer->resize(640, 560);
    viewer->show();
}

void QtPrompter::ShowAbout() {
    AboutBox box(parent_);
    box.exec();
}

}  // namespace xq
