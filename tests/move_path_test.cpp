// The one move path: whoever proposes a move, the game decides, and the selection, the replay
// cursor and the record follow the plies.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "record/RecordFile.h"
#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;

void clickSquare(Table& table, int col, int row) {
    const Point at = ManPlace(col, row);
    table.BoardClick(kLeftButton, at.x, at.y);
}

// A selection made before a take-back must not survive it: the turn has changed.
TEST(MovePath, ATakeBackDropsTheSelection) {
    struct Case {
        const char* name;
        std::function<void(Table&)> click;  // black is to move when it comes
    };
    const Case cases[] = {
        {"an empty square", [](Table& t) { clickSquare(t, 0, 8); }},
        {"a red piece", [](Table& t) { t.PieceClick(23); }},
        {"a black piece in reach", [](Table& t) { t.PieceClick(8); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.logonLocal();
        f.move(26, 4, 7);  // 1.炮二平五
        f.move(5, 6, 2);   //   马8进7
        f.table.PieceClick(24);
        ASSERT_TRUE(f.table.view().ChessOn.visible);
        f.table.Run(Cmd::mnuUndo);
        EXPECT_EQ(f.table.session().SelectedMan, kNoSlot) << c.name;
        EXPECT_FALSE(f.table.view().ChessOn.visible) << c.name;

        c.click(f.table);
        EXPECT_EQ(f.table.board().man(24), (Man{true, 0, 9})) << c.name;
        EXPECT_EQ(f.table.board().man(23), (Man{true, 8, 9})) << c.name;
        EXPECT_EQ(f.table.board().man(8), (Man{true, 0, 0})) << c.name;
        EXPECT_EQ(f.table.game().recordText(), "1.炮二平五  ") << c.name;
        EXPECT_EQ(f.table.sideToMove(), kBlack) << c.name;
        f.table.Run(Cmd::mnuUndo);
        EXPECT_TRUE(f.table.game().recordText().isEmpty()) << c.name;
        EXPECT_EQ(f.table.board().PositionString(), StartingPosition) << c.name;
    }
}

class Replayed : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    Fixture f;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        f.logonLocal();
    }
    void load(const QString& moves) {
        const QString path = dir.filePath("lines.xqn");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToGbk(moves));
        file.close();
        ASSERT_EQ(f.table.LoadRecord(path), LoadOutcome::Replaying);
    }
};

// A line for the side not to move is refused like any line the rules refuse: nothing moves, and
// the replay goes on with the next line.
TEST_F(Replayed, ALineForTheSideNotToMoveIsRefused) {
    struct Case {
        const char* lines;
        std::vector<StepOutcome> steps;
        const char* pane;
    };
    const Case cases[] = {
        {"炮二平五 兵三进一 马8进7",
         {StepOutcome::Played, StepOutcome::Refused, StepOutcome::Played},
         "1.炮二平五  马8进7\r\n"},
        {"炮二平五 帅五平四 马8进7",
         {StepOutcome::Played, StepOutcome::Refused, StepOutcome::Played},
         "1.炮二平五  马8进7\r\n"},
        {"炮二平五 马8进7 马2进3 马二进三",
         {StepOutcome::Played, StepOutcome::Played, StepOutcome::Refused, StepOutcome::Played},
         "1.炮二平五  马8进7\r\n2.马二进三  "},
    };
    for (const Case& c : cases) {
        load(QString::fromUtf8(c.lines));
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(f.table.ReplayRecord(), c.steps[i]) << c.lines << " line " << i + 1;
        EXPECT_EQ(f.table.game().recordText(), QString::fromUtf8(c.pane)) << c.lines;
        for (int slot : {kRedKing, 27, 28, 29, 30, 31})
            EXPECT_TRUE(f.table.board().man(slot).alive) << c.lines << " slot " << slot;
        EXPECT_EQ(f.table.game().plies().back().after.board().men(), f.table.board().men());
    }
}

// After fast play halts on a faulty line, a take-back gives the line of the ply it took back to
// the cursor: the next step plays that line again, not the faulty one.
TEST_F(Replayed, TheCursorFollowsATakeBackAfterAHalt) {
    load("炮二平五 马8进7 一二三四 马二进三");
    f.table.Run(Cmd::mnuBottom);
    ASSERT_EQ(f.prompter.informations, QStringList{"一二三四 - 对局记录有误。"});
    ASSERT_EQ(f.table.game().plyCount(), 2);

    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.game().plyCount(), 1);
    EXPECT_EQ(f.table.replay().NextLine, 1);
    EXPECT_TRUE(f.table.command(Cmd::mnuStepPlay).enabled);
    f.table.Run(Cmd::mnuStepPlay);
    EXPECT_EQ(f.table.game().recordText(), "1.炮二平五  马8进7\r\n");
    EXPECT_EQ(f.prompter.informations.size(), 1) << "the faulty line was not met again";

    // Refused lines leave no ply: taking back the ply after one returns to its own line.
    load("炮二平五 兵三进一 马8进7");
    f.table.Run(Cmd::mnuBottom);
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.replay().NextLine, 2);
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.replay().NextLine, 0);
    EXPECT_FALSE(f.table.command(Cmd::mnuTop).enabled);
}

}  // namespace
}  // namespace xq
