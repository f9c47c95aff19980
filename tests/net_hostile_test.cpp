// A table against a peer that is no table: the test writes the wire's bytes by hand and reads
// what the table sends back, the way a faulty or hostile program on the other end would. The
// table must never be thrown off: a message out of place resets the game and says so, the
// framing copes with any split of the stream, and an endless message ends the connection.

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "board/Setup.h"
#include "record/ChatEntry.h"
#include "record/RecordFile.h"
#include "support/NetPeers.h"
#include "support/Positions.h"
#include "support/RawPeer.h"

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace xq {
namespace {

using test::frame;
using test::Peer;
using test::RawPeer;
using test::settle;
using test::waitFor;

const QString kInvalid = QStringLiteral("Invalid Command");
const QString kFailure = QStringLiteral("回应对话框不及时，通信失败！由主机方重新开局！");
const QString kPeerFailure = QStringLiteral("无效操作或对方没准备好！由主机方重新开局！");
const QString kTooLong = QStringLiteral("对方发送的消息过长，连接已断开。");
constexpr qsizetype kLimit = 64 * 1024;

// One table and one raw peer on a loopback connection. Either the table hosts and the raw peer
// connects to its listening port, or the table connects out to a server of the test.
struct RawSession {
    Peer peer;
    QTcpServer server;
    QTcpSocket socket;
    RawPeer raw;
    int appended = 0;  // entries the table appended to its record pane

    RawSession() {
        QObject::connect(&peer.table, &Table::recordAppended, &peer.table,
                         [this](const QString&) { ++appended; });
    }
    Table& table() { return peer.table; }
    const Game& game() const { return peer.game(); }
    const xq::Session& session() const { return peer.session(); }
    int sideToMove() const { return peer.sideToMove(); }
    std::int32_t gamePhase() const { return peer.gamePhase(); }
    bool customizing() const { return peer.customizing(); }
    const WindowView& view() const { return peer.view(); }
};

// 甲 hosts; the raw peer has connected and said nothing yet.
std::unique_ptr<RawSession> tableHosting() {
    auto s = std::make_unique<RawSession>();
    s->table().Logon(QStringLiteral("甲"), true, QStringLiteral("0"));
    s->raw.attach(&s->socket);
    s->socket.connectToHost(QHostAddress::LocalHost, quint16(s->peer.link.listeningPort()));
    EXPECT_TRUE(waitFor([&] {
        return s->session().Connected && s->socket.state() == QAbstractSocket::ConnectedState;
    }));
    return s;
}

// ... and the raw peer has introduced itself as 乙.
std::unique_ptr<RawSession> tableHostingGreeted() {
    auto s = tableHosting();
    s->raw.send(QStringLiteral("Init乙"));
    EXPECT_TRUE(s->raw.await(QStringLiteral("Name甲")));
    s->raw.received.clear();
    return s;
}

// ... and a game runs: the table guessed "R", the raw guest answered "YouR" (the table plays
// red) or "YouB" (the table plays black).
std::unique_ptr<RawSession> tableHostingGame(const QString& answer) {
    auto s = tableHostingGreeted();
    s->peer.prompter.guessAnswers = {QStringLiteral("R")};
    RawPeer& raw = s->raw;
    raw.onMessage = [&raw, answer](const QString& message) {
        if (message.startsWith(QLatin1String("Gues "))) raw.send(answer);
    };
    s->table().Run(Cmd::mnuNew);
    EXPECT_TRUE(waitFor([&] { return s->gamePhase() == kPhasePlaying; }));
    raw.onMessage = nullptr;
    s->raw.received.clear();
    return s;
}

// The table, black, four plies into a game: red's cannon 25 stands on the centre file behind
// two screens, red's cannon 26 has been taken, and red is to move.
std::unique_ptr<RawSession> tableBlackMidgame() {
    auto s = tableHostingGame(QStringLiteral("YouB"));
    s->raw.send(QStringLiteral("Play 2547"));
    EXPECT_TRUE(waitFor([&] { return s->game().plyCount() == 1; }));
    s->peer.move(6, 6, 7);
    EXPECT_TRUE(s->raw.await(QStringLiteral("Play 0667")));
    s->raw.send(QStringLiteral("Play 2670"));  // takes the horse over the black cannon
    EXPECT_TRUE(waitFor([&] { return s->game().plyCount() == 3; }));
    s->peer.move(7, 1, 9);  // the chariot takes the cannon back
    EXPECT_TRUE(s->raw.await(QStringLiteral("Play 0719")));
    EXPECT_FALSE(s->table().board().man(26).alive);
    EXPECT_EQ(s->sideToMove(), kRed);
    s->raw.received.clear();
    return s;
}

// 乙 connects out to the test's server; the raw host has received the greeting and, when
// asked, answered it.
std::unique_ptr<RawSession> tableVisiting(bool answer = true) {
    auto s = std::make_unique<RawSession>();
    EXPECT_TRUE(s->server.listen(QHostAddress::Any, 0));
    // The table cannot listen on the port the test holds; it still connects out.
    s->table().Logon(QStringLiteral("乙"), true, QString::number(s->server.serverPort()));
    s->table().SetAddress(QStringLiteral("127.0.0.1"));
    s->table().Run(Cmd::mnuLink);
    EXPECT_TRUE(waitFor([&] { return s->server.hasPendingConnections(); }));
    QTcpSocket* accepted = s->server.nextPendingConnection();
    if (!accepted) return s;
    s->raw.attach(accepted);
    EXPECT_TRUE(s->raw.await(QStringLiteral("Init乙")));
    if (answer) {
        s->raw.send(QStringLiteral("Name甲"));
        EXPECT_TRUE(waitFor([&] { return s->session().OpponentName == QStringLiteral("甲"); }));
    }
    s->raw.received.clear();
    return s;
}

// ---- the greeting and a game over raw bytes ----

TEST(RawGreeting, TheHostAnswersInitWithItsName) {
    auto s = tableHosting();
    settle(50);
    EXPECT_TRUE(s->raw.received.isEmpty()) << "the host waits for the guest to speak first";
    EXPECT_EQ(s->gamePhase(), kPhaseNotConnected);

    s->raw.write(QByteArray("Init\xe4\xb9\x99", 7) + QByteArray(1, '\0'));
    ASSERT_TRUE(s->raw.await(QStringLiteral("Name甲")));
    EXPECT_EQ(s->raw.received, QStringList{"Name甲"});
    EXPECT_EQ(s->session().OpponentName, "乙");
    EXPECT_EQ(s->gamePhase(), kPhaseConnected);
    EXPECT_EQ(s->view().Status[0], "乙 已与你连接成功。选择\"新局\"，开始网上对弈！");
    EXPECT_EQ(s->view().MsgCaption, "乙 说：");
}

TEST(RawGreeting, TheGuestGreetsFirstAndWaitsForTheHost) {
    auto s = tableVisiting(false);
    EXPECT_TRUE(s->session().Connected);
    EXPECT_FALSE(s->table().peer().host());
    EXPECT_EQ(s->gamePhase(), kPhaseConnected);
    s->raw.send(QStringLiteral("Name甲"));
    ASSERT_TRUE(waitFor([&] { return s->session().OpponentName == QStringLiteral("甲"); }));
    EXPECT_EQ(s->view().Status[0], "已成功与 甲 建立连线！正在等待对方开局！");
    EXPECT_EQ(s->view().MsgCaption, "甲 说：");
    settle(50);
    EXPECT_TRUE(s->raw.received.isEmpty()) << "a name is not answered";
}

// The table hosts and guesses; the raw guest's answer decides the colours, and the first move
// crosses the wire in whichever direction red sits.
TEST(RawGame, TheRawGuestAnswersTheGuess) {
    struct Case {
        const char* answer;
        int tableSide;
    };
    for (const Case c : {Case{"YouR", kRed}, Case{"YouB", kBlack}}) {
        SCOPED_TRACE(c.answer);
        auto s = tableHostingGreeted();
        s->peer.prompter.guessAnswers = {QStringLiteral("R")};
        QStringList heardDuringWait;
        s->raw.onMessage = [&](const QString& message) {
            heardDuringWait << message;
            s->raw.send(c.answer);
        };
        s->table().Run(Cmd::mnuNew);
        ASSERT_TRUE(waitFor([&] { return s->gamePhase() == kPhasePlaying; }));
        s->raw.onMessage = nullptr;
        EXPECT_EQ(heardDuringWait, QStringList{"Gues R"});
        EXPECT_EQ(s->peer.prompter.waitsClosed, 1);
        EXPECT_EQ(s->session().MySide, c.tableSide);
        EXPECT_EQ(s->table().board().IsBoardTurned(), c.tableSide == kBlack);
        EXPECT_EQ(s->game().recordText(),
                  c.tableSide == kRed ? "[甲 vs 乙]\r\n" : "[乙 vs 甲]\r\n");

        if (c.tableSide == kRed) {
            s->peer.move(26, 4, 7);
            EXPECT_TRUE(s->raw.await("Play 2647"));
        } else {
            s->raw.send("Play 2647");
            ASSERT_TRUE(waitFor([&] { return s->game().plyCount() == 1; }));
            EXPECT_EQ(s->table().board().man(26), (Man{true, 4, 2}));
            EXPECT_EQ(s->game().recordText(), "[乙 vs 甲]\r\n1.炮二平五  ");
            s->peer.move(6, 6, 7);
            EXPECT_TRUE(s->raw.await("Play 0667"));
        }
        EXPECT_EQ(s->game().plyCount(), 1 + (c.tableSide == kBlack ? 1 : 0));
    }
}

// The table connects out; the raw host offers a game and the table's own letter decides.
TEST(RawGame, TheTableAsGuestAnswersTheRawHost) {
    struct Case {
        const char* tableLetter;
        const char* reply;
        int tableSide;
    };
    for (const Case c : {Case{"B", "YouR", kBlack}, Case{"R", "YouB", kRed}}) {
        SCOPED_TRACE(c.tableLetter);
        auto s = tableVisiting();
        s->peer.prompter.guessAnswers = {c.tableLetter};
        s->raw.send("Gues R");
        ASSERT_TRUE(s->raw.await(c.reply));
        EXPECT_EQ(s->raw.received, QStringList{c.reply});
        EXPECT_EQ(s->session().OpponentGuess, "R");
        EXPECT_EQ(s->session().RBSelectedByYou, c.tableLetter);
        EXPECT_EQ(s->gamePhase(), kPhasePlaying);
        EXPECT_EQ(s->session().MySide, c.tableSide);
        EXPECT_EQ(s->table().board().IsBoardTurned(), c.tableSide == kBlack);
    }
}

TEST(RawGame, APlayablePositionFromTheHostStartsAGame) {
    const std::string scene = std::string(StartingPosition).replace(3 * 26, 3, "147");
    for (const char* word : {"Load ", "Cust "}) {
        SCOPED_TRACE(word);
        auto s = tableVisiting();
        if (QLatin1String(word) == QLatin1String("Cust ")) s->raw.send("IsCu");
        s->raw.send(word + QString::fromStdString(scene));
        ASSERT_TRUE(waitFor([&] { return s->gamePhase() == kPhasePlaying; }));
        EXPECT_EQ(s->table().board().PositionString(), TurnPosition(scene));
        EXPECT_EQ(s->session().MySide, kBlack);
        EXPECT_FALSE(s->customizing());
        settle(50);
        EXPECT_TRUE(s->raw.received.isEmpty());
    }
}

// ---- messages that do not fit ----

enum class Start { HostGreeted, GuestGreeted, HostRed, HostBlack, HostBlackMidgame };

std::unique_ptr<RawSession> startIn(Start start) {
    switch (start) {
        case Start::HostGreeted: return tableHostingGreeted();
        case Start::GuestGreeted: return tableVisiting();
        case Start::HostRed: return tableHostingGame(QStringLiteral("YouR"));
        case Start::HostBlack: return tableHostingGame(QStringLiteral("YouB"));
        case Start::HostBlackMidgame: return tableBlackMidgame();
    }
    return nullptr;
}

enum class Outcome {
    Reset,    // "Invalid Command" back, the failure text, the opening, no game
    Silent,   // the same reset, but nothing back: the peer's own reply is never answered
    Dropped,  // nothing changes and nothing is sent
    Ignored,  // an answer to nothing this side asked: the same, whatever the state
};

struct Bad {
    const char* name;
    Start start;
    QStringList messages;  // written together in one write, each with its NUL
    Outcome outcome = Outcome::Reset;
    int replies = 1;  // how many "Invalid Command" come back for a reset
};

std::string withDigit(std::size_t at, char digit) {
    std::string position(StartingPosition);
    position[at] = digit;
    return position;
}

QString position(const std::string& text) {
    return QString::fromStdString(text);
}

std::vector<Bad> badMessages() {
    const QString opening = position(std::string(StartingPosition));
    const QString shortPos = opening.left(95);
    const QString letterPos = position(withDigit(50, 'x'));
    const QString column9 = position(withDigit(3 * 3 + 1, '9'));
    const QString noRedKing = position(withDigit(3 * kRedKing, '0'));
    const QString noBlackKing = position(withDigit(3 * kBlackKing, '0'));
    const QString flag2 = position(withDigit(3 * 5, '2'));
    const QString longPos = opening + "0";

    using S = Start;
    return {
        // Moves that cannot be read or name the wrong piece; red (the raw peer) is to move.
        {"three digits", S::HostBlack, {"Play 264"}},
        {"five digits", S::HostBlack, {"Play 26477"}},
        {"a trailing blank", S::HostBlack, {"Play 2647 "}},
        {"a letter", S::HostBlack, {"Play 26a7"}},
        {"no digits at all", S::HostBlack, {"Play"}},
        {"a sign", S::HostBlack, {"Play -647"}},
        {"full-width digits", S::HostBlack, {"Play ２６４７"}},
        {"full-width target digits", S::HostBlack, {"Play 26４７"}},
        {"slot 32", S::HostBlack, {"Play 3247"}},
        {"slot 99", S::HostBlack, {"Play 9947"}},
        // The horse's move is legal for the table's own horse: it must not move it.
        {"a slot of the table's colour", S::HostBlack, {"Play 0622"}},
        {"column 9", S::HostBlack, {"Play 2697"}},
        // The chariot's line to its own soldier is open: only the colour check stops it.
        {"a victim of the mover's colour", S::HostBlack, {"Play 2406"}},
        {"a move onto its own square", S::HostBlack, {"Play 2677"}},
        {"an illegal move", S::HostBlack, {"Play 2163"}},
        {"a captured cannon taking a piece", S::HostBlackMidgame, {"Play 2672"}},
        {"a move on the table's own turn", S::HostRed, {"Play 0667"}},
        {"a move with no game", S::HostGreeted, {"Play 2647"}},
        // A cannon capture over no screen or two screens is dropped without a word.
        {"a cannon capture over no screen", S::HostBlack, {"Play 2672"}, Outcome::Dropped},
        {"a cannon capture over two screens", S::HostBlackMidgame, {"Play 2540"}, Outcome::Dropped},
        {"a cannon capture off its lines", S::HostBlack, {"Play 2663"}, Outcome::Dropped},
        // The greeting and the guess out of place.
        {"a second Init", S::HostGreeted, {"Init丙"}},
        {"Init to the guest", S::GuestGreeted, {"Init丙"}},
        {"Init during a game", S::HostBlack, {"Init丙"}},
        {"Gues to the host", S::HostGreeted, {"Gues R"}},
        // Answers nobody asked for count for nothing.
        {"YouR to the guest", S::GuestGreeted, {"YouR"}, Outcome::Ignored},
        {"YouB during a game", S::HostBlack, {"YouB"}, Outcome::Ignored},
        {"YouR with no guess", S::HostGreeted, {"YouR"}, Outcome::Ignored},
        {"DYes with no offer", S::HostBlack, {"DYes"}, Outcome::Ignored},
        {"RYes with no request", S::HostBlackMidgame, {"RYes"}, Outcome::Ignored},
        {"CYes with no request", S::HostRed, {"CYes"}, Outcome::Ignored},
        {"CNot with no request", S::HostRed, {"CNot"}, Outcome::Ignored},
        // Positions that cannot be played from, and a position to the wrong side.
        {"Load short", S::GuestGreeted, {"Load " + shortPos}},
        {"Load too long", S::GuestGreeted, {"Load " + longPos}},
        {"Load a letter", S::GuestGreeted, {"Load " + letterPos}},
        {"Load column 9", S::GuestGreeted, {"Load " + column9}},
        {"Load no red king", S::GuestGreeted, {"Load " + noRedKing}},
        {"Load flag 2", S::GuestGreeted, {"Load " + flag2}},
        {"Load men stacked on one square",
         S::GuestGreeted,
         {"Load " + position(withDigit(3 * 5 + 1, '8'))}},
        {"Load facing kings",
         S::GuestGreeted,
         {"Load " + QString::fromStdString(test::Scene().put(0, 4, 0).put(16, 4, 9).text)}},
        {"Load without its blank", S::GuestGreeted, {"Load" + opening}},
        {"Load to the host", S::HostGreeted, {"Load " + opening}},
        {"Load during a game", S::HostBlack, {"Load " + opening}},
        {"Cust short", S::HostGreeted, {"IsCu", "Cust " + shortPos}},
        {"Cust a letter", S::HostGreeted, {"IsCu", "Cust " + letterPos}},
        {"Cust column 9", S::HostGreeted, {"IsCu", "Cust " + column9}},
        {"Cust no black king", S::HostGreeted, {"IsCu", "Cust " + noBlackKing}},
        {"Cust during a game", S::HostBlack, {"Cust " + opening}},
        // A setup may begin only while no game runs; right-clicks must not clear live pieces.
        {"IsCu during a game", S::HostBlack, {"IsCu"}},
        // Words nobody sends.
        {"an unknown word", S::HostGreeted, {"Hello"}},
        {"a word in small letters", S::HostBlack, {"play 2647"}},
        {"a request with a tail", S::HostBlack, {"Lose "}},
        {"a request cut short", S::HostBlack, {"Los"}},
        {"an answer with a tail", S::HostBlack, {"DYesX"}},
        {"an empty message", S::HostBlack, {""}},
        {"only NUL bytes", S::HostGreeted, {"", "", ""}, Outcome::Reset, 3},
        {"the peer's reply", S::HostBlack, {"Invalid Command"}, Outcome::Silent},
        {"the peer's reply with no game", S::GuestGreeted, {"Invalid Command"}, Outcome::Silent},
    };
}

// What the table showed and did before the message.
struct Snapshot {
    std::string position;
    int ply, sideToMove, mySide, sounds, questions, guesses, informations, appended, phase;
    bool host;
    QString opponent, caption, status, record;

    explicit Snapshot(const RawSession& s)
        : position(s.peer.table.board().PositionString()),
          ply(s.game().plyCount()),
          sideToMove(s.sideToMove()),
          mySide(s.session().MySide),
          sounds(int(s.peer.sound.played.size())),
          questions(int(s.peer.prompter.questions.size())),
          guesses(s.peer.prompter.guesses),
          informations(int(s.peer.prompter.informations.size())),
          appended(s.appended),
          phase(s.gamePhase()),
          host(s.peer.table.peer().host()),
          opponent(s.session().OpponentName),
          caption(s.view().MsgCaption),
          status(s.view().Status[0]),
          record(s.game().recordText()) {}
};

TEST(RawBadMessages, EachResetsOrIsDroppedAndNothingIsHalfApplied) {
    for (const Bad& bad : badMessages()) {
        SCOPED_TRACE(bad.name);
        auto s = startIn(bad.start);
        ASSERT_TRUE(s && s->session().Connected);
        const Snapshot before(*s);
        QByteArray bytes;
        for (const QString& message : bad.messages) bytes += frame(message);
        s->raw.write(bytes);

        if (bad.outcome == Outcome::Reset) {
            ASSERT_TRUE(waitFor([&] { return s->raw.received.size() >= bad.replies; }));
        } else {
            const QString expected = bad.outcome == Outcome::Silent ? kPeerFailure : before.status;
            waitFor([&] { return s->view().Status[0] != before.status; }, 150);
            EXPECT_EQ(s->view().Status[0], expected);
        }
        settle(50);
        const int replies = bad.outcome == Outcome::Reset ? bad.replies : 0;
        EXPECT_EQ(s->raw.received, QStringList(replies, kInvalid));

        const xq::Session& g = s->session();
        EXPECT_TRUE(g.Connected);
        EXPECT_FALSE(s->customizing());
        EXPECT_EQ(s->table().peer().host(), before.host);
        EXPECT_EQ(g.MySide, before.mySide);
        EXPECT_EQ(g.OpponentName, before.opponent);
        EXPECT_EQ(s->view().MsgCaption, before.caption);
        // Nothing moved, sounded, asked or was written down on the way to the verdict.
        EXPECT_EQ(s->peer.sound.played.size(), before.sounds);
        EXPECT_EQ(s->peer.prompter.questions.size(), before.questions);
        EXPECT_EQ(s->peer.prompter.guesses, before.guesses);
        EXPECT_EQ(s->peer.prompter.informations.size(), before.informations);
        EXPECT_EQ(s->appended, before.appended);

        if (bad.outcome == Outcome::Dropped || bad.outcome == Outcome::Ignored) {
            EXPECT_EQ(s->table().board().PositionString(), before.position);
            EXPECT_EQ(s->gamePhase(), before.phase);
            EXPECT_EQ(s->game().plyCount(), before.ply);
            EXPECT_EQ(s->sideToMove(), before.sideToMove) << "still the peer's turn";
            EXPECT_EQ(s->game().recordText(), before.record);
            continue;
        }
        EXPECT_EQ(s->view().Status[0], bad.outcome == Outcome::Reset ? kFailure : kPeerFailure);
        EXPECT_EQ(s->table().board().PositionString(), StartingPosition);
        EXPECT_EQ(s->game().start().code(), StartingPosition);
        EXPECT_EQ(s->gamePhase(), kPhaseConnected);
        EXPECT_EQ(s->sideToMove(), kRed);
        EXPECT_EQ(s->game().plyCount(), 0);
        EXPECT_TRUE(s->game().recordText().isEmpty());
        EXPECT_FALSE(s->view().ChessTo.visible);
    }
}

// After a reset the host starts again and the game runs as ever.
TEST(RawBadMessages, TheHostStartsAgainAfterAReset) {
    auto s = tableHostingGame(QStringLiteral("YouB"));
    s->raw.send("Play 9999");
    ASSERT_TRUE(s->raw.await(kInvalid));
    s->peer.prompter.guessAnswers = {QStringLiteral("B")};
    s->raw.onMessage = [&](const QString& message) {
        if (message == QLatin1String("Gues B")) s->raw.send("YouR");
    };
    s->table().Run(Cmd::mnuNew);
    ASSERT_TRUE(waitFor([&] { return s->gamePhase() == kPhasePlaying; }));
    EXPECT_EQ(s->session().MySide, kRed);
    s->peer.move(26, 4, 7);
    EXPECT_TRUE(s->raw.await("Play 2647"));
}

// ---- requests that do not fit the game ----

// A take-back of more plies than the game holds is refused without asking, and an answer
// nobody asked for changes nothing: the record keeps its header either way.
TEST(RawRequests, ATakeBackNeedsThePliesItUndoes) {
    struct Case {
        const char* name;
        const char* answer;  // the raw guest's answer to the guess
        const char* first;   // the first move: the table's (red) or the raw peer's (black table)
        const char* message;
        QStringList replies;
        int questions;
        int ply;  // afterwards
        QString record;
    };
    const QString red = QStringLiteral("[甲 vs 乙]\r\n");
    const QString black = QStringLiteral("[乙 vs 甲]\r\n");
    const QString move = QStringLiteral("1.炮二平五  ");
    const Case cases[] = {
        {"before any move", "YouR", nullptr, "Regr", {"RNot"}, 0, 0, red},
        {"two plies asked, one made", "YouR", "table", "Regr", {"RNot"}, 0, 1, red + move},
        {"an answer nobody asked for", "YouR", nullptr, "RYes", {}, 0, 0, red},
        {"an answer for two plies, one made", "YouB", "peer", "RYes", {}, 0, 1, black + move},
        {"the peer takes back its move", "YouB", "peer", "Regr", {"RYes"}, 1, 0, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = tableHostingGame(c.answer);
        if (c.first && QLatin1String(c.first) == QLatin1String("table")) {
            s->peer.move(26, 4, 7);
            ASSERT_TRUE(s->raw.await("Play 2647"));
        } else if (c.first) {
            s->raw.send("Play 2647");
            ASSERT_TRUE(waitFor([&] { return s->game().plyCount() == 1; }));
        }
        s->raw.received.clear();
        s->peer.prompter.answers = {true};
        s->raw.send(c.message);
        if (c.replies.isEmpty())
            settle(100);
        else
            ASSERT_TRUE(s->raw.await(c.replies.last()));
        settle(50);
        EXPECT_EQ(s->raw.received, c.replies);
        EXPECT_EQ(s->peer.prompter.questions.size(), c.questions);
        EXPECT_EQ(s->game().plyCount(), c.ply);
        EXPECT_EQ(s->game().recordText(), c.record);
        EXPECT_EQ(s->gamePhase(), kPhasePlaying);
    }
}

// ---- framing ----

TEST(RawFraming, MessagesInOneWriteAreHandledInOrder) {
    // The greeting clears the chat log: the chat is there only when it came after it.
    auto s = tableHosting();
    s->raw.write(frame("Init乙") + frame("Msag一") + frame("Msag二"));
    ASSERT_TRUE(waitFor([&] { return s->game().chatLog().size() == 2; }));
    EXPECT_EQ(s->game().chatLog(), (QStringList{"一|0|1", "二|0|1"}));
    EXPECT_EQ(s->view().MsgText, "二");
    EXPECT_EQ(s->session().OpponentName, "乙");
    EXPECT_EQ(s->raw.received, QStringList{"Name甲"});

    // A move and a chat line: the line is logged at the ply the move made.
    auto g = tableHostingGame(QStringLiteral("YouB"));
    g->raw.write(frame("Play 2647") + frame("Msag好"));
    ASSERT_TRUE(waitFor([&] { return g->game().chatLog().size() == 1; }));
    EXPECT_EQ(g->game().plyCount(), 1);
    EXPECT_EQ(g->game().chatLog(), QStringList{"好|1|1"});
}

// "Init乙丙" is 10 bytes: "Init", then three bytes for each character.
TEST(RawFraming, AMessageSplitAnywhereArrivesWhole) {
    const QByteArray bytes = frame("Init乙丙");
    ASSERT_EQ(bytes.size(), 11);
    const std::vector<std::vector<qsizetype>> splits = {
        {4, 5},                           // after the word, and after the first byte of 乙
        {6},                              // after the second byte of 乙
        {8},                              // after the first byte of 丙
        {10},                             // the NUL alone
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},  // byte by byte
    };
    for (const auto& cuts : splits) {
        SCOPED_TRACE(::testing::PrintToString(cuts));
        auto s = tableHosting();
        qsizetype from = 0;
        for (const qsizetype cut : cuts) {
            s->raw.write(bytes.mid(from, cut - from));
            from = cut;
            settle(20);
            ASSERT_TRUE(s->raw.received.isEmpty()) << "nothing before the NUL";
            ASSERT_EQ(s->session().OpponentName, kUnknownOpponent);
        }
        s->raw.write(bytes.mid(from));
        ASSERT_TRUE(s->raw.await("Name甲"));
        EXPECT_EQ(s->session().OpponentName, "乙丙");
    }
}

TEST(RawFraming, OversizedMessagesEndTheConnection) {
    const QByteArray word = "Msag";
    struct Case {
        const char* name;
        std::vector<QByteArray> writes;  // with event-loop turns between them
        bool ended;
        QString chat;  // the opponent box afterwards
    };
    const QByteArray fill = QByteArray(kLimit - 4, 'x');
    const QByteArray none;
    const QByteArray nul(1, '\0');
    const Case cases[] = {
        // Taken whole, and kept as the first 2,000 characters a chat line may have.
        {"a message of exactly 64 KiB",
         {word + fill + nul},
         false,
         QString::fromLatin1(fill.left(kMaxPeerChat))},
        {"64 KiB whose NUL comes later",
         {word + fill, nul},
         false,
         QString::fromLatin1(fill.left(kMaxPeerChat))},
        {"one byte more before the NUL", {word + fill + "y" + nul}, true, QString()},
        {"64 KiB and more with no NUL", {QByteArray(kLimit + 1, 'z')}, true, QString()},
        {"the same in pieces",
         {QByteArray(20000, 'z'), QByteArray(20000, 'z'), QByteArray(20000, 'z'),
          QByteArray(kLimit + 1 - 60000, 'z')},
         true,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = tableHostingGreeted();
        for (const QByteArray& bytes : c.writes) {
            s->raw.write(bytes);
            settle(20);
        }
        if (!c.ended) {
            ASSERT_TRUE(waitFor([&] { return s->view().MsgText == c.chat; }));
            settle(50);
            EXPECT_TRUE(s->session().Connected);
            EXPECT_FALSE(s->raw.closed());
            EXPECT_TRUE(s->peer.prompter.informations.isEmpty());
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return s->raw.closed() && !s->session().Connected; }));
        EXPECT_EQ(s->peer.prompter.informations, (QStringList{kTooLong, "乙 已经断开连线！"}));
        EXPECT_EQ(s->gamePhase(), kPhaseNotConnected);
        EXPECT_EQ(s->session().OpponentName, kUnknownOpponent);
        EXPECT_EQ(s->view().MsgText, c.chat);
        EXPECT_TRUE(s->raw.received.isEmpty());

        // The table still listens, and a new peer is greeted as ever.
        QTcpSocket again;
        RawPeer next;
        next.attach(&again);
        again.connectToHost(QHostAddress::LocalHost, quint16(s->peer.link.listeningPort()));
        ASSERT_TRUE(waitFor([&] { return s->session().Connected; }));
        next.send("Init丙");
        ASSERT_TRUE(next.await("Name甲"));
        EXPECT_EQ(s->session().OpponentName, "丙");
        EXPECT_EQ(s->gamePhase(), kPhaseConnected);
    }
}

// While the table's question box is open inside the handling of one message, the next one
// arrives; it is handled once the box is answered, with nothing more coming after it.
TEST(RawFraming, AMessageThatArrivesDuringAQuestionIsHandledAfterIt) {
    auto s = tableHostingGame(QStringLiteral("YouR"));
    s->peer.move(26, 4, 7);
    ASSERT_TRUE(s->raw.await("Play 2647"));
    s->peer.prompter.onQuestion = [&](const QString&) {
        s->raw.send("Msag晚");
        settle(100);
    };
    s->peer.prompter.answers = {false};
    s->raw.send("Draw");
    ASSERT_TRUE(s->raw.await("DNot"));
    EXPECT_TRUE(waitFor([&] { return s->view().MsgText == QStringLiteral("晚"); }));
    EXPECT_EQ(s->game().chatLog(), QStringList{"晚|1|1"});
}

// A draw offer holds the table in its question box while the peer sends a chat line and then
// an endless stream: the line is still shown before the connection ends.
TEST(RawFraming, MessagesBeforeAnOversizedOneAreHandledFirst) {
    auto s = tableHostingGame(QStringLiteral("YouR"));
    s->peer.prompter.onQuestion = [&](const QString& question) {
        if (!question.endsWith(QStringLiteral("提和，你同意吗？"))) return;
        s->raw.write(frame("Msag前") + QByteArray(kLimit + 1, 'z'));
        settle(100);
    };
    s->peer.prompter.answers = {false};
    s->raw.send("Draw");
    ASSERT_TRUE(waitFor([&] { return !s->session().Connected; }));
    EXPECT_EQ(s->view().MsgText, "前");
    EXPECT_EQ(s->peer.prompter.informations, (QStringList{kTooLong, "乙 已经断开连线！"}));
    EXPECT_TRUE(waitFor([&] { return s->raw.closed(); }));
}

// ---- text from the peer ----

// Names and chat lines are text, whatever they look like: kept and shown exactly as sent.
TEST(RawText, MarkupAndBrokenBytesAreKeptAsText) {
    const QStringList lines = {"<b>x</b>", "<img src=x onerror=alert(1)>", "&lt;i&gt; &amp;",
                               "a|1|0", "  spaced  "};
    auto s = tableHosting();
    s->raw.send("Init<i>乙</i>");
    ASSERT_TRUE(s->raw.await("Name甲"));
    EXPECT_EQ(s->session().OpponentName, "<i>乙</i>");
    EXPECT_EQ(s->view().MsgCaption, "<i>乙</i> 说：");
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        s->raw.send("Msag" + line);
        ASSERT_TRUE(waitFor([&] {
            return s->game().chatLog().size() > 0 && s->game().chatLog().last() == line + "|0|1";
        }));
        EXPECT_EQ(s->view().MsgText, line);
    }
    // Bytes that are no UTF-8 arrive as replacement characters, the rest intact.
    s->raw.write(QByteArray("Msag\xff"
                            "x",
                            6) +
                 QByteArray(1, '\0'));
    ASSERT_TRUE(waitFor([&] { return s->view().MsgText.endsWith(u'x'); }));
    EXPECT_EQ(s->view().MsgText, QString(QChar::ReplacementCharacter) + u'x');
    EXPECT_EQ(s->raw.received, QStringList{"Name甲"});
}

// A name may hold the brackets of the record's header: the colour swap still rewrites exactly
// the header.
TEST(RawText, ANameWithBracketsSurvivesTheColourSwap) {
    auto s = tableHosting();
    s->raw.send("Init[乙]");
    ASSERT_TRUE(s->raw.await("Name甲"));
    s->peer.prompter.guessAnswers = {QStringLiteral("R")};
    s->raw.onMessage = [&](const QString& message) {
        if (message.startsWith(QLatin1String("Gues "))) s->raw.send("YouR");
    };
    s->table().Run(Cmd::mnuNew);
    ASSERT_TRUE(waitFor([&] { return s->gamePhase() == kPhasePlaying; }));
    s->raw.onMessage = nullptr;
    ASSERT_EQ(s->game().recordText(), "[甲 vs [乙]]\r\n");
    s->peer.move(26, 4, 7);
    ASSERT_TRUE(s->raw.await("Play 2647"));
    s->peer.prompter.answers = {true};
    s->raw.send("Chan");
    ASSERT_TRUE(s->raw.await("CYes"));
    EXPECT_EQ(s->session().MySide, kBlack);
    EXPECT_EQ(s->game().recordText(), "[[乙] vs 甲]\r\n1.炮二平五  ");
}

}  // namespace
}  // namespace xq

namespace xq {
namespace {

// A peer that sends nothing but garbage is cut off after a run of invalid messages; the flood
// is not answered message by message, and the next guest is greeted.
TEST(RawLimits, AFloodOfInvalidMessagesCutsTheConnection) {
    auto s = tableHostingGreeted();
    QByteArray flood;
    for (int i = 0; i < 20000; ++i) flood += frame(QString());
    s->raw.write(flood);
    ASSERT_TRUE(waitFor([&] { return !s->session().Connected; }));
    EXPECT_EQ(s->view().Status[0], "对方连续发送无效消息，连接已断开。");
    EXPECT_LT(s->raw.received.size(), PeerSession::kInvalidLimit);
    EXPECT_TRUE(waitFor([&] { return s->raw.closed(); }));
    // A valid message in between starts the count again.
    auto t = tableHostingGreeted();
    QByteArray mixed;
    for (int i = 0; i < 3 * PeerSession::kInvalidLimit; ++i)
        mixed += frame(i % 10 == 9 ? QStringLiteral("Msag") : QStringLiteral("Hello"));
    t->raw.write(mixed);
    settle(300);
    EXPECT_TRUE(t->session().Connected);
}

// A guest that connects and never greets is cut off, and the host takes the next one.
TEST(RawLimits, AGuestThatNeverGreetsIsCutOff) {
    auto s = std::make_unique<RawSession>();
    s->table().SetGreetingTimeout(150);
    s->table().Logon(QStringLiteral("甲"), true, QStringLiteral("0"));
    s->raw.attach(&s->socket);
    s->socket.connectToHost(QHostAddress::LocalHost, quint16(s->peer.link.listeningPort()));
    ASSERT_TRUE(waitFor([&] { return s->session().Connected; }));
    ASSERT_TRUE(waitFor([&] { return !s->session().Connected; }));
    EXPECT_EQ(s->view().Status[0], "对方没有回应，连接已断开。");
    EXPECT_TRUE(waitFor([&] { return s->raw.closed(); }));

    QTcpSocket next;
    RawPeer raw;
    raw.attach(&next);
    next.connectToHost(QHostAddress::LocalHost, quint16(s->peer.link.listeningPort()));
    ASSERT_TRUE(waitFor([&] { return s->session().Connected; }));
    raw.send(QStringLiteral("Init丙"));
    EXPECT_TRUE(raw.await(QStringLiteral("Name甲")));
}

// The peer never answers a request: after a while the player gives up waiting, which cuts the
// connection; the game is kept and offered for saving as it stood, then the host listens again.
TEST(RawLimits, GivingUpAWaitKeepsTheGameAndOffersToSaveIt) {
    QTemporaryDir dir;
    auto s = tableHostingGame(QStringLiteral("YouR"));
    s->peer.move(26, 4, 7);
    ASSERT_TRUE(s->raw.await(QStringLiteral("Play 2647")));
    s->table().Run(Cmd::mnuDraw);
    ASSERT_TRUE(s->raw.await(QStringLiteral("Draw")));
    ASSERT_TRUE(s->peer.prompter.cancelWait);
    s->peer.prompter.hold = true;
    s->peer.prompter.savePath = dir.filePath("kept.xqr");
    s->peer.prompter.cancelWait();
    ASSERT_TRUE(waitFor([&] { return s->peer.prompter.open.size() == 1; }));
    EXPECT_EQ(s->peer.prompter.open.front().text, "对局记录是否保存？");
    EXPECT_EQ(s->game().recordText(), "[甲 vs 乙]\r\n1.炮二平五  ") << "kept until answered";
    EXPECT_TRUE(waitFor([&] { return s->raw.closed(); }));
    s->peer.prompter.answerBox(true);
    ASSERT_TRUE(waitFor([&] { return !s->session().Connected; }));
    QFile saved(s->peer.prompter.savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(ToGbk("1.炮二平五  ")));
    EXPECT_EQ(s->gamePhase(), kPhaseNotConnected);
}

// The peer's program dies mid-game: the game is not wiped before the player could save it.
TEST(RawLimits, ADroppedConnectionOffersToSaveTheGame) {
    auto s = tableHostingGame(QStringLiteral("YouR"));
    s->peer.move(26, 4, 7);
    ASSERT_TRUE(s->raw.await(QStringLiteral("Play 2647")));
    s->peer.prompter.hold = true;
    s->socket.abort();
    ASSERT_TRUE(waitFor([&] { return s->peer.prompter.open.size() == 1; }));
    EXPECT_EQ(s->peer.prompter.open.front().text, "乙 已经断开连线！");
    s->peer.prompter.answerBox();
    ASSERT_EQ(s->peer.prompter.open.size(), 1u);
    EXPECT_EQ(s->peer.prompter.open.front().text, "对局记录是否保存？");
    EXPECT_EQ(s->table().board().man(26), (Man{true, 4, 7})) << "the game stays until answered";
    s->peer.prompter.answerBox(false);
    EXPECT_EQ(s->gamePhase(), kPhaseNotConnected);
    EXPECT_EQ(s->table().board().PositionString(), StartingPosition);
}

// A setup the peer announced and never finished locks nothing: the drop ends it, 重置 works
// throughout, and the host starts games again.
TEST(RawLimits, ThePeersUnfinishedSetupLocksNothing) {
    auto s = tableHostingGreeted();
    s->raw.send(QStringLiteral("IsCu"));
    ASSERT_TRUE(waitFor([&] { return s->customizing(); }));
    s->table().Run(Cmd::mnuReset);
    EXPECT_EQ(s->peer.prompter.logonAsked.size(), 1) << "重置 works during the peer's setup";
    EXPECT_FALSE(s->customizing());

    auto t = tableHostingGreeted();
    t->raw.send(QStringLiteral("IsCu"));
    ASSERT_TRUE(waitFor([&] { return t->customizing(); }));
    t->socket.abort();
    ASSERT_TRUE(waitFor([&] { return !t->session().Connected; }));
    EXPECT_FALSE(t->customizing());
}

}  // namespace
}  // namespace xq

namespace xq {
namespace {

// Hostile names and chat: control characters never arrive, names and lines are cut to their
// lengths, and the record saved from the game reads back with exactly its own moves, the names
// in the header and every line of chat at its ply.
TEST(RawText, HostileNamesAndChatNeverReachTheMoves) {
    QTemporaryDir dir;
    auto s = tableHosting();
    const QString name = "坏 车九进一 人\r\n1.车九进一  车9进1\r\n" + QString(100, u'x');
    s->raw.send("Init" + name);
    ASSERT_TRUE(s->raw.await("Name甲"));
    EXPECT_EQ(s->session().OpponentName, PeerText(name, kMaxPeerName));
    EXPECT_EQ(s->session().OpponentName.size(), kMaxPeerName);
    EXPECT_FALSE(s->session().OpponentName.contains(u'\r'));

    s->peer.prompter.guessAnswers = {QStringLiteral("R")};
    s->raw.onMessage = [&](const QString& m) {
        if (m.startsWith(QLatin1String("Gues "))) s->raw.send("YouR");
    };
    s->table().Run(Cmd::mnuNew);
    ASSERT_TRUE(waitFor([&] { return s->gamePhase() == kPhasePlaying; }));
    s->raw.onMessage = nullptr;
    s->peer.move(26, 4, 7);
    ASSERT_TRUE(s->raw.await("Play 2647"));
    s->raw.send("Msag兵五进一 怎么样\r\n2.车九进一  " + QString(3000, u'长'));
    ASSERT_TRUE(waitFor([&] { return s->game().chat().size() == 1; }));
    EXPECT_EQ(s->view().MsgText.size(), kMaxPeerChat);
    s->raw.send("Play 0667");
    ASSERT_TRUE(waitFor([&] { return s->game().plyCount() == 2; }));

    s->peer.prompter.savePath = dir.filePath("hostile.xqr");
    s->table().Run(Cmd::mnuSaveRecord);
    RecordData data;
    ASSERT_EQ(ReadRecordFile(s->peer.prompter.savePath, data), ReadResult::Ok);
    EXPECT_EQ(data.moves, QStringList({"炮二平五", "马2进3"}));
    // The header's three words read as words said before the first move, as they always did;
    // the peer's line is one entry of its own.
    ASSERT_EQ(data.chat.size(), 4);
    EXPECT_EQ(data.chat[2], RecordSafe(PeerText(name, kMaxPeerName)) + "]|0|0");
    const auto said = ParseChatEntry(data.chat[3]);
    ASSERT_TRUE(said);
    EXPECT_EQ(said->ply, 1);
    EXPECT_EQ(said->who, "1");
    EXPECT_EQ(said->text, RecordSafe(s->game().chat()[0].text));
}

}  // namespace
}  // namespace xq
