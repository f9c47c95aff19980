// The move generator against the full move tree: counts of the leaves (perft) under the
// standard rules from the opening and from positions of real games, and the places where the
// program's own rules and the standard rules part.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Position.h"

namespace xq {
namespace {

// A board written as the placement field of a Xiangqi FEN: ranks from black's back rank down to
// red's, separated by '/'; in each rank files left to right, a digit for so many empty squares;
// lowercase black, uppercase red, k a b n r c p for king, advisor, elephant, horse, chariot,
// cannon, soldier. The men of a kind fill that kind's slots in the order they are met; slots
// left over stay captured. Nothing when the text is malformed or a kind has too many men.
std::optional<Position> FromFen(std::string_view fen, Side toMove) {
    constexpr std::string_view kLetters = "kabnrcp";
    constexpr int kFirstSlot[] = {0, 1, 3, 5, 7, 9, 11};  // within a side, by letter
    constexpr int kSlotsOfKind[] = {1, 2, 2, 2, 2, 2, 5};
    int used[2][7] = {};
    Men men{};
    int row = 0, col = 0;
    for (const char c : fen) {
        if (c == '/') {
            if (col != kColumns) return std::nullopt;
            ++row;
            col = 0;
        } else if (c >= '1' && c <= '9') {
            col += c - '0';
        } else {
            const auto letter = kLetters.find(char(std::tolower(static_cast<unsigned char>(c))));
            if (letter == std::string_view::npos || col >= kColumns || row >= kRows)
                return std::nullopt;
            const int red = std::isupper(static_cast<unsigned char>(c)) ? 1 : 0;
            int& n = used[red][letter];
            if (n == kSlotsOfKind[letter]) return std::nullopt;
            men[std::size_t(16 * red + kFirstSlot[letter] + n++)] = Man{true, col, row};
            ++col;
        }
        if (col > kColumns) return std::nullopt;
    }
    if (row != kRows - 1 || col != kColumns) return std::nullopt;

    std::string code;
    for (const Man& m : men) {
        code += m.alive ? '1' : '0';
        code += char('0' + m.col);
        code += char('0' + m.row);
    }
    return Position::FromCode(code, toMove);
}

Position FenPosition(std::string_view fen, Side toMove) {
    const auto position = FromFen(fen, toMove);
    EXPECT_TRUE(position.has_value()) << fen;
    return position.value_or(Position{});
}

bool Contains(const std::vector<Move>& moves, Square from, Square to) {
    return std::any_of(moves.begin(), moves.end(),
                       [&](const Move& m) { return m.from == from && m.to == to; });
}

constexpr std::string_view kOpeningFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

// Which slot of a pair a man gets does not matter to the rules; kind and colour on every square
// do.
TEST(FenHelper, OpeningFenIsTheOpening) {
    const Position fen = FenPosition(kOpeningFen, Side::Red);
    const Position opening;
    for (int col = 0; col < kColumns; ++col) {
        for (int row = 0; row < kRows; ++row) {
            const int a = fen.at({col, row}), b = opening.at({col, row});
            ASSERT_EQ(a == kNoSlot, b == kNoSlot) << col << "," << row;
            if (a == kNoSlot) continue;
            EXPECT_EQ(kindOf(a), kindOf(b)) << col << "," << row;
            EXPECT_EQ(SideOf(a), SideOf(b)) << col << "," << row;
        }
    }
    EXPECT_EQ(fen.toMove(), Side::Red);
    EXPECT_FALSE(FromFen("rnbakabnr/9/1c5c1", Side::Red).has_value());
    EXPECT_FALSE(FromFen("kkbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", Side::Red)
                     .has_value());
}

// ---- Perft -----------------------------------------------------------------------------

struct PerftCase {
    const char* name;
    std::string_view fen;
    Side side;
    int depth;
    std::uint64_t expected;
};

// Every expected count was taken from Fairy-Stockfish 11.1 (`setoption name UCI_Variant value
// xiangqi`, `position fen ...`, `go perft N`). The positions named after a game come from the
// CCPD sample in shared/fixtures/ccpd-sample/sample.pgn (games numbered from 1 in file order,
// plies counted from the game's FEN tag): Yu-Han Tseng and Bo-Nian Chen (2026), Chinese Chess
// Practical Dataset, https://github.com/Yvonne761/Chinese-Chess-Practical-Dataset, licensed
// CC BY 4.0.
const PerftCase kPerftCases[] = {
    {"OpeningDepth1", kOpeningFen, Side::Red, 1, 44},
    {"OpeningDepth2", kOpeningFen, Side::Red, 2, 1920},
    {"OpeningDepth3", kOpeningFen, Side::Red, 3, 79666},
    {"OpeningDepth4", kOpeningFen, Side::Red, 4, 3290240},
    // Game 1 as set up: a middle game, both sides' cannons with screens, red chariot across.
    {"Game1Start", "3akab1r/1c4c2/4b1n2/p3n3p/2P1p4/6PR1/PC6P/N3C1N2/9/2BAKAB2", Side::Red, 3,
     86816},
    // Game 2 as set up, black to move: a crossed soldier and a black cannon deep in red's half.
    {"Game2StartBlack", "2bak4/4a4/5c3/2C5p/3NpR3/9/2P1c4/5A2B/1r7/5KB2", Side::Black, 4, 1102790},
    // Game 99 as set up, black to move: chariots and cannons around bare kings on side files.
    {"Game99ChariotEndingBlack", "4Rc3/5k3/9/9/9/9/1r7/9/3KAp2C/9", Side::Black, 4, 406577},
    // Game 14 after 67 plies: black in double check from a horse and a cannon over a screen.
    {"Game14DoubleCheckBlack", "1C3ab2/C2ck4/4ba2n/3N5/1P2p1p1p/3n5/4P1c1P/4B1N2/9/3AKAB2",
     Side::Black, 4, 79457},
    // Game 7 after 51 plies: black in check from a horse; a black horse stands alone between
    // the kings on one file.
    {"Game7HorseCheckBetweenKings", "5a3/1R3NC2/b2k1a3/p3cr2p/3n5/6P2/P1P2n2P/4B1C2/4A4/3K1AB2",
     Side::Black, 4, 122038},
    // Game 48 after 104 plies: red in check from a soldier and a cannon, a red elephant on the
    // river bank.
    {"Game48SoldierAndCannonCheck", "4kab2/4a4/4b4/9/5c3/1CB5P/Cc7/1N3p3/2n2K3/5A3", Side::Red, 4,
     55617},
    // Game 9 after 163 plies: black in check from a horse, a black advisor alone between the
    // kings, crossed soldiers on both sides.
    {"Game9AdvisorBetweenKings", "3a5/3P1k3/5a3/6N2/9/9/9/6p1B/5K3/2B2A3", Side::Black, 6, 64862},
    // Game 44 after 74 plies: red in check from a soldier beside its king.
    {"Game44SoldierCheck", "4kab2/4a4/2n1b2c1/2R1p3p/9/4P1R2/P7P/4B1N2/1r4r2/2BpKAC2", Side::Red, 4,
     67229},
    // Built by hand, black to move: the file next to the black king is open to the red king,
    // elephants on both banks of the river, a red elephant's eye and a red horse's leg blocked,
    // a black cannon on the red king's rank without a screen.
    {"KingBesideOpenFile", "9/3k5/2n6/3P5/2b3b2/2BP5/3N1p3/9/9/4K1c2", Side::Black, 4, 88208},
};

class PerftTable : public testing::TestWithParam<PerftCase> {};

TEST_P(PerftTable, MatchesReferenceCount) {
    const PerftCase& c = GetParam();
    const Position position = FenPosition(c.fen, c.side);
    EXPECT_EQ(Perft(position, c.depth), c.expected);
}

INSTANTIATE_TEST_SUITE_P(StandardRules, PerftTable, testing::ValuesIn(kPerftCases),
                         [](const testing::TestParamInfo<PerftCase>& info) {
                             return std::string(info.param.name);
                         });

// In every table position the standard moves are the program's legal moves in the same order,
// less exactly those after which the mover's king is attacked; and Judge passes each of them.
TEST(StandardMoves, AreTheLegalMovesThatKeepTheKingSafe) {
    for (const PerftCase& c : kPerftCases) {
        SCOPED_TRACE(c.name);
        const Position position = FenPosition(c.fen, c.side);
        const std::vector<Move> legal = LegalMoves(position);
        std::vector<Move> safe;
        for (const Move& move : legal) {
            EXPECT_EQ(Judge(position, move.slot, move.to), Verdict::Legal);
            EXPECT_EQ(move.captured, position.at(move.to));
            Position after = position;
            after.make(move);
            if (!KingAttacked(after.board(), position.toMove())) safe.push_back(move);
        }
        EXPECT_EQ(StandardMoves(position), safe);
    }
}

// ---- Where the program's own rules and the standard rules part -------------------------

// A red chariot stands between its king and a black chariot on one file.
TEST(OwnRules, MoveLeavingOwnKingAttackedIsLegalButNotStandard) {
    const Position position = FenPosition("3k5/9/9/9/4r4/9/9/4R4/9/4K4", Side::Red);
    const std::vector<Move> legal = LegalMoves(position);
    const std::vector<Move> standard = StandardMoves(position);
    const Square chariot{4, 7};

    // Off the file: allowed by the program, not by the standard rules.
    EXPECT_TRUE(Contains(legal, chariot, {3, 7}));
    EXPECT_FALSE(Contains(standard, chariot, {3, 7}));
    EXPECT_EQ(Judge(position, position.at(chariot), {3, 7}), Verdict::Legal);
    // Along the file, or taking the attacker: allowed by both.
    EXPECT_TRUE(Contains(legal, chariot, {4, 8}));
    EXPECT_TRUE(Contains(standard, chariot, {4, 8}));
    EXPECT_TRUE(Contains(standard, chariot, {4, 4}));
    EXPECT_EQ(standard.size(), 6u);  // Fairy-Stockfish lists the same six moves
}

// A red horse alone between the two kings on the king's file may not step off it.
TEST(OwnRules, MoveUncoveringFacingKingsIsInNeitherList) {
    const Position position = FenPosition("4k4/9/9/9/9/4N4/9/9/9/4K4", Side::Red);
    const int horse = position.at({4, 5});
    ASSERT_EQ(kindOf(horse), Kind::Horse);

    EXPECT_EQ(Judge(position, horse, {3, 3}), Verdict::KingsFace);
    EXPECT_EQ(Judge(position, horse, {5, 7}), Verdict::KingsFace);
    for (const auto& moves : {LegalMoves(position), StandardMoves(position)}) {
        EXPECT_TRUE(std::none_of(moves.begin(), moves.end(),
                                 [&](const Move& m) { return m.slot == horse; }));
        EXPECT_EQ(moves.size(), 3u);  // the king's three steps, as Fairy-Stockfish has them
    }

    // Made all the same, the move leaves each king attacked by the other.
    Position after = position;
    after.make({horse, {4, 5}, {3, 3}, kNoSlot});
    EXPECT_FALSE(KingAttacked(position.board(), Side::Red));
    EXPECT_TRUE(KingAttacked(after.board(), Side::Red));
    EXPECT_TRUE(KingAttacked(after.board(), Side::Black));
}

// The red cannon on (0, 5): a black horse two squares up with nothing between, a red soldier as
// screen to the right with a black chariot and then a black cannon behind it, and two red men
// below it before a black soldier. The file beside the red king is open up to the black king.
TEST(OwnRules, CannonTakesOverExactlyOneScreen) {
    const Position position = FenPosition("4k4/9/9/n8/9/C1P2r1c1/9/B8/R8/p2K5", Side::Red);
    const int cannon = position.at({0, 5});
    ASSERT_TRUE(IsCannon(cannon));

    struct Target {
        Square to;
        Verdict verdict;
    };
    const Target targets[] = {
        {{5, 5}, Verdict::Legal},    // one screen
        {{0, 3}, Verdict::Refused},  // no screen
        {{7, 5}, Verdict::Refused},  // two screens
        {{0, 9}, Verdict::Refused},  // two screens, both red
        {{1, 5}, Verdict::Legal},    // a plain move up to the screen
        {{3, 5}, Verdict::Refused},  // a plain move past it
    };
    const std::vector<Move> legal = LegalMoves(position);
    for (const Target& t : targets) {
        SCOPED_TRACE(testing::Message() << "to " << t.to.col << "," << t.to.row);
        EXPECT_EQ(Judge(position, cannon, t.to), t.verdict);
        EXPECT_EQ(Contains(legal, {0, 5}, t.to), t.verdict == Verdict::Legal);
    }
    const auto taking = std::find_if(legal.begin(), legal.end(), [&](const Move& m) {
        return m.slot == cannon && m.to == Square{5, 5};
    });
    ASSERT_NE(taking, legal.end());
    EXPECT_EQ(taking->captured, position.at({5, 5}));

    // The king may not step onto the open file; Fairy-Stockfish finds 16 moves here.
    EXPECT_EQ(Judge(position, kRedKing, {4, 9}), Verdict::KingsFace);
    EXPECT_EQ(StandardMoves(position).size(), 16u);
}

// Under the program's own rules the black king was left attacked and the red chariot takes it.
TEST(OwnRules, NothingMovesOnceAKingIsTaken) {
    Position position = FenPosition("4k4/9/9/9/9/9/9/9/4R4/3K5", Side::Red);
    const int chariot = position.at({4, 8});
    ASSERT_EQ(Judge(position, chariot, {4, 0}), Verdict::Legal);
    const std::vector<Move> legal = LegalMoves(position);
    const auto taking = std::find_if(legal.begin(), legal.end(),
                                     [](const Move& m) { return m.captured == kBlackKing; });
    ASSERT_NE(taking, legal.end());

    position.make(*taking);
    ASSERT_FALSE(position.man(kBlackKing).alive);
    for (const Side side : {Side::Black, Side::Red}) {
        position.setToMove(side);
        EXPECT_TRUE(LegalMoves(position).empty());
        EXPECT_TRUE(StandardMoves(position).empty());
        EXPECT_EQ(Perft(position, 1), 0u);
    }
    EXPECT_EQ(Judge(position, kRedKing, {3, 8}), Verdict::Refused);
    EXPECT_EQ(Judge(position, chariot, {4, 1}), Verdict::Refused);
}

TEST(OwnRules, JudgeRefusesTheSideNotToMove) {
    Position position;  // the opening, red to move
    const int blackSoldier = position.at({0, 3});
    const int redSoldier = position.at({0, 6});
    EXPECT_EQ(Judge(position, blackSoldier, {0, 4}), Verdict::Refused);
    EXPECT_EQ(Judge(position, redSoldier, {0, 5}), Verdict::Legal);

    position.setToMove(Side::Black);
    EXPECT_EQ(Judge(position, blackSoldier, {0, 4}), Verdict::Legal);
    EXPECT_EQ(Judge(position, redSoldier, {0, 5}), Verdict::Refused);
    for (const Move& move : LegalMoves(position)) EXPECT_EQ(SideOf(move.slot), Side::Black);
}

}  // namespace
}  // namespace xq
