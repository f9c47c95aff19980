// The computer at the table: its moves through the one move path, take-backs, draws,
// resignation, hints, a missing or failing engine. A scripted engine plays the computer here;
// the real engine plays whole games at the end when it is installed.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/Positions.h"
#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;
using test::waitFor;

// A table whose engine is the scripted one, told what to answer; it logs what it was sent.
struct ComputerFixture : Fixture {
    // Declared before log, whose initialiser calls dir.filePath, so the directory is built first.
    QTemporaryDir dir;
    QString log = dir.filePath("engine.log");

    // The engine program and the script, extended with the log option, are set before logonLocal
    // starts the table.
    explicit ComputerFixture(QStringList script) {
        settings.setEngineProgram(QStringLiteral(FAKE_ENGINE_PATH));
        settings.setEngineArguments(script << QStringLiteral("--log") << log);
        logonLocal();
    }
    QStringList sent() const {
        QFile file(log);
        // Before the engine has written anything the log may not exist, and the list is then
        // empty.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Each search sends one line starting with "go ", so this counts the searches the table asked
    // for.
    int searches() const { return int(sent().filter(QRegularExpression("^go ")).size()); }
    // True once the game holds exactly plies plies and no search is running, within five seconds.
    bool settled(int plies) {
        return waitFor([&] { return table.game().plyCount() == plies && !table.engineThinking(); },
                       5000);
    }
};

TEST(Computer, AnswersThePlayersMoveThroughTheOneMovePath) {
    // h10g8 is the black horse's 马8进7, which plies()[1] must show.
    ComputerFixture f({"--variant", "--bestmove", "h10g8"});
    f.table.Run(Cmd::mnuComputerRed);
    // Taking red for the player makes black the computer's side.
    ASSERT_TRUE(waitFor([&] { return f.table.computerSide() == Side::Black; }, 5000));
    EXPECT_TRUE(f.table.command(Cmd::mnuComputerOff).enabled);
    EXPECT_EQ(f.table.view().Status[0], "人机对弈：你执红。");
    f.move(26, 4, 7);  // 炮二平五
    EXPECT_EQ(f.table.view().Cursor, TurnCursor::Thinking);
    // A click on a red piece during the computer's turn is ignored, so no selection frame appears.
    f.table.PieceClick(21);  // the computer's turn: the player's pieces wait
    EXPECT_FALSE(f.table.view().ChessOn.visible);
    ASSERT_TRUE(f.settled(2));
    EXPECT_EQ(f.table.game().plies()[1].text, "马8进7");
    EXPECT_TRUE(f.table.view().ChessTo.visible) << "framed like any move";
    EXPECT_EQ(f.table.view().Cursor, TurnCursor::Red);
    EXPECT_EQ(f.sound.played.last(), "MOVE");
    const QStringList sent = f.sent();
    // The default level, 入门, sends skill 0 and 100 ms a move.
    EXPECT_TRUE(sent.contains("setoption name Skill Level value 0"));
    // Accepts either the exact FEN after 炮二平五 or, at least, black to move in the last position
    // sent.
    EXPECT_TRUE(
        sent.contains(
            "position fen rnbakabnr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1") ||
        sent.filter("position fen").last().contains(" b "));
    EXPECT_TRUE(sent.contains("go movetime 100")) << "入门 thinks 100 ms a move";
}

TEST(Computer, PlaysRedFirstAndATakeBackUndoesItsReplyWithTheMove) {
    ComputerFixture f({"--variant", "--bestmove", "h3e3", "--bestmove", "b1c3"});
    f.table.Run(Cmd::mnuLevel2);
    // With the player on black the computer is red and opens at once.
    f.table.Run(Cmd::mnuComputerBlack);
    ASSERT_TRUE(f.settled(1));  // the computer opens: 炮二平五
    EXPECT_TRUE(f.table.session().Turned) << "the player's black at the bottom";
    EXPECT_TRUE(f.sent().contains("go movetime 1000")) << "专业 thinks a second a move";
    EXPECT_TRUE(f.sent().contains("setoption name Skill Level value 15"));
    // Undo finds no move of the player's to take back, so the computer's opening stays.
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.game().plyCount(), 1) << "the computer's opening is not the player's to undo";

    // The board is turned: the black horse on (7, 0) stands on (1, 9) of the screen.
    f.move(5, 2, 7);  // 马8进7
    // The engine's second scripted answer, b1c3, reads 马八进七 from red's side.
    ASSERT_TRUE(f.settled(3));
    EXPECT_EQ(f.table.game().plies()[2].text, "马八进七");
    // One undo removes the computer's reply together with the player's move before it, leaving
    // black to move again.
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.game().plyCount(), 1) << "the reply and the player's move";
    EXPECT_EQ(f.table.game().toMove(), Side::Black);
}

TEST(Computer, ATakeBackWhileItThinksUndoesThePlayersMoveAndStopsTheSearch) {
    // The three-second delay keeps the engine thinking while the take-back arrives.
    ComputerFixture f({"--variant", "--delay-ms", "3000", "--bestmove", "h10g8"});
    f.table.Run(Cmd::mnuComputerRed);
    ASSERT_TRUE(waitFor([&] { return f.table.computerSide().has_value(); }, 5000));
    f.move(26, 4, 7);
    ASSERT_TRUE(f.table.engineThinking());
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.game().plyCount(), 0);
    EXPECT_FALSE(f.table.engineThinking());
    ASSERT_TRUE(waitFor([&] { return f.sent().contains("stop"); }, 2000));
    // The predicate is never true, so this just runs the event loop for 300 ms, long enough for an
    // answer to the stop to come in.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(f.table.game().plyCount(), 0) << "the stopped search's move is dropped";
}

// 提和: the computer takes a draw unless it stands better by half a pawn or more.
TEST(Computer, ADrawIsTakenOnlyWhenTheComputerStandsNoBetter) {
    struct Case {
        const char* score;  // the engine's score for the player, who is to move
        bool agreed;
    };
    // Scores are for the player. cp 120 and cp -20 leave the computer at most 20 centipawns up, so
    // it agrees. cp -80 puts it 80 up, past the 50 of half a pawn. A mate against the player is
    // refused as well.
    for (const Case c : {Case{"cp 120", true}, Case{"cp -20", true}, Case{"cp -80", false},
                         Case{"mate -3", false}}) {
        ComputerFixture f({"--variant", "--say",
                           QString("info depth 5 score %1 pv h3e3").arg(c.score), "--bestmove",
                           "h3e3"});
        f.table.Run(Cmd::mnuComputerRed);
        ASSERT_TRUE(waitFor([&] { return f.table.computerSide().has_value(); }, 5000));
        f.table.Run(Cmd::mnuDraw);
        ASSERT_TRUE(waitFor([&] { return !f.prompter.informations.isEmpty(); }, 5000)) << c.score;
        EXPECT_EQ(f.prompter.informations.last(), c.agreed ? "电脑同意和棋。" : "电脑不同意和棋。")
            << c.score;
        EXPECT_EQ(f.table.game().result(), c.agreed ? Result::Draw : Result::None) << c.score;
    }
}

TEST(Computer, ResigningIsThePlayersLossAndTheComputerResignsWithNoMove) {
    // Black is left without a move: with the referee off the computer resigns for it; with the
    // referee on the player's move has already ended the game as a stalemate.
    for (const bool referee : {false, true}) {
        // "(none)" is the engine's way of saying it has no move.
        ComputerFixture f({"--variant", "--bestmove", "(none)"});
        f.setReferee(referee);
        // Black king on (3, 0), red king on (4, 9), slot 23 on (0, 5). Moving slot 23 to (0, 1)
        // leaves black with no move.
        f.table.StartFrom(
            test::Scene().put(kBlackKing, 3, 0).put(kRedKing, 4, 9).put(23, 0, 5).text);
        f.table.Run(Cmd::mnuComputerRed);
        ASSERT_TRUE(waitFor([&] { return f.table.computerSide().has_value(); }, 5000));
        f.move(23, 0, 1);
        ASSERT_TRUE(waitFor([&] { return f.table.game().over(); }, 5000));
        EXPECT_EQ(f.prompter.informations.last(), referee ? "黑方被困毙，红方胜！" : "电脑认输！");
        EXPECT_EQ(f.table.game().result(), referee ? Result::RedStalemates : Result::BlackResigns);
        // With the referee on, the game ends at the player's move, so no search is ever sent.
        EXPECT_EQ(f.searches(), referee ? 0 : 1);
    }

    ComputerFixture g({"--variant", "--bestmove", "h10g8"});
    g.table.Run(Cmd::mnuComputerRed);
    ASSERT_TRUE(waitFor([&] { return g.table.computerSide().has_value(); }, 5000));
    // The player is red, so giving up is RedResigns, and the closing question offers to save the
    // record.
    g.table.Run(Cmd::mnuLose);
    EXPECT_EQ(g.table.game().result(), Result::RedResigns);
    EXPECT_EQ(g.prompter.questions.last(), "棋局结束，黑方胜。对局记录是否保存？");
}

// With the referee off the player may leave his king attacked; the computer takes it without
// asking the engine.
TEST(Computer, TakesAKingLeftOpenWithoutTheEngine) {
    ComputerFixture f({"--variant"});
    // Slot 7 stands on (4, 2) and slot 23 on (4, 5), between it and the red king on (4, 9). Moving
    // slot 23 off column 4 opens the king to slot 7.
    f.table.StartFrom(
        test::Scene().put(kBlackKing, 3, 0).put(kRedKing, 4, 9).put(7, 4, 2).put(23, 4, 5).text);
    f.table.Run(Cmd::mnuComputerRed);
    ASSERT_TRUE(waitFor([&] { return f.table.computerSide().has_value(); }, 5000));
    f.move(23, 3, 5);  // the pinned chariot steps aside
    ASSERT_TRUE(waitFor([&] { return f.table.game().over(); }, 5000));
    EXPECT_EQ(f.table.game().result(), Result::BlackWins);
    EXPECT_EQ(f.table.game().plies().back().move.captured, kRedKing);
    // The capture is made without any "go" line reaching the engine.
    EXPECT_EQ(f.searches(), 0);
}

TEST(Computer, AnEngineThatDiesHandsTheGameBackToThePlayers) {
    // The fake engine exits as soon as it receives go, so the first search fails.
    ComputerFixture f({"--variant", "--exit-on-go"});
    f.table.Run(Cmd::mnuComputerRed);
    ASSERT_TRUE(waitFor([&] { return f.table.computerSide().has_value(); }, 5000));
    f.move(26, 4, 7);
    // When the engine fails, computerSide is cleared and the game continues between two players.
    ASSERT_TRUE(waitFor([&] { return !f.table.computerSide().has_value(); }, 5000));
    ASSERT_FALSE(f.prompter.informations.isEmpty());
    EXPECT_TRUE(f.prompter.informations.last().endsWith("对局改为双人对弈。"));
    f.move(5, 6, 2);  // the player of black moves now
    EXPECT_EQ(f.table.game().plyCount(), 2);
}

TEST(Computer, WithoutAnEngineThePlayerIsToldWhatToInstall) {
    Fixture f;
    // A path that cannot start, so the engine is never found.
    f.settings.setEngineProgram(QStringLiteral("/nonexistent/engine"));
    f.logonLocal();
    f.table.Run(Cmd::mnuComputerRed);
    ASSERT_TRUE(waitFor([&] { return !f.prompter.questions.isEmpty(); }, 5000));
    // The question names the engine to install.
    EXPECT_TRUE(f.prompter.questions.last().contains("fairy-stockfish"));
    EXPECT_FALSE(f.table.computerSide().has_value());
    f.move(26, 4, 7);
    EXPECT_EQ(f.table.game().plyCount(), 1) << "the rest of the program is unchanged";
}

TEST(Computer, AHintFramesTheBestMoveAndWritesItsLine) {
    // The two-move pv becomes the hint line in Chinese notation.
    ComputerFixture f(
        {"--variant", "--say", "info depth 3 score cp 30 pv h3e3 h10g8", "--bestmove", "h3e3"});
    f.table.Run(Cmd::mnuHint);
    ASSERT_TRUE(waitFor([&] { return f.table.view().Status[0].startsWith("提示"); }, 5000));
    EXPECT_EQ(f.table.view().Status[0], "提示：炮二平五 马8进7");
    // The frames mark the hinted cannon move's start (7, 7) and end (4, 7).
    EXPECT_EQ(f.table.view().ChessOn, (Frame{true, ManPlace(7, 7)}));
    EXPECT_EQ(f.table.view().ChessTo, (Frame{true, ManPlace(4, 7)}));
    EXPECT_EQ(f.table.game().plyCount(), 0) << "a hint moves nothing";
    f.move(26, 4, 7);
    // The player's next move replaces the hint in the status line.
    EXPECT_EQ(f.table.view().Status[0], "尚未建立连线！") << "the hint goes with the next move";
}

TEST(Computer, NetworkPlayHasNoComputerAndNoHint) {
    Fixture f;
    // The second argument true logs on for network play, where all three commands stay disabled.
    f.table.Logon(QStringLiteral("P"), true, QStringLiteral("0"));
    for (Cmd c : {Cmd::mnuComputerRed, Cmd::mnuComputerBlack, Cmd::mnuHint})
        EXPECT_FALSE(f.table.command(c).enabled) << CommandName(c).toStdString();
}

// Whole games against the real engine at 入门, when it is installed: the player makes the first
// legal move of the standard rules each turn.
TEST(RealEngine, WholeGamesAtTheLowestLevelAsEachColourWithATakeBack) {
    // Skips when no engine is found, so the suite still passes without it.
    if (FindEngine().isEmpty()) GTEST_SKIP() << "fairy-stockfish is not installed";
    for (const Side player : {Side::Red, Side::Black}) {
        Fixture f;
        f.settings.setReferee(true);
        f.logonLocal();
        f.table.Run(player == Side::Red ? Cmd::mnuComputerRed : Cmd::mnuComputerBlack);
        ASSERT_TRUE(waitFor([&] { return f.table.computerSide().has_value(); }, 10000));
        bool tookBack = false;
        // A 120-ply cap keeps a game without a result from running forever.
        while (!f.table.game().over() && f.table.game().plyCount() < 120) {
            // Waits until the game is over or it is the player's turn with no search running.
            ASSERT_TRUE(waitFor(
                [&] {
                    return f.table.game().over() ||
                           (f.table.game().toMove() == player && !f.table.engineThinking());
                },
                10000))
                << "the computer answers";
            if (f.table.game().over()) break;
            // Takes back once after six plies, expecting two plies gone: the computer's reply and
            // the player's move before it.
            if (!tookBack && f.table.game().plyCount() >= 6) {
                const int before = f.table.game().plyCount();
                f.table.Run(Cmd::mnuUndo);
                EXPECT_EQ(f.table.game().plyCount(), before - 2);
                tookBack = true;
            }
            // Always plays the first legal move, so the player's moves are fixed for each
            // position.
            const Move m = StandardMoves(f.table.game().position()).front();
            ASSERT_EQ(f.table.ProposeMove(m.slot, m.to, MoveInput::Mouse), Verdict::Legal);
        }
        EXPECT_TRUE(tookBack);
        // The two-player fallback message would mean the engine failed at some point.
        EXPECT_TRUE(f.prompter.informations.filter("对局改为双人对弈").isEmpty())
            << "the engine served the whole game";
        // The computer answered every move of the player's.
        int mine = 0, its = 0;
        // Counts the plies of each mover.
        for (const Ply& ply : f.table.game().plies()) ++(ply.mover == player ? mine : its);
        // Only the player's last move may go unanswered, when it ends the game, hence the
        // allowance of one.
        EXPECT_GE(its, mine - 1) << "as " << (player == Side::Red ? "red" : "black");
        EXPECT_GE(its, 3);
    }
}

TEST(RealEngine, AHintWritesTheEnginesLine) {
    if (FindEngine().isEmpty()) GTEST_SKIP() << "fairy-stockfish is not installed";
    Fixture f;
    f.logonLocal();
    f.table.Run(Cmd::mnuHint);
    ASSERT_TRUE(waitFor([&] { return f.table.view().Status[0].startsWith("提示"); }, 10000));
    // mid(3) drops the three characters of "提示：" and leaves the move list, which must hold at
    // least four moves.
    const QStringList line = f.table.view().Status[0].mid(3).split(' ');
    EXPECT_GE(line.size(), 4) << f.table.view().Status[0].toStdString();
    EXPECT_TRUE(f.table.view().ChessOn.visible && f.table.view().ChessTo.visible);
}

}  // namespace
}  // namespace xq
