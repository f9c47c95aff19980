// The analysis pane follows the position shown; a changed position never shows the old line.

#include <gtest/gtest.h>

#include <QTemporaryDir>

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
    for (const Shown& s : f.shown)
        if (!s.analysis.line.isEmpty())
            EXPECT_EQ(s.ply, 0) << "a line of the opening shown at ply " << s.ply;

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
    const QString path = dir.filePath("r.xqr");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ToGbk("炮二平五 马8进7 马二进三 车9平8"));
    file.close();
    ASSERT_EQ(f.table.LoadRecord(path), LoadOutcome::Replaying);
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

}  // namespace
}  // namespace xq
