/*
 * Builds the logon dialog: a name box, a choice between network and local play, and a port box
 * that is enabled only for network play. Controls sit at fixed positions given to PlaceTwips,
 * MoveTwips and Px. The log-on button checks the port in network mode, then emits logon and
 * accepts. The exit button emits exitChosen and rejects through done(), because reject() is
 * overridden to do nothing. Callers read name(), netMode() and portText() once the dialog ends.
 */
#include "app/LogonDialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/Art.h"
#include "app/QtPrompter.h"
#include "app/Twips.h"
#include "play/GameState.h"

namespace xq {

namespace {
// adjustSize fits the label to its text before it is moved, so the label's width comes from the
// text.
QLabel* rightAlignedLabel(const QString& text, QWidget* parent, int right, int top) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->adjustSize();
    label->move(Px(right), Px(top));
    return label;
}
}  // namespace

LogonDialog::LogonDialog(const QString& name, bool netMode, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogon"));
    setWindowTitle(tr("中国象棋 - 登录"));
    setWindowIcon(art::programIcon());
    // A fixed border with a title and no control box, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont font = QApplication::font();
    font.setPointSizeF(9.75);
    setFont(font);
    setFixedSize(Px(3345), Px(2310));

    rightAlignedLabel(tr("你的姓名："), this, 210, 165)->setObjectName(QStringLiteral("labName"));
    txtName_ = new QLineEdit(name, this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    PlaceTwips(txtName_, 1305, 120, 1890, 285);

    auto* fraMode = new QGroupBox(tr("游戏模式"), this);
    fraMode->setObjectName(QStringLiteral("fraMode"));
    PlaceTwips(fraMode, 120, 600, 3135, 1140);
    optNet_ = new QRadioButton(tr("网上对弈"), fraMode);
    optNet_->setObjectName(QStringLiteral("optNet"));
    MoveTwips(optNet_, 210, 300);
    optLocal_ = new QRadioButton(tr("本机弈棋"), fraMode);
    optLocal_->setObjectName(QStringLiteral("optLocal"));
    MoveTwips(optLocal_, 1680, 300);
    labPort_ = rightAlignedLabel(tr("连接端口："), fraMode, 210, 735);
    labPort_->setObjectName(QStringLiteral("labPort"));
    // The port starts at 6112 whenever the dialog opens.
    txtPort_ = new QLineEdit(QStringLiteral("6112"), fraMode);
    txtPort_->setObjectName(QStringLiteral("txtPort"));
    txtPort_->setToolTip(tr("双方端口要相同"));
    QFont small = font;
    small.setPointSizeF(8.25);
    txtPort_->setFont(small);
    PlaceTwips(txtPort_, 1680, 720, 1050, 285);

    auto* cmdNetOk = new QPushButton(tr("登录"), this);
    cmdNetOk->setObjectName(QStringLiteral("cmdNetOk"));
    cmdNetOk->setDefault(true);
    cmdNetOk->setAutoDefault(true);
    PlaceTwips(cmdNetOk, 360, 1860, 1095, 345);
    auto* cmdExit = new QPushButton(tr("退出"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    PlaceTwips(cmdExit, 1920, 1860, 1095, 345);

    // The connection is made before the initial check, so checking the network button below
    // updates the port box.
    connect(optNet_, &QRadioButton::toggled, this, &LogonDialog::modeChanged);
    connect(cmdNetOk, &QPushButton::clicked, this, [this] {
        // Network play needs a port the sockets can use; the dialog stays open until it has one.
        if (this->netMode() && !ParsePort(portText())) {
            // Once the message is shown, the callback puts focus back on the port box with its
            // text selected, ready for retyping.
            ShowInformation(this, AppTitle(), tr("连接端口必须是 1 到 65535 之间的整数。"), [this] {
                txtPort_->setFocus();
                txtPort_->selectAll();
            });
            return;
        }
        emit logon();
        accept();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        // done() is called directly, because reject() on this class does nothing.
        emit exitChosen();
        done(QDialog::Rejected);
    });

    (netMode ? optNet_ : optLocal_)->setChecked(true);
    // Called explicitly: in local mode optNet_ stays unchecked and never emits toggled, so without
    // this call the port box would stay enabled.
    modeChanged();
    // A name typed at once goes into the name box, replacing the one offered; Enter logs on.
    cmdNetOk->setDefault(true);
    txtName_->setFocus();
    txtName_->selectAll();

    // Centres the dialog on the primary screen's full geometry. When there is no primary screen,
    // the position is left as it is.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - rect().center());
    }
}

QString LogonDialog::name() const {
    return txtName_->text();
}
bool LogonDialog::netMode() const {
    return optNet_->isChecked();
}
QString LogonDialog::portText() const {
    return txtPort_->text();
}

// Empty, so Escape does not end the dialog; only the two buttons do.
void LogonDialog::reject() {}

// optNet_ alone decides, since both radio buttons share one group box and are exclusive.
void LogonDialog::modeChanged() {
    const bool net = optNet_->isChecked();
    txtPort_->setEnabled(net);
    labPort_->setEnabled(net);
}

}  // namespace xq
