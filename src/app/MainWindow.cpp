#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QTextCursor>
#include <QToolButton>
#include <cmath>

#include "app/Art.h"
#include "app/BoardView.h"
#include "app/GraphView.h"
#include "app/LibraryWindow.h"
#include "app/MenuTable.h"
#include "app/MoveListView.h"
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
    {QT_TRANSLATE_NOOP("xq::MainWindow", "连向"), {90, 120}, {540, 225}},
    {QT_TRANSLATE_NOOP("xq::MainWindow", "新局"), {1470, 120}, {1920, 225}},
    {QT_TRANSLATE_NOOP("xq::MainWindow", "对话"), {60, 3870}, {510, 3975}},
    {QT_TRANSLATE_NOOP("xq::MainWindow", "悔棋"), {1440, 5100}, {1890, 5205}},
    {QT_TRANSLATE_NOOP("xq::MainWindow", "认输"), {60, 5610}, {510, 5730}},
    {QT_TRANSLATE_NOOP("xq::MainWindow", "提和"), {1440, 5610}, {1890, 5730}},
    {QT_TRANSLATE_NOOP("xq::MainWindow", "重置"), {60, 6120}, {510, 6240}},
    {QT_TRANSLATE_NOOP("xq::MainWindow", "退出"), {1440, 6120}, {1890, 6240}},
    {QT_TRANSLATE_NOOP("xq::MainWindow", "交换"), {60, 5100}, {510, 5205}},
    {QT_TRANSLATE_NOOP("xq::MainWindow", "清空"), {1440, 3870}, {1890, 3975}},
}};
constexpr int kButtonWidth = 1275;
constexpr int kButtonHeight = 390;

struct ReplayButton {
    Cmd cmd;
    const char* tooltip;
    int left;
};
constexpr std::array<ReplayButton, 5> kReplayBar = {{
    {Cmd::cmdTop, QT_TRANSLATE_NOOP("xq::MainWindow", "返回开始"), 0},
    {Cmd::cmdStepPlay, QT_TRANSLATE_NOOP("xq::MainWindow", "步进播放"), 526},
    {Cmd::cmdAutoPlay, QT_TRANSLATE_NOOP("xq::MainWindow", "自动播放"), 1052},
    {Cmd::cmdBottom, QT_TRANSLATE_NOOP("xq::MainWindow", "快进结尾"), 1578},
    {Cmd::cmdStop, QT_TRANSLATE_NOOP("xq::MainWindow", "退出播放"), 2107},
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

// The menu table keeps its captions in Chinese; they are shown in the program's language.
QString MenuText(const QString& caption) {
    return QCoreApplication::translate("xq::MainMenus", caption.toUtf8().constData());
}

void setTextIfChanged(QPlainTextEdit* box, const QString& text) {
    const QString wanted = shown(text);
    if (box->toPlainText() != wanted) box->setPlainText(wanted);
}

}  // namespace

MainWindow::MainWindow(Table& table, QWidget* parent) : QMainWindow(parent), table_(table) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(art::programIcon());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    board_ = new BoardView(table_, client);
    board_->setFocusPolicy(Qt::StrongFocus);
    board_->installEventFilter(this);
    place(board_, 60, 60, kBoardWidth, kBoardHeight);

    buildMenus();
    buildSidePanel(client);

    txtRecord_ = new MoveListView(client);
    txtRecord_->setFrameShape(QFrame::NoFrame);
    txtRecord_->setBackgroundRole(QPalette::Button);
    txtRecord_->viewport()->setBackgroundRole(QPalette::Button);
    place(txtRecord_, 8760, 120, kRecordPaneWidth, 6480);
    analysis_ = new QLabel(client);
    analysis_->setObjectName(QStringLiteral("lblAnalysis"));
    analysis_->setTextFormat(Qt::PlainText);
    analysis_->setWordWrap(true);
    analysis_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    analysis_->setFrameShape(QFrame::StyledPanel);
    analysis_->hide();
    place(analysis_, 8760, 4920, kRecordPaneWidth, 1680);
    graph_ = new GraphView(table_, client);
    graph_->hide();
    place(graph_, 8760, 3600, kRecordPaneWidth, 1320);
    connect(txtRecord_, &MoveListView::moveChosen, this,
            [this](const MoveListItem& item) { table_.ActivateMoveItem(item); });

    for (int i = 0; i < 2; ++i) {
        status_[std::size_t(i)] = new QLabel(client);
        status_[std::size_t(i)]->setObjectName(QStringLiteral("lblStatus%1").arg(i));
        status_[std::size_t(i)]->setTextFormat(Qt::PlainText);  // it may hold the peer's name
    }
    place(status_[0], 60, 6720, 5670, 300);
    place(status_[1], 5850, 6720, 5400, 300);

    // Undo and step play belong to the window wherever the focus is, the text boxes included.
    for (QWidget* box : std::initializer_list<QWidget*>{txtAddress_, txtMsg_, txtSay_})
        box->installEventFilter(this);

    connect(&table_, &Table::changed, this, &MainWindow::refresh);
    connect(&table_, &Table::exitRequested, this, &QWidget::close);
    connect(&table_, &Table::libraryRequested, this, &MainWindow::showLibrary);
    connect(&table_, &Table::recentChanged, this, &MainWindow::refreshRecent);
    connect(&table_, &Table::recordAppended, this, [this] { refreshMoveList(); });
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
    relayout();
    refreshAll();
    refreshRecent();
    // The size and place the window had when it was last closed.
    if (const QByteArray geometry = table_.settings().windowGeometry(); !geometry.isEmpty())
        restoreGeometry(geometry);
}

// The library window goes with the main window; an update it runs is stopped first.
MainWindow::~MainWindow() = default;

void MainWindow::showLibrary() {
    if (!library_) library_ = std::make_unique<LibraryWindow>(table_, this);
    library_->show();
    library_->raise();
    library_->activateWindow();
}

// A control that moves at the default size, such as the move list when the analysis pane opens.
void MainWindow::replace(QWidget* widget, int left, int top, int width, int height) {
    for (Placed& p : placed_)
        if (p.widget == widget) p.twips = QRect(left, top, width, height);
    relayout();
}

void MainWindow::place(QWidget* widget, int left, int top, int width, int height) {
    placed_.push_back({widget, QRect(left, top, width, height)});
    widget->setGeometry(TwipRect(left, top, width, height));
}

QAction* MainWindow::action(Cmd cmd) const {
    const auto it = actions_.find(cmd);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::buildMenus() {
    for (const Menu& menu : MainMenus()) {
        QMenu* m = menuBar()->addMenu(MenuText(menu.caption));
        m->setObjectName(menu.name);
        addMenuItems(m, menu.items);
    }
    // 最近打开 follows 加载记录; its items come and go with the files opened.
    QAction* load = actions_.at(Cmd::mnuLoadRecord);
    QMenu* game = qobject_cast<QMenu*>(load->parent());
    const QList<QAction*> items = game->actions();
    const qsizetype at = items.indexOf(load);
    recent_ = new QMenu(tr("最近打开(&F)"), game);
    recent_->setObjectName(QStringLiteral("mnuRecent"));
    recent_->menuAction()->setObjectName(QStringLiteral("mnuRecent"));
    game->insertMenu(at + 1 < items.size() ? items[at + 1] : nullptr, recent_);
}

void MainWindow::refreshRecent() {
    recent_->clear();
    const QStringList files = table_.recentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* a =
            recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setToolTip(path);
        a->setStatusTip(path);
        connect(a, &QAction::triggered, this, [this, path] {
            table_.OpenRecent(path);
            refreshCommands();
        });
    }
    recent_->menuAction()->setEnabled(!files.isEmpty());
}

void MainWindow::addMenuItems(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (!item.submenu.empty()) {
            QMenu* sub = menu->addMenu(MenuText(item.caption));
            sub->setObjectName(item.name);
            sub->menuAction()->setObjectName(item.name);
            addMenuItems(sub, item.submenu);
            continue;
        }
        if (!item.cmd) {
            menu->addSeparator()->setObjectName(item.name);
            continue;
        }
        const Cmd cmd = *item.cmd;
        QAction* a = menu->addAction(MenuText(item.caption));
        a->setObjectName(item.name);
        a->setShortcut(item.shortcut);
        const auto among = [cmd](const auto& group) {
            return std::find(group.begin(), group.end(), cmd) != group.end();
        };
        a->setCheckable(cmd == Cmd::mnuSound || cmd == Cmd::mnuRecord || cmd == Cmd::mnuReferee ||
                        cmd == Cmd::mnuAnalysis || among(kStyleCommands) || among(kLevelCommands) ||
                        among(kRanksCommands) || among(kPgnNotationCommands) ||
                        among(kLanguageCommands));
        // The table keeps the check mark; the action only shows it.
        connect(a, &QAction::triggered, this, [this, cmd] {
            table_.Run(cmd);
            refreshCommands();
        });
        actions_[cmd] = a;
    }
}

void MainWindow::buildSidePanel(QWidget* client) {
    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("fraOption"));
    place(panel, 5850, 60, 2895, 6525);  // tall enough for the bottom row of buttons

    for (int i = 0; i < kSideButtonCount; ++i) {
        const SideButtonPlace& spot = kSideButtons[std::size_t(i)];
        auto* picture = new PressLabel(panel);
        picture->setObjectName(QStringLiteral("imgButton%1").arg(i));
        place(picture, spot.picture.x, spot.picture.y, kButtonWidth, kButtonHeight);
        faces_[std::size_t(i)] = picture;

        // The caption covers its face and is centred on it.
        auto* caption = new CaptionLabel(tr(spot.caption), panel);
        caption->setObjectName(QStringLiteral("labButton%1").arg(i));
        caption->setAlignment(Qt::AlignCenter);
        caption->setAttribute(Qt::WA_TranslucentBackground);
        place(caption, spot.picture.x, spot.picture.y, kButtonWidth, kButtonHeight);
        caption->raise();  // the caption lies in front of its picture
        captions_[std::size_t(i)] = caption;

        for (PressLabel* part : std::initializer_list<PressLabel*>{picture, caption}) {
            connect(part, &PressLabel::pressed, this, [this, i] { table_.ButtonDown(i); });
            connect(part, &PressLabel::released, this, [this, i] { table_.ButtonUp(i); });
            connect(part, &PressLabel::clicked, this, [this, i] { table_.ButtonClick(i); });
        }
    }

    txtAddress_ = new QLineEdit(panel);
    txtAddress_->setObjectName(QStringLiteral("txtAddress"));
    txtAddress_->setToolTip(tr("主机名称或IP地址"));
    place(txtAddress_, 90, 630, 2655, 360);
    connect(txtAddress_, &QLineEdit::textEdited, this,
            [this](const QString& text) { table_.SetAddress(text); });

    labMsg_ = new QLabel(panel);
    labMsg_->setObjectName(QStringLiteral("labMsg"));
    labMsg_->setTextFormat(Qt::PlainText);
    place(labMsg_, 120, 1050, 2625, 270);

    txtMsg_ = textBox(panel, "txtMsg", true);
    place(txtMsg_, 90, 1320, 2655, 1080);

    auto* labSay = new QLabel(tr("自己文字："), panel);
    labSay->setObjectName(QStringLiteral("labSay"));
    place(labSay, 120, 2460, 2625, 270);

    txtSay_ = textBox(panel, "txtSay", false);
    txtSay_->setToolTip(tr("发送消息内容"));
    place(txtSay_, 90, 2745, 2655, 1080);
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
    place(bar, 60, 4380, 2655, 548);

    for (std::size_t i = 0; i < kReplayBar.size(); ++i) {
        const ReplayButton& b = kReplayBar[i];
        auto* button = new QToolButton(bar);
        button->setObjectName(CommandName(b.cmd));
        button->setToolTip(tr(b.tooltip));
        button->setIcon(art::replayIcon(int(i)));
        button->setAutoRaise(true);
        place(button, b.left, (548 - kReplayButtonSize) / 2, kReplayButtonSize, kReplayButtonSize);
        connect(button, &QToolButton::clicked, this, [this, cmd = b.cmd] { table_.Run(cmd); });
        replayButtons_[b.cmd] = button;
    }
}

// The client area at the default size: the documented outer size less the window's frame and
// the menu bar. Every control is placed at the factor the real client area has to it.
QSize MainWindow::defaultClientSize(bool pane) const {
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize outer(Px(pane ? kWideOuterWidth : kNarrowOuterWidth), Px(kOuterHeight));
    return outer - frame - QSize(0, menuBar()->sizeHint().height());
}

void MainWindow::relayout() {
    const QSize base = defaultClientSize(paneShown_);
    const QSize client = centralWidget()->size();
    qreal scale = 1;
    if (sized_ && base.width() > 0 && base.height() > 0)
        scale =
            std::min(qreal(client.width()) / base.width(), qreal(client.height()) / base.height());
    scale = std::max<qreal>(0.5, std::round(scale * 100) / 100);  // steps of 1/100
    scale_ = scale;
    const auto at = [scale](int twips) { return int(std::lround(twips * scale / kTwipsPerPixel)); };
    for (const Placed& p : placed_)
        p.widget->setGeometry(at(p.twips.x()), at(p.twips.y()), at(p.twips.width()),
                              at(p.twips.height()));
    QFont font = panelFont();
    font.setPointSizeF(font.pointSizeF() * scale);
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtAddress_, labMsg_, txtMsg_, txtSay_, status_[0], status_[1], txtRecord_, analysis_})
        w->setFont(font);
    if (auto* labSay = findChild<QLabel*>(QStringLiteral("labSay"))) labSay->setFont(font);
    QFont bold = font;
    bold.setBold(true);
    for (PressLabel* caption : captions_) caption->setFont(bold);
    txtRecord_->fitColumns();
    const int icon = at(kReplayButtonSize) - 6;
    for (const auto& [cmd, button] : replayButtons_) button->setIconSize(QSize(icon, icon));
    refreshButtonFaces();
}

void MainWindow::refresh(Aspect aspect) {
    switch (aspect) {
        case Aspect::Board:
        case Aspect::Frames:
        case Aspect::Style: board_->update(); break;
        case Aspect::Cursor: board_->updateCursor(); break;
        case Aspect::Texts: refreshTexts(); break;
        case Aspect::Chat: refreshChat(); break;
        case Aspect::Record:
            refreshMoveList();
            if (graph_->isVisible() != (table_.gameAnalysisFits() || table_.gameAnalysis().running))
                layOutPane();
            graph_->update();
            break;
        case Aspect::Commands: refreshCommands(); break;
        case Aspect::Buttons: refreshButtons(); break;
        case Aspect::Window:
            setWindowTitle(table_.view().Caption);
            applyOuterSize();
            break;
        case Aspect::Palette: refreshPalette(); break;
        case Aspect::Analysis: refreshAnalysis(); break;
        case Aspect::Graph:
            layOutPane();
            graph_->refresh();
            break;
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
        palette_->hide();  // not close(): that is the player's own way of dropping the setup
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
    refreshMoveList();
    refreshCommands();
    refreshButtons();
    applyOuterSize();
}

void MainWindow::refreshChat() {
    setTextIfChanged(txtMsg_, table_.view().MsgText);
    setTextIfChanged(txtSay_, table_.view().SayText);
}

// The list is drawn once per turn of the event loop, however many plies a fast replay made in
// it: its cost follows the game's length once, not once per ply.
void MainWindow::refreshMoveList() {
    if (moveListQueued_) return;
    moveListQueued_ = true;
    QMetaObject::invokeMethod(this, &MainWindow::showMoveList, Qt::QueuedConnection);
}

void MainWindow::showMoveList() {
    moveListQueued_ = false;
    const Game& game = table_.game();
    txtRecord_->show(table_.moveList(), table_.shownPly(), ResultWord(game.result()),
                     game.hasHeader() ? game.redName() : QString(),
                     game.hasHeader() ? game.blackName() : QString());
}

// The record pane from the bottom up: the analysis pane, the game's graph, and the move list in
// what is left.
void MainWindow::layOutPane() {
    int bottom = 6600;
    if (analysis_->isVisible()) {
        replace(analysis_, 8760, bottom - 1680, kRecordPaneWidth, 1680);
        bottom -= 1740;
    }
    const bool graphShown = table_.gameAnalysisFits() || table_.gameAnalysis().running;
    graph_->setVisible(graphShown);
    if (graphShown) {
        replace(graph_, 8760, bottom - 1500, kRecordPaneWidth, 1500);
        bottom -= 1560;
    }
    replace(txtRecord_, 8760, 120, kRecordPaneWidth, bottom - 120);
}

// The evaluation from red's side, the depth, and the engine's line in Chinese notation.
void MainWindow::refreshAnalysis() {
    const WindowView::AnalysisView& a = table_.view().Analysis;
    if (a.shown != analysis_->isVisible()) {
        analysis_->setVisible(a.shown);
        layOutPane();
    }
    QString text = tr("评估 %1").arg(a.evaluation);
    if (a.depth > 0) text += QStringLiteral("    ") + tr("深度 %1").arg(a.depth);
    if (!a.line.isEmpty()) text += QLatin1Char('\n') + a.line;
    analysis_->setText(text);
}

void MainWindow::refreshTexts() {
    const WindowView& view = table_.view();
    for (std::size_t i = 0; i < status_.size(); ++i) status_[i]->setText(view.Status[i]);
    labMsg_->setText(view.MsgCaption);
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

// Each face is drawn for its caption's colour, so that the caption reads on it, pressed too.
void MainWindow::refreshButtonFaces() {
    const qreal dpr = devicePixelRatioF();
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const QColor caption = toQColor(table_.view().ButtonColour[i]);
        const QString key = caption.name() + QString::number(faces_[i]->width());
        if (faces_[i]->property("faceKey").toString() == key) continue;
        faces_[i]->setProperty("faceKey", key);
        faces_[i]->setPixmap(art::buttonFace(faces_[i]->size(), dpr, caption));
    }
}

void MainWindow::refreshButtons() {
    refreshButtonFaces();
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        QPalette palette = captions_[i]->palette();
        palette.setColor(QPalette::WindowText, toQColor(table_.view().ButtonColour[i]));
        captions_[i]->setPalette(palette);
        // The pressed look must be seen before the command behind the button runs.
        if (captions_[i]->isVisible()) {
            faces_[i]->repaint();
            captions_[i]->repaint();
        }
    }
}

// The table gives the default outer size; the window may be resized from it, and showing or
// hiding the record pane widens or narrows it by the pane at the size the board is drawn at.
void MainWindow::applyOuterSize() {
    const bool pane = table_.view().OuterWidth == kWideOuterWidth;
    if (!sized_) {
        paneShown_ = pane;
        const QSize frame = frameGeometry().size() - geometry().size();
        resize(QSize(Px(table_.view().OuterWidth), Px(table_.view().OuterHeight)) - frame);
        setMinimumSize(defaultClientSize(false) / 2);
        return;
    }
    if (pane == paneShown_) return;
    const int pane_px = int(std::lround(Px(kWideOuterWidth - kNarrowOuterWidth) * scale_));
    paneShown_ = pane;
    resize(width() + (pane ? pane_px : -pane_px), height());
}

void MainWindow::placeOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QSize area = screen->size();
    move((area.width() - width()) / 3, (area.height() - height()) / 3);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!onScreen_) {
        applyOuterSize();  // the frame is known only once the window is shown
        sized_ = true;
        relayout();
        placeOnScreen();
        onScreen_ = true;
        board_->setFocus();  // the keys of the board and the window's shortcuts work at once
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    relayout();
}

// The board's keys: the arrows, Home and End step through the move list, Esc returns to the
// live position, F turns the board.
bool MainWindow::boardKey(QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    switch (event->key()) {
        case Qt::Key_Left: table_.StepShown(-1); return true;
        case Qt::Key_Right: table_.StepShown(1); return true;
        case Qt::Key_Home: table_.ShowPly(0); return true;
        case Qt::Key_End:
        case Qt::Key_Escape: table_.ShowLive(); return true;
        case Qt::Key_F: table_.Run(Cmd::mnuFlip); return true;
        default: return false;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == board_ && event->type() == QEvent::KeyPress &&
        boardKey(static_cast<QKeyEvent*>(event)))
        return true;
    // A text box would take Ctrl+Z for its own undo; the window's take-back, step play and hint
    // come first wherever the focus is.
    if (event->type() == QEvent::ShortcutOverride && watched != board_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (Cmd cmd : {Cmd::mnuUndo, Cmd::mnuStepPlay, Cmd::mnuHint}) {
            if (action(cmd)->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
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
    table_.settings().setWindowGeometry(saveGeometry());
    table_.StopLoops();  // an automatic or fast replay must not go on behind a closed window
    table_.CloseSockets();
    event->accept();
    QApplication::quit();
}

}  // namespace xq
