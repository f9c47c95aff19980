#include "board/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board/FileLabels.h"
#include "board/Geometry.h"

namespace xq {
namespace {

// A position with the red chariot in slot 24 captured on (2, 2) and the black horse in
// slot 5 alive on the same square.
std::string positionWithCapture() {
    std::string text(StartingPosition);
    text.replace(3 * 24, 3, "022");
    text.replace(3 * 5, 3, "122");
    return text;
}

TEST(Board, LaysOutTheOpeningSlotBySlot) {
    Board board;
    ASSERT_TRUE(board.InitialBoard(StartingPosition));
    struct Case {
        int slot;
        Man man;
    };
    const Case cases[] = {
        {0, {true, 4, 0}},  {1, {true, 5, 0}},  {2, {true, 3, 0}},  {8, {true, 0, 0}},
        {9, {true, 1, 2}},  {10, {true, 7, 2}}, {11, {true, 0, 3}}, {15, {true, 8, 3}},
        {16, {true, 4, 9}}, {21, {true, 7, 9}}, {25, {true, 1, 7}}, {26, {true, 7, 7}},
        {27, {true, 0, 6}}, {31, {true, 8, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(board.man(c.slot), c.man) << "slot " << c.slot;
    EXPECT_EQ(board.PositionString(), StartingPosition);
}

TEST(Board, ReadsAnyNonZeroFlagAsAliveAndRejectsMalformedCodes) {
    std::string flagged(StartingPosition);
    flagged[0] = '7';
    Board board;
    ASSERT_TRUE(board.InitialBoard(flagged));
    EXPECT_TRUE(board.man(0).alive);

    const std::string good(StartingPosition);
    const std::string malformed[] = {
        "",
        good.substr(0, 95),
        good + "1",
        std::string(good).replace(10, 1, "x"),
        std::string(good).replace(1, 1, "9"),  // column 9 does not exist
    };
    const std::string before = positionWithCapture();
    for (const std::string& text : malformed) {
        Board b;
        ASSERT_TRUE(b.InitialBoard(before));
        EXPECT_FALSE(b.InitialBoard(text)) << text;
        EXPECT_EQ(b.PositionString(), before) << "a refused code must leave the board alone";
        EXPECT_FALSE(ParsePosition(text).has_value());
    }
}

TEST(Board, FindManAtSeesOnlyAliveSlotsAndPrefersTheLowerOne) {
    Board board;
    ASSERT_TRUE(board.InitialBoard(positionWithCapture()));
    struct Case {
        int col, row, slot;
    };
    const Case cases[] = {
        {2, 2, 5},        // the captured chariot keeps the square but the horse is found
        {0, 9, kNoSlot},  // the chariot's old square is empty
        {4, 4, kNoSlot}, {4, 0, 0}, {8, 6, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board.FindManAt(c.col, c.row), c.slot) << c.col << "," << c.row;

    board.setAlive(24, true);  // two alive on one square, as during a capture
    EXPECT_EQ(board.FindManAt(2, 2), 5);
    board.setAlive(5, false);
    EXPECT_EQ(board.FindManAt(2, 2), 24);
    board.setAlive(24, false);
    EXPECT_EQ(board.FindManAt(2, 2), kNoSlot);
}

// The lowest alive slot on a square, found the slow way.
int scanFor(const Board& board, int col, int row) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Man& m = board.man(slot);
        if (m.alive && m.col == col && m.row == row) return slot;
    }
    return kNoSlot;
}

TEST(Board, FindManAtKeepsUpWithEveryChange) {
    Board board;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const int slot = int(random() % kSlotCount);
        switch (random() % 8) {
            case 0: board.setAlive(slot, !board.man(slot).alive); break;
            case 1: board.Turn(); break;
            case 2:
                if (step % 50 == 0) {
                    ASSERT_TRUE(board.InitialBoard(StartingPosition));
                }
                break;
            default: board.place(slot, int(random() % kColumns), int(random() % kRows)); break;
        }
        for (int col = 0; col < kColumns; ++col) {
            for (int row = 0; row < kRows; ++row) {
                ASSERT_EQ(board.FindManAt(col, row), scanFor(board, col, row)) << "step " << step;
            }
        }
    }
    EXPECT_EQ(board.FindManAt(-1, 0), kNoSlot);
    EXPECT_EQ(board.FindManAt(9, 0), kNoSlot);
}

TEST(Board, OrientationFollowsTheKingsEvenWhenCaptured) {
    Board board;
    EXPECT_FALSE(board.IsBoardTurned());
    ASSERT_TRUE(board.InitialBoard(TurnPosition(StartingPosition)));
    EXPECT_TRUE(board.IsBoardTurned());
    EXPECT_EQ(board.man(0), (Man{true, 4, 9}));
    EXPECT_EQ(board.man(16), (Man{true, 4, 0}));

    board.setAlive(0, false);
    EXPECT_TRUE(board.IsBoardTurned());
    board.Turn();
    EXPECT_FALSE(board.IsBoardTurned());
    EXPECT_FALSE(board.man(0).alive) << "turning keeps the alive flags";
    EXPECT_EQ(board.man(0), (Man{false, 4, 0}));
}

TEST(Board, TurnPositionTwiceGivesTheTextBack) {
    const std::string texts[] = {std::string(StartingPosition), positionWithCapture()};
    for (const std::string& text : texts) {
        const std::string turned = TurnPosition(text);
        EXPECT_NE(turned, text);
        EXPECT_EQ(TurnPosition(turned), text);
    }
    const std::string turned = TurnPosition(positionWithCapture());
    EXPECT_EQ(turned.substr(3 * 24, 3), "067")
        << "a captured slot keeps its flag, its square turns";
    EXPECT_EQ(TurnPosition("bad"), "bad");

    Board board;
    ASSERT_TRUE(board.InitialBoard(positionWithCapture()));
    board.Turn();
    EXPECT_EQ(board.PositionString(), turned);
}

TEST(Board, OwnSideRowCountsFromTheOwnersBackRank) {
    struct Case {
        int slot, row;
        bool net;
        int mySide;
        int expected;
    };
    const Case cases[] = {
        {16, 9, false, kRed, 0},  {16, 9, false, kBlack, 0},  // local play ignores MySide
        {0, 0, false, kRed, 0},   {0, 7, false, kRed, 7},    {27, 4, false, kRed, 5},
        {16, 9, true, kRed, 0},   {0, 0, true, kRed, 0},    // red at the bottom
        {16, 0, true, kBlack, 0}, {0, 9, true, kBlack, 0},  // turned board, this player black
        {11, 5, true, kBlack, 4}, {27, 5, true, kBlack, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnSideRow(c.slot, c.row, c.net, c.mySide), c.expected)
            << "slot " << c.slot << " row " << c.row << " net " << c.net << " side " << c.mySide;
}

TEST(Geometry, PointsMapToSquaresUpToTheBoardEdges) {
    struct Case {
        Point p;
        std::optional<Square> square;
    };
    const Case cases[] = {
        {{195, 285}, Square{0, 0}},   {{794, 884}, Square{0, 0}},   {{795, 885}, Square{1, 1}},
        {{5594, 6284}, Square{8, 9}}, {{5580, 6270}, Square{8, 9}},  // one pixel in
        {{5595, 3000}, std::nullopt}, {{3000, 6285}, std::nullopt}, {{194, 3000}, std::nullopt},
        {{3000, 284}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SquareAt(c.p), c.square) << c.p.x << "," << c.p.y;

    for (int col = 0; col < kColumns; ++col)
        for (int row = 0; row < kRows; ++row)
            EXPECT_EQ(SquareAt(ManPlace(col, row)), (Square{col, row}));
}

TEST(Geometry, SmallPiecesLeaveADeadStripRightAndBelow) {
    const Point corner = ManPlace(3, 4);
    struct Case {
        Point p;
        bool small;
        bool large;
    };
    const Case cases[] = {
        {corner, true, true},
        {{corner.x + 479, corner.y + 479}, true, true},
        {{corner.x + 480, corner.y}, false, true},
        {{corner.x, corner.y + 599}, false, true},
        {{5600, corner.y}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInsideMan(c.p, kSmallManSize), c.small) << c.p.x << "," << c.p.y;
        EXPECT_EQ(IsInsideMan(c.p, kLargeManSize), c.large) << c.p.x << "," << c.p.y;
    }
}

TEST(FileLabels, NumbersRunFromEachSidesRightHand) {
    auto at = [](const std::vector<BoardText>& texts, int x, int y) {
        const auto it = std::find_if(texts.begin(), texts.end(),
                                     [&](const BoardText& t) { return t.x == x && t.y == y; });
        return it == texts.end() ? std::string("<none>") : it->text;
    };
    struct Case {
        bool turned;
        int x, y;
        std::string text;
    };
    const Case cases[] = {
        {false, 330 + 4800, 6240, "一"}, {false, 330, 6240, "九"}, {false, 375, 80, "1"},
        {false, 375 + 4800, 80, "9"},    {true, 330, 80, "一"},    {true, 330 + 4800, 80, "九"},
        {true, 375 + 4800, 6240, "1"},   {true, 375, 6240, "9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(SignSideTexts(c.turned), c.x, c.y), c.text) << "turned " << c.turned;

    for (bool turned : {false, true}) {
        const auto texts = SignSideTexts(turned);
        ASSERT_EQ(texts.size(), 19u);
        EXPECT_EQ(texts.back(), (BoardText{"楚 河      汉 界", 1480, 3120, 16}));
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const BoardText& t) { return t.pointSize == 12; }),
                  18);
    }
}

TEST(Types, EachSlotShowsThePictureOfItsKindAndColour) {
    const int expected[kSlotCount] = {0, 1, 1, 2, 2, 3,  3,  4,  4,  5,  5,  6,  6,  6,  6,  6,
                                      7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 13, 13, 13};
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(ManPicture(slot), expected[slot]) << "slot " << slot;
    EXPECT_EQ(kindOf(11), Kind::Soldier);
    EXPECT_EQ(kindOf(15), Kind::Soldier);
    EXPECT_EQ(kindNumber(13), 7);
    EXPECT_EQ(kindOf(26), Kind::Cannon);
}

}  // namespace
}  // namespace xq
