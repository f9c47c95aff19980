#include "app/QtPrompter.h"

#include <QMessageBox>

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
