#include "app/QtPrompter.h"

#include <QMessageBox>

#include "app/LogonDialog.h"
#include "play/GameState.h"

namespace xq {

void QtPrompter::Information(const QString& text) {
    QMessageBox::information(parent_, kAppTitle, text, QMessageBox::Ok);
}

bool QtPrompter::Question(const QString& text) {
    QMessageBox box(QMessageBox::Question, kAppTitle, text, QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setDefaultButton(QMessageBox::No);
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

}  // namespace xq
