/*
 * Builds the waiting dialog: logo, green notice and a hidden cancel button that a single-shot
 * timer reveals after cancelDelay, growing the dialog to fit it; clicking emits cancelled and
 * closes through done, since reject does nothing.
 */
#include "app/WaitDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/Art.h"
#include "app/Twips.h"

namespace xq {

WaitDialog::WaitDialog(QWidget* parent, int cancelDelay) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWait"));
    setWindowTitle(tr("中国象棋 - 等待"));
    // A tool window: no control box and no entry in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(2985), Px(630));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(art::programIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    MoveTwips(logo, 120, 90);

    auto* wait = new QLabel(tr("等待对方回答 * * *"), this);
    wait->setObjectName(QStringLiteral("labWait"));
    QFont font = QApplication::font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    wait->setFont(font);
    QPalette green = wait->palette();
    green.setColor(QPalette::WindowText, QColor(0, 0x80, 0));
    wait->setPalette(green);
    MoveTwips(wait, 840, 240);

    auto* cancel = new QPushButton(tr("取消请求"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, [this] {
        emit cancelled();
        done(QDialog::Rejected);
    });
    // The dialog is the timer's context, so the timer cannot fire after the dialog is gone; with
    // the default 30000 the button appears after 30 seconds.
    QTimer::singleShot(cancelDelay, this, [this, cancel] {
        setFixedSize(Px(2985), Px(1170));
        PlaceTwips(cancel, 1740, 690, 1125, 375);
        cancel->show();
    });

    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// Left empty so that Escape cannot close the dialog; the cancel handler's done(Rejected) does not
// pass through here.
void WaitDialog::reject() {}

}  // namespace xq
