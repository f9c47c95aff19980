#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QToolButton>

#include "app/Art.h"
#include "app/BoardView.h"
#include "app/MenuTable.h"
#include "app/PaletteWindow.h"
#include "app/PressLabel.h"
#include "app/Twips.h"
#include "play/Table.h"

namespace xq {

namespace {

struct SideButtonPlace {
    const char* caption;
    Point picture;
    Point label;
};
// Places inside the side panel, by button index.
constexpr std::array<SideButtonPlace, kSideButtonCount> kSideButtons = {{
    {"连向", {90, 120}, {540, 225}},
    {"新局", {1470, 120}, {1920, 225}},
    {"对话", {60, 3870}, {510, 3975}},
    {"悔棋", {1440, 5100}, {1890, 5205}},
    {"认输", {60, 5610}, {510, 5730}},
    {"提和", {1440, 5610}, {1890, 5730}},
    {"重置", {60, 6120}, {510, 6240}},
    {"退出", {1440, 6120}, {1890, 6240}},
    {"交换", {60, 5100}, {510, 5205}},
    {"清空", {1440, 3870}, {1890, 3975}},
}};
constexpr int kButtonWidth = 1275;
constexpr int kButtonHeight = 390;

struct ReplayButton {
    Cmd cmd;
    const char* tooltip;
    int left;
};
constexpr std::array<ReplayButton, 5> kReplayBar = {{
    {Cmd::cmdTop, "返回开始", 0},
    {Cmd::cmdStepPlay, "步进播放", 526},
    {Cmd::cmdAutoPlay, "自动播放", 1052},
    {Cmd::cmdBottom, "快进结尾", 1578},
    {Cmd::cmdStop, "退出播放", 2107},
}};
constexpr int kReplayButtonSize = 495;

QColor toQColor(Colour bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The boxes and labels use a small sans face of 9.75 points.
QFont panelFont(bool bold = false) {
    QFont font = QApplication::font();
    font.setPointSizeF(9.75);
    font.setBold(bold);
    return font;
}

QPlainTextEdit* textBox(QWidget* parent, const char* name, bool readOnly) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(readOnly);
    box->setFont(panelFont());
    return box;
}

// The core keeps CR LF line ends, as the record files do; a text box wants plain line feeds.
QString shown(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void setTextIfChanged(QPlainTextEdit* box, const QString& text) {
    const QString wanted = shown(text);
    if (box->toPlainText() != wanted) box->setPlainText(wanted);
}

}  // namespace

MainWindow::MainWindow(Table& table, QWidget* parent) : QMainWindow(parent), table_(table) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(art::programIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    board_ = new BoardView(table_, client);
    board_->move(Px(60), Px(60));

    buildMenus();
    buildSidePanel(client);

    txtRecord_ = textBox(client, "txtRecord", true);
    PlaceTwips(txtRecord_, 8760, 120, 2100, 6480);
    txtRecord_->setFrameShape(QFrame::NoFrame);
    txtRecord_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRecord_->setBackgroundRole(QPalette::Button);
    txtRecord_->viewport()->setBackgroundRole(QPalette::Button);

    for (int i = 0; i < 2; ++i) {
        status_[std::size_t(i)] = new QLabel(client);
        status_[std::size_t(i)]->setObjectName(QStringLiteral("lblStatus%1").arg(i));
        status_[std::size_t(i)]->setTextFormat(Qt::PlainText);  // it may hold the peer's name
    }
    PlaceTwips(status_[0], 60, 6720, 5670, 300);
    PlaceTwips(status_[1], 5850, 6720, 5400, 300);

    connect(&table_, &Table::changed, this, &MainWindow::refresh);
    connect(&table_, &Table::exitRequested, this, &QWidget::close);
    connect(&table_, &Table::recordAppended, this, &MainWindow::appendRecord);
    connect(&table_, &Table::sayFocusRequested, this, [this] { txtSay_->setFocus(); });
    connect(&table_, &Table::paletteFocusRequested, this, [this](bool toPalette) {
        QWidget* target = toPalette && palette_ ? static_cast<QWidget*>(palette_) : this;
        target->activateWindow();
    });
    connect(board_, &BoardView::pieceClicked, this, [this](int slot, Qt::MouseButton button) {
        table_.PieceClick(slot, button == Qt::RightButton ? kRightButton : kLeftButton);
    });
    connect(board_, &BoardView::boardClicked, this, [this](Qt::MouseButton button, Point p) {
        if (button == Qt::LeftButton || button == Qt::RightButton)
            table_.BoardClick(button == Qt::RightButton ? kRightButton : kLeftButton, p.x, p.y);
    });
    refreshAll();
}

QAction* MainWindow::action(Cmd cmd) const {
    const auto it = actions_.find(cmd);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::buildMenus() {
    for (const Menu& menu : MainMenus()) {
        QMenu* m = menuBar()->addMenu(menu.caption);
        m->setObjectName(menu.name);
        for (const MenuItem& item : menu.items) {
            if (!item.cmd) {
                m->addSeparator()->setObjectName(item.name);
                continue;
            }
            const Cmd cmd = *item.cmd;
            QAction* a = m->addAction(item.caption);
            a->setObjectName(item.name);
            a->setShortcut(item.shortcut);
            a->setCheckable(cmd == Cmd::mnuSound || cmd == Cmd::mnuRecord ||
                            std::find(kStyleCommands.begin(), kStyleCommands.end(), cmd) !=
                                kStyleCommands.end());
            // The table keeps the check mark; the action only shows it.
            connect(a, &QAction::triggered, this, [this, cmd] {
                table_.Run(cmd);
                refreshCommands();
            });
            actions_[cmd] = a;
        }
    }
}

void MainWindow::buildSidePanel(QWidget* client) {
    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("fraOption"));
    PlaceTwips(panel, 5850, 60, 2895, 6495);

    const QPixmap face = art::buttonFace(devicePixelRatioF());
    for (int i = 0; i < kSideButtonCount; ++i) {
        const SideButtonPlace& place = kSideButtons[std::size_t(i)];
        auto* picture = new PressLabel(panel);
        picture->setObjectName(QStringLiteral("imgButton%1").arg(i));
        picture->setPixmap(face);
        PlaceTwips(picture, place.picture.x, place.picture.y, kButtonWidth, kButtonHeight);

        auto* caption = new PressLabel(QString::fromUtf8(place.caption), panel);
        caption->setObjectName(QStringLiteral("labButton%1").arg(i));
        caption->setFont(panelFont(true));
        caption->setAttribute(Qt::WA_TranslucentBackground);
        MoveTwips(caption, place.label.x, place.label.y);
        caption->raise();  // the caption lies in front of its picture
        captions_[std::size_t(i)] = caption;

        for (PressLabel* part : {picture, caption}) {
            connect(part, &PressLabel::pressed, this, [this, i] { table_.ButtonDown(i); });
            connect(part, &PressLabel::released, this, [this, i] { table_.ButtonUp(i); });
            connect(part, &PressLabel::clicked, this, [this, i] { table_.ButtonClick(i); });
        }
    }

    txtAddress_ = new QLineEdit(panel);
    txtAddress_->setObjectName(QStringLiteral("txtAddress"));
    txtAddress_->setFont(panelFont());
    txtAddress_->setToolTip(QStringLiteral("主机名称或IP地址"));
    PlaceTwips(txtAddress_, 90, 630, 2655, 360);
    connect(txtAddress_, &QLineEdit::textEdited, this,
            [this](const QString& text) { table_.SetAddress(text); });

    labMsg_ = new QLabel(panel);
    labMsg_->setObjectName(QStringLiteral("labMsg"));
    labMsg_->setTextFormat(Qt::PlainText);
    labMsg_->setFont(panelFont());
    labMsg_->move(Px(120), Px(1050));

    txtMsg_ = textBox(panel, "txtMsg", true);
    PlaceTwips(txtMsg_, 90, 1320, 2655, 1080);

    auto* labSay = new QLabel(QStringLiteral("自己文字："), panel);
    labSay->setObjectName(QStringLiteral("labSay"));
    labSay->setFont(panelFont());
    MoveTwips(labSay, 120, 2460);

    txtSay_ = textBox(panel, "txtSay", false);
    txtSay_->setToolTip(QStringLiteral("发送消息内容"));
    PlaceTwips(txtSay_, 90, 2745, 2655, 1080);
    txtSay_->installEventFilter(this);
    connect(txtSay_, &QPlainTextEdit::textChanged, this,
            [this] { table_.SetSayText(txtSay_->toPlainText()); });

    buildReplayBar(panel);
}

void MainWindow::buildReplayBar(QWidget* panel) {
    auto* bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("picReplay"));
    bar->setAutoFillBackground(true);
    QPalette white = bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar->setPalette(white);
    PlaceTwips(bar, 60, 4380, 2655, 548);

    for (std::size_t i = 0; i < kReplayBar.size(); ++i) {
        const ReplayButton& b = kReplayBar[i];
        auto* button = new QToolButton(bar);
        button->setObjectName(CommandName(b.cmd));
        button->setToolTip(QString::fromUtf8(b.tooltip));
        button->setIcon(art::replayIcon(int(i)));
        button->setIconSize(QSize(Px(kReplayButtonSize) - 6, Px(kReplayButtonSize) - 6));
        button->setAutoRaise(true);
        PlaceTwips(button, b.left, (548 - kReplayButtonSize) / 2, kReplayButtonSize,
                   kReplayButtonSize);
        connect(button, &QToolButton::clicked, this, [this, cmd = b.cmd] { table_.Run(cmd); });
        replayButtons_[b.cmd] = button;
    }
}

void MainWindow::refresh(Aspect aspect) {
    switch (aspect) {
        case Aspect::Board:
        case Aspect::Frames:
        case Aspect::Style: board_->update(); break;
        case Aspect::Cursor: board_->updateCursor(); break;
        case Aspect::Texts: refreshTexts(); break;
        case Aspect::Chat: refreshChat(); break;
        case Aspect::Record: setTextIfChanged(txtRecord_, table_.game().recordText()); break;
        case Aspect::Commands: refreshCommands(); break;
        case Aspect::Buttons: refreshButtons(); break;
        case Aspect::Window:
            setWindowTitle(table_.view().Caption);
            applyOuterSize();
            break;
        case Aspect::Palette: refreshPalette(); break;
    }
}

void MainWindow::refreshPalette() {
    if (table_.view().PaletteShown && !palette_) {
        palette_ = new PaletteWindow(table_, this);
        palette_->show();
        palette_->placeBeside(this);
    }
    if (!palette_) return;
    if (!table_.view().PaletteShown) {
        palette_->close();
        palette_->deleteLater();
        palette_ = nullptr;
        return;
    }
    palette_->refresh();
}

void MainWindow::refreshAll() {
    setWindowTitle(table_.view().Caption);
    board_->update();
    board_->updateCursor();
    refreshTexts();
    refreshChat();
    setTextIfChanged(txtRecord_, table_.game().recordText());
    refreshCommands();
    refreshButtons();
    applyOuterSize();
}

void MainWindow::refreshChat() {
    setTextIfChanged(txtMsg_, table_.view().MsgText);
    setTextIfChanged(txtSay_, table_.view().SayText);
}

// A move adds its entry at the end: the pane is never rebuilt during a game.
void MainWindow::appendRecord(const QString& entry) {
    QTextCursor cursor(txtRecord_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown(entry));
    txtRecord_->moveCursor(QTextCursor::End);
    txtRecord_->ensureCursorVisible();
}

void MainWindow::refreshTexts() {
    const WindowView& view = table_.view();
    for (std::size_t i = 0; i < status_.size(); ++i) status_[i]->setText(view.Status[i]);
    labMsg_->setText(view.MsgCaption);
    labMsg_->adjustSize();
    if (txtAddress_->text() != view.Address) txtAddress_->setText(view.Address);
}

void MainWindow::refreshCommands() {
    for (const auto& [cmd, a] : actions_) {
        const CommandState& s = table_.command(cmd);
        a->setEnabled(s.enabled);
        a->setChecked(s.checked);
    }
    action(Cmd::mnuCustom)->setText(table_.view().CustomCaption);
    for (const auto& [cmd, button] : replayButtons_)
        button->setEnabled(table_.command(cmd).enabled);
}

void MainWindow::refreshButtons() {
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        QPalette palette = captions_[i]->palette();
        palette.setColor(QPalette::WindowText, toQColor(table_.view().ButtonColour[i]));
        captions_[i]->setPalette(palette);
        // The pressed look must be seen before the command behind the button runs.
        if (captions_[i]->isVisible()) captions_[i]->repaint();
    }
}

// The table gives the outer size; the client area is what the window frame leaves of it.
void MainWindow::applyOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize outer(Px(table_.view().OuterWidth), Px(table_.view().OuterHeight));
    setFixedSize(outer - frame);
}

void MainWindow::placeOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QSize area = screen->size();
    move((area.width() - width()) / 3, (area.height() - height()) / 3);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    applyOuterSize();  // the frame is known only once the window is shown
    if (!placed_) {
        placeOnScreen();
        placed_ = true;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSay_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            table_.SayEnter();  // the chat command; no line break enters the box
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    table_.StopLoops();  // an automatic or fast replay must not go on behind a closed window
    table_.CloseSockets();
    event->accept();
    QApplication::quit();
}

}  // namespace xq
