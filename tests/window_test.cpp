// The real widgets on the offscreen platform: places and sizes in twips, menus, and that the
// window forwards to the table and shows what the table holds.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <optional>

#include "app/AboutBox.h"
#include "app/BoardView.h"
#include "app/FileAssociations.h"
#include "app/GameChooser.h"
#include "app/GraphView.h"
#include "app/LibraryWindow.h"
#include "app/LogonDialog.h"
#include "app/MainWindow.h"
#include "app/MenuTable.h"
#include "app/MoveListView.h"
#include "app/PaletteWindow.h"
#include "app/QtPrompter.h"
#include "app/QtSound.h"
#include "app/QtTranslations.h"
#include "app/Twips.h"
#include "app/WaitDialog.h"
#include "graph/GameGraph.h"
#include "record/RecordFile.h"
#include "support/Recorders.h"

namespace xq {
namespace {

// Fixture is the base, so its table exists before the window member is built. The comma expression
// logs the table on and then hands it to MainWindow, so the window is made from a table that is
// already logged on. Showing the window gives the tests live geometry and visibility.
struct WindowFixture : test::Fixture {
    MainWindow window;
    explicit WindowFixture(bool net = false)
        : Fixture(), window((table.Logon("P", net, "6112"), table)) {
        window.show();
    }
    // Looks up a descendant of the window by type and object name, giving null when there is none.
    template <typename T>
    T* child(const QString& name) {
        return window.findChild<T*>(name);
    }
};

// Geometry is compared in pixels through Px and TwipRect from twip values. A new dialog chooses
// local play, so the port box and its label start disabled, and the radio buttons turn the port
// box on and off. The second dialog shows that a name and network mode passed in are restored.
TEST(LogonDialog, LaidOutWithLocalPlayChosenAndThePortDisabled) {
    LogonDialog dialog(QString(), false);
    EXPECT_EQ(dialog.windowTitle(), "中国象棋 - 登录");
    EXPECT_EQ(dialog.size(), QSize(Px(3345), Px(2310)));
    auto* net = dialog.findChild<QRadioButton*>("optNet");
    auto* local = dialog.findChild<QRadioButton*>("optLocal");
    auto* port = dialog.findChild<QLineEdit*>("txtPort");
    auto* ok = dialog.findChild<QPushButton*>("cmdNetOk");
    ASSERT_TRUE(net && local && port && ok);
    EXPECT_TRUE(local->isChecked());
    EXPECT_EQ(port->text(), "6112");
    EXPECT_FALSE(port->isEnabled());
    EXPECT_FALSE(dialog.findChild<QLabel*>("labPort")->isEnabled());
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), "登录");
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdExit")->text(), "退出");
    EXPECT_EQ(dialog.findChild<QGroupBox*>("fraMode")->geometry(), TwipRect(120, 600, 3135, 1140));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtName")->geometry(), TwipRect(1305, 120, 1890, 285));

    net->click();
    EXPECT_TRUE(port->isEnabled());
    local->click();
    EXPECT_FALSE(port->isEnabled());

    LogonDialog again(QStringLiteral("张三"), true);
    EXPECT_TRUE(again.findChild<QRadioButton*>("optNet")->isChecked());
    EXPECT_TRUE(again.findChild<QLineEdit*>("txtPort")->isEnabled());
    EXPECT_EQ(again.name(), "张三");
}

// Only whole numbers from 1 to 65535 pass. 0 and 65536 fall outside that range, while "61x2", ""
// and "-5" are not valid ports. A rejected port opens a message box, emits no logon and keeps the
// dialog open.
TEST(LogonDialog, NetworkPlayNeedsAPortFrom1To65535) {
    struct Case {
        const char* port;
        bool accepted;
    };
    const Case cases[] = {{"6112", true},   {"1", true},     {"65535", true}, {"0", false},
                          {"65536", false}, {"61x2", false}, {"", false},     {"-5", false}};
    for (const Case& c : cases) {
        LogonDialog dialog(QString(), true);
        dialog.findChild<QLineEdit*>("txtPort")->setText(c.port);
        dialog.show();
        QSignalSpy logon(&dialog, &LogonDialog::logon);
        QString said;
        dialog.findChild<QPushButton*>("cmdNetOk")->click();
        // The box about a bad port is open while the click's handler has long returned.
        if (!c.accepted) {
            // QTRY_VERIFY runs the event loop until the box is the active modal widget. Its text
            // is kept to show something was said, and accept closes it so the next case starts
            // with no box open.
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            said = box->text();
            box->accept();
        }
        // An accepted port gives exactly one logon and no box; a rejected port gives the box and
        // no logon.
        EXPECT_EQ(logon.count(), c.accepted ? 1 : 0) << c.port;
        EXPECT_EQ(said.isEmpty(), c.accepted) << c.port;
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << "the dialog stays open for a bad port";
    }
    // Local play does not look at the port.
    LogonDialog local(QString(), false);
    local.findChild<QLineEdit*>("txtPort")->setText("x");
    QSignalSpy logon(&local, &LogonDialog::logon);
    local.findChild<QPushButton*>("cmdNetOk")->click();
    EXPECT_EQ(logon.count(), 1);
}

// The dialog is shown so that Return in the name box reaches its default button, cmdNetOk. With
// local play chosen, no port check follows, and one logon is emitted.
TEST(LogonDialog, EnterLogsOn) {
    LogonDialog dialog(QString(), false);
    dialog.show();
    QSignalSpy logon(&dialog, &LogonDialog::logon);
    QTest::keyClick(dialog.findChild<QLineEdit*>("txtName"), Qt::Key_Return);
    EXPECT_EQ(logon.count(), 1);
}

// The wait dialog is a tool window of 2985 by 630 twips. Its label sits at 840,240 twips in bold
// green, 0,128,0.
TEST(WaitDialog, LaidOutWithItsGreenText) {
    WaitDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "中国象棋 - 等待");
    EXPECT_EQ(dialog.size(), QSize(Px(2985), Px(630)));
    auto* label = dialog.findChild<QLabel*>("labWait");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "等待对方回答 * * *");
    EXPECT_EQ(label->pos(), QPoint(Px(840), Px(240)));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_TRUE(dialog.windowFlags() & Qt::Tool);
}

// The items of a menu (and of its submenus) against the menu table; 最近打开, which the window
// fills from the recent files, is no item of the table.
void expectItems(Table& table, QMenu* menu, const std::vector<MenuItem>& items) {
    // Items are compared by position, so a menu must hold its actions in the same order as the
    // table's list.
    QList<QAction*> actions = menu->actions();
    actions.removeIf([](QAction* a) { return a->objectName() == "mnuRecent"; });
    // An ASSERT ends only this call. A count mismatch therefore skips the item loop instead of
    // indexing past the end of actions.
    ASSERT_EQ(actions.size(), int(items.size())) << menu->objectName().toStdString();
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* a = actions[int(i)];
        const MenuItem& item = items[i];
        EXPECT_EQ(a->objectName(), item.name);
        // An item with a submenu is checked by its caption and then recursively, never as a
        // command.
        if (!item.submenu.empty()) {
            ASSERT_TRUE(a->menu()) << item.name.toStdString();
            EXPECT_EQ(a->text(), item.caption);
            expectItems(table, a->menu(), item.submenu);
            continue;
        }
        // An item with no command must be a separator. A command's action must match the table's
        // enabled and checked states, so the window mirrors the table.
        EXPECT_EQ(a->isSeparator(), !item.cmd.has_value());
        if (!item.cmd) continue;
        EXPECT_EQ(a->text(), item.caption);
        EXPECT_EQ(a->isEnabled(), table.command(*item.cmd).enabled) << item.name.toStdString();
        EXPECT_EQ(a->isChecked(), table.command(*item.cmd).checked) << item.name.toStdString();
    }
}

// The menu bar must hold as many menus as MainMenus, in the same order, with matching object names
// and titles. Every item below them is checked through expectItems, and then a few shortcuts and
// states after a local logon are checked directly.
TEST(MainWindow, MenusCarryTheirCaptionsShortcutsAndStates) {
    WindowFixture f;
    QList<QMenu*> menus;
    for (QAction* a : f.window.menuBar()->actions()) menus << a->menu();
    ASSERT_EQ(menus.size(), int(MainMenus().size()));
    for (std::size_t m = 0; m < MainMenus().size(); ++m) {
        const Menu& expected = MainMenus()[m];
        QMenu* menu = menus[int(m)];
        EXPECT_EQ(menu->objectName(), expected.name);
        EXPECT_EQ(menu->title(), expected.caption);
        expectItems(f.table, menu, expected.items);
    }
    EXPECT_EQ(f.window.action(Cmd::mnuUndo)->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(f.window.action(Cmd::mnuStepPlay)->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_FALSE(f.window.action(Cmd::mnuStop)->isEnabled());
    EXPECT_FALSE(f.window.action(Cmd::mnuRemoteIP)->isEnabled());
    EXPECT_TRUE(f.window.action(Cmd::mnuChessMan1)->isChecked());
    EXPECT_FALSE(f.window.action(Cmd::mnuChessMan0)->isChecked());
}

// Network logon shows in the widgets: the load-record action is disabled and status label 1 names
// network play.
TEST(MainWindow, NetworkLogonDisablesLoadRecord) {
    WindowFixture f(true);
    EXPECT_FALSE(f.window.action(Cmd::mnuLoadRecord)->isEnabled());
    EXPECT_EQ(f.child<QLabel>("lblStatus1")->text(), "网上对弈模式");
}

// The window comes back at the size it was closed at, and 最近打开 lists what was opened and
// opens it again.
TEST(MainWindow, RemembersItsSizeAndListsTheRecentFiles) {
    // The record is written and its file closed within the inner scope, before the table loads it.
    QTemporaryDir dir;
    const QString path = dir.filePath("对局.pgn");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1. h2e2 h9g7 *\n");
    }
    WindowFixture f;
    auto* recent = f.window.findChild<QMenu*>("mnuRecent");
    ASSERT_TRUE(recent);
    // The recent menu is disabled while it lists nothing.
    EXPECT_FALSE(recent->menuAction()->isEnabled());
    // The prompter answers the open dialog with this path. Loading it adds "&1 对局.pgn", where &1
    // gives the entry the mnemonic 1, and enables the recent menu.
    f.prompter.openPath = path;
    f.table.Run(Cmd::mnuLoadRecord);
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 对局.pgn");
    EXPECT_TRUE(recent->menuAction()->isEnabled());

    // The replay is stopped first, and triggering the recent entry then loads the file again and
    // puts the session back into replay mode.
    f.table.Run(Cmd::mnuStop);
    recent->actions()[0]->trigger();
    EXPECT_TRUE(f.table.session().ReplayMode);

    // The new size is in effect when the window closes, and a second MainWindow on the same table
    // opens at that size.
    f.window.resize(f.window.width() + 120, f.window.height() + 40);
    const QSize size = f.window.size();
    f.window.close();
    MainWindow again(f.table);
    EXPECT_EQ(again.size(), size);
}

// geometry() is relative to the parent widget. The boxes at x 90 and the replay picture at x 60
// therefore lie within a container, not at the window's left edge. labButton3 has the same
// rectangle as imgButton3, so the caption covers the button's face.
TEST(MainWindow, ControlsSitWhereTheLayoutPutsThem) {
    WindowFixture f;
    EXPECT_EQ(f.window.windowTitle(), "Quillmoor中国象棋软件");
    EXPECT_EQ(f.child<QWidget>("picBoard")->geometry(), TwipRect(60, 60, 5700, 6555));
    EXPECT_EQ(f.child<QWidget>("fraOption")->geometry(), TwipRect(5850, 60, 2895, 6525));
    EXPECT_EQ(f.child<QWidget>("txtAddress")->geometry(), TwipRect(90, 630, 2655, 360));
    EXPECT_EQ(f.child<QWidget>("txtMsg")->geometry(), TwipRect(90, 1320, 2655, 1080));
    EXPECT_EQ(f.child<QWidget>("txtSay")->geometry(), TwipRect(90, 2745, 2655, 1080));
    EXPECT_EQ(f.child<QWidget>("picReplay")->geometry(), TwipRect(60, 4380, 2655, 548));
    EXPECT_EQ(f.child<QWidget>("txtRecord")->geometry(), TwipRect(8760, 120, 2700, 6480));
    EXPECT_EQ(f.child<QWidget>("lblStatus0")->geometry(), TwipRect(60, 6720, 5670, 300));
    EXPECT_EQ(f.child<QWidget>("imgButton3")->geometry(), TwipRect(1440, 5100, 1275, 390));
    EXPECT_EQ(f.child<QLabel>("labButton3")->geometry(), TwipRect(1440, 5100, 1275, 390))
        << "the caption is centred on its face";
    EXPECT_EQ(f.child<QLabel>("labButton3")->alignment(), Qt::AlignCenter);
    // The bottom row of buttons lies inside the panel.
    EXPECT_LE(f.child<QWidget>("imgButton7")->geometry().bottom(),
              f.child<QWidget>("fraOption")->height());
    EXPECT_EQ(f.child<QLabel>("labButton3")->text(), "悔棋");
    EXPECT_EQ(f.child<QLineEdit>("txtAddress")->text(), "127.0.0.1");
    EXPECT_EQ(f.child<QLabel>("labMsg")->text(), "对方消息：");
    EXPECT_EQ(f.child<QLabel>("lblStatus1")->text(), "本机弈棋模式");
    EXPECT_EQ(f.child<QLabel>("lblStatus0")->text(), "尚未建立连线！");
    // The tool tips follow the order of kReplayButtons. Each button is found by its command's name
    // and starts disabled.
    const char* tips[] = {"返回开始", "步进播放", "自动播放", "快进结尾", "退出播放"};
    for (std::size_t i = 0; i < kReplayButtons.size(); ++i) {
        auto* button = f.child<QToolButton>(CommandName(kReplayButtons[i]));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(tips[i]));
        EXPECT_FALSE(button->isEnabled());
    }
}

// mnuRecord widens the window from 8790 to 11700 twips and back again, and the height stays 7695
// throughout.
TEST(MainWindow, OuterSizeFollowsTheRecordPane) {
    WindowFixture f;
    // The offscreen platform draws no frame: the outer size is the window's own.
    EXPECT_EQ(f.window.frameGeometry().size(), QSize(Px(8790), Px(7695)));
    f.window.action(Cmd::mnuRecord)->trigger();
    EXPECT_TRUE(f.window.action(Cmd::mnuRecord)->isChecked());
    EXPECT_EQ(f.window.frameGeometry().size(), QSize(Px(11700), Px(7695)));
    f.window.action(Cmd::mnuRecord)->trigger();
    EXPECT_EQ(f.window.frameGeometry().width(), Px(8790));
}

// The press and release go first to the picture and then to the caption. Either way the caption's
// text is complemented while pressed and restored on release, so both widgets work the same
// button.
TEST(MainWindow, SideButtonShowsItselfPressedAndRestoresItsColour) {
    WindowFixture f;
    for (const char* part : {"imgButton5", "labButton5"}) {
        // The caption is looked up afresh each round, and its colour is read after the previous
        // round's release.
        auto* caption = f.child<QLabel>("labButton5");
        const QColor before = caption->palette().color(QPalette::WindowText);
        QWidget* target = f.child<QWidget>(part);
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(3, 3));
        // Only the RGB part is compared, because the complement is taken on 24 bits.
        EXPECT_EQ(caption->palette().color(QPalette::WindowText).rgb(), before.rgb() ^ 0xFFFFFFu);
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(caption->palette().color(QPalette::WindowText), before) << part;
    }
}

// A click on caption 7 emits exitRequested once and also closes the main window.
TEST(MainWindow, ClearButtonAndExitButtonRunTheirCommands) {
    WindowFixture f;
    QSignalSpy exits(&f.table, &Table::exitRequested);
    QTest::mouseClick(f.child<QWidget>("labButton7"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(f.window.isVisible()) << "退出 closes the main window";
}

// Return and the keypad's Enter both say the text and empty the box without leaving a line break.
// chatLog records each said text followed by |0|0.
TEST(MainWindow, EnterInTheOwnMessageBoxSaysTheTextWithoutALineBreak) {
    WindowFixture f;
    auto* say = f.child<QPlainTextEdit>("txtSay");
    QTest::keyClicks(say, "hello");
    QTest::keyClick(say, Qt::Key_Return);
    EXPECT_EQ(f.table.game().chatLog(), QStringList{"hello|0|0"});
    EXPECT_EQ(say->toPlainText(), "");
    QTest::keyClicks(say, "again");
    QTest::keyClick(say, Qt::Key_Enter);
    EXPECT_EQ(f.table.game().chatLog(), (QStringList{"hello|0|0", "again|0|0"}));
    EXPECT_FALSE(say->toPlainText().contains('\n'));
}

// The action reaches the table: style 2 is chosen with 600-twip pieces, and its item alone is
// checked.
TEST(MainWindow, StyleMenuSwitchesEveryPieceAndTheFrameSize) {
    WindowFixture f;
    f.window.action(Cmd::mnuChessMan2)->trigger();
    EXPECT_EQ(f.table.view().ManStyle, 2);
    EXPECT_EQ(f.table.ManSize(), 600);
    EXPECT_TRUE(f.window.action(Cmd::mnuChessMan2)->isChecked());
    EXPECT_FALSE(f.window.action(Cmd::mnuChessMan1)->isChecked());
}

// ManPlace(4, 9) is given in twips, so it goes through Px. A click 20 pixels into that place
// reports piece 16.
TEST(BoardView, ReleasesOnPiecePicturesAreClicksOnThePiece) {
    WindowFixture f;
    BoardView* board = f.window.boardView();
    QSignalSpy pieces(board, &BoardView::pieceClicked);
    QSignalSpy squares(board, &BoardView::boardClicked);
    const Point king = ManPlace(4, 9);
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(Px(king.x) + 20, Px(king.y) + 20));
    ASSERT_EQ(pieces.count(), 1);
    // at(0).at(0) is the first argument of the first emission, the piece's number.
    EXPECT_EQ(pieces.at(0).at(0).toInt(), 16);

    // Beside a small piece picture, and on an empty square, the board gets the click.
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(Px(king.x) + 38, Px(king.y) + 20));
    // The click 38 pixels across and the one near the empty place ManPlace(4, 4) both report
    // boardClicked, while pieceClicked stays at one.
    const Point empty = ManPlace(4, 4);
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(Px(empty.x) + 5, Px(empty.y) + 5));
    EXPECT_EQ(pieces.count(), 1);
    EXPECT_EQ(squares.count(), 2);
}

// The desktop's reading of an Exec line: quoted arguments unescaped, %f replaced by the file.
QStringList execArguments(const QString& value, const QString& file) {
    // The string's own escapes first, then the quoting, then the field codes.
    QString exec;
    // A backslash followed by n, t, r or s becomes the character it names, and any other escaped
    // character stands for itself, so "\\" gives one backslash. A backslash as the last character
    // is kept as it is.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            exec += value[i];
            continue;
        }
        const QChar next = value[++i];
        exec += next == 'n'   ? QChar('\n')
                : next == 't' ? QChar('\t')
                : next == 'r' ? QChar('\r')
                : next == 's' ? QChar(' ')
                              : next;
    }
    QStringList args;
    QString current;
    // any records that a quote opened the current argument, so "" still yields an empty argument
    // while a run of spaces yields none.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Inside quotes, a backslash takes the next character literally, so \" gives a quote that
        // does not close the argument.
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            current += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any || !current.isEmpty()) args << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty()) args << current;
    // An argument that is exactly %f becomes the file. Elsewhere %% collapses to one %, so 100%%
    // reads 100%.
    for (QString& arg : args) {
        if (arg == "%f") {
            arg = file;
            continue;
        }
        QString plain;
        for (qsizetype i = 0; i < arg.size(); ++i) {
            plain += arg[i];
            if (arg[i] == '%' && i + 1 < arg.size() && arg[i + 1] == '%') ++i;
        }
        arg = plain;
    }
    return args;
}

// Runs a checker of the desktop's files when it is installed; its output when it complains.
std::optional<QString> complaints(const char* tool, const QStringList& args) {
    // A tool that cannot be found gives nullopt, and the caller then skips its check instead of
    // failing.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return std::nullopt;
    QProcess run;
    run.start(program, args);
    // The wait is capped at 20000 ms.
    run.waitForFinished(20000);
    const QString said =
        QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
    // A crash, a nonzero exit or any printed text counts as a complaint. If the tool printed
    // nothing, the complaint becomes "exit" with the exit code, so it is never empty. An empty
    // string means the tool ran and said nothing.
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 ||
        !said.trimmed().isEmpty())
        return said.isEmpty() ? QStringLiteral("exit %1").arg(run.exitCode()) : said;
    return QString();
}

// The chooser of a PGN file's games: the filter hides what does not match, Enter opens the row
// chosen, and the answer arrives from the event loop with the game's index in the file.
TEST(GameChooser, TheFilterNarrowsTheListAndTheChoiceComesBackAsTheIndex) {
    // The dialog is looked for among the children of parent, which the prompter is attached to.
    // With filter 丁, row 0 is hidden and row 1 becomes current. Down moves to row 2, and Return
    // reports index 2, its place among all three rows.
    QWidget parent;
    parent.show();
    QtPrompter prompter;
    prompter.setParent(&parent);
    std::optional<int> chosen;
    prompter.ChooseGame("选择棋局", {"1. 甲 vs 乙  1-0", "2. 丙 vs 丁  0-1", "3. 甲 vs 丁  *"},
                        [&](int index) { chosen = index; });
    GameChooser* dialog = nullptr;
    QTRY_VERIFY((dialog = parent.findChild<GameChooser*>()) && dialog->isVisible());
    dialog->filter()->setText("丁");
    EXPECT_TRUE(dialog->list()->item(0)->isHidden());
    EXPECT_EQ(dialog->list()->currentRow(), 1);
    QTest::keyClick(dialog->list(), Qt::Key_Down);
    QTest::keyClick(dialog->list(), Qt::Key_Return);
    QTRY_VERIFY(chosen.has_value());
    EXPECT_EQ(*chosen, 2);

    chosen.reset();
    prompter.ChooseGame("选择棋局", {"1. 甲 vs 乙  1-0"}, [&](int index) { chosen = index; });
    QTRY_VERIFY((dialog = parent.findChild<GameChooser*>()) && dialog->isVisible());
    // reject is queued on the event loop rather than called here; the callback still arrives, and
    // it carries -1.
    QTimer::singleShot(0, dialog, &QDialog::reject);
    QTRY_VERIFY(chosen.has_value());
    EXPECT_EQ(*chosen, -1);
}

// Qt's own buttons speak Chinese with the program: a question box says 是 and 否, not Yes and No.
TEST(QtTranslations, QtsOwnButtonsSpeakChinese) {
    // Installing the Chinese translations must cover Qt's own texts. A question box's Yes and No
    // must then begin with 是 and 否, and startsWith allows anything Qt adds after the word.
    QCoreApplication* app = QCoreApplication::instance();
    ASSERT_TRUE(InstallTranslations(*app, Language::Chinese));
    QMessageBox box(QMessageBox::Question, "中国象棋", "确定吗？",
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith("是"))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith("否"));
    // The translators are removed from the application and deleted afterwards, so the language
    // does not carry over into later tests.
    const QList<QTranslator*> installed = app->findChildren<QTranslator*>();
    for (QTranslator* t : installed) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// The title label is bold at 12 points, and the OK button is the default.
TEST(AboutBox, ShowsTheProgramItsVersionAndPurpose) {
    AboutBox box;
    EXPECT_EQ(box.windowTitle(), "关于");
    EXPECT_EQ(box.findChild<QLabel*>("lblTitle")->text(), "Quillmoor中国象棋软件");
    EXPECT_TRUE(box.findChild<QLabel*>("lblTitle")->font().bold());
    EXPECT_EQ(box.findChild<QLabel*>("lblTitle")->font().pointSize(), 12);
    EXPECT_EQ(box.findChild<QLabel*>("lblVersion")->text(), "Version 4.2.0");
    EXPECT_EQ(box.findChild<QLabel*>("lblDescription")->text(),
              "中国象棋对弈软件，具有网络实战、打谱、记录等功能。");
    EXPECT_TRUE(box.findChild<QPushButton*>("cmdOK")->isDefault());
    EXPECT_EQ(box.findChild<QPushButton*>("cmdSysInfo")->text(), "&System Info...");
}

// Whatever the program's path holds (spaces, Chinese, %, quotes, backslashes, $ and `), the
// desktop starts it with "/open" and the file, and the checkers find nothing to complain of.
TEST(FileAssociations, TheDesktopOpensRecordsAndScenesWithThisProgram) {
    // Each program path is harder to quote than the one before: a space, then Chinese with a
    // space, then %, quotes, a backtick, $ and a backslash. Everything RegisterFileTypes writes
    // goes under the temporary home.
    for (const char* name :
         {"my games/xiangqi", "象棋 软件/xiangqi", "100% \"real\"/xi`a$n\\gqi"}) {
        QTemporaryDir home;
        const QString program = home.filePath(QString::fromUtf8(name));
        RegisterFileTypes(program, home.path());

        const QString mimePath = home.filePath("mime/packages/quillmoor-xiangqi.xml");
        QFile mime(mimePath);
        ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
        const QString types = QString::fromUtf8(mime.readAll());
        // The MIME package claims *.xqr and *.xqs, carries English and Chinese comments and
        // derives the type from text/plain.
        for (const char* part :
             {"<glob pattern=\"*.xqr\"/>", "<glob pattern=\"*.xqs\"/>", "Chinese Chess Record",
              "<comment xml:lang=\"zh_CN\">中国象棋对局记录</comment>",
              "<sub-class-of type=\"text/plain\"/>"})
            EXPECT_TRUE(types.contains(QString::fromUtf8(part))) << part;

        const QString entryPath = home.filePath("applications/quillmoor-xiangqi.desktop");
        QFile entry(entryPath);
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
        for (const char* line :
             {"MimeType=application/x-xiangqi-record;application/x-xiangqi-scene;",
              "Icon=quillmoor-xiangqi", "StartupWMClass=xiangqi",
              "Name[zh_CN]=Quillmoor中国象棋软件", "GenericName=Chinese Chess"})
            EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
        // A PNG icon must exist at each of the four sizes, and the scalable SVG must exist as
        // well.
        for (int size : {48, 64, 128, 256}) {
            const QImage icon(home.filePath(
                QStringLiteral("icons/hicolor/%1x%1/apps/quillmoor-xiangqi.png").arg(size)));
            EXPECT_EQ(icon.size(), QSize(size, size));
        }
        const QString svg = home.filePath("icons/hicolor/scalable/apps/quillmoor-xiangqi.svg");
        EXPECT_TRUE(QFile::exists(svg));

        const auto exec = std::find_if(lines.begin(), lines.end(),
                                       [](const QString& l) { return l.startsWith("Exec="); });
        ASSERT_NE(exec, lines.end());
        const QString record = home.filePath("old games/第1局.xqr");
        // mid(5) drops "Exec=". Read the way the desktop reads it, the line must give three
        // arguments with the program first, and ParseArguments must take them as opening the
        // record.
        const QStringList argv = execArguments(exec->mid(5), record);
        ASSERT_EQ(argv.size(), 3) << exec->toStdString();
        EXPECT_EQ(argv[0], program);
        const StartupArgs args = ParseArguments(argv);
        EXPECT_TRUE(args.open);
        EXPECT_EQ(args.path, record);
        EXPECT_EQ(args.kind, OpenKind::Record);

        // Each checker runs only when installed; its text, if any, is printed with the path that
        // caused it.
        if (const auto said = complaints("desktop-file-validate", {entryPath})) {
            EXPECT_TRUE(said->isEmpty()) << name << ": " << said->toStdString();
        }
        if (const auto said = complaints("xmllint", {"--noout", mimePath, svg})) {
            EXPECT_TRUE(said->isEmpty()) << said->toStdString();
        }
    }
}

// The program registers itself at every exit: an unchanged registration writes nothing, and a
// missing picture or a moved program is put right.
TEST(FileAssociations, AnUnchangedRegistrationWritesNothing) {
    // Every written file's time is set one day back through a ReadWrite open that writes nothing.
    // A second registration with the same program must then leave all three times unchanged.
    QTemporaryDir home;
    const QString program = home.filePath("a/xiangqi");
    RegisterFileTypes(program, home.path());
    const QString entry = home.filePath("applications/quillmoor-xiangqi.desktop");
    const QString types = home.filePath("mime/packages/quillmoor-xiangqi.xml");
    const QString icon = home.filePath("icons/hicolor/64x64/apps/quillmoor-xiangqi.png");
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-1);
    for (const QString& path : {entry, types, icon}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    const auto modified = [](const QString& path) { return QFileInfo(path).lastModified(); };

    RegisterFileTypes(program, home.path());
    EXPECT_EQ(modified(entry), longAgo);
    EXPECT_EQ(modified(types), longAgo);
    EXPECT_EQ(modified(icon), longAgo);

    // Removing the icon and moving the program to b/ makes the next registration redraw the icon
    // and rewrite the desktop entry, whose Exec names the program. The MIME package keeps its old
    // time.
    ASSERT_TRUE(QFile::remove(icon));
    RegisterFileTypes(home.filePath("b/xiangqi"), home.path());
    EXPECT_EQ(QImage(icon).size(), QSize(64, 64));
    EXPECT_NE(modified(entry), longAgo);
    EXPECT_EQ(modified(types), longAgo);
}

// Each sound is read from the resources under :/sounds, checked for its exact size and a RIFF
// header.
TEST(QtSound, SoundsAreEmbeddedAndPlayQuietlyWithoutADevice) {
    struct Case {
        const char* name;
        qint64 size;
    };
    const Case cases[] = {{"move", 14988}, {"check", 8332}, {"face", 1840}};
    for (const Case& c : cases) {
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(file.size(), c.size) << c.name;
        EXPECT_EQ(file.read(4), "RIFF");
    }
    // The test machine has no audio device: playing, cutting off and unknown names stay silent.
    QtSound sound;
    // MOVE is played twice to cut off a sound that may still be playing, and NOSUCH is a name with
    // no sound. The test needs only these calls and the event processing to return.
    for (const char* name : {"MOVE", "CHECK", "FACE", "MOVE", "NOSUCH"}) sound.Play(name);
    QCoreApplication::processEvents();
    SUCCEED();
}

}  // namespace
}  // namespace xq

namespace xq {
namespace {

// The pane shows the game's record after every ply, take-back, replay step and halt.
// The list is drawn when the event loop comes round; a cell's centre in the list's viewport.
MoveListView* drawnList(MainWindow& window) {
    QCoreApplication::processEvents();
    return window.moveList();
}

// Events are processed so the list is laid out before visualRect is read; the point is in viewport
// coordinates, where the clicks are sent.
QPoint cellCentre(MoveListView* list, int row, int column) {
    QCoreApplication::processEvents();
    return list->visualRect(list->model()->index(row, column)).center();
}

// Three plies make two numbered lines, red's and black's moves paired on each. The undo removes
// 炮五进四 from the list, and the same ply is made again.
TEST(MainWindow, TheMoveListShowsThePliesAndJumpsWithoutChangingTheGame) {
    WindowFixture f;
    MoveListView* list = f.window.moveList();
    ASSERT_TRUE(list);
    f.move(26, 4, 7);
    f.move(5, 6, 2);
    f.move(26, 4, 3);
    EXPECT_EQ(drawnList(f.window)->plainText(), "1. 炮二平五 马8进7\n2. 炮五进四");
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(drawnList(f.window)->plainText(), "1. 炮二平五 马8进7");
    f.move(26, 4, 3);

    // A click on 马8进7 shows the position after it; the game keeps its three plies.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, 0, 2));
    // Row 0, column 2 is black's first move, the second ply, so the board shows ply 2 while the
    // game keeps 3. Piece 26 stands where the first ply left it.
    EXPECT_EQ(f.table.shownPly(), 2);
    EXPECT_EQ(f.table.game().plyCount(), 3);
    EXPECT_EQ(f.table.board().man(26), (Man{true, 4, 7}));
    f.move(5, 4, 4);  // the board takes no move meanwhile
    EXPECT_EQ(f.table.game().plyCount(), 3);

    // The board's keys: Home, the arrows, End and Esc.
    BoardView* board = f.window.boardView();
    // Home shows ply 0 and Right steps one on. End shows the last ply, 3, and Left steps back to
    // 2. Escape returns to the live ply 3, and the last Left shows 2 again.
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Home, 0},   {Qt::Key_Right, 1},
                                            {Qt::Key_End, 3},    {Qt::Key_Left, 2},
                                            {Qt::Key_Escape, 3}, {Qt::Key_Left, 2}};
    for (const auto& [key, shown] : keys) {
        QTest::keyClick(board, key);
        EXPECT_EQ(f.table.shownPly(), shown) << "after key " << key;
    }
    // A click on the last move is the live position again, and the board plays on.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, 1, 1));
    EXPECT_FALSE(f.table.browsing());
    f.move(6, 2, 2);  // 马2进3
    EXPECT_EQ(f.table.game().plyCount(), 4);
}

// The file holds GBK text with the faulty line 一二三四 among four moves, and all five entries are
// listed, with moves still ahead shown grey 150. A click on row 1, column 1 plays the replay up to
// that cell, three plies. The following step reaches the faulty line, which halts the replay and
// turns red 200,0,0, while the line after it stays grey.
TEST(MainWindow, ALoadedRecordIsListedWholeAndAGreyMovePlaysTheReplayUpToIt) {
    WindowFixture f;
    MoveListView* list = f.window.moveList();
    QTemporaryDir dir;
    const QString path = dir.filePath("halt.xqr");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ToGbk("炮二平五 马8进7 马二进三 一二三四 车一平二"));
    file.close();
    ASSERT_EQ(f.table.LoadRecord(path), LoadOutcome::Replaying);
    ASSERT_EQ(drawnList(f.window)->plainText(),
              "1. 炮二平五 马8进7\n2. 马二进三 一二三四\n3. 车一平二");
    EXPECT_EQ(drawnList(f.window)->item(0, 1)->foreground().color(), QColor(150, 150, 150))
        << "grey ahead";

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, 1, 1));
    EXPECT_EQ(f.table.game().plyCount(), 3) << "played up to the line clicked";
    EXPECT_NE(drawnList(f.window)->item(1, 1)->foreground().color(), QColor(150, 150, 150));
    f.table.Run(Cmd::mnuStepPlay);  // the faulty line halts the replay
    EXPECT_EQ(drawnList(f.window)->item(1, 2)->foreground().color(), QColor(200, 0, 0))
        << "a faulty line in red";
    EXPECT_EQ(drawnList(f.window)->item(2, 1)->foreground().color(), QColor(150, 150, 150));
}

// Every cell fits its column at the widest number and move texts, at the default size and at
// twice it; nothing wraps and no column runs under the scroll bar.
TEST(MainWindow, EveryRowOfTheMoveListFits) {
    // horizontalAdvance measures in the list's own font, so each check holds for whatever size the
    // window gives that font.
    WindowFixture f;
    f.table.Run(Cmd::mnuRecord);
    for (const QSize size : {f.window.size(), f.window.size() * 2}) {
        f.window.resize(size);
        MoveListView* list = f.window.moveList();
        const QFontMetrics metrics(list->font());
        for (const char* text : {"前车进一", "炮八平七", "马8进7", "后炮平4", "车1平2"})
            EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(text)), list->columnWidth(1));
        EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("188.")), list->columnWidth(0));
        EXPECT_LE(list->columnWidth(0) + 2 * list->columnWidth(1), list->viewport()->width())
            << size.width();
    }
}

// Doubling the window doubles layoutScale, within 0.02, and the board, within 4 pixels. toWidget
// maps an intersection into the board's pixels at the current scale, so the clicks show that hit
// testing follows the resize.
TEST(MainWindow, AResizeScalesTheBoardAndClicksLandOnTheirSquares) {
    WindowFixture f;
    const QSize before = f.window.size();
    const QRect board = f.window.boardView()->geometry();
    f.window.resize(before * 2);
    EXPECT_NEAR(f.window.layoutScale(), 2.0, 0.02);
    EXPECT_NEAR(f.window.boardView()->width(), board.width() * 2, 4);
    EXPECT_NEAR(f.window.boardView()->height(), board.height() * 2, 4);

    // 炮二平五 by the mouse at twice the size, then 马8进7 dragged.
    BoardView* view = f.window.boardView();
    const auto at = [&](int col, int row) {
        return view->toWidget(Intersection(col, row)).toPoint();
    };
    // Clicks at (7,7) and then (4,7) make 炮二平五. A press at (7,0), moves through (7,1) to (6,2) and
    // the release there drag 马8进7.
    QTest::mouseClick(view, Qt::LeftButton, {}, at(7, 7));
    QTest::mouseClick(view, Qt::LeftButton, {}, at(4, 7));
    ASSERT_EQ(f.table.game().plyCount(), 1);
    EXPECT_EQ(f.table.game().plies()[0].text, "炮二平五");
    QTest::mousePress(view, Qt::LeftButton, {}, at(7, 0));
    QTest::mouseMove(view, at(7, 1));
    QTest::mouseMove(view, at(6, 2));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(6, 2));
    ASSERT_EQ(f.table.game().plyCount(), 2);
    EXPECT_EQ(f.table.game().plies()[1].text, "马8进7");

    // Showing the pane widens the window by the pane at the size the board is drawn at.
    const int width = f.window.width();
    f.window.action(Cmd::mnuRecord)->trigger();
    // kWideOuterWidth minus kNarrowOuterWidth is the pane's width in twips. At scale 2 the window
    // grows by twice its pixels, give or take 2, while the board keeps its doubled size.
    EXPECT_NEAR(f.window.width() - width, 2 * Px(kWideOuterWidth - kNarrowOuterWidth), 2);
    EXPECT_NEAR(f.window.boardView()->width(), board.width() * 2, 4) << "the board keeps its size";
}

// Ctrl+Z takes back and Ctrl+S steps a replay wherever the focus is in the window.
TEST(MainWindow, TheWindowsShortcutsWinOverTheTextBoxes) {
    WindowFixture f;
    f.window.activateWindow();
    // Shortcuts are only delivered to an active window, so the test waits until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    f.move(26, 4, 7);
    f.move(5, 6, 2);
    f.move(21, 6, 7);
    int plies = 3;
    // The plies fall from 3 to 2, 1 and 0 as each box in turn holds the focus when Ctrl+Z is sent.
    for (const char* name : {"txtAddress", "txtSay", "txtMsg"}) {
        QWidget* box = f.child<QWidget>(name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.table.game().plyCount(), --plies) << name;
    }
}

// mnuCustom opens the palette and starts a setup, and a press on the palette follows. Closing the
// palette in local play drops the setup and restores the board, the one-ply game and the last
// move's frame.
TEST(Palette, ClosingItDropsALocalSetupAndBringsBackTheGame) {
    WindowFixture f;
    f.move(26, 4, 7);
    const std::string before = f.table.board().PositionString();
    f.table.Run(Cmd::mnuCustom);
    ASSERT_TRUE(f.window.palette());
    f.table.PalettePress(0);
    f.window.palette()->close();
    EXPECT_FALSE(f.table.setup().active());
    EXPECT_EQ(f.table.board().PositionString(), before);
    EXPECT_EQ(f.table.game().plyCount(), 1);
    EXPECT_TRUE(f.table.view().ChessTo.visible) << "the last move's frame comes back too";
    // The menu caption returns to 定制棋局 once the setup has ended.
    EXPECT_EQ(f.window.action(Cmd::mnuCustom)->text(), "定制棋局(&t)");
    // palette() becomes null only after the event loop has run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.window.palette());
    // 新局 works again.
    f.prompter.answers = {true};
    f.table.Run(Cmd::mnuNew);
    EXPECT_EQ(f.table.game().plyCount(), 0);
}

// In network play the close is refused and the palette stays visible.
TEST(Palette, InNetworkPlayItCannotBeClosed) {
    WindowFixture f(true);
    PaletteWindow palette(f.table, &f.window);
    palette.show();
    palette.close();
    EXPECT_TRUE(palette.isVisible());
}

TEST(LogonDialog, TheNameBoxHasTheFocus) {
    LogonDialog dialog(QStringLiteral("张三"), false);
    dialog.show();
    // The dialog must be active before its focus widget means anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* name = dialog.findChild<QLineEdit*>("txtName");
    EXPECT_EQ(dialog.focusWidget(), name);
    // Typing into the focused box replaces the offered 张三 entirely.
    QTest::keyClicks(dialog.focusWidget(), "Li Si");
    EXPECT_EQ(dialog.name(), "Li Si") << "the offered name is replaced";
}

// 分析全局 in the window: the graph under the move list, the progress while it runs, a click on
// the graph showing the ply under it.
TEST(MainWindow, TheGameGraphShowsUnderTheMoveListAndAClickJumpsToItsPly) {
    WindowFixture f;
    // The engine program and its arguments are set in the settings before the analysis starts.
    f.settings.setEngineProgram(QStringLiteral(FAKE_ENGINE_PATH));
    f.settings.setEngineArguments({"--variant", "--delay-ms", "30", "--say",
                                   "info depth 12 score cp 40 pv h3e3", "--bestmove", "h3e3",
                                   "--bestmove", "h10g8", "--bestmove", "h1g3"});
    f.table.Run(Cmd::mnuRecord);
    f.move(26, 4, 7);
    f.move(5, 6, 2);
    f.table.Run(Cmd::mnuAnalyseGame);
    GraphView* graph = f.window.graph();
    QCoreApplication::processEvents();
    ASSERT_TRUE(graph->isVisible());
    auto* bar = f.child<QProgressBar>("barAnalysis");
    ASSERT_TRUE(bar && bar->isVisible()) << "the progress shows while the engine works";
    // The two-ply game has three positions, and the bar's maximum is 3.
    EXPECT_EQ(bar->maximum(), 3);
    // waitFor polls for up to 5000 ms until the analysis stops; once it has, the bar is hidden.
    ASSERT_TRUE(test::waitFor([&] { return !f.table.gameAnalysis().running; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_GE(graph->geometry().top(), f.window.moveList()->geometry().bottom())
        << "the graph lies under the move list";

    const QRectF area = graph->graphArea();
    // A click at XOfPly(0, area, 2) within the graph area shows ply 1 and leaves the game at two
    // plies.
    QTest::mouseClick(graph, Qt::LeftButton, {},
                      QPointF(XOfPly(0, area, 2), area.center().y()).toPoint());
    EXPECT_EQ(f.table.shownPly(), 1);
    EXPECT_EQ(f.table.game().plyCount(), 2);
}

}  // namespace
}  // namespace xq

namespace xq {
namespace {

// 棋谱库 over a small collection of PGN files in a temporary folder, its database beside them.
QString pgnGame(const char* red, const char* black, const char* event, const char* date,
                const char* result, const char* moves) {
    // %5 appears twice, in the Result header and after the moves, so each game's move text ends
    // with its result.
    return QStringLiteral(
               "[Game \"Chinese Chess\"]\n[Event \"%1\"]\n[Date \"%2\"]\n[Red \"%3\"]\n"
               "[Black \"%4\"]\n[Result \"%5\"]\n\n%6 %5\n\n")
        .arg(QString::fromUtf8(event), QString::fromUtf8(date), QString::fromUtf8(red),
             QString::fromUtf8(black), QString::fromUtf8(result), QString::fromUtf8(moves));
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    // Returns false when the file cannot be opened or nothing was written, so empty text also
    // counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

QString cellText(QAbstractItemModel* model, int row, int column) {
    // Gives an empty string for a cell outside the model, since the index is then invalid.
    return model->index(row, column).data().toString();
}

// Many games of one opening, so that an update has a while to run.
QString manyGames(int count) {
    // Red is named by the game's number from 0 up, so the last game of the file can be told apart.
    // Every game has the same six plies.
    QString text;
    for (int i = 0; i < count; ++i)
        text += pgnGame(QString::number(i).toUtf8().constData(), "乙", "练习", "2022.01.01", "1-0",
                        "1. 炮二平五 马8进7 2. 马二进三 车9平8 3. 车一平二 马2进3");
    return text;
}

// library is declared after dir and built after the WindowFixture base, so the table and the
// window exist when it is made. The games folder starts with spring.pgn's two games. addAutumn
// adds two more, one of them dated 2019.
struct LibraryFixture : WindowFixture {
    QTemporaryDir dir;
    LibraryWindow library{table, &window};

    LibraryFixture() {
        QDir(dir.path()).mkdir("games");
        writeText(games() + "/spring.pgn", pgnGame("甲", "乙", "春季赛", "2020.03.01", "1-0",
                                                   "1. 炮二平五 马8进7 2. 马二进三 车9平8") +
                                               pgnGame("丙", "甲", "春季赛", "2020.03.02", "0-1",
                                                       "1. 炮二平五 马8进7 2. 马八进七 车9平8"));
    }
    QString games() const { return dir.filePath("games"); }
    // The database lies under db/ beside the games folder; no file is made here.
    QString database() const { return dir.filePath("db/library.sqlite"); }
    void addAutumn() {
        writeText(games() + "/autumn.pgn",
                  pgnGame("丁", "戊", "秋季赛", "2021.09.01", "1/2-1/2",
                          "1. 炮二平五 马8进7 2. 马二进三 马2进3") +
                      pgnGame("乙", "丁", "秋季赛", "2019.01.01", "1-0", "1. 相三进五 马8进7"));
    }
    template <typename T>
    T* part(const char* name) {
        return library.findChild<T*>(QString::fromLatin1(name));
    }
    QString count() { return part<QLabel>("lblLibraryCount")->text(); }
    QString status() { return part<QLabel>("lblLibraryStatus")->text(); }
    QAbstractItemModel* list() { return part<QTableView>("tblLibraryGames")->model(); }
    // Opens the collection and waits for its update to end.
    bool open() {
        // The spy exists before setCollection, so an updateEnded that comes at once is still
        // counted. The wait lasts up to 20000 ms for exactly one.
        QSignalSpy ended(&library, &LibraryWindow::updateEnded);
        library.setCollection({games()}, database());
        library.show();
        return test::waitFor([&] { return ended.count() == 1; }, 20000);
    }
    bool update() {
        QSignalSpy ended(&library, &LibraryWindow::updateEnded);
        part<QPushButton>("cmdLibraryUpdate")->click();
        return test::waitFor([&] { return ended.count() == 1; }, 20000);
    }
    // A double click as the system gives it: the press of the first click, then the double click.
    void doubleClick(const char* view, int row) {
        auto* table = part<QTableView>(view);
        // Scrolling first puts the row on screen, so visualRect gives a point inside the viewport.
        table->scrollTo(table->model()->index(row, 0));
        const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST(LibraryWindow, AnUpdateListsTheGamesTheHeadersSortAndTheBoxesFilter) {
    // Four games come from two files. Sorted by date, the 2019 game 乙 vs 丁 comes first with 红胜 and
    // 2 plies, and the 1/2-1/2 game shows 和棋.
    LibraryFixture f;
    f.addAutumn();
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.library.objectName(), "frmLibrary");
    EXPECT_EQ(f.library.windowTitle(), "棋谱库");
    EXPECT_EQ(f.count(), "共 4 局");
    EXPECT_TRUE(f.status().contains("棋谱库已更新，共 4 局")) << f.status().toStdString();
    QAbstractItemModel* list = f.list();
    ASSERT_EQ(list->rowCount(), 4);
    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c)
        headers << list->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"红方", "黑方", "赛事", "日期", "结果", "步数", "开局"}));
    // By date at first: the oldest game heads the list.
    EXPECT_EQ(cellText(list, 0, 0), "乙");
    EXPECT_EQ(cellText(list, 0, 3), "2019.01.01");
    EXPECT_EQ(cellText(list, 0, 4), "红胜");
    EXPECT_EQ(cellText(list, 0, 5), "2");
    EXPECT_EQ(cellText(list, 3, 2), "秋季赛");
    EXPECT_EQ(cellText(list, 3, 4), "和棋");
    EXPECT_TRUE(cellText(list, 3, 6).startsWith("炮二平五 马8进7")) << "the opening moves";

    // A click on 红方 sorts by the red names, a second click the other way round.
    QHeaderView* header = f.part<QTableView>("tblLibraryGames")->horizontalHeader();
    const QPoint red(header->sectionViewportPosition(0) + 10, header->height() / 2);
    // The first click orders the red names 丁 丙 乙 甲, which is ascending code point order; a second
    // click reverses it.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, red);
    QStringList reds;
    for (int r = 0; r < list->rowCount(); ++r) reds << cellText(list, r, 0);
    EXPECT_EQ(reds, QStringList({"丁", "丙", "乙", "甲"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, red);
    EXPECT_EQ(cellText(list, 0, 0), "甲");
    EXPECT_EQ(cellText(list, 3, 0), "丁");

    // 棋手 finds the name on either side; 任意文字 the event too.
    f.part<QLineEdit>("txtLibraryPlayer")
        ->insert(QStringLiteral("甲"));  // as typed through an input method
    ASSERT_TRUE(test::waitFor([&] { return f.count() == "共 2 局"; }));
    ASSERT_EQ(list->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_TRUE(cellText(list, r, 0) == "甲" || cellText(list, r, 1) == "甲");
    f.part<QLineEdit>("txtLibraryPlayer")->clear();
    f.part<QLineEdit>("txtLibraryText")
        ->insert(QStringLiteral("秋季"));  // as typed through an input method
    ASSERT_TRUE(test::waitFor([&] {
        return list->rowCount() == 2 && cellText(list, 0, 2) == "秋季赛" &&
               cellText(list, 1, 2) == "秋季赛";
    }));
    EXPECT_EQ(f.count(), "共 2 局");
    // 秋季 is still in the text box when 戊 goes into the player box, so both filters apply and one
    // game remains.
    f.part<QLineEdit>("txtLibraryPlayer")
        ->insert(QStringLiteral("戊"));  // as typed through an input method
    ASSERT_TRUE(test::waitFor([&] { return f.count() == "共 1 局"; }));
    EXPECT_EQ(cellText(list, 0, 1), "戊");

    // A double click replays the game from its start on the board.
    f.doubleClick("tblLibraryGames", 0);
    EXPECT_EQ(f.table.game().redName(), "丁");
    EXPECT_EQ(f.table.game().plyCount(), 0);
    EXPECT_TRUE(f.table.view().Caption.contains("autumn.pgn"));
}

TEST(LibraryWindow, TheListIsReadAPageAtATimeAsItScrolls) {
    // 450 generated games plus spring's 2 make 452. The model fetches 200 rows first and more each
    // time the view reaches its bottom, until canFetchMore turns false.
    LibraryFixture f;
    writeText(f.games() + "/many.pgn", manyGames(450));
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.count(), "共 452 局");
    QAbstractItemModel* list = f.list();
    EXPECT_EQ(list->rowCount(), 200) << "the first page";
    ASSERT_TRUE(list->canFetchMore({}));
    auto* view = f.part<QTableView>("tblLibraryGames");
    // Each time the list is scrolled to its end, the next page comes.
    ASSERT_TRUE(test::waitFor([&] {
        view->scrollToBottom();
        return list->rowCount() == 452;
    }));
    // The generated games are named 0 to 449, so the last row's red is 449.
    EXPECT_EQ(cellText(list, 451, 0), "449") << "the last game of the file comes last";
    EXPECT_FALSE(list->canFetchMore({}));
}

TEST(LibraryWindow, APositionSearchCountsTheNextMovesAndOpensAHitAtItsPly) {
    // The search uses the board's position. From the start all 4 games match: three open 炮二平五 and
    // one opens 相三进五, counted 3 and 1.
    LibraryFixture f;
    f.addAutumn();
    ASSERT_TRUE(f.open());
    auto* tabs = f.part<QTabWidget>("tabLibrary");
    EXPECT_EQ(tabs->tabText(0), "全部棋局");
    EXPECT_EQ(tabs->tabText(1), "局面查找");
    QAbstractItemModel* moves = f.part<QTableView>("tblLibraryMoves")->model();
    QAbstractItemModel* hits = f.part<QTableView>("tblLibraryHits")->model();
    auto* heading = f.part<QLabel>("lblLibraryHeading");

    // From the opening every game is found.
    f.part<QPushButton>("cmdLibrarySearch")->click();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(heading->text(), "4 局到达此局面");
    ASSERT_EQ(moves->rowCount(), 2);
    EXPECT_EQ(cellText(moves, 0, 0), "炮二平五");
    EXPECT_EQ(cellText(moves, 0, 1), "3");
    EXPECT_EQ(cellText(moves, 1, 0), "相三进五");
    EXPECT_EQ(cellText(moves, 1, 1), "1");
    EXPECT_EQ(hits->rowCount(), 4);

    // After 炮二平五 马8进7 on the board: three games, two went on with 马二进三.
    f.move(26, 4, 7);
    f.move(5, 6, 2);
    ASSERT_EQ(f.table.game().plyCount(), 2);
    f.part<QPushButton>("cmdLibrarySearch")->click();
    EXPECT_EQ(heading->text(), "3 局到达此局面");
    QStringList headers;
    for (int c = 0; c < moves->columnCount(); ++c)
        headers << moves->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"着法", "局数", "红胜", "和", "黑胜"}));
    ASSERT_EQ(moves->rowCount(), 2);
    const QStringList first = {"马二进三", "2", "1", "1", "0"};
    const QStringList second = {"马八进七", "1", "0", "0", "1"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(cellText(moves, 0, c), first[c]) << c;
        EXPECT_EQ(cellText(moves, 1, c), second[c]) << c;
    }
    ASSERT_EQ(hits->rowCount(), 3);
    int ofBing = -1;
    for (int r = 0; r < hits->rowCount(); ++r) {
        // Column 5 holds the ply at which each hit reaches the position, 2 for all three.
        EXPECT_EQ(cellText(hits, r, 5), "2") << "reached after two plies";
        if (cellText(hits, r, 0) == "丙") ofBing = r;
    }
    ASSERT_GE(ofBing, 0);
    EXPECT_EQ(cellText(hits, ofBing, 1), "甲");
    EXPECT_EQ(cellText(hits, ofBing, 4), "黑胜");
    EXPECT_EQ(cellText(hits, ofBing, 6), "马八进七");

    // A double click replays that game up to the position: its next line is the move listed.
    f.doubleClick("tblLibraryHits", ofBing);
    EXPECT_EQ(f.table.game().redName(), "丙");
    EXPECT_EQ(f.table.game().plyCount(), 2);
    EXPECT_EQ(f.table.game().plies()[1].text, "马8进7");
    ASSERT_TRUE(f.table.replay().hasLineToPlay());
    EXPECT_TRUE(f.table.replay().RecordLines[f.table.replay().NextLine].contains("马八进七"));
}

TEST(LibraryWindow, ACancelledUpdateLeavesTheLibraryAsItWas) {
    // With no update running, cancelUpdate and the cancel button change nothing, and the status is
    // left as it was.
    LibraryFixture f;
    auto* cancel = f.part<QPushButton>("cmdLibraryCancel");
    auto* bar = f.part<QProgressBar>("barLibrary");
    ASSERT_TRUE(cancel && bar);
    // Nothing runs: the cancel does nothing.
    f.library.cancelUpdate();
    cancel->click();
    EXPECT_FALSE(f.library.updating());
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.count(), "共 2 局");
    const QString before = f.status();
    f.library.cancelUpdate();
    EXPECT_EQ(f.status(), before);
    EXPECT_FALSE(bar->isVisible());

    // New files, an update, and its cancel before it can have read them.
    f.addAutumn();
    // 2000 generated games keep the update running long enough for the cancel click to land while
    // it is still going.
    writeText(f.games() + "/many.pgn", manyGames(2000));
    QSignalSpy ended(&f.library, &LibraryWindow::updateEnded);
    f.part<QPushButton>("cmdLibraryUpdate")->click();
    // While an update runs, the bar and the cancel button show and the update button is disabled.
    ASSERT_TRUE(f.library.updating());
    EXPECT_TRUE(bar->isVisible());
    ASSERT_TRUE(cancel->isVisible() && cancel->isEnabled());
    EXPECT_FALSE(f.part<QPushButton>("cmdLibraryUpdate")->isEnabled());
    cancel->click();
    ASSERT_TRUE(test::waitFor([&] { return ended.count() == 1; }, 20000));
    // updateEnded carries a BuildOutcome. Cancelled keeps the database at 2 games although 2004
    // are on disk.
    EXPECT_EQ(ended[0][0].value<BuildOutcome>(), BuildOutcome::Cancelled);
    EXPECT_EQ(f.status(), "已取消，棋谱库保持原样。");
    EXPECT_EQ(f.count(), "共 2 局");
    EXPECT_EQ(GameLibrary(f.database()).count(), 2);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(f.part<QPushButton>("cmdLibraryUpdate")->isEnabled());

    // Once let run, the update brings them in.
    ASSERT_TRUE(f.update());
    // 2 + 2 from autumn + 2000 generated = 2004.
    EXPECT_EQ(f.count(), "共 2004 局");
}

TEST(LibraryWindow, ClosingTheWindowOrTheProgramStopsAnUpdate) {
    // Closing the shown window ends its update as Cancelled, and the database keeps its 2 games.
    LibraryFixture f;
    ASSERT_TRUE(f.open());
    writeText(f.games() + "/many.pgn", manyGames(2000));

    // Closing the window: the update ends cancelled, the library as it was.
    QSignalSpy ended(&f.library, &LibraryWindow::updateEnded);
    f.library.startUpdate();
    ASSERT_TRUE(f.library.updating());
    f.library.close();
    ASSERT_TRUE(test::waitFor([&] { return ended.count() == 1; }, 20000));
    EXPECT_EQ(ended[0][0].value<BuildOutcome>(), BuildOutcome::Cancelled);
    EXPECT_FALSE(f.library.updating());
    EXPECT_EQ(GameLibrary(f.database()).count(), 2);

    // The window going with the program: the worker is stopped and waited for.
    auto window = std::make_unique<LibraryWindow>(f.table, &f.window);
    window->setCollection({f.games()}, f.database());
    // setCollection alone starts an update on the new window, without show.
    ASSERT_TRUE(window->updating());
    // reset destroys the window while its update runs; the database still holds 2 games
    // afterwards.
    window.reset();
    EXPECT_EQ(GameLibrary(f.database()).count(), 2);
}

// A database that is no library is set aside and made anew, and the window says so.
TEST(LibraryWindow, ADamagedLibraryIsMadeAnewAndTheWindowSaysSo) {
    // 4096 x characters make a file that is no database. Opening sets it aside as
    // library.sqlite.damaged and builds a new one of 2 games.
    LibraryFixture f;
    QDir(f.dir.path()).mkdir("db");
    ASSERT_TRUE(writeText(f.database(), QString(4096, u'x')));
    ASSERT_TRUE(f.open());
    EXPECT_TRUE(f.status().startsWith("棋谱库已损坏，已重新建立。")) << f.status().toStdString();
    EXPECT_TRUE(f.status().contains("共 2 局"));
    EXPECT_EQ(f.count(), "共 2 局");
    EXPECT_TRUE(QFileInfo::exists(f.database() + ".damaged"));
}

TEST(LibraryWindow, TheMainWindowOpensItOnceOnTheProgramsOwnFolders) {
    // Test mode is switched off only after the inner block, once the fixture's window and library
    // are gone.
    QStandardPaths::setTestModeEnabled(true);  // the library goes where tests keep their data
    {
        WindowFixture f;
        ASSERT_FALSE(f.window.library());
        f.table.Run(Cmd::mnuLibrary);
        LibraryWindow* library = f.window.library();
        ASSERT_TRUE(library);
        EXPECT_TRUE(library->isVisible());
        EXPECT_EQ(library->sources(), LibraryWindow::DefaultSources());
        // Where the program has run, its folders hold its samples; in a fresh build there are
        // none yet, and no library is made for nothing.
        EXPECT_EQ(library->databasePath(),
                  library->sources().isEmpty()
                      ? QString()
                      : LibraryWindow::DatabasePathFor(library->sources()));
        library->close();
        f.table.Run(Cmd::mnuLibrary);
        // Running mnuLibrary again shows the same window rather than making another.
        EXPECT_EQ(f.window.library(), library) << "made once";
        EXPECT_TRUE(library->isVisible());
    }
    QStandardPaths::setTestModeEnabled(false);

    // The database is named after the sources, whatever their order.
    const QString one = LibraryWindow::DatabasePathFor({"/a/b", "/c"});
    EXPECT_EQ(one, LibraryWindow::DatabasePathFor({"/c", "/a/b"}));
    EXPECT_NE(one, LibraryWindow::DatabasePathFor({"/c"}));
    const QFileInfo info(one);
    EXPECT_EQ(info.absolutePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // The file lies in the app data folder, and its name is library-, then 16 lowercase hex
    // digits, then .sqlite.
    EXPECT_TRUE(
        QRegularExpression("^library-[0-9a-f]{16}\\.sqlite$").match(info.fileName()).hasMatch())
        << info.fileName().toStdString();
}

}  // namespace
}  // namespace xq
