/*
 * Tests the board model, its position text, the screen geometry in twips and the file labels drawn
 * around the grid. A position text gives each slot three characters: alive flag, column and row.
 * With 32 slots that is 96 characters, and tests edit it with replace at offset 3 * slot. A Board
 * is loaded with InitialBoard, changed with setAlive, place and Turn, and read back through man,
 * FindManAt and PositionString. A brute-force scan cross-checks FindManAt after random edits. The
 * geometry cases fix the grid: squares 600 twips each way, starting at (195, 285).
 */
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
    // Offset 3 * slot starts a slot's flag, column and row, and length 3 replaces exactly that
    // slot and nothing around it.
    std::string text(StartingPosition);
    text.replace(3 * 24, 3, "022");
    text.replace(3 * 5, 3, "122");
    return text;
}

// Spot checks across the opening rather than all slots. Slots 0 and 16 are the ones the
// orientation test below reads.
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
    // Reading the text and writing it back must give the same characters, so the parse and print
    // formats agree.
    EXPECT_EQ(board.PositionString(), StartingPosition);
}

TEST(Board, ReadsAnyNonZeroFlagAsAliveAndRejectsMalformedCodes) {
    std::string flagged(StartingPosition);
    // Index 0 is slot 0's flag. '7' is neither 0 nor 1, yet it still reads as alive.
    flagged[0] = '7';
    Board board;
    ASSERT_TRUE(board.InitialBoard(flagged));
    EXPECT_TRUE(board.man(0).alive);

    const std::string good(StartingPosition);
    // Cases: empty, 95 of 96 characters, 97 characters, a non-digit at index 10, and column 9 at
    // index 1 (slot 0's column, since columns run 0 to 8).
    const std::string malformed[] = {
        "",
        good.substr(0, 95),
        good + "1",
        std::string(good).replace(10, 1, "x"),
        std::string(good).replace(1, 1, "9"),  // column 9 does not exist
    };
    // Each refusal is tried on a board already holding the capture position. A parser that wrote
    // part of the text before failing would then show up in PositionString.
    const std::string before = positionWithCapture();
    for (const std::string& text : malformed) {
        Board b;
        ASSERT_TRUE(b.InitialBoard(before));
        EXPECT_FALSE(b.InitialBoard(text)) << text;
        EXPECT_EQ(b.PositionString(), before) << "a refused code must leave the board alone";
        // ParsePosition must agree with InitialBoard on every rejected text.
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

    // Slots 5 and 24 are both alive on (2, 2) and the lower slot, 5, wins. With 5 dead, 24 is
    // found. With both dead the square reads empty, although both still record (2, 2).
    board.setAlive(24, true);  // two alive on one square, as during a capture
    EXPECT_EQ(board.FindManAt(2, 2), 5);
    board.setAlive(5, false);
    EXPECT_EQ(board.FindManAt(2, 2), 24);
    board.setAlive(24, false);
    EXPECT_EQ(board.FindManAt(2, 2), kNoSlot);
}

// The lowest alive slot on a square, found the slow way.
int scanFor(const Board& board, int col, int row) {
    // Plain linear scan in slot order, so the first match is the lowest alive slot. It serves as
    // the reference FindManAt must equal.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Man& m = board.man(slot);
        if (m.alive && m.col == col && m.row == row) return slot;
    }
    return kNoSlot;
}

// Twenty thousand random edits, each followed by comparing FindManAt with scanFor on every square.
// Whatever FindManAt relies on must therefore follow setAlive, Turn, InitialBoard and place.
TEST(Board, FindManAtKeepsUpWithEveryChange) {
    Board board;
    // A fixed seed makes any failing step reproducible under the same step number.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const int slot = int(random() % kSlotCount);
        // Draws 3 to 7 of the eight all place a man, so moves are the most common edit. Draw 2
        // reloads the opening only on every fiftieth step and otherwise does nothing.
        switch (random() % 8) {
            case 0: board.setAlive(slot, !board.man(slot).alive); break;
            case 1: board.Turn(); break;
            case 2:
                if (step % 50 == 0) {
                    ASSERT_TRUE(board.InitialBoard(StartingPosition));
                }
                break;
            // place may put a man on a square another alive man already holds, which exercises the
            // lowest-slot rule.
            default: board.place(slot, int(random() % kColumns), int(random() % kRows)); break;
        }
        for (int col = 0; col < kColumns; ++col) {
            for (int row = 0; row < kRows; ++row) {
                ASSERT_EQ(board.FindManAt(col, row), scanFor(board, col, row)) << "step " << step;
            }
        }
    }
    // Coordinates off the board, column -1 or column 9, give kNoSlot.
    EXPECT_EQ(board.FindManAt(-1, 0), kNoSlot);
    EXPECT_EQ(board.FindManAt(9, 0), kNoSlot);
}

TEST(Board, OrientationFollowsTheKingsEvenWhenCaptured) {
    Board board;
    // A default-constructed Board is not turned.
    EXPECT_FALSE(board.IsBoardTurned());
    ASSERT_TRUE(board.InitialBoard(TurnPosition(StartingPosition)));
    EXPECT_TRUE(board.IsBoardTurned());
    // In the turned text slot 0 stands on row 9 and slot 16 on row 0.
    EXPECT_EQ(board.man(0), (Man{true, 4, 9}));
    EXPECT_EQ(board.man(16), (Man{true, 4, 0}));

    // Orientation is judged from where slots 0 and 16 stand, not from whether they are alive:
    // killing slot 0 leaves the board turned.
    board.setAlive(0, false);
    EXPECT_TRUE(board.IsBoardTurned());
    board.Turn();
    EXPECT_FALSE(board.IsBoardTurned());
    EXPECT_FALSE(board.man(0).alive) << "turning keeps the alive flags";
    // Turn maps (4, 9) to (8 - 4, 9 - 9) = (4, 0) and keeps the flag false.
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
    // Turning maps column c to 8 - c and row r to 9 - r. Slot 24's "022" becomes flag 0, column 6,
    // row 7.
    EXPECT_EQ(turned.substr(3 * 24, 3), "067")
        << "a captured slot keeps its flag, its square turns";
    // A text that is not a valid position comes back unchanged.
    EXPECT_EQ(TurnPosition("bad"), "bad");

    Board board;
    ASSERT_TRUE(board.InitialBoard(positionWithCapture()));
    // Board::Turn and TurnPosition must produce the same text.
    board.Turn();
    EXPECT_EQ(board.PositionString(), turned);
}

// OwnSideRow counts a row from the back rank of the slot's owner. In local play slots 0 and 11
// count from row 0 and slots 16 and 27 from row 9: slot 27 on row 4 gives 9 - 4 = 5, slot 0 on row
// 7 gives 7. In network play with this player black the board is turned, so slot 11 on row 5 gives
// 9 - 5 = 4.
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

// Columns start at x 195 and rows at y 285, 600 twips each. So 794 is the last x of column 0 and
// 795 the first of column 1. 5594 = 195 + 9 × 600 - 1 is the last of column 8. 5595 and 6285 = 285
// + 10 × 600 lie past the edge, and 194 and 284 before it.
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

    // Every square's ManPlace maps back to that same square.
    for (int col = 0; col < kColumns; ++col)
        for (int row = 0; row < kRows; ++row)
            EXPECT_EQ(SquareAt(ManPlace(col, row)), (Square{col, row}));
}

// The cases fix the sizes. 4995 - 195 = 4800 twips over eight columns is 40 pixels at 15 twips a
// pixel, so the crossing (0, 0) is 495 twips from each edge. The large picture is then 2 × (495 -
// 195) = 600 twips and the small one 2 × (495 - 255) = 480.
TEST(Geometry, EveryPiecePictureIsCentredOnItsIntersection) {
    struct Case {
        int col, row, manSize;
        Point place;
    };
    const Case cases[] = {
        {0, 0, kLargeManSize, {195, 285}},   {0, 0, kSmallManSize, {255, 345}},
        {8, 9, kLargeManSize, {4995, 5685}}, {8, 9, kSmallManSize, {5055, 5745}},
        {3, 4, kSmallManSize, {2055, 2745}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ManPicturePlace(c.col, c.row, c.manSize), c.place) << c.col << "," << c.row;

    // On the board picture the grid's intersections lie at (33 + 40 col, 39 + 40 row) pixels.
    for (int col = 0; col < kColumns; ++col) {
        // Compares each crossing computed from pixels with Intersection, then checks both picture
        // sizes are centred on it.
        for (int row = 0; row < kRows; ++row) {
            const Point cross{(33 + 40 * col) * kTwipsPerPixel, (39 + 40 * row) * kTwipsPerPixel};
            EXPECT_EQ(Intersection(col, row), cross);
            for (int size : {kSmallManSize, kLargeManSize}) {
                const Point place = ManPicturePlace(col, row, size);
                EXPECT_EQ(place.x + size / 2, cross.x);
                EXPECT_EQ(place.y + size / 2, cross.y);
            }
        }
    }
}

// Small pictures answer points only from 60 to 539 twips into their 600-twip square, leaving a
// 60-twip strip on each side. Large pictures cover the whole square. So (600, 300) misses a small
// picture, falling in the neighbour's strip, and (660, 300) is inside the neighbour.
TEST(Geometry, SmallPiecesLeaveADeadStripAllAroundTheirPictures) {
    const Point corner = ManPlace(3, 4);
    struct Case {
        int dx, dy;  // from the corner of the square
        bool small;
        bool large;
    };
    const Case cases[] = {
        {0, 0, false, true},     {59, 300, false, true},  {60, 60, true, true},
        {300, 300, true, true},  {539, 539, true, true},  {540, 300, false, true},
        {300, 540, false, true}, {599, 599, false, true}, {300, 59, false, true},
        {600, 300, false, true},  // the neighbour's dead strip
        {660, 300, true, true},
    };
    for (const Case& c : cases) {
        const Point p{corner.x + c.dx, corner.y + c.dy};
        EXPECT_EQ(IsInsideMan(p, kSmallManSize), c.small) << c.dx << "," << c.dy;
        EXPECT_EQ(IsInsideMan(p, kLargeManSize), c.large) << c.dx << "," << c.dy;
    }
    // x 5600 is past 5595, the right edge of column 8.
    EXPECT_FALSE(IsInsideMan({5600, corner.y + 300}, kLargeManSize)) << "right of the board";
    // y 200 lies above the first row's top at 285.
    EXPECT_FALSE(IsInsideMan({corner.x + 300, 200}, kLargeManSize)) << "above the board";
}

// The box a board text covers: one em tall, a Chinese character one em wide and a digit half.
struct Box {
    // All four edges are in twips, with right and bottom exclusive, matching the strict
    // comparisons of the overlap test below.
    int left, top, right, bottom;
};
Box boxOf(const BoardText& t) {
    // Points become twips at 20 a point, so a 16-point text is 320 twips tall.
    const int em = t.pointSize * 20;
    const bool digits =
        std::all_of(t.text.begin(), t.text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Only all-digit texts are measured at half an em per character. Any other text counts as one
    // em wide whatever its length, which fits single numerals.
    const int width = digits ? int(t.text.size()) * em / 2 : em;
    return {t.x, t.y, t.x + width, t.y + em};
}

TEST(FileLabels, NumbersRunFromEachSidesRightHand) {
    // The numeral centred over a column along the top or bottom edge.
    auto at = [](const std::vector<BoardText>& texts, int col, bool top) {
        // A numeral is centred over a column when left + right equals twice the crossing's x,
        // which avoids halving. Top or bottom is decided by which half of the board the box's top
        // falls in.
        const auto it = std::find_if(texts.begin(), texts.end(), [&](const BoardText& t) {
            const Box b = boxOf(t);
            return b.left + b.right == 2 * Intersection(col, 0).x &&
                   (b.top < kBoardHeight / 2) == top;
        });
        return it == texts.end() ? std::string("<none>") : it->text;
    };
    struct Case {
        bool turned;
        int col;
        bool top;
        std::string text;
    };
    // Unturned, Chinese numerals run along the bottom from column 8 ("一") to column 0 ("九"), and
    // digits along the top from column 0 ("1"). Turning swaps the two edges.
    const Case cases[] = {
        {false, 8, false, "一"}, {false, 0, false, "九"}, {false, 4, false, "五"},
        {false, 0, true, "1"},   {false, 8, true, "9"},   {true, 0, true, "一"},
        {true, 8, true, "九"},   {true, 8, false, "1"},   {true, 0, false, "9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(SignSideTexts(c.turned), c.col, c.top), c.text)
            << "turned " << c.turned << " column " << c.col;

    for (bool turned : {false, true}) {
        const auto texts = SignSideTexts(turned);
        // Nine numerals per edge plus the river text, which is always last.
        ASSERT_EQ(texts.size(), 19u);
        EXPECT_EQ(texts.back(), (BoardText{"楚 河      汉 界", 1480, 3120, 16}));
    }
}

TEST(FileLabels, NumeralsStayOnThePictureAndClearOfLargePiecesOnTheBackRows) {
    for (bool turned : {false, true}) {
        auto texts = SignSideTexts(turned);
        // pop_back relies on the river text being the last entry, as checked above.
        texts.pop_back();  // the river text lies between the pieces, not beside them
        for (const BoardText& t : texts) {
            const Box b = boxOf(t);
            EXPECT_GE(t.pointSize, 9) << t.text << ": still readable";
            EXPECT_GE(b.left, 0) << t.text;
            EXPECT_GE(b.top, 0) << t.text;
            EXPECT_LE(b.right, kBoardWidth) << t.text;
            EXPECT_LE(b.bottom, kBoardHeight) << t.text;
            for (int col = 0; col < kColumns; ++col) {
                // Only rows 0 and 9 are checked, the rows next to the numeral edges.
                for (int row : {0, kRows - 1}) {
                    const Point p = ManPicturePlace(col, row, kLargeManSize);
                    // Half-open rectangle overlap: the two boxes share area only if each starts
                    // before the other ends on both axes.
                    const bool overlaps = b.left < p.x + kLargeManSize && p.x < b.right &&
                                          b.top < p.y + kLargeManSize && p.y < b.bottom;
                    EXPECT_FALSE(overlaps) << t.text << " under the piece on " << col << "," << row
                                           << (turned ? " (turned)" : "");
                }
            }
        }
    }
}

TEST(Types, EachSlotShowsThePictureOfItsKindAndColour) {
    // Pictures 0 to 6 belong to slots 0 to 15 and 7 to 13 to slots 16 to 31. Paired slots share a
    // picture, and each side's five soldiers (11–15, 27–31) share one.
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
