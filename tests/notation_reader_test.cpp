/*
 * Tests the reader that turns a four-character move line into the slot that moves and its target
 * square on a given Board. Each case table runs through expectRead, which checks the ok flag, the
 * mover slot and the target column and row. Boards are either the default opening or built by
 * test::BoardWith from Piece entries of slot, column, row and an optional alive flag. The groups
 * cover plain lines, the 前, 后 and 中 prefixes (also checked directly against FindTandemMan),
 * soldiers on several files, faulty lines, and the helpers NumeralValue and ExtractDivide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/NotationReader.h"
#include "support/Positions.h"

namespace xq {
namespace {

using test::Piece;
// Short alias so the tables below read as position({...}); each Piece places one slot at a column
// and row, and a false fourth value leaves it captured on that square.
constexpr auto position = test::BoardWith;

// The outcome a line must produce: the slot that moves and the square it lands on.
struct Expected {
    int mover;
    Square to;
};

// Each of the three checks streams the case name and the line, so a failing entry in a long table
// can be found; the square check also prints the raw column and row the reader gave.
void expectRead(const Board& board, const QString& line, Expected expected, const char* name) {
    const NotationResult r = ReadNotation(board, line);
    EXPECT_TRUE(r.ok) << name << ": " << line.toStdString();
    EXPECT_EQ(r.mover, expected.mover) << name << ": " << line.toStdString();
    // The parentheses keep the comma inside the braces from splitting the macro arguments.
    EXPECT_EQ((Square{r.col, r.row}), expected.to)
        << name << ": " << line.toStdString() << " gave (" << r.col << "," << r.row << ")";
}

// ---- Plain lines: piece, file, direction, number ----

TEST(ReaderPlain, EveryKindOfBothSidesFromTheOpening) {
    // Slots below 16 are black and 16 and above red; black stands on rows 0 to 4. For example,
    // 马8进7 moves black horse 5 from (7,0): black file 8 is column 7, file 7 is column 6, and one
    // file across means two rows forward, giving (6,2). For 炮二平五, red file 二 is column 7 and 五 is
    // column 4, so cannon 26 stays on row 7 and lands on (4,7).
    const struct {
        QString line;
        Expected expected;
    } cases[] = {
        {"马8进7", {5, {6, 2}}},
        {"炮二平五", {26, {4, 7}}},
        {"马二进三", {21, {6, 7}}},
        {"马2进3", {6, {2, 2}}},
        {"相三进五", {19, {4, 7}}},
        {"象7进5", {3, {4, 2}}},
        {"仕四进五", {17, {4, 8}}},
        {"士6进5", {1, {4, 1}}},
        {"帅五进一", {16, {4, 8}}},
        {"将5进1", {0, {4, 1}}},
        {"车一进一", {23, {8, 8}}},
        {"车9平8", {7, {7, 0}}},
        {"车九进二", {24, {0, 7}}},
        {"车1进2", {8, {0, 2}}},
        {"兵五进一", {29, {4, 5}}},
        {"卒3进1", {12, {2, 4}}},
        {"兵七平六", {28, {3, 6}}},
        {"炮8进4", {10, {7, 6}}},
        {"炮八退一", {25, {1, 8}}},
        {"砲2退2", {9, {1, 0}}},
        // Either character of a kind serves either side; the side comes from the last one.
        {"帅5进1", {0, {4, 1}}},
        {"卒五进一", {29, {4, 5}}},
        {"士四进五", {17, {4, 8}}},
        {"砲二平五", {26, {4, 7}}},
        {"相7进5", {3, {4, 2}}},
        // In a red line a last character that is no numeral counts as -1.
        {"车九退车", {24, {0, 8}}},
    };
    // A default-constructed Board holds the opening position.
    const Board opening;
    for (const auto& c : cases) expectRead(opening, c.line, c.expected, "opening");
}

// One piece alone on the board, so only the direction arithmetic is tested. For a horse the number
// is the target file: two files away means one row, one file away means two rows. Red horse 21 on
// (4,5) with 马五进三 goes to column 6 and one row up, (6,4); with 马五退四 it goes to column 5 and two
// rows down, (5,7).
TEST(ReaderPlain, RetreatsSidestepsAndHorseDistancesOnSmallBoards) {
    const struct {
        const char* name;
        Piece piece;
        QString line;
        Square to;
    } cases[] = {
        {"red horse, distance 2", {21, 4, 5}, "马五进三", {6, 4}},
        {"red horse, distance 1 back", {21, 4, 5}, "马五退四", {5, 7}},
        {"red horse, distance 2 back", {22, 4, 5}, "马五退七", {2, 6}},
        {"black horse, distance 2 back", {5, 4, 5}, "马5退3", {2, 4}},
        {"black horse, distance 1", {6, 4, 5}, "马5进6", {5, 7}},
        {"black horse, distance 2", {6, 4, 5}, "马5进7", {6, 6}},
        {"red advisor back", {17, 4, 8}, "仕五退四", {5, 9}},
        {"black advisor back", {2, 4, 1}, "士5退4", {3, 0}},
        {"red elephant back", {20, 4, 7}, "相五退七", {2, 9}},
        {"black elephant back", {4, 4, 2}, "象5退7", {6, 0}},
        {"red chariot back", {23, 8, 5}, "车一退三", {8, 8}},
        {"black chariot back", {8, 0, 5}, "车1退2", {0, 3}},
        {"red cannon across", {25, 1, 7}, "炮八平一", {8, 7}},
        {"black cannon forward", {9, 1, 2}, "炮2进7", {1, 9}},
        {"red king across", {kRedKing, 5, 9}, "帅四平五", {4, 9}},
        {"black king back", {kBlackKing, 3, 1}, "将4退1", {3, 0}},
        {"black soldier across", {13, 4, 6}, "卒5平4", {3, 6}},
        {"red soldier across", {29, 4, 3}, "兵五平六", {3, 3}},
    };
    // The lone piece is always the mover, so the expected slot is taken from the case itself.
    for (const auto& c : cases)
        expectRead(position({c.piece}), c.line, {c.piece.slot, c.to}, c.name);
}

// Both pieces stand on the named file. The reader moves the one whose move can be made on this
// board; if both can, or neither can, it takes the lower slot. Black chariot 7 on (8,2) fills the
// target of cannon 9, so cannon 10 goes to (8,5).
TEST(ReaderPlain, TwoPiecesOnTheNamedFileMoveTheOneThatCan) {
    const struct {
        const char* name;
        std::vector<Piece> pieces;
        QString line;
        Expected expected;
    } cases[] = {
        {"both can: the lower slot", {{9, 7, 2}, {10, 7, 5}}, "炮8平9", {9, {8, 2}}},
        {"the lower slot is blocked sideways",
         {{9, 7, 2}, {10, 7, 5}, {7, 8, 2}},
         "炮8平9",
         {10, {8, 5}}},
        {"neither can: the lower slot",
         {{9, 7, 2}, {10, 7, 5}, {7, 8, 2}, {8, 8, 5}},
         "炮8平9",
         {9, {8, 2}}},
        {"a cannon may not jump onto an empty square",
         {{9, 7, 2}, {10, 7, 3}},
         "炮8进2",
         {10, {7, 5}}},
        {"a red horse with its leg blocked",
         {{21, 7, 9}, {22, 7, 5}, {23, 7, 8}},
         "马二进三",
         {22, {6, 3}}},
        {"a black horse with its leg blocked",
         {{5, 7, 0}, {6, 7, 4}, {8, 7, 1}},
         "马8进7",
         {6, {6, 6}}},
        {"a cannon taking over one screen",
         {{25, 1, 7}, {26, 1, 5}, {11, 1, 3}, {9, 1, 2}},
         "炮八进三",
         {26, {1, 2}}},
    };
    for (const auto& c : cases) expectRead(position(c.pieces), c.line, c.expected, c.name);
}

// ---- Tandem lines: 前, 后 and 中 ----

TEST(ReaderTandem, PairsAreToldApartByRowsAlone) {
    // Red 前 is the piece with the smaller row and black 前 the one with the larger row. Pieces on
    // different files are compared by row alone, and equal rows give the higher slot for both 前
    // and 后.
    const struct {
        const char* name;
        std::vector<Piece> pieces;
        QString line;
        Expected expected;
    } cases[] = {
        {"red front chariot is the upper one", {{23, 4, 3}, {24, 4, 7}}, "前车进一", {23, {4, 2}}},
        {"red back chariot is the lower one", {{23, 4, 3}, {24, 4, 7}}, "后车进一", {24, {4, 6}}},
        {"red order of slots does not matter", {{23, 4, 7}, {24, 4, 3}}, "前车平六", {24, {3, 3}}},
        {"black front chariot is the lower one", {{7, 4, 2}, {8, 4, 6}}, "前车进1", {8, {4, 7}}},
        {"black back chariot is the upper one", {{7, 4, 2}, {8, 4, 6}}, "后车进1", {7, {4, 3}}},
        {"on different files", {{23, 0, 5}, {24, 8, 3}}, "前车进一", {24, {8, 2}}},
        {"equal rows: the higher slot", {{25, 1, 7}, {26, 7, 7}}, "前炮进一", {26, {7, 6}}},
        {"equal rows for 后 too", {{25, 1, 7}, {26, 7, 7}}, "后炮进一", {26, {7, 6}}},
        {"red horse counts its file from its column",
         {{21, 2, 5}, {22, 2, 7}},
         "前马进六",
         {21, {3, 3}}},
        {"red back horse", {{21, 2, 5}, {22, 2, 7}}, "后马进八", {22, {1, 5}}},
        {"black front horse", {{5, 6, 2}, {6, 6, 4}}, "前马进8", {6, {7, 6}}},
        {"red front advisor", {{17, 3, 7}, {18, 3, 9}}, "前仕退五", {17, {4, 8}}},
        {"red back elephant", {{19, 2, 5}, {20, 2, 9}}, "后相进五", {20, {4, 7}}},
        {"black back cannon with the other name", {{9, 4, 2}, {10, 4, 5}}, "后炮平1", {9, {0, 2}}},
    };
    // Besides the full read, FindTandemMan must name the same slot. Its arguments are the prefix
    // character, the piece character, whether the fourth character is a digit (which marks a black
    // line), and the whole line.
    for (const auto& c : cases) {
        const Board board = position(c.pieces);
        expectRead(board, c.line, c.expected, c.name);
        EXPECT_EQ(FindTandemMan(board, c.line[0], c.line[1], c.line[3].isDigit(), c.line),
                  c.expected.mover)
            << c.name;
    }
}

// A captured piece still decides which row is front and back, so 前 can name a slot that is no
// longer alive.
TEST(ReaderTandem, ACapturedPartnerStillCountsByItsRow) {
    // The upper red chariot was taken on its square; 前 still names it, 后 the one alive.
    const Board board = position({{23, 4, 3, false}, {24, 4, 7}});
    const NotationResult front = ReadNotation(board, "前车进一");
    EXPECT_EQ(front.mover, 23);
    EXPECT_EQ((Square{front.col, front.row}), (Square{4, 2}));
    expectRead(board, "后车进一", {24, {4, 6}}, "the live one");
    // The same for black, where 前 is the lower one.
    const Board black = position({{7, 4, 2}, {8, 4, 6, false}});
    EXPECT_EQ(ReadNotation(black, "前车退1").mover, 8);
    EXPECT_EQ(ReadNotation(black, "后车退1").mover, 7);
}

// With soldiers on several files, a file counts only if it has at least two live soldiers. Among
// such files the first in slot order whose soldier can make the move is taken. If none can, the
// first in slot order is still chosen.
TEST(ReaderSoldiers, OnlySoldiersOnTheBoardDecideAndTheMoveChoosesTheFile) {
    const struct {
        const char* name;
        std::vector<Piece> pieces;
        QString line;
        Expected expected;
    } cases[] = {
        {"red front soldier", {{27, 4, 3}, {28, 4, 4}}, "前兵进一", {27, {4, 2}}},
        {"red back soldier", {{27, 4, 3}, {28, 4, 4}}, "后兵平四", {28, {5, 4}}},
        {"black front soldier", {{11, 4, 5}, {12, 4, 6}}, "前卒进1", {12, {4, 7}}},
        {"black back soldier", {{11, 4, 5}, {12, 4, 6}}, "后卒平6", {11, {5, 5}}},
        {"slots out of row order", {{27, 4, 4}, {30, 4, 2}}, "后兵进一", {27, {4, 3}}},
        {"a captured soldier leaves its file",
         {{27, 4, 4, false}, {28, 4, 5}, {29, 2, 4}, {30, 2, 5}},
         "前兵进一",
         {29, {2, 3}}},
        {"a captured soldier does not stop 中 on another file",
         {{27, 4, 4, false}, {28, 4, 5}, {29, 2, 3}, {30, 2, 5}, {31, 2, 4}},
         "中兵平五",
         {31, {4, 4}}},
        {"two files, both can: the first in slot order",
         {{27, 2, 4}, {28, 2, 5}, {29, 6, 4}, {30, 6, 5}},
         "前兵进一",
         {27, {2, 3}}},
        {"a captured soldier does not put its file first",
         {{27, 2, 6, false}, {28, 6, 4}, {29, 6, 5}, {30, 2, 4}, {31, 2, 5}},
         "前兵进一",
         {28, {6, 3}}},
        {"two files, the first is blocked",
         {{27, 2, 4}, {28, 2, 5}, {29, 6, 4}, {30, 6, 5}, {23, 2, 3}},
         "前兵进一",
         {29, {6, 3}}},
        {"two files, neither can: the first in slot order",
         {{27, 2, 4}, {28, 2, 5}, {29, 6, 4}, {30, 6, 5}, {23, 2, 3}, {24, 6, 3}},
         "前兵进一",
         {27, {2, 3}}},
        {"two black files, the first is blocked",
         {{11, 2, 5}, {12, 2, 6}, {13, 6, 5}, {14, 6, 6}, {7, 2, 7}},
         "前卒进1",
         {14, {6, 7}}},
        {"two files, only the second can step across",
         {{27, 0, 4}, {28, 0, 3}, {29, 3, 4}, {30, 3, 3}},
         "前兵平五",
         {30, {4, 3}}},
    };
    for (const auto& c : cases) expectRead(position(c.pieces), c.line, c.expected, c.name);
}

// Slot 27+i stands in column 4 at rows[i]. With rows {1,3,2}, slot 29 on row 2 lies between 27 and
// 28, so 中兵平六 moves it to (3,2). Adding rows 4 and 0 for slots 30 and 31 does not change this.
TEST(ReaderSoldiers, MiddleTakesTheFirstThreeInSlotOrder) {
    // Rows of red soldiers 27.. in column 4. Among 27, 28 and 29 the middle one is 29; with
    // the fourth and fifth counted it would be another.
    const struct {
        const char* name;
        std::vector<int> rows;
        QString line;
        Expected expected;
    } cases[] = {
        {"three", {1, 3, 2}, "中兵平六", {29, {3, 2}}},
        {"four", {1, 3, 2, 4}, "中兵平六", {29, {3, 2}}},
        {"five", {1, 3, 2, 4, 0}, "中兵平六", {29, {3, 2}}},
        {"three, the first in the middle", {2, 3, 1}, "中卒进一", {27, {4, 1}}},
    };
    for (const auto& c : cases) {
        std::vector<Piece> pieces;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            pieces.push_back({27 + int(i), 4, c.rows[i]});
        expectRead(position(pieces), c.line, c.expected, c.name);
    }
    // Black: 13 sits between 11 and 12; 中 needs no soldier name.
    expectRead(position({{11, 4, 7}, {12, 4, 5}, {13, 4, 6}, {14, 4, 8}}), "中车平6", {13, {5, 6}},
               "black");
}

// ---- Faulty lines ----

TEST(ReaderFaulty, LinesThatNameNoPieceOrNoSquare) {
    const Board opening;
    // Column 4 holds two live red soldiers; column 2 has one live soldier and one captured, so no
    // file has three for 中.
    const Board twoSoldiers = position({{27, 4, 3}, {28, 4, 4}, {29, 2, 3}, {30, 2, 4, false}});
    // Only one live soldier remains in column 4, so 后 finds no pair.
    const Board onePairTaken = position({{27, 4, 3}, {28, 4, 4, false}, {29, 2, 3}});
    const struct {
        const char* name;
        const Board& board;
        QString line;
        // The mover is reported even when the line fails, as soon as the piece is found. It is
        // kNoSlot when the line names no piece, or when the file or prefix does not match the
        // side's numerals.
        int mover;  // known as soon as the piece is found
    } cases[] = {
        {"unknown first character", opening, "X8进7", kNoSlot},
        {"a direction word first", opening, "进8进7", kNoSlot},
        {"no chariot on the file", opening, "车5进1", kNoSlot},
        {"no red horse on the file", opening, "马五进三", kNoSlot},
        {"advisor across", opening, "仕四平五", 17},
        {"elephant across", opening, "相三平一", 19},
        {"horse across", opening, "马二平三", 21},
        {"red soldier back", opening, "兵五退一", 29},
        {"black soldier back", opening, "卒5退1", 13},
        {"horse distance 3", opening, "马二进五", 21},
        {"horse distance 0", opening, "马8进8", 5},
        {"unknown direction", opening, "车一上一", 23},
        {"black line with a numeral file", opening, "车二进1", kNoSlot},
        {"black numeral file where a cannon stands", opening, "炮二进1", kNoSlot},
        {"red line with a digit file", opening, "车2进一", kNoSlot},
        {"red line with no numeral as file", opening, "车车进一", kNoSlot},
        {"off the bottom", opening, "车一退一", 23},
        {"off the top", opening, "车9退1", 7},
        {"off the side", opening, "车1平0", 8},
        {"red chariot across to no file", opening, "车九平车", 24},
        {"king with 前", opening, "前帅进一", kNoSlot},
        {"king with 后", opening, "后将进1", kNoSlot},
        {"prefix with no piece name", opening, "前进进一", kNoSlot},
        {"front soldier with one on every file", opening, "前兵进一", kNoSlot},
        {"middle soldier with two", twoSoldiers, "中兵进一", kNoSlot},
        {"a captured soldier does not make a pair", onePairTaken, "后兵进一", kNoSlot},
        {"three characters", opening, "炮二平", kNoSlot},
        {"five characters", opening, "炮二平五五", kNoSlot},
        {"empty", opening, "", kNoSlot},
    };
    // Every line in the table must come back not ok, whatever mover it reports.
    for (const auto& c : cases) {
        const NotationResult r = ReadNotation(c.board, c.line);
        EXPECT_FALSE(r.ok) << c.name << ": " << c.line.toStdString();
        EXPECT_EQ(r.mover, c.mover) << c.name << ": " << c.line.toStdString();
    }
    // FindTandemMan rejects a prefixed king, an unknown piece character, and 中 with no file of
    // three. In twoSoldiers, 后 gives 28 because it stands on row 4, below 27 on row 3.
    EXPECT_EQ(FindTandemMan(opening, u'前', u'帅', false, "前帅进一"), kNoSlot);
    EXPECT_EQ(FindTandemMan(opening, u'后', u'X', false, "后X进一"), kNoSlot);
    EXPECT_EQ(FindTandemMan(opening, u'中', u'兵', false, "中兵进一"), kNoSlot);
    EXPECT_EQ(FindTandemMan(twoSoldiers, u'后', u'兵', false, "后兵进一"), 28);
}

// ---- The string helpers ----

TEST(ReaderHelpers, NumeralValues) {
    // The character at index n stands for the value n, from 零 at 0 through 十 at 10.
    const QString numerals = QStringLiteral("零一二三四五六七八九十");
    for (int value = 0; value <= 10; ++value)
        EXPECT_EQ(NumeralValue(QString(numerals[value])), value) << value;
    // Anything other than exactly one of those characters gives -1. This covers Arabic digits,
    // other numeral forms, two-character strings and a trailing space.
    for (const char* other : {"", "1", "0", "两", "壹", "十一", "一 ", "X", "车"})
        EXPECT_EQ(NumeralValue(QString::fromUtf8(other)), -1) << '"' << other << '"';
}

// Fields are counted from 1, and an order of zero, below zero or past the end gives an empty
// string. Empty fields between two delimiters are kept. The data is trimmed before splitting and
// each field is trimmed after, so " a b " by a space gives only a and b. "axbXc" by "X" gives a, b
// and c, so the delimiter matches without regard to case.
TEST(ReaderHelpers, ExtractDivideTakesOneTrimmedField) {
    const struct {
        QString letter, data;
        int order;
        QString field;
    } cases[] = {
        {"|", "one|two|three", 1, "one"},
        {"|", "one|two|three", 2, "two"},
        {"|", "one|two|three", 3, "three"},
        {"|", "one|two|three", 4, ""},
        {"|", "one|two|three", 0, ""},
        {"|", "one|two|three", -1, ""},
        {"|", " x | y ", 1, "x"},
        {"|", " x | y ", 2, "y"},
        {"|", "", 1, ""},
        {"|", "alone", 1, "alone"},
        {"|", "a||c", 2, ""},
        {"|", "a||c", 3, "c"},
        {"|", "hi|3|0", 3, "0"},
        {"X", "axbXc", 2, "b"},
        {"X", "axbXc", 3, "c"},
        {" ", " a b ", 2, "b"},
        {" ", " a b ", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractDivide(c.letter, c.data, c.order), c.field)
            << '"' << c.data.toStdString() << "\" by \"" << c.letter.toStdString() << "\" #"
            << c.order;
}

}  // namespace
}  // namespace xq
