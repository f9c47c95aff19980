// Two tables playing over a real loopback connection: greeting, colours, moves, chat and every
// request, as two players on two computers would.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/NetPeers.h"
#include "support/Positions.h"

namespace xq {
namespace {

using test::Pair;
using test::Peer;
using test::settle;
using test::waitFor;

const QString kCrLf = QStringLiteral("\r\n");

TEST(Network, GreetingNamesAndAddresses) {
    Pair p;
    ASSERT_TRUE(p.connected());
    EXPECT_TRUE(p.host.table.peer().host());
    EXPECT_FALSE(p.guest.table.peer().host());
    EXPECT_EQ(p.host.session().OpponentName, "乙");
    EXPECT_EQ(p.host.view().Status[0], "乙 已与你连接成功。选择\"新局\"，开始网上对弈！");
    EXPECT_EQ(p.host.view().MsgCaption, "乙 说：");
    EXPECT_EQ(p.guest.view().Status[0], "已成功与 甲 建立连线！正在等待对方开局！");
    EXPECT_EQ(p.guest.view().MsgCaption, "甲 说：");
    EXPECT_TRUE(p.host.table.command(Cmd::mnuRemoteIP).enabled);
    // The guest could not listen on the port its host already holds, and said so.
    ASSERT_EQ(p.guest.prompter.informations.size(), 1);
    EXPECT_TRUE(
        p.guest.prompter.informations[0].contains(QString::number(p.host.link.listeningPort())));

    p.guest.table.Run(Cmd::mnuRemoteIP);
    EXPECT_EQ(p.guest.prompter.informations.last(), "对方的IP地址是:127.0.0.1");
    p.guest.table.Run(Cmd::mnuLink);  // connected: 连向 does nothing
    settle();
    EXPECT_TRUE(p.connected());
}

TEST(Network, TheLettersDecideWhoPlaysRed) {
    struct Case {
        const char* host;
        const char* guest;
        int hostSide;
    };
    const Case cases[] = {
        {"R", "B", kRed}, {"R", "R", kBlack}, {"B", "B", kBlack}, {"B", "R", kRed}};
    for (const Case& c : cases) {
        Pair p;
        p.start(c.host, c.guest);
        ASSERT_EQ(p.host.gamePhase(), kPhasePlaying) << c.host << c.guest;
        EXPECT_EQ(p.host.session().MySide, c.hostSide);
        EXPECT_EQ(p.guest.session().MySide, 1 - c.hostSide);
        EXPECT_EQ(p.host.prompter.waitsOpened, 1);
        EXPECT_EQ(p.host.table.board().IsBoardTurned(), c.hostSide == kBlack);
        EXPECT_EQ(p.guest.table.board().IsBoardTurned(), c.hostSide == kRed);
        const QString header = c.hostSide == kRed ? "[甲 vs 乙]\r\n" : "[乙 vs 甲]\r\n";
        EXPECT_EQ(p.host.game().recordText(), header);
        EXPECT_EQ(p.guest.game().recordText(), header);
        EXPECT_EQ(p.red().view().Status[0], "棋局已经开始，你执红棋先行。");
        EXPECT_EQ(p.black().view().Status[0], "棋局已经开始，你执黑棋后走。");
    }
}

TEST(Network, MovesTravelBothWaysUntilAKingIsTaken) {
    Pair p;
    p.start("R", "B");
    Peer& red = p.host;
    Peer& black = p.guest;
    black.table.PieceClick(6 /* not its turn */);
    EXPECT_EQ(black.session().SelectedMan, kNoSlot);

    red.move(26, 4, 7);  // 1.炮二平五: "Play 2647"
    ASSERT_TRUE(waitFor([&] { return p.samePly(1); }));
    EXPECT_EQ(black.table.board().man(26), (Man{true, 4, 2}));
    EXPECT_EQ(black.view().ChessTo.place, ManPlace(4, 2));
    black.move(6, 6, 7);  // the black horse from its column 7 (马2进3 as black sees it)
    ASSERT_TRUE(waitFor([&] { return p.samePly(2); }));
    EXPECT_EQ(red.table.board().man(6), (Man{true, 2, 2}));
    EXPECT_EQ(red.game().recordText(), black.game().recordText());
    EXPECT_EQ(red.game().recordText(), "[甲 vs 乙]\r\n1.炮二平五  马2进3" + kCrLf);

    red.move(26, 4, 3);  // the cannon takes the centre soldier over one screen
    ASSERT_TRUE(waitFor([&] { return p.samePly(3); }));
    EXPECT_FALSE(black.table.board().man(13).alive);
    EXPECT_EQ(black.sideToMove(), kBlack);
    black.move(1, 4, 8);  // 士6进5: now a screen stands between the cannon and the king
    ASSERT_TRUE(waitFor([&] { return p.samePly(4); }));
    EXPECT_EQ(red.sound.played.last(), "MOVE") << "the red mover hears no check of his own";
    EXPECT_EQ(black.sound.played.last(), "CHECK") << "black's king is attacked";

    black.prompter.answers = {false};
    red.move(26, 4, 0);  // the cannon takes the king
    ASSERT_TRUE(waitFor([&] { return black.gamePhase() == kPhaseConnected; }));
    EXPECT_EQ(red.gamePhase(), kPhaseConnected);
    EXPECT_EQ(red.prompter.questions.last(), "棋局结束，红方胜。对局记录是否保存？");
    EXPECT_EQ(black.prompter.questions.last(), "棋局结束，红方胜。对局记录是否保存？");
    EXPECT_EQ(red.view().Status[0], "红方胜。棋局结束！选择\"新局\"，开始下一局！");
    EXPECT_EQ(black.view().Status[0], "红方胜。棋局结束！等待 甲 重新开局！");
    // Both boards keep the final position, each in its own view.
    EXPECT_EQ(red.table.board().PositionString(), red.game().position().code());
    EXPECT_FALSE(black.table.board().man(kBlackKing).alive);
    EXPECT_TRUE(red.game().over());
}

TEST(Network, ChatReachesTheOpponentBox) {
    Pair p;
    p.guest.table.SetSayText("你好");
    p.guest.table.Run(Cmd::mnuSay);
    ASSERT_TRUE(waitFor([&] { return p.host.view().MsgText == "你好"; }));
    EXPECT_EQ(p.host.game().chatLog(), QStringList{"你好|0|1"});
    EXPECT_EQ(p.guest.game().chatLog(), QStringList{"你好|0|0"});
    p.host.table.SetSayText("");
    p.host.table.SayEnter();  // an empty line is sent and logged too
    ASSERT_TRUE(waitFor([&] { return p.guest.game().chatLog().size() == 2; }));
    EXPECT_EQ(p.guest.view().MsgText, "");
}

TEST(Network, DrawRefusedThenAccepted) {
    Pair p;
    p.start("R", "B");
    p.host.table.Run(Cmd::mnuDraw);  // only the header: nothing is offered
    settle();
    EXPECT_EQ(p.host.prompter.waitsOpened, 1);
    p.host.move(26, 4, 7);
    ASSERT_TRUE(waitFor([&] { return p.samePly(1); }));

    p.guest.prompter.answers = {false};
    p.host.table.Run(Cmd::mnuDraw);
    ASSERT_TRUE(waitFor([&] { return p.host.prompter.waitsClosed == 2; }));
    ASSERT_FALSE(p.guest.prompter.questions.isEmpty());
    EXPECT_EQ(p.guest.prompter.questions.last(), "甲 提和，你同意吗？");
    EXPECT_EQ(p.host.prompter.informations.last(), "乙 不同意和棋！");
    EXPECT_EQ(p.host.gamePhase(), kPhasePlaying);

    QString hostRecord, guestRecord;
    p.host.prompter.onQuestion = [&](const QString&) { hostRecord = p.host.game().recordText(); };
    p.guest.prompter.onQuestion = [&](const QString& q) {
        if (q == "对局记录是否保存？") guestRecord = p.guest.game().recordText();
    };
    p.guest.prompter.answers = {true, false};
    p.host.table.Run(Cmd::mnuDraw);
    ASSERT_TRUE(waitFor([&] { return p.host.gamePhase() == kPhaseConnected; }));
    EXPECT_EQ(p.host.prompter.informations.last(), "乙 同意和棋！");
    EXPECT_TRUE(hostRecord.endsWith("双方认和"));
    EXPECT_TRUE(guestRecord.endsWith("双方认和"));
    EXPECT_EQ(p.guest.view().Status[0], "双方认和。棋局结束！等待 甲 重新开局！");
    EXPECT_EQ(p.host.view().Status[0], "双方认和。棋局结束！选择\"新局\"，开始下一局！");
}

TEST(Network, TakeBackOfOneAndOfTwoPlies) {
    Pair p;
    p.start("R", "B");
    p.host.move(26, 4, 7);
    ASSERT_TRUE(waitFor([&] { return p.samePly(1); }));

    // Red asks right after its own move: one ply on both sides.
    p.guest.prompter.answers = {true};
    p.host.table.Run(Cmd::mnuUndo);
    ASSERT_TRUE(waitFor([&] { return p.samePly(0); }));
    EXPECT_EQ(p.guest.prompter.questions.last(), "甲 要求悔棋，你同意吗？");
    EXPECT_EQ(p.host.game().recordText(), "[甲 vs 乙]\r\n");
    EXPECT_EQ(p.guest.game().recordText(), "[甲 vs 乙]\r\n");
    EXPECT_EQ(p.host.sideToMove(), kRed);
    EXPECT_EQ(p.guest.table.board().PositionString(), TurnPosition(StartingPosition));

    p.host.move(26, 4, 7);
    ASSERT_TRUE(waitFor([&] { return p.samePly(1); }));
    p.guest.move(6, 6, 7);
    ASSERT_TRUE(waitFor([&] { return p.samePly(2); }));
    // Red asks after black's reply: two plies go back on both sides.
    p.guest.prompter.answers = {true};
    p.host.table.Run(Cmd::mnuUndo);
    ASSERT_TRUE(waitFor([&] { return p.samePly(0); }));
    EXPECT_EQ(p.host.game().recordText(), "[甲 vs 乙]\r\n");
    EXPECT_EQ(p.guest.game().recordText(), "[甲 vs 乙]\r\n");
    EXPECT_EQ(p.host.sideToMove(), kRed);

    // Refused: the game stays as it was.
    p.host.move(26, 4, 7);
    ASSERT_TRUE(waitFor([&] { return p.samePly(1); }));
    p.guest.prompter.answers = {false};
    p.host.table.Run(Cmd::mnuUndo);
    ASSERT_TRUE(waitFor([&] { return p.host.prompter.informations.contains("乙 不同意悔棋！"); }));
    EXPECT_EQ(p.host.game().plyCount(), 1);

    // Black cannot ask before it has moved.
    p.guest.table.Run(Cmd::mnuUndo);
    settle();
    EXPECT_EQ(p.guest.prompter.waitsOpened, 0);
}

TEST(Network, ColourSwapTurnsTheBoardsAndPassesTheTurn) {
    Pair p;
    p.start("R", "B");
    p.host.move(26, 4, 7);
    ASSERT_TRUE(waitFor([&] { return p.samePly(1); }));
    p.guest.prompter.answers = {true};
    p.host.table.Run(Cmd::mnuChange);
    ASSERT_TRUE(waitFor(
        [&] { return p.host.session().MySide == kBlack && p.guest.session().MySide == kRed; }));
    for (Peer* peer : {&p.host, &p.guest}) {
        EXPECT_EQ(peer->game().recordText(), "[乙 vs 甲]\r\n1.炮二平五  ");
        EXPECT_EQ(peer->sideToMove(), kBlack);
    }
    EXPECT_TRUE(p.host.table.board().IsBoardTurned());
    EXPECT_FALSE(p.guest.table.board().IsBoardTurned());
    EXPECT_EQ(p.host.view().Status[0], "棋局已经开始，你执黑棋后走。");
    EXPECT_EQ(p.host.game().plies()[0].after.code(),
              TurnPosition(p.host.table.board().PositionString()))
        << "the game keeps red at the bottom whoever plays it";
    EXPECT_EQ(p.host.view().ChessTo.place, ManPlace(4, 2))
        << "the last-move frame follows its piece";
    // Black is to move, and black is now the host.
    p.host.move(6, 6, 7);
    ASSERT_TRUE(waitFor([&] { return p.samePly(2); }));
}

TEST(Network, ResignationReachesAWaitingPeer) {
    Pair p;
    p.start("R", "B");
    p.host.move(26, 4, 7);
    ASSERT_TRUE(waitFor([&] { return p.samePly(1); }));
    // The host asks for a draw; before the question is answered the guest resigns. The request
    // dies with the game: its waiting dialog closes, and a late answer counts for nothing.
    p.guest.prompter.hold = true;
    p.host.table.Run(Cmd::mnuDraw);
    ASSERT_TRUE(waitFor([&] { return p.guest.prompter.open.size() == 1; }));
    p.guest.link.Send("Lose");
    ASSERT_TRUE(waitFor([&] { return p.host.gamePhase() == kPhaseConnected; }));
    EXPECT_TRUE(p.host.prompter.informations.contains("乙 已经认输！"));
    EXPECT_EQ(p.host.prompter.waitsClosed, 2) << "the guess's, then the draw offer's";
    p.guest.prompter.answerBox(true);  // the guest's late "DYes"
    settle();
    EXPECT_EQ(p.host.gamePhase(), kPhaseConnected);
    EXPECT_EQ(p.host.prompter.informations.count("乙 同意和棋！"), 0);
}

TEST(Network, AMoveOutOfTurnResetsBothSidesWithoutABounce) {
    Pair p;
    p.start("R", "B");
    p.guest.link.Send("Play 0667");  // black's move while red is to move
    ASSERT_TRUE(waitFor(
        [&] { return p.guest.view().Status[0] == "无效操作或对方没准备好！由主机方重新开局！"; }));
    EXPECT_EQ(p.host.view().Status[0], "回应对话框不及时，通信失败！由主机方重新开局！");
    settle();
    EXPECT_EQ(p.host.view().Status[0], "回应对话框不及时，通信失败！由主机方重新开局！");
    EXPECT_TRUE(p.connected());
    EXPECT_EQ(p.host.table.board().PositionString(), StartingPosition);
}

// A scene file in the folder, as 解盘 opens it.
QString writeScene(const QTemporaryDir& dir, const std::string& scene) {
    const QString path = dir.filePath("scene.xqs");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QByteArray::fromStdString(scene) + "\r\n");
    return path;
}

TEST(Network, SceneAndCustomPositionReachThePeer) {
    Pair p;
    const std::string scene = std::string(StartingPosition).replace(3 * 26, 3, "147");
    QTemporaryDir dir;
    const QString path = writeScene(dir, scene);
    p.host.prompter.openPath = path;
    p.host.table.Run(Cmd::mnuContinue);
    ASSERT_TRUE(waitFor([&] { return p.guest.gamePhase() == kPhasePlaying; }));
    EXPECT_EQ(p.host.table.board().PositionString(), scene);
    EXPECT_EQ(p.guest.table.board().PositionString(), TurnPosition(scene));
    EXPECT_EQ(p.guest.session().MySide, kBlack);

    // A custom setup on the guest's side, between games.
    p.host.table.Run(Cmd::mnuLose);
    ASSERT_TRUE(waitFor([&] { return p.guest.gamePhase() == kPhaseConnected; }));
    p.guest.table.Run(Cmd::mnuCustom);
    ASSERT_TRUE(waitFor([&] { return p.host.customizing(); }));
    p.host.table.Run(Cmd::mnuNew);  // the host waits while the peer sets up
    EXPECT_EQ(p.host.prompter.guesses, 0);
    auto place = [&](int palette, int col, int row) {
        p.guest.table.PalettePress(palette);
        const Point at = ManPlace(col, row);
        p.guest.table.BoardClick(kLeftButton, at.x + 100, at.y + 100);
    };
    place(0, 3, 0);
    place(7, 5, 9);
    place(11, 0, 9);
    p.guest.table.Run(Cmd::mnuCustom);
    ASSERT_TRUE(waitFor([&] { return p.host.gamePhase() == kPhasePlaying; }));
    EXPECT_FALSE(p.host.customizing());
    EXPECT_EQ(p.guest.session().MySide, kRed);
    EXPECT_EQ(p.host.session().MySide, kBlack);
    EXPECT_EQ(p.host.table.board().PositionString(), TurnPosition(p.guest.game().start().code()));
}

TEST(Network, ThePeerLeavingMidGameReturnsToListening) {
    Pair p;
    p.start("R", "B");
    p.host.move(26, 4, 7);
    ASSERT_TRUE(waitFor([&] { return p.samePly(1); }));
    p.host.table.Run(Cmd::mnuExit);
    ASSERT_TRUE(waitFor([&] { return !p.guest.session().Connected; }));
    EXPECT_EQ(p.guest.prompter.informations.last(), "甲 已经断开连线！");
    EXPECT_EQ(p.guest.gamePhase(), kPhaseNotConnected);
    EXPECT_EQ(p.guest.session().OpponentName, "<未知>");
    EXPECT_EQ(p.guest.view().Address, "127.0.0.1");
    EXPECT_EQ(p.guest.table.board().PositionString(), StartingPosition);
    EXPECT_FALSE(p.guest.table.command(Cmd::mnuRemoteIP).enabled);
    // The game the drop ended was offered for saving before the reset.
    EXPECT_TRUE(p.guest.prompter.questions.contains("对局记录是否保存？"));
}

// The host, whose guest came in over IPv4, offers the dotted address for 连向 after it left.
TEST(Network, TheAddressOfALostGuestIsTheOneToTypeBack) {
    Pair p;
    p.guest.table.Run(Cmd::mnuExit);
    ASSERT_TRUE(waitFor([&] { return !p.host.session().Connected; }));
    EXPECT_EQ(p.host.view().Address, "127.0.0.1");
}

TEST(Network, ASecondGuestIsTurnedAway) {
    Pair p;
    Peer third;
    third.table.Logon("丙", true, QString::number(p.host.link.listeningPort()));
    third.table.SetAddress("127.0.0.1");
    third.table.Run(Cmd::mnuLink);
    ASSERT_TRUE(waitFor([&] { return third.prompter.informations.size() >= 2; }));
    EXPECT_FALSE(third.session().Connected);
    EXPECT_TRUE(p.connected());
    EXPECT_EQ(p.host.session().OpponentName, "乙");
}

}  // namespace
}  // namespace xq

namespace xq {
namespace {

// The same plies, made the same way, in the same positions.
void expectSamePlies(const Game& a, const Game& b, const char* what) {
    EXPECT_EQ(a.start(), b.start()) << what;
    ASSERT_EQ(a.plyCount(), b.plyCount()) << what;
    for (std::size_t i = 0; i < a.plies().size(); ++i) {
        const Ply& x = a.plies()[i];
        const Ply& y = b.plies()[i];
        EXPECT_EQ(x.move, y.move) << what << " ply " << i + 1;
        EXPECT_EQ(x.mover, y.mover) << what << " ply " << i + 1;
        EXPECT_EQ(x.text, y.text) << what << " ply " << i + 1;
        EXPECT_EQ(x.entry, y.entry) << what << " ply " << i + 1;
        EXPECT_EQ(x.after, y.after) << what << " ply " << i + 1;
    }
    EXPECT_EQ(a.result(), b.result()) << what;
}

// One game through every input: the mouse at one computer, the replay of its record, and two
// players over a loopback connection, where each side's moves reach the other as messages.
TEST(Inputs, MouseReplayAndPeerMessagesMakeTheSameGame) {
    struct Step {
        int slot, col, row;  // red at the bottom
    };
    const Step steps[] = {{26, 4, 7}, {5, 6, 2}, {26, 4, 3}, {1, 4, 1}, {21, 6, 7}, {7, 7, 0},
                          {24, 0, 8}, {9, 1, 9}, {20, 4, 7}, {9, 2, 9}, {24, 3, 8}, {12, 2, 4}};

    test::Fixture local;
    local.logonLocal();
    for (const Step& s : steps) local.move(s.slot, s.col, s.row);
    ASSERT_EQ(local.table.game().plyCount(), int(std::size(steps)));

    QTemporaryDir dir;
    local.prompter.savePath = dir.filePath("game.xqr");
    local.table.Run(Cmd::mnuSaveRecord);
    test::Fixture replayed;
    replayed.logonLocal();
    ASSERT_EQ(replayed.table.LoadRecord(local.prompter.savePath), LoadOutcome::Replaying);
    replayed.table.Run(Cmd::mnuBottom);

    Pair p;
    p.start("R", "B");
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        Peer& mover = i % 2 == 0 ? p.red() : p.black();
        const bool turned = mover.table.board().IsBoardTurned();
        mover.move(s.slot, turned ? 8 - s.col : s.col, turned ? 9 - s.row : s.row);
        ASSERT_TRUE(waitFor([&] { return p.samePly(int(i) + 1); })) << "ply " << i + 1;
    }

    expectSamePlies(local.table.game(), replayed.table.game(), "replay");
    expectSamePlies(local.table.game(), p.host.game(), "host");
    expectSamePlies(local.table.game(), p.guest.game(), "guest");
    EXPECT_EQ(p.host.game().recordText(), "[甲 vs 乙]\r\n" + local.table.game().recordText());
}

// Red mates black over the network. The mated side's referee declares it and ends the game
// through the resignation; the mating side writes the same words when its referee sees the
// mate too, and the resignation words when it has none.
TEST(Network, AMatedSideDeclaresItAndBothGamesEnd) {
    const std::string scene =
        test::Scene().put(kBlackKing, 3, 0).put(kRedKing, 4, 9).put(23, 0, 1).put(24, 8, 5).text;
    QTemporaryDir dir;
    const QString path = writeScene(dir, scene);

    for (const bool hostReferee : {true, false}) {
        Pair p;
        p.host.setReferee(hostReferee);
        p.guest.setReferee(true);
        p.host.prompter.openPath = path;
        p.host.table.Run(Cmd::mnuContinue);
        ASSERT_TRUE(waitFor([&] { return p.guest.gamePhase() == kPhasePlaying; }));
        p.host.move(24, 8, 0);  // the chariot closes row 0
        ASSERT_TRUE(waitFor([&] {
            return p.host.gamePhase() == kPhaseConnected && p.guest.gamePhase() == kPhaseConnected;
        })) << "referee "
            << hostReferee;
        EXPECT_EQ(p.guest.game().result(), Result::RedMates);
        EXPECT_TRUE(p.guest.prompter.informations.contains("黑方被将死，红方胜！"));
        EXPECT_EQ(p.host.game().result(), hostReferee ? Result::RedMates : Result::BlackResigns);
        EXPECT_TRUE(p.host.prompter.informations.contains(
            hostReferee ? QStringLiteral("黑方被将死，红方胜！")
                        : QStringLiteral("乙 已经认输！")));
        EXPECT_TRUE(
            p.host.game().recordText().endsWith(hostReferee ? "红方胜（将死）" : "黑方认输"));
        // Both boards keep the final position.
        EXPECT_EQ(p.host.table.board().man(24), (Man{true, 8, 0}));
        EXPECT_EQ(p.guest.game().plyCount(), 1);
    }
}

}  // namespace
}  // namespace xq
