// The one move path: whoever proposes a move, the game decides, and the selection follows the
// turn. (The replay's side of it is in replay_test.cpp.)

#include <gtest/gtest.h>

#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;

void clickSquare(Table& table, int col, int row) {
    const Point at = ManPlace(col, row);
    table.BoardClick(kLeftButton, at.x + kSquareSize / 2, at.y + kSquareSize / 2);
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

}  // namespace
}  // namespace xq
