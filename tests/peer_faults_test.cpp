// A hosting table with the window's real boxes and dialogs, shown offscreen and answered by a
// timer as a person would, against a raw peer that leaves at the worst moments. Whatever the
// peer does, no answer comes back to a box nobody waits for, nothing crashes, and the next guest
// is greeted normally.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>

#include "app/GuessDialog.h"
#include "app/QtPrompter.h"
#include "app/WaitDialog.h"
#include "net/Wiring.h"
#include "support/RawPeer.h"

namespace xq {
namespace {

using test::RawPeer;
using test::waitFor;

// Answers the boxes that come up: information boxes with OK, questions from a script by their
// text (a question not in the script stays open); it remembers what it saw.
class BoxAnswerer {
  public:
    BoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(15);
    }
    std::map<QString, bool> script;  // question text -> Yes
    QStringList seen;

    // The box showing now, if any.
    static QMessageBox* openBox() {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }

  private:
    void look() {
        QMessageBox* box = openBox();
        if (!box || !box->isVisible()) return;
        if (seen.isEmpty() || seen.last() != box->text() || last_ != box) seen << box->text();
        last_ = box;
        if (box->button(QMessageBox::Ok)) return box->button(QMessageBox::Ok)->click();
        const auto it = script.find(box->text());
        if (it == script.end()) return;
        box->button(it->second ? QMessageBox::Yes : QMessageBox::No)->click();
    }

    QTimer timer_;
    QPointer<QMessageBox> last_;
};

// One hosting table, its real prompter and sockets, and a raw guest.
struct Host {
    QtPrompter prompter;
    test::RecordingSound sound;
    Connection link;
    Table table{{&prompter, &sound, &link}, {}};
    std::unique_ptr<QTcpSocket> socket;
    RawPeer raw;

    Host() {
        WireConnection(link, table);
        table.Logon(QStringLiteral("甲"), true, QStringLiteral("0"));
    }
    // A new guest connects and greets; true when the table answered with its name.
    bool greet() {
        socket = std::make_unique<QTcpSocket>();
        raw = RawPeer();
        raw.attach(socket.get());
        socket->connectToHost(QHostAddress::LocalHost, quint16(link.listeningPort()));
        if (!waitFor([&] { return table.session().Connected; })) return false;
        raw.send(QStringLiteral("Init乙"));
        return raw.await(QStringLiteral("Name甲"));
    }
    // 新局 with the guess dialog clicked on the red king; the guest lets the table play red.
    bool startGame() {
        raw.onMessage = [this](const QString& m) {
            if (m.startsWith(QLatin1String("Gues "))) raw.send(QStringLiteral("YouR"));
        };
        table.Run(Cmd::mnuNew);
        auto* guess = qobject_cast<GuessDialog*>(QApplication::activeModalWidget());
        if (!guess) return false;
        QTest::mouseClick(guess->findChild<QWidget*>(QStringLiteral("cmdRed")), Qt::LeftButton);
        const bool started = waitFor([&] { return table.gamePhase() == kPhasePlaying; });
        raw.onMessage = nullptr;
        return started;
    }
    // 炮二平五 and the guest's 马8进7.
    bool playTwoPlies() {
        const Point at = ManPlace(4, 7);
        table.PieceClick(26);
        table.BoardClick(kLeftButton, at.x + kSquareSize / 2, at.y + kSquareSize / 2);
        if (!raw.await(QStringLiteral("Play 2647"))) return false;
        raw.send(QStringLiteral("Play 0667"));
        return waitFor([&] { return table.game().plyCount() == 2; });
    }
    void leave() { socket->abort(); }
    bool backToListening() {
        return waitFor([&] {
            return !table.session().Connected && table.gamePhase() == kPhaseNotConnected &&
                   !table.boxOpen();
        });
    }
};

// The peer asks and leaves at once, before anyone could answer: the question is withdrawn (its
// answer would go nowhere), the drop is said, the running game is offered for saving and kept
// on the board until then, and the host is free for the next guest.
TEST(PeerLeaves, RightAfterARequestOrAResignation) {
    struct Case {
        const char* request;
        const char* box;  // what comes up before the drop
        bool question;
    };
    const Case cases[] = {
        {"Lose", "乙 已经认输！", false},
        {"Draw", "乙 提和，你同意吗？", true},
        {"Chan", "乙 要求交换红黑，你同意吗？", true},
        {"Regr", "乙 要求悔棋，你同意吗？", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        Host h;
        ASSERT_TRUE(h.greet());
        ASSERT_TRUE(h.startGame());
        ASSERT_TRUE(h.playTwoPlies());
        BoxAnswerer answerer;  // the save question stays open until the test answers it
        h.raw.send(QString::fromLatin1(c.request));
        // The peer is gone while its question (or the news of its resignation) is open.
        ASSERT_TRUE(waitFor([&] { return answerer.seen.contains(QString::fromUtf8(c.box)); }));
        h.leave();
        // The game is still on the board while the save question is open.
        ASSERT_TRUE(waitFor([] {
            return BoxAnswerer::openBox() &&
                   BoxAnswerer::openBox()->text() == QStringLiteral("对局记录是否保存？");
        }));
        EXPECT_NE(h.table.board().PositionString(), StartingPosition);
        EXPECT_EQ(h.table.game().plyCount(), 2);
        BoxAnswerer::openBox()->button(QMessageBox::No)->click();
        ASSERT_TRUE(h.backToListening());
        // Nothing was agreed on the peer's behalf: no answer went out, no result was written.
        EXPECT_FALSE(h.raw.received.contains(QStringLiteral("DYes")));
        EXPECT_FALSE(h.raw.received.contains(QStringLiteral("CYes")));
        EXPECT_FALSE(h.raw.received.contains(QStringLiteral("RYes")));
        EXPECT_TRUE(answerer.seen.contains(QStringLiteral("乙 已经断开连线！")));
        EXPECT_EQ(c.question, !answerer.seen.contains(QStringLiteral("乙 已经认输！")));
        EXPECT_FALSE(h.table.board().IsBoardTurned());
        EXPECT_FALSE(h.table.customizing());
        EXPECT_TRUE(h.greet()) << "the next guest is greeted";
    }
}

// The peer leaves while this side waits: in its own waiting dialog, in the guess dialog, and
// while an information box of its answer is open.
TEST(PeerLeaves, DuringTheWaitingAndGuessDialogsAndAnInformationBox) {
    {
        SCOPED_TRACE("waiting for a draw answer");
        Host h;
        ASSERT_TRUE(h.greet());
        ASSERT_TRUE(h.startGame());
        ASSERT_TRUE(h.playTwoPlies());
        BoxAnswerer answerer;
        answerer.script = {{QStringLiteral("对局记录是否保存？"), false}};
        h.table.Run(Cmd::mnuDraw);
        ASSERT_TRUE(
            waitFor([] { return qobject_cast<WaitDialog*>(QApplication::activeModalWidget()); }));
        h.leave();
        ASSERT_TRUE(h.backToListening());
        EXPECT_FALSE(qobject_cast<WaitDialog*>(QApplication::activeModalWidget()));
        EXPECT_TRUE(h.greet());
    }
    {
        SCOPED_TRACE("choosing a colour");
        Host h;
        ASSERT_TRUE(h.greet());
        BoxAnswerer answerer;
        h.table.Run(Cmd::mnuNew);
        ASSERT_TRUE(qobject_cast<GuessDialog*>(QApplication::activeModalWidget()));
        h.leave();
        ASSERT_TRUE(h.backToListening());
        ASSERT_TRUE(waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(h.greet());
    }
    {
        SCOPED_TRACE("reading the refusal of a swap");
        Host h;
        ASSERT_TRUE(h.greet());
        ASSERT_TRUE(h.startGame());
        ASSERT_TRUE(h.playTwoPlies());
        h.table.Run(Cmd::mnuChange);
        h.raw.send(QStringLiteral("CNot"));
        ASSERT_TRUE(waitFor([] { return BoxAnswerer::openBox() != nullptr; }));
        EXPECT_EQ(BoxAnswerer::openBox()->text(), "乙 不同意交换！");
        h.leave();
        BoxAnswerer answerer;  // now the boxes are answered
        answerer.script = {{QStringLiteral("对局记录是否保存？"), false}};
        ASSERT_TRUE(h.backToListening());
        EXPECT_TRUE(answerer.seen.contains(QStringLiteral("乙 已经断开连线！")));
        EXPECT_TRUE(h.greet());
    }
}

// The table as the guest: the raw host asks for a guess and leaves while the guess dialog is
// open; the dialog goes, the late choice counts for nothing, and the guest can connect again.
TEST(PeerLeaves, WhileTheGuestChoosesAColour) {
    QtPrompter prompter;
    test::RecordingSound sound;
    Connection link;
    Table table{{&prompter, &sound, &link}, {}};
    WireConnection(link, table);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    {
        // The port is the test's: the guest says it cannot listen there, and connects out.
        BoxAnswerer answerer;
        table.Logon(QStringLiteral("乙"), true, QString::number(server.serverPort()));
        ASSERT_TRUE(waitFor([&] { return !table.boxOpen(); }));
    }
    table.SetAddress(QStringLiteral("127.0.0.1"));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        table.Run(Cmd::mnuLink);
        ASSERT_TRUE(waitFor([&] { return server.hasPendingConnections(); }));
        std::unique_ptr<QTcpSocket> host(server.nextPendingConnection());
        RawPeer raw;
        raw.attach(host.get());
        ASSERT_TRUE(raw.await(QStringLiteral("Init乙")));
        raw.send(QStringLiteral("Name甲"));
        ASSERT_TRUE(waitFor([&] { return table.gamePhase() == kPhaseConnected; }));
        if (round == 1) break;  // connected again after the first host left
        raw.send(QStringLiteral("Gues R"));
        ASSERT_TRUE(
            waitFor([] { return qobject_cast<GuessDialog*>(QApplication::activeModalWidget()); }));
        host->abort();
        BoxAnswerer answerer;
        ASSERT_TRUE(waitFor([&] { return !table.session().Connected && !table.boxOpen(); }));
        EXPECT_FALSE(qobject_cast<GuessDialog*>(QApplication::activeModalWidget()));
        EXPECT_TRUE(answerer.seen.contains(QStringLiteral("甲 已经断开连线！")));
        EXPECT_FALSE(raw.received.contains(QStringLiteral("YouR")));
        EXPECT_FALSE(raw.received.contains(QStringLiteral("YouB")));
    }
}

}  // namespace
}  // namespace xq
