/*
 * Tests the move rules, the kings-facing rule, square counting between two pieces and check
 * detection on small hand-drawn positions. Move cases are written once on the normal board, and
 * ExpectMoves replays each one under three setups, turning the position and mirroring the target
 * for black's network view, so one table covers both orientations. Every move case checks two
 * things: the verdict TryMove returns and the position string afterwards. Check tests compare
 * attacker strings and the king that OpponentInCheck and SelfInCheck report on in local and
 * network play.
 */
#include "board/Rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Positions.h"

namespace xq {
namespace {

using test::Piece;
// Each Piece in a table gives slot, column and row; an optional fourth value of false marks that
// piece as captured, as the captured-piece cases below rely on.
constexpr auto Position = test::BoardWith;

// Passes the position string through TurnPosition and loads the result into a fresh board; the
// EXPECT fails the test if InitialBoard rejects the turned string, rather than letting a blank
// board slip through.
Board Turned(const Board& board) {
    Board turned;
    EXPECT_TRUE(turned.InitialBoard(TurnPosition(board.PositionString())));
    return turned;
}

// Turns verdicts into readable names for failure messages; the trailing "?" gives a return value
// for anything outside the three enumerators, which the switch alone does not cover.
const char* Name(MoveVerdict v) {
    switch (v) {
        case MoveVerdict::Refused: return "Refused";
        case MoveVerdict::KingsFace: return "KingsFace";
        case MoveVerdict::Made: return "Made";
    }
    return "?";
}

// A move drawn on the normal board: black at the top, red at the bottom.
struct MoveCase {
    const char* what;
    std::vector<Piece> pieces;
    // The moving slot and its target square, always in normal-board coordinates; ExpectMoves
    // mirrors the target for the turned setup.
    int slot, col, row;
    MoveVerdict verdict;
};

// The three ways a board is seen: local play and red's network view (normal), and black's
// network view, where the whole position and the target are turned.
struct Setup {
    const char* name;
    // turned flips the board before the move; netMode and mySide go unchanged to TryMove.
    bool turned, netMode;
    int mySide;
};
constexpr Setup kSetups[] = {
    {"local", false, false, kRed},
    {"net red", false, true, kRed},
    {"net black, turned", true, true, kBlack},
};

// Runs every case under every setup, so a table of n cases makes 3n checks. For the turned setup
// the target is mirrored as column 8 - col and row 9 - row, so a target of (4, 2) becomes (4, 7).
// The expected board is a copy taken before the move and changed only for Made, so a Refused or
// KingsFace verdict must leave the position string exactly as it was.
void ExpectMoves(const std::vector<MoveCase>& cases) {
    for (const Setup& setup : kSetups) {
        for (const MoveCase& c : cases) {
            const Board drawn = Position(c.pieces);
            Board board = setup.turned ? Turned(drawn) : drawn;
            // ASSERT returns from ExpectMoves at once if turning did not take effect, because the
            // mirrored target would then point at the wrong square.
            ASSERT_EQ(board.IsBoardTurned(), setup.turned) << c.what;
            const int col = setup.turned ? 8 - c.col : c.col;
            const int row = setup.turned ? 9 - c.row : c.row;

            Board expected = board;
            if (c.verdict == MoveVerdict::Made) expected.place(c.slot, col, row);

            const MoveVerdict got = TryMove(board, c.slot, col, row, setup.netMode, setup.mySide);
            EXPECT_EQ(got, c.verdict) << c.what << " [" << setup.name << "] gave " << Name(got);
            EXPECT_EQ(board.PositionString(), expected.PositionString())
                << c.what << " [" << setup.name << "]";
        }
    }
}

// One-letter verdicts keep each table row on a single line.
constexpr auto R = MoveVerdict::Refused;
constexpr auto M = MoveVerdict::Made;
constexpr auto F = MoveVerdict::KingsFace;

// ---- TryMove, one table per kind -------------------------------------------------------

TEST(RulesMove, King) {
    // The edge cases fix the palace as columns 3 to 5, with rows 0 to 2 for black and rows 7 to 9
    // for red. A king that stays on its own square is Made here, as a soldier is, while an
    // advisor, horse, chariot or cannon that stays put is Refused.
    ExpectMoves({
        {"black king steps down in the palace", {{0, 4, 1}}, 0, 4, 2, M},
        {"black king steps sideways", {{0, 4, 1}}, 0, 3, 1, M},
        {"black king to its own square", {{0, 4, 1}}, 0, 4, 1, M},
        {"black king leaves the palace rows", {{0, 4, 2}}, 0, 4, 3, R},
        {"black king leaves the palace columns", {{0, 3, 1}}, 0, 2, 1, R},
        {"black king steps diagonally", {{0, 4, 1}}, 0, 5, 2, R},
        {"black king steps two squares", {{0, 4, 0}}, 0, 4, 2, R},
        {"red king steps up in the palace", {{16, 4, 8}}, 16, 4, 7, M},
        {"red king leaves the palace rows", {{16, 4, 7}}, 16, 4, 6, R},
        {"red king leaves the palace columns", {{16, 5, 8}}, 16, 6, 8, R},
        {"red king to its own square", {{16, 5, 8}}, 16, 5, 8, M},
    });
}

TEST(RulesMove, Advisor) {
    // An advisor moves exactly one diagonal step and never leaves the palace; straight steps,
    // double steps and staying put are refused.
    ExpectMoves({
        {"black advisor to the centre", {{1, 5, 0}}, 1, 4, 1, M},
        {"black advisor back to a corner", {{1, 4, 1}}, 1, 5, 0, M},
        {"black advisor straight", {{1, 4, 1}}, 1, 4, 2, R},
        {"black advisor two diagonal steps", {{1, 5, 0}}, 1, 3, 2, R},
        {"black advisor leaves the palace rows", {{1, 4, 2}}, 1, 5, 3, R},
        {"black advisor leaves the palace columns", {{1, 3, 1}}, 1, 2, 2, R},
        {"black advisor to its own square", {{1, 4, 1}}, 1, 4, 1, R},
        {"red advisor into a corner", {{17, 4, 8}}, 17, 3, 9, M},
        {"red advisor leaves the palace rows", {{17, 4, 7}}, 17, 5, 6, R},
    });
}

TEST(RulesMove, Elephant) {
    // The eye is the square midway along the two diagonal steps, for example (3, 1) when moving
    // from (2, 0) to (4, 2). A live piece on the eye blocks the move, but a captured piece there
    // does not, and neither does a piece on the target. Black stays on rows 0 to 4 and red on rows
    // 5 to 9.
    ExpectMoves({
        {"black elephant two diagonal steps", {{3, 2, 0}}, 3, 4, 2, M},
        {"black elephant up to the river bank", {{3, 4, 2}}, 3, 6, 4, M},
        {"black elephant across the river", {{3, 2, 4}}, 3, 4, 6, R},
        {"black elephant onto the far bank", {{3, 2, 3}}, 3, 4, 5, R},
        {"black elephant with a piece on the eye", {{3, 2, 0}, {27, 3, 1}}, 3, 4, 2, R},
        {"captured piece on the eye", {{3, 2, 0}, {27, 3, 1, false}}, 3, 4, 2, M},
        {"piece on the target, not the eye", {{3, 2, 0}, {27, 4, 2}}, 3, 4, 2, M},
        {"black elephant one diagonal step", {{3, 2, 0}}, 3, 3, 1, R},
        {"black elephant two straight steps", {{3, 2, 0}}, 3, 2, 2, R},
        {"red elephant two diagonal steps", {{19, 6, 9}}, 19, 4, 7, M},
        {"red elephant across the river", {{19, 4, 5}}, 19, 6, 3, R},
        {"red elephant with a piece on the eye", {{19, 4, 5}, {11, 3, 6}}, 19, 2, 7, R},
    });
}

TEST(RulesMove, Horse) {
    // The leg is the square one step from the origin toward the long side of the L. Going two up
    // from (4, 5) to (5, 3), the leg is (4, 4); going two right to (6, 4), it is (5, 5). The last
    // case shows a horse has no area limit.
    ExpectMoves({
        {"two up one right, open", {{21, 4, 5}}, 21, 5, 3, M},
        {"two up one right, leg in the origin's column", {{21, 4, 5}, {11, 4, 4}}, 21, 5, 3, R},
        {"two up one right, piece in the next column", {{21, 4, 5}, {11, 5, 4}}, 21, 5, 3, M},
        {"two right one up, leg beside the origin", {{21, 4, 5}, {11, 5, 5}}, 21, 6, 4, R},
        {"two right one up, piece diagonally", {{21, 4, 5}, {11, 5, 4}}, 21, 6, 4, M},
        {"two left one down, leg beside the origin", {{21, 4, 5}, {11, 3, 5}}, 21, 2, 6, R},
        {"captured piece on the leg", {{21, 4, 5}, {11, 4, 4, false}}, 21, 5, 3, M},
        {"one diagonal step", {{21, 4, 5}}, 21, 5, 4, R},
        {"two straight steps", {{21, 4, 5}}, 21, 4, 3, R},
        {"two diagonal steps", {{21, 4, 5}}, 21, 6, 3, R},
        {"to its own square", {{21, 4, 5}}, 21, 4, 5, R},
        {"black horse deep into red's palace", {{5, 2, 7}}, 5, 3, 9, M},
    });
}

TEST(RulesMove, Chariot) {
    // A chariot slides along one rank or file. It may stop short of the first live piece or take
    // it, but it may not pass it; captured pieces are ignored.
    ExpectMoves({
        {"up the file to the blocker's near side", {{23, 0, 9}, {11, 0, 5}}, 23, 0, 6, M},
        {"takes the blocker", {{23, 0, 9}, {11, 0, 5}}, 23, 0, 5, M},
        {"past the blocker", {{23, 0, 9}, {11, 0, 5}}, 23, 0, 3, R},
        {"past a captured piece", {{23, 0, 9}, {11, 0, 5, false}}, 23, 0, 3, M},
        {"along the rank up to the king", {{23, 0, 9}}, 23, 4, 9, M},
        {"along the rank past the king", {{23, 0, 9}}, 23, 6, 9, R},
        {"leftwards past a blocker", {{7, 8, 4}, {27, 5, 4}}, 7, 2, 4, R},
        {"the whole file down", {{7, 8, 0}}, 7, 8, 9, M},
        {"diagonally", {{23, 0, 9}}, 23, 1, 8, R},
        {"to its own square", {{23, 0, 9}}, 23, 0, 9, R},
    });
}

TEST(RulesMove, CannonMovesOnlyOntoEmptySquares) {
    // In TryMove a cannon never lands on a live piece, however many screens stand between. A
    // square holding only a captured piece counts as empty.
    ExpectMoves({
        {"up the open file", {{25, 1, 7}}, 25, 1, 3, M},
        {"along the open rank", {{25, 1, 7}}, 25, 4, 7, M},
        {"past a piece on the rank", {{25, 1, 7}, {11, 4, 7}}, 25, 6, 7, R},
        {"capture without a screen", {{25, 1, 7}, {9, 1, 2}}, 25, 1, 2, R},
        {"capture over one screen", {{25, 1, 7}, {9, 1, 2}, {6, 1, 0}}, 25, 1, 0, R},
        {"capture over two screens", {{25, 1, 7}, {9, 1, 2}, {12, 1, 4}, {6, 1, 0}}, 25, 1, 0, R},
        {"onto a square whose piece is captured", {{25, 1, 7}, {9, 1, 2, false}}, 25, 1, 2, M},
        {"diagonally", {{9, 1, 2}}, 9, 2, 3, R},
        {"to its own square", {{9, 1, 2}}, 9, 1, 2, R},
    });
}

TEST(RulesMove, Soldier) {
    // Red advances toward row 0 and black toward row 9. A soldier moves one square forward, may
    // also step sideways once it is across the river (red on rows 4 and below, black on rows 5 and
    // above), and never moves backward.
    ExpectMoves({
        {"red forward on its own half", {{27, 4, 6}}, 27, 4, 5, M},
        {"red sideways at home", {{27, 4, 6}}, 27, 3, 6, R},
        {"red sideways on the river bank", {{27, 4, 5}}, 27, 3, 5, R},
        {"red sideways across the river", {{27, 4, 4}}, 27, 3, 4, M},
        {"red forward across the river", {{27, 4, 4}}, 27, 4, 3, M},
        {"red backwards across the river", {{27, 4, 4}}, 27, 4, 5, R},
        {"red backwards at home", {{27, 4, 6}}, 27, 4, 7, R},
        {"red two squares", {{27, 4, 6}}, 27, 4, 4, R},
        {"red diagonally", {{27, 4, 4}}, 27, 5, 3, R},
        {"red to its own square", {{27, 4, 6}}, 27, 4, 6, M},
        {"black forward at home", {{15, 4, 3}}, 15, 4, 4, M},
        {"black sideways at home", {{15, 4, 3}}, 15, 5, 3, R},
        {"black sideways across the river", {{15, 4, 5}}, 15, 5, 5, M},
        {"black backwards across the river", {{15, 4, 5}}, 15, 4, 4, R},
        {"black forward across the river", {{13, 4, 5}}, 13, 4, 6, M},
    });
}

// ---- The flying-general rule -------------------------------------------------------------

TEST(RulesMove, FlyingGeneral) {
    // A move that leaves both kings on an open file gives KingsFace and, as ExpectMoves checks,
    // leaves the board unchanged. Taking the enemy king is Made when the taker was already on the
    // kings' file, but the horse that takes from (3, 7) still gives KingsFace.
    ExpectMoves({
        {"king steps onto the open file", {{0, 3, 0}, {16, 4, 9}}, 0, 4, 0, F},
        {"horse leaves the file", {{0, 4, 0}, {16, 4, 9}, {5, 4, 4}}, 5, 6, 5, F},
        {"cannon leaves the file", {{0, 4, 0}, {16, 4, 9}, {25, 4, 7}}, 25, 0, 7, F},
        {"a second piece stays between",
         {{0, 4, 0}, {16, 4, 9}, {5, 4, 4}, {26, 4, 7}},
         5,
         6,
         5,
         M},
        {"chariot moves along the file", {{0, 4, 0}, {16, 4, 9}, {7, 4, 5}}, 7, 4, 8, M},
        {"chariot leaves the file", {{0, 4, 0}, {16, 4, 9}, {7, 4, 5}}, 7, 0, 5, F},
        {"black chariot takes the red king", {{0, 4, 0}, {16, 4, 9}, {7, 4, 5}}, 7, 4, 9, M},
        {"red chariot takes the black king", {{0, 4, 0}, {16, 4, 9}, {24, 4, 6}}, 24, 4, 0, M},
        {"black soldier takes the red king", {{0, 4, 0}, {16, 4, 9}, {11, 4, 8}}, 11, 4, 9, M},
        {"red soldier takes the black king", {{0, 4, 0}, {16, 4, 9}, {29, 4, 1}}, 29, 4, 0, M},
        {"black soldier steps off the file", {{0, 4, 0}, {16, 4, 8}, {11, 4, 7}}, 11, 3, 7, F},
        {"black horse takes the red king on the open file",
         {{0, 4, 0}, {16, 4, 9}, {5, 3, 7}},
         5,
         4,
         9,
         F},
        {"black horse in the chariot's place jumps away",
         {{0, 4, 0}, {16, 4, 9}, {6, 4, 7}, {26, 5, 9}},
         6,
         5,
         9,
         F},
    });
}

// For a king slot, KingsFace is true when both kings are alive on one file with no live piece
// between them. A captured piece between does not block, and a captured red king makes the answer
// false.
TEST(RulesKingsFace, WithAKingIsThePlainTest) {
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        bool facing;
    };
    const Case cases[] = {
        {"open file", {{0, 4, 0}, {16, 4, 9}}, true},
        {"a piece between", {{0, 4, 0}, {16, 4, 9}, {27, 4, 6}}, false},
        {"a captured piece between", {{0, 4, 0}, {16, 4, 9}, {27, 4, 6, false}}, true},
        {"different files", {{0, 4, 0}, {16, 5, 9}}, false},
        {"red king captured", {{0, 4, 0}, {16, 4, 9, false}}, false},
    };
    for (const Case& c : cases) {
        const Board board = Position(c.pieces);
        // Both king slots must give the same answer for every position in the table.
        EXPECT_EQ(KingsFace(board, kBlackKing), c.facing) << c.what;
        EXPECT_EQ(KingsFace(board, kRedKing), c.facing) << c.what;
    }

    // A black chariot standing on the red king's square: its own capture, but still facing kings.
    const Board taken = Position({{0, 4, 0}, {16, 4, 9}, {7, 4, 9}});
    // The answer depends on the slot asked about: slot 7 standing on the red king's square is
    // exempt, but the same board asked about the black king still faces.
    EXPECT_FALSE(KingsFace(taken, 7));
    EXPECT_TRUE(KingsFace(taken, kBlackKing));
    // The exemption is for taking the enemy king, not for any square on the file.
    const Board stays = Position({{0, 4, 0}, {16, 4, 9}, {8, 3, 9}});
    EXPECT_TRUE(KingsFace(stays, 8));
}

// ---- CountBetween --------------------------------------------------------------------------

TEST(RulesCountBetween, CountsOccupiedSquaresStrictlyBetween) {
    // Black king (4,0), red king (4,9); on the file: soldier (4,3), a captured soldier (4,5),
    // two alive pieces on (4,6); on row 3: a chariot at (8,3) beside the soldier's rank.
    const Board board = Position({{0, 4, 0},
                                  {16, 4, 9},
                                  {11, 4, 3},
                                  {12, 4, 5, false},
                                  {27, 4, 6},
                                  {28, 4, 6},
                                  {7, 8, 3},
                                  {8, 0, 3},
                                  {1, 4, 1},
                                  {2, 3, 1},
                                  {29, 4, 3}});
    struct Case {
        int a, b, count;
    };
    // CountBetween counts the distinct occupied squares strictly between two live pieces on one
    // rank or file; a square holding two pieces counts once, and captured pieces are skipped. It
    // returns -1 for kNoSlot, a captured slot in either position, two pieces not on one line, or
    // two pieces on one square.
    const Case cases[] = {
        {0, 16, 3},        // (4,3), (4,6) once, and the advisor on (4,1); the captured one not
        {16, 0, 3},        // either order
        {11, 29, -1},      // two pieces on one square
        {0, 1, 0},         // neighbours on the file
        {1, 2, 0},         // neighbours on the rank
        {7, 11, 0},        // (8,3) to (4,3): (7..5,3) empty
        {7, 8, 1},         // the soldiers' square (4,3) counted once
        {0, 12, -1},       // captured slot
        {12, 0, -1},       // captured slot second
        {kNoSlot, 0, -1},  // no slot
        {0, kNoSlot, -1},  // no slot second
        {2, 16, -1},       // off any line
        {27, 28, -1},      // same square
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountBetween(board, c.a, c.b), c.count) << c.a << " to " << c.b;
}

// ---- Check detection ---------------------------------------------------------------------

struct CheckCase {
    const char* what;
    std::vector<Piece> pieces;
    const char* attackers;
};

// Attackers are listed as two-digit slot numbers, each followed by "|", in increasing slot order,
// and the string is empty when the king is captured. A horse is blocked only by the leg next to it
// on the king's side: from (5, 2) to (4, 0) the leg is (5, 1), so a piece on (4, 1) does not
// block. A cannon needs exactly one screen, and a chariot needs none.
TEST(RulesCheck, AttackersOfTheBlackKing) {
    const CheckCase cases[] = {
        {"king captured, chariot beside it", {{0, 4, 0, false}, {23, 4, 1}}, ""},
        {"horse, leg free", {{0, 4, 0}, {21, 5, 2}}, "21|"},
        {"horse, leg on the king's side", {{0, 4, 0}, {21, 5, 2}, {11, 5, 1}}, ""},
        {"horse, piece beside the king on the other side",
         {{0, 4, 0}, {21, 5, 2}, {11, 4, 1}},
         "21|"},
        {"flat horse, leg on the king's side", {{0, 4, 0}, {22, 6, 1}, {11, 5, 1}}, ""},
        {"flat horse, piece beside it", {{0, 4, 0}, {22, 6, 1}, {11, 5, 0}}, "22|"},
        {"horse two diagonal steps away", {{0, 4, 0}, {21, 6, 2}}, ""},
        {"captured horse", {{0, 4, 0}, {21, 5, 2, false}}, ""},
        {"chariot on an open file", {{0, 4, 0}, {23, 4, 5}}, "23|"},
        {"chariot with one piece between", {{0, 4, 0}, {23, 4, 5}, {11, 4, 3}}, ""},
        {"chariot along the rank", {{0, 3, 0}, {24, 8, 0}}, "24|"},
        {"cannon without a screen", {{0, 4, 0}, {25, 4, 5}}, ""},
        {"cannon with one screen", {{0, 4, 0}, {25, 4, 5}, {11, 4, 3}}, "25|"},
        {"cannon with two screens", {{0, 4, 0}, {25, 4, 5}, {11, 4, 3}, {12, 4, 2}}, ""},
        {"horse and chariot", {{0, 4, 0}, {21, 5, 2}, {23, 4, 5}}, "21|23|"},
        {"every kind, listed by kind",
         {{0, 4, 1}, {31, 4, 2}, {26, 4, 9}, {24, 0, 1}, {22, 6, 2}},
         "22|24|26|31|"},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckersOfBlack(Position(c.pieces)), c.attackers) << c.what;
}

// Slots below 10 are zero-padded, so slot 5 reads "05|".
TEST(RulesCheck, AttackersOfTheRedKingAreWrittenWithTwoDigits) {
    const CheckCase cases[] = {
        {"king captured, chariot beside it", {{16, 4, 9, false}, {7, 4, 8}}, ""},
        {"horse", {{16, 4, 9}, {5, 3, 7}}, "05|"},
        {"horse, leg on the king's side", {{16, 4, 9}, {5, 3, 7}, {27, 3, 8}}, ""},
        {"chariot", {{16, 4, 9}, {8, 4, 2}}, "08|"},
        {"cannon with one screen", {{16, 4, 9}, {10, 4, 2}, {27, 4, 6}}, "10|"},
        {"horse and chariot", {{16, 4, 9}, {6, 5, 7}, {7, 4, 2}}, "06|07|"},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckersOfRed(Position(c.pieces)), c.attackers) << c.what;
}

// Soldiers attack from in front and from the side, never from behind; "in front" follows the
// orientation of the screen, so each fixture must give the same answer once turned.
TEST(RulesCheck, SoldiersAttackFromTheFrontAndSideOnEitherOrientation) {
    // A red soldier attacks the black king from the row below it in the drawn board, since red
    // advances toward row 0, or from beside it; a soldier behind the king, diagonal to it or two
    // squares away does not attack.
    const CheckCase redSoldiers[] = {
        {"in front", {{0, 4, 1}, {27, 4, 2}}, "27|"},
        {"beside", {{0, 4, 1}, {28, 3, 1}}, "28|"},
        {"beside on the back rank", {{0, 4, 0}, {28, 3, 0}}, "28|"},
        {"behind", {{0, 4, 1}, {29, 4, 0}}, ""},
        {"diagonally in front", {{0, 4, 1}, {30, 5, 2}}, ""},
        {"two squares in front", {{0, 4, 1}, {31, 4, 3}}, ""},
        {"captured, in front", {{0, 4, 1}, {27, 4, 2, false}}, ""},
    };
    const CheckCase blackSoldiers[] = {
        {"in front", {{16, 4, 8}, {11, 4, 7}}, "11|"},
        {"beside", {{16, 4, 8}, {12, 5, 8}}, "12|"},
        {"behind", {{16, 4, 8}, {13, 4, 9}}, ""},
        {"two at once", {{16, 4, 8}, {14, 4, 7}, {15, 3, 8}}, "14|15|"},
    };
    // The same tables run again on turned boards with unchanged expected strings, because turning
    // keeps every slot number.
    for (const bool turn : {false, true}) {
        for (const CheckCase& c : redSoldiers) {
            const Board drawn = Position(c.pieces);
            const Board board = turn ? Turned(drawn) : drawn;
            EXPECT_EQ(CheckersOfBlack(board), c.attackers) << c.what << (turn ? " turned" : "");
        }
        for (const CheckCase& c : blackSoldiers) {
            const Board drawn = Position(c.pieces);
            const Board board = turn ? Turned(drawn) : drawn;
            EXPECT_EQ(CheckersOfRed(board), c.attackers) << c.what << (turn ? " turned" : "");
        }
    }
}

// In network play the opponent and self answers split by mySide's king. In local play both answers
// report any attacked king, whatever side mySide names.
TEST(RulesCheck, WhoseKingEachQuestionAsksAbout) {
    const Board redAttacked = Position({{16, 4, 9}, {7, 4, 3}});
    const Board blackAttacked = Position({{0, 4, 0}, {23, 4, 6}});
    const Board quiet = Position({});
    // These guard the fixtures, so a failure below points at the two check questions rather than
    // at check detection.
    ASSERT_EQ(CheckersOfRed(redAttacked), "07|");
    ASSERT_EQ(CheckersOfBlack(blackAttacked), "23|");

    struct Case {
        const char* what;
        // Each case holds a reference to one of the boards above, which outlive the cases array.
        const Board& board;
        bool netMode;
        int mySide;
        bool opponent, self;
    };
    const Case cases[] = {
        {"net red, own king attacked", redAttacked, true, kRed, false, true},
        {"net red, black king attacked", blackAttacked, true, kRed, true, false},
        {"net black, red king attacked", redAttacked, true, kBlack, true, false},
        {"net black, own king attacked", blackAttacked, true, kBlack, false, true},
        {"local, red king attacked", redAttacked, false, kRed, true, true},
        {"local, black king attacked", blackAttacked, false, kRed, true, true},
        {"local, black to move, red king attacked", redAttacked, false, kBlack, true, true},
        {"local, nothing", quiet, false, kRed, false, false},
        {"net, nothing", quiet, true, kBlack, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpponentInCheck(c.board, c.netMode, c.mySide), c.opponent) << c.what;
        EXPECT_EQ(SelfInCheck(c.board, c.netMode, c.mySide), c.self) << c.what;
    }
}

}  // namespace
}  // namespace xq
