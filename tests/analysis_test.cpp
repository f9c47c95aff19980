// The analysis pane follows the position shown; a changed position never shows the old line.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/Positions.h"
#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;
using test::waitFor;

struct Shown {
    int ply;
    WindowView::AnalysisView analysis;
};

// A table whose analysis engine is the scripted one, and every state the pane was given.
struct AnalysisFixture : Fixture {
    std::vector<Shown> shown;
    explicit AnalysisFixture(const QStringList& script) {
        settings.setEngineProgram(QStringLiteral(FAKE_ENGINE_PATH));
        settings.setEngineArguments(script);
        logonLocal();
        table.SetAnalysisInterval(0);
        QObject::connect(&table, &Table::changed, &table, [this](Aspect aspect) {
            if (aspect == Aspect::Analysis)
                shown.push_back({table.shownPly(), table.view().Analysis});
        });
    }
};

// The scripted engine's best move in each position of 炮二平五 马8进7 马二进三 车9平8 车一平二, so
// that every answer is legal where it is given.
QStringList bestMoves() {
    QStringList args;
    for (const char* move : {"h3e3", "h10g8", "h1g3", "i10h10", "i1h1", "b10c8"})
        args << "--bestmove" << move;
    return args;
}

// A record file of these lines in the fixture's folder.
QString writeRecord(const QTemporaryDir& dir, const char* lines) {
    const QString path = dir.filePath("game.xqr");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(ToGbk(QString::fromUtf8(lines)));
    return path;
}

TEST(Analysis, ThePaneFollowsThePositionAndNeverShowsAStaleLine) {
    // Whatever the position, the engine answers this line; it is legal only in the opening.
    AnalysisFixture f({"--variant", "--say", "info depth 7 score cp 35 pv h3e3 h10g8"});
    f.table.Run(Cmd::mnuAnalysis);
    EXPECT_TRUE(f.table.command(Cmd::mnuAnalysis).checked);
    EXPECT_TRUE(f.table.command(Cmd::mnuRecord).checked) << "the pane opens with the move list";
    ASSERT_TRUE(waitFor([&] { return f.table.view().Analysis.depth == 7; }, 5000));
    EXPECT_EQ(f.table.view().Analysis,
              (WindowView::AnalysisView{true, "+0.35", 7, "炮二平五 马8进7"}));

    f.move(26, 4, 7);  // the pane is cleared at once
    EXPECT_EQ(f.table.view().Analysis, (WindowView::AnalysisView{true, "…", 0, {}}));
    ASSERT_TRUE(waitFor([&] { return f.table.view().Analysis.depth == 7; }, 5000));
    // The same answer for black to move: black's half a pawn better, and a line that is not
    // black's is not shown.
    EXPECT_EQ(f.table.view().Analysis, (WindowView::AnalysisView{true, "-0.35", 7, {}}));

    // Positions changing faster than the engine answers.
    f.move(5, 6, 2);
    for (int i = 0; i < 30; ++i) {
        f.table.ShowPly(i % 3);
        if (i % 4 == 0) QCoreApplication::processEvents();
    }
    f.table.ShowLive();
    ASSERT_TRUE(waitFor([&] { return f.table.view().Analysis.depth == 7; }, 5000));
    for (const Shown& s : f.shown) {
        if (!s.analysis.line.isEmpty()) {
            EXPECT_EQ(s.ply, 0) << "a line of the opening shown at ply " << s.ply;
        }
    }

    f.table.Run(Cmd::mnuAnalysis);
    EXPECT_FALSE(f.table.view().Analysis.shown);
    EXPECT_FALSE(f.table.analysing());
}

TEST(Analysis, NotInNetworkGames) {
    Fixture f;
    f.table.Logon(QStringLiteral("P"), true, QStringLiteral("0"));
    EXPECT_FALSE(f.table.command(Cmd::mnuAnalysis).enabled);
    f.table.mnuAnalysis();
    EXPECT_FALSE(f.table.analysing());
}

TEST(RealEngine, ThePaneFollowsAReplay) {
    if (FindEngine().isEmpty()) GTEST_SKIP() << "fairy-stockfish is not installed";
    Fixture f;
    f.logonLocal();
    QTemporaryDir dir;
    ASSERT_EQ(f.table.LoadRecord(writeRecord(dir, "炮二平五 马8进7 马二进三 车9平8")),
              LoadOutcome::Replaying);
    f.table.Run(Cmd::mnuAnalysis);
    for (int step = 0; step < 3; ++step) {
        f.table.Run(Cmd::mnuStepPlay);
        ASSERT_TRUE(waitFor([&] { return f.table.view().Analysis.depth >= 6; }, 10000));
        const QString first = f.table.view().Analysis.line.section(' ', 0, 0);
        // The first move of the line is one the side to move can make here.
        bool legal = false;
        for (const Move& m : StandardMoves(f.table.game().position()))
            legal = legal || MoveTextFor(f.table.game().position(), m.slot, m.to) == first;
        EXPECT_TRUE(legal) << first.toStdString() << " at ply " << f.table.game().plyCount();
    }
}

// The scripted engine says the side to move stands a pawn better in every position: each move
// throws away two pawns of the mover's standing, a mistake; two pawns better, a blunder.
TEST(GameAnalysis, EveryPositionIsSearchedInTheBackgroundAndTheMistakesMarked) {
    for (const auto& [score, mark] :
         {std::pair{"cp 100", MoveMark::Mistake}, std::pair{"cp 200", MoveMark::Blunder},
          std::pair{"cp 20", MoveMark::None}}) {
        AnalysisFixture f(QStringList{"--variant", "--say",
                                      QString("info depth 12 score %1 pv h3e3").arg(score)} +
                          bestMoves());
        QTemporaryDir dir;
        ASSERT_EQ(f.table.LoadRecord(writeRecord(dir, "炮二平五 马8进7 马二进三 车9平8")),
                  LoadOutcome::Replaying);
        f.table.Run(Cmd::mnuStepPlay);
        f.table.Run(Cmd::mnuAnalyseGame);
        ASSERT_TRUE(f.table.gameAnalysis().running);
        EXPECT_TRUE(f.table.command(Cmd::mnuRecord).checked) << "the graph opens with the list";
        EXPECT_EQ(f.table.gameAnalysis().total(), 5) << "one ply played, three lines ahead";
        ASSERT_TRUE(waitFor([&] { return !f.table.gameAnalysis().running; }, 5000)) << score;
        const Table::GameAnalysis& a = f.table.gameAnalysis();
        EXPECT_EQ(a.searched, 5);
        ASSERT_EQ(a.evaluations.size(), 4u);
        ASSERT_TRUE(a.evaluations[0].has_value());
        EXPECT_EQ(RedCentipawns(*a.evaluations[0]), -QString(score).mid(3).toInt())
            << "black to move after 炮二平五";
        for (const MoveListItem& item : f.table.moveList())
            EXPECT_EQ(item.mark, mark) << item.text.toStdString() << " " << score;
        EXPECT_EQ(f.table.game().plyCount(), 1) << "the replay itself did not move";
    }
}

TEST(GameAnalysis, TheGraphJumpsToAPlyAndIsKeptOnlyWithItsGame) {
    AnalysisFixture f(QStringList{"--variant", "--say", "info depth 12 score cp 30 pv h3e3"} +
                      bestMoves());
    QTemporaryDir dir;
    ASSERT_EQ(f.table.LoadRecord(writeRecord(dir, "炮二平五 马8进7 马二进三 车9平8")),
              LoadOutcome::Replaying);
    f.table.Run(Cmd::mnuStepPlay);
    f.table.Run(Cmd::mnuStepPlay);
    f.table.Run(Cmd::mnuAnalyseGame);
    ASSERT_TRUE(waitFor([&] { return !f.table.gameAnalysis().running; }, 5000));
    f.table.ShowAnalysedPly(0);
    EXPECT_EQ(f.table.shownPly(), 1);
    EXPECT_EQ(f.table.game().plyCount(), 2);
    f.table.ShowAnalysedPly(3);  // a line ahead: the replay plays up to it
    EXPECT_EQ(f.table.game().plyCount(), 4);
    EXPECT_TRUE(f.table.gameAnalysisFits());

    // Another game on the board: the evaluations are not its own.
    f.table.Run(Cmd::mnuUndo);
    f.move(14, 6, 4);  // 卒7进1 instead of 车9平8
    ASSERT_EQ(f.table.game().plyCount(), 4);
    EXPECT_FALSE(f.table.gameAnalysisFits());
    for (const MoveListItem& item : f.table.moveList()) EXPECT_EQ(item.mark, MoveMark::None);
}

TEST(GameAnalysis, AFinishedGameIsJudgedOnTheBoardWhereTheEngineHasNoPart) {
    AnalysisFixture f({"--variant", "--say", "info depth 12 score cp 0", "--bestmove", "e5e6"});
    // Red leaves its king to the black chariot, which takes it.
    f.table.StartFrom(
        test::Scene().put(kBlackKing, 3, 0).put(kRedKing, 4, 9).put(7, 4, 2).put(23, 4, 5).text);
    f.move(23, 3, 5);
    f.move(7, 4, 9);
    ASSERT_TRUE(f.table.game().over()) << f.table.game().plyCount();
    f.table.Run(Cmd::mnuAnalyseGame);
    ASSERT_TRUE(waitFor([&] { return !f.table.gameAnalysis().running; }, 5000));
    const Table::GameAnalysis& a = f.table.gameAnalysis();
    ASSERT_TRUE(a.evaluations[0] && a.evaluations[1]);
    EXPECT_EQ(RedCentipawns(*a.evaluations[0]), -kMateScore) << "black may take the king";
    EXPECT_EQ(RedCentipawns(*a.evaluations[1]), -kMateScore) << "the red king is gone";
    EXPECT_EQ(a.marks[0], MoveMark::Blunder);
}

TEST(GameAnalysis, ANewGameOnTheBoardEndsTheAnalysisOfTheOldOne) {
    AnalysisFixture f(
        QStringList{"--variant", "--delay-ms", "400", "--say", "info depth 12 score cp 5 pv h3e3"} +
        bestMoves());
    f.move(26, 4, 7);
    f.table.Run(Cmd::mnuAnalyseGame);
    ASSERT_TRUE(f.table.gameAnalysis().running);
    f.prompter.answers = {true};
    f.table.Run(Cmd::mnuNew);
    EXPECT_FALSE(f.table.gameAnalysis().running);
    EXPECT_FALSE(f.table.gameAnalysisFits());
}

TEST(GameAnalysis, ACancelKeepsWhatWasSearched) {
    AnalysisFixture f(
        QStringList{"--variant", "--delay-ms", "400", "--say", "info depth 12 score cp 5 pv h3e3"} +
        bestMoves());
    QTemporaryDir dir;
    ASSERT_EQ(f.table.LoadRecord(writeRecord(dir, "炮二平五 马8进7 马二进三 车9平8 车一平二")),
              LoadOutcome::Replaying);
    f.table.Run(Cmd::mnuAnalyseGame);
    ASSERT_TRUE(waitFor([&] { return f.table.gameAnalysis().searched >= 2; }, 5000));
    f.table.CancelGameAnalysis();
    const int searched = f.table.gameAnalysis().searched;
    EXPECT_FALSE(f.table.gameAnalysis().running);
    EXPECT_FALSE(f.table.engineThinking());
    EXPECT_LT(searched, f.table.gameAnalysis().total());
    waitFor([] { return false; }, 600);
    EXPECT_EQ(f.table.gameAnalysis().searched, searched) << "nothing more after the cancel";
    EXPECT_TRUE(f.table.gameAnalysis().evaluations[0].has_value());
}

}  // namespace
}  // namespace xq
