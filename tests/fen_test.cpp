// Xiangqi FEN, written and read, and moves in the UCI engines' square names.
#include "record/Fen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UciMove.h"

namespace xq {
namespace {

constexpr const char* kOpeningFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// What stands where, row by row from the top: a letter per man by its slot, '.' for empty.
std::string Picture(const Position& position) {
    // Indexed by slot % 16, so slots 0..15 and 16..31 share one order of kinds: a king, two
    // advisors, two elephants, two horses, two chariots, two cannons and five soldiers. For
    // example, slot 19 % 16 = 3 gives 'B'.
    constexpr std::string_view kBySlot = "KAABBNNRRCCPPPPP";
    std::string picture;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            // Square is {column, row}, with row 0 the top rank (black's back rank) and column 0
            // the left file.
            const int slot = position.at(Square{col, row});
            if (slot == kNoSlot) {
                picture += '.';
                continue;
            }
            const char letter = kBySlot[std::size_t(slot % 16)];
            // Slots from 16 up are printed in capitals, which is red here; lower slots are lowered
            // to black. Slot 3 gives 'b' and slot 19 gives 'B'.
            picture += slot >= 16 ? letter : char(letter - 'A' + 'a');
        }
        picture += '\n';
    }
    return picture;
}

// The board and the side to move: the fields after them are counters we do not keep.
std::string BoardAndSide(const std::string& fen) {
    // Finds the end of the second field, so "… w - - 0 1" is cut to the board and "w". With no
    // space at all, find gives npos, npos + 1 wraps to 0, the second find gives npos again and the
    // whole text is kept.
    const std::size_t space = fen.find(' ');
    return fen.substr(0, fen.find(' ', space + 1));
}

// Reads a position the test expects to be accepted. On a refusal the failure shows the text and
// the reader's fault, and a default Position is returned so the test can go on.
Position Read(std::string_view fen) {
    const FenReading reading = PositionFromFen(fen);
    // The fault string is reported only here; the refusal tests below check its wording.
    EXPECT_TRUE(reading.position.has_value()) << fen << ": " << reading.fault;
    return reading.position.value_or(Position());
}

// Plays moves given in the engines' 1..10 ranks by the standard rules; fails on a refused one.
Position Play(Position position, const std::vector<std::string>& moves) {
    for (const std::string& text : moves) {
        // Ranks count 1..10 from red's side, so rank = 10 - row. "h3" is column 7, row 7.
        const auto uci = ParseUciMove(text, RankBase::One);
        EXPECT_TRUE(uci.has_value()) << text;
        // Stops at the first bad move, since every later move would be played on the wrong
        // position.
        if (!uci) break;
        // Checks the move against the rules in this position. The result carries the moving slot
        // and any captured slot, and make() needs both.
        const auto move = StandardMoveOf(position, *uci);
        EXPECT_TRUE(move.has_value()) << text;
        if (!move) break;
        position.make(*move);
    }
    return position;
}

TEST(Fen, TheOpeningBothWays) {
    // The default Position is the opening, and the writer puts it out with "- -" and the counters
    // "0 1".
    EXPECT_EQ(PositionToFen(Position()), kOpeningFen);
    // Every man stands on its home square, so each takes its own slot back.
    EXPECT_EQ(Read(kOpeningFen), Position());
}

// The expected texts were taken from Fairy-Stockfish's own `d` output ("Fen: ...") after
// `setoption name UCI_Variant value xiangqi` and the same `position ... moves ...` command.
struct EngineLine {
    const char* name;
    const char* start;
    std::vector<std::string> moves;
    // Only its first two fields are compared; the move counters are not kept by Position.
    const char* engineFen;
};
// Built once on the first call and shared by the tests below; MenLeavingHomeAloneKeepTheirSlots
// indexes it.
const std::vector<EngineLine>& EngineLines() {
    static const std::vector<EngineLine> lines = {
        {"cannon to the centre, horses out",
         kOpeningFen,
         {"h3e3", "h10g8", "h1g3", "i10h10"},
         "rnbakabr1/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R w - - 4 3"},
        {"both cannons taken, black to move",
         kOpeningFen,
         {"h3h10", "i10h10", "b3b10", "a10b10", "h1g3"},
         "1rbakabr1/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/6N2/9/RNBAKAB1R b - - 1 3"},
        {"a soldier across the river steps aside",
         kOpeningFen,
         {"e4e5", "e7e6", "e5e6", "b8e8", "e6f6"},
         "rnbakabnr/9/4c2c1/p1p3p1p/5P3/9/P1P3P1P/1C5C1/9/RNBAKABNR b - - 2 3"},
        {"advisors and an elephant, black to move",
         "3ak4/4a4/9/9/9/9/9/4B4/4A4/3AK4 b - - 0 1",
         {"e9f8", "e3g5"},
         "3ak4/9/5a3/9/9/6B2/9/9/4A4/3AK4 b - - 2 2"},
    };
    return lines;
}

TEST(Fen, AgreesWithTheEngine) {
    for (const EngineLine& line : EngineLines()) {
        // One direction: play the moves from the start text, write the result, and compare board
        // and side with the engine's text.
        const Position played = Play(Read(line.start), line.moves);
        EXPECT_EQ(BoardAndSide(PositionToFen(played)), BoardAndSide(line.engineFen)) << line.name;

        // Other direction: read the engine's text. It is compared square by square through Picture
        // rather than as a whole Position, because the reader chooses slots itself and they need
        // not be the ones the game used.
        const Position read = Read(line.engineFen);
        EXPECT_EQ(Picture(read), Picture(played)) << line.name;
        EXPECT_EQ(read.toMove(), played.toMove()) << line.name;
    }
}

TEST(Fen, MenLeavingHomeAloneKeepTheirSlots) {
    // From the opening each mover is the only man of its kind off home, so it takes the slot
    // it left and the whole position is the one the game reached.
    const EngineLine& line = EngineLines()[0];
    // Whole-Position equality here also needs every slot, alive or captured, to match the played
    // game. The movers are a cannon, two horses and a chariot.
    EXPECT_EQ(Read(line.engineFen), Play(Position(), line.moves));
}

TEST(Fen, ReadingIsLenientWhereTheWritersDiffer) {
    struct Case {
        const char* name;
        const char* fen;
        const char* written;  // what the position is written back as
    };
    const Case cases[] = {
        {"e for elephant, h for horse, r for red",
         "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r", kOpeningFen},
        {"side to move missing", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR",
         kOpeningFen},
        {"white space around and between",
         "\t  rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR   w  - -  0 1 \n",
         kOpeningFen},
        {"counters of a later move",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 7 12",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1"},
        {"every kind of both sides off home, H and E",
         "2eak4/4a4/4e1h2/p1r1c3P/4p2C1/2p3P2/1H2R4/4E4/4A4/3AK4 w",
         "2bak4/4a4/4b1n2/p1r1c3P/4p2C1/2p3P2/1N2R4/4B4/4A4/3AK4 w - - 0 1"},
    };
    for (const Case& c : cases) {
        // Each text must be accepted and written back canonically. Red to move is written 'w'
        // whether it was read as 'r' or left out, and the counters are dropped, so "b - - 7 12"
        // becomes "b - - 0 1".
        EXPECT_EQ(PositionToFen(Read(c.fen)), c.written) << c.name;
    }
}

TEST(Fen, MenStandWhereTheTextPutsThem) {
    // The side field alone is enough; there are no counters.
    const Position p = Read("2bak4/4a4/4b1n2/p1r1c3P/4p2C1/2p3P2/1N2R4/4B4/4A4/3AK4 b");
    struct Case {
        Square square;
        Kind kind;
        Side side;
    };
    // Worked case: row 3 is "p1r1c3P", read left to right as p at column 0, a gap, r at 2, a gap,
    // c at 4, three gaps, then P at column 8. That gives the red soldier at {8, 3}.
    const Case cases[] = {
        {{4, 0}, Kind::King, Side::Black},     {{3, 0}, Kind::Advisor, Side::Black},
        {{2, 0}, Kind::Elephant, Side::Black}, {{6, 2}, Kind::Horse, Side::Black},
        {{2, 3}, Kind::Chariot, Side::Black},  {{4, 3}, Kind::Cannon, Side::Black},
        {{0, 3}, Kind::Soldier, Side::Black},  {{8, 3}, Kind::Soldier, Side::Red},
        {{7, 4}, Kind::Cannon, Side::Red},     {{1, 6}, Kind::Horse, Side::Red},
        {{4, 6}, Kind::Chariot, Side::Red},    {{4, 7}, Kind::Elephant, Side::Red},
        {{3, 9}, Kind::Advisor, Side::Red},    {{4, 9}, Kind::King, Side::Red},
    };
    for (const Case& c : cases) {
        const int slot = p.at(c.square);
        ASSERT_NE(slot, kNoSlot) << c.square.col << "," << c.square.row;
        EXPECT_EQ(kindOf(slot), c.kind) << c.square.col << "," << c.square.row;
        EXPECT_EQ(SideOf(slot), c.side) << c.square.col << "," << c.square.row;
    }
    EXPECT_EQ(p.toMove(), Side::Black);
    int onBoard = 0;
    // A slot counts only if it is alive. The text has 3+1+2+4+2+2+2+1+1+2 = 20 men, so the other
    // slots must have been left captured.
    for (int slot = 0; slot < kSlotCount; ++slot) onBoard += p.man(slot).alive ? 1 : 0;
    EXPECT_EQ(onBoard, 20);  // the men of the text, no more: the other slots are captured
}

TEST(Fen, RoundTripThroughGames) {
    // Games played by a fixed rule of choice, captures included; every tenth position is
    // written and read back.
    for (int seed = 1; seed <= 5; ++seed) {
        // Each game starts from the opening.
        Position p;
        for (int ply = 0; ply < 80; ++ply) {
            const std::vector<Move> moves = StandardMoves(p);
            // A position with no standard move ends that game early.
            if (moves.empty()) break;
            // Deterministic choice, so a failing game can be replayed. For seed 1 the first move
            // is index 1 of the list, and seed 2 at ply 3 takes (42 + 2) % size.
            p.make(moves[std::size_t(ply * seed * 7 + seed) % moves.size()]);
            // Checks plies 9, 19, …, 79: at most eight positions per game.
            if (ply % 10 != 9) continue;
            const std::string fen = PositionToFen(p);
            const Position read = Read(fen);
            EXPECT_EQ(Picture(read), Picture(p)) << fen;
            EXPECT_EQ(read.toMove(), p.toMove()) << fen;
            // Writing what was read must give the same text, so the text is a fixed point of read
            // then write.
            EXPECT_EQ(PositionToFen(read), fen);
            // What was read is in the canonical order and comes back exactly.
            EXPECT_EQ(Read(PositionToFen(read)), read) << fen;
        }
    }
}

// Each text must be refused with no position, and the fault must contain the given fragment. Ranks
// are counted from the top and files across.
TEST(Fen, RefusalsSayWhatIsWrong) {
    struct Case {
        const char* name;
        const char* fen;
        const char* says;  // a part of the reason
    };
    const Case cases[] = {
        {"nothing", "   ", "empty"},
        {"nine ranks", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "9 ranks, not 10"},
        {"eleven ranks", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "11 ranks, not 10"},
        {"a rank too wide", "rnbakabnr/9/1c5c2/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "the 3rd rank from the top has 10 files, not 9"},
        {"a rank too narrow", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN w",
         "the 10th rank from the top has 8 files, not 9"},
        {"an unknown letter", "rnbakabnr/9/1c5c1/p1p1x1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "the 4th rank from the top has 'x'"},
        {"a count of nought", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/09/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "the 6th rank from the top has '0'"},
        {"an unknown side", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x",
         "the side to move is 'x'"},
        {"no red king", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBA1ABNR w",
         "the red king is not on the board"},
        {"no black king", "rnba1abnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "the black king is not on the board"},
        {"two red kings", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/3K5/RNBAKABNR w",
         "2 red kings, but a side has one king"},
        {"three red chariots", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/R8/RNBAKABNR w",
         "3 red chariots, but a side has 2 chariots"},
        {"three black horses, one as h",
         "rnbakabnr/9/1c2h2c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/"
         "RNBAKABNR w",
         "3 black horses"},
        {"six black soldiers", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/p8/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "6 black soldiers, but a side has 5 soldiers"},
        {"kings facing", "4k4/9/9/9/9/9/9/9/9/4K4 w", "the kings face each other"},
        {"a red elephant off its points", "4k4/9/9/9/9/9/9/9/4B4/3K5 w", "slot 19 cannot stand"},
        {"a red elephant beyond the river", "4k4/9/9/9/2B6/9/9/9/9/3K5 w", "slot 19 cannot stand"},
        {"a black king out of its palace", "9/9/9/4k4/9/9/9/9/9/3K5 w", "slot 0 cannot stand"},
    };
    // Only the fragment is matched, so the rest of the reason may change freely.
    for (const Case& c : cases) {
        const FenReading reading = PositionFromFen(c.fen);
        EXPECT_FALSE(reading.position.has_value()) << c.name;
        EXPECT_NE(reading.fault.find(c.says), std::string::npos) << c.name << ": " << reading.fault;
    }
}

TEST(UciMove, SquaresInBothConventions) {
    struct Case {
        Square square;
        const char* one;
        const char* zero;
    };
    // Columns run a..i from the left. In the One base the rank is 10 - row, and in the Zero base
    // it is 9 - row: {7, 7} is h3 or h2.
    const Case cases[] = {
        {{0, 0}, "a10", "a9"}, {{8, 0}, "i10", "i9"}, {{0, 9}, "a1", "a0"},
        {{8, 9}, "i1", "i0"},  {{7, 7}, "h3", "h2"},  {{4, 4}, "e6", "e5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UciSquare(c.square, RankBase::One), c.one);
        EXPECT_EQ(UciSquare(c.square, RankBase::Zero), c.zero);
    }
}

// The One base has a two-digit rank 10, so a square is two or three characters and the text cannot
// be split at a fixed width. "a10a9" and "b8b10" test each end.
TEST(UciMove, MovesReadInBothConventions) {
    struct Case {
        const char* text;
        RankBase base;
        Square from, to;
    };
    const Case cases[] = {
        {"h3e3", RankBase::One, {7, 7}, {4, 7}},   // the red cannon to the centre
        {"h2e2", RankBase::Zero, {7, 7}, {4, 7}},  // the same move counted from 0
        {"a10a9", RankBase::One, {0, 0}, {0, 1}},  // a two-digit rank first
        {"b8b10", RankBase::One, {1, 2}, {1, 0}},  // a two-digit rank last
        {"i10i1", RankBase::One, {8, 0}, {8, 9}},  // both ends of the board
        {"a9a0", RankBase::Zero, {0, 0}, {0, 9}},  // both ends counted from 0
        {"e1e10", RankBase::One, {4, 9}, {4, 0}},
    };
    for (const Case& c : cases) {
        const auto move = ParseUciMove(c.text, c.base);
        ASSERT_TRUE(move.has_value()) << c.text;
        EXPECT_EQ(*move, (UciMove{c.from, c.to})) << c.text;
        // Writing the parsed squares must give the very text that was read.
        EXPECT_EQ(UciMoveText(c.from, c.to, c.base), c.text);
    }
}

TEST(UciMove, EverySquareComesBack) {
    for (const RankBase base : {RankBase::One, RankBase::Zero}) {
        for (int i = 0; i < kColumns * kRows; ++i) {
            const Square from{i % kColumns, i / kColumns};
            // "from" walks all 90 squares, while "to" is spread by a fixed formula. For i = 0 that
            // is {0, 0} to {3, 1}.
            const Square to{(i * 5 + 3) % kColumns, (i * 7 + 1) % kRows};
            EXPECT_EQ(ParseUciMove(UciMoveText(from, to, base), base), (UciMove{from, to}))
                << UciMoveText(from, to, base);
        }
    }
}

// Refused: too short or too long, surrounding white space, capitals, separators, files past i,
// ranks outside the base (a0 or 11 in One, 10 in Zero), leading zeros such as "a01", and "0000".
TEST(UciMove, GarbageIsRefused) {
    struct Case {
        const char* text;
        RankBase base;
    };
    const Case cases[] = {
        {"", RankBase::One},       {"h3", RankBase::One},     {"h3e", RankBase::One},
        {"h3e3 ", RankBase::One},  {" h3e3", RankBase::One},  {"h3e3q", RankBase::One},
        {"j3e3", RankBase::One},   {"h3e11", RankBase::One},  {"a0a1", RankBase::One},
        {"H3E3", RankBase::One},   {"h3-e3", RankBase::One},  {"0000", RankBase::One},
        {"a01a2", RankBase::One},  {"a10a", RankBase::One},   {"a10a9", RankBase::Zero},
        {"h2e", RankBase::Zero},   {"h2e2e", RankBase::Zero}, {"@2e2", RankBase::Zero},
        {"a01a2", RankBase::Zero}, {"e5e/", RankBase::Zero},  {"h2e2\n", RankBase::Zero},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ParseUciMove(c.text, c.base).has_value())
            << "'" << c.text << "' base " << (c.base == RankBase::One ? 1 : 0);
    }
}

TEST(UciMove, StandardMoveOfAPosition) {
    const Position opening;
    // Red's right cannon from h3 to e3, a quiet move with nothing captured.
    const auto cannon = StandardMoveOf(opening, {{7, 7}, {4, 7}});
    ASSERT_TRUE(cannon.has_value());
    EXPECT_EQ(cannon->slot, opening.at({7, 7}));
    EXPECT_EQ(cannon->captured, kNoSlot);

    const auto capture = StandardMoveOf(opening, {{7, 7}, {7, 0}});  // over the black cannon
    ASSERT_TRUE(capture.has_value());
    // The captured man is the black horse on h10, taken by jumping the cannon on h8.
    EXPECT_EQ(capture->captured, opening.at({7, 0}));
    EXPECT_NE(capture->captured, kNoSlot);

    // The black chariot on e9 pins the red one on e5 to its king.
    const Position pinned = Read("3k5/4r4/9/9/9/4R4/9/9/9/4K4 w");
    // Taking the pinning chariot is allowed, since the red chariot stays on the e file between the
    // kings' lines.
    const auto take = StandardMoveOf(pinned, {{4, 5}, {4, 1}});
    ASSERT_TRUE(take.has_value());
    EXPECT_EQ(take->captured, pinned.at({4, 1}));

    struct Refused {
        const char* name;
        // Held by reference; opening and pinned both outlive the array.
        const Position& position;
        UciMove move;
    };
    const Refused refused[] = {
        {"blocked by its own soldier", opening, {{0, 9}, {0, 5}}},
        {"black's man on red's turn", opening, {{7, 0}, {6, 2}}},
        {"from an empty square", opening, {{4, 4}, {4, 5}}},
        {"a horse's move for a chariot", opening, {{0, 9}, {2, 8}}},
        {"leaves its own king attacked", pinned, {{4, 5}, {3, 5}}},
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(StandardMoveOf(r.position, r.move).has_value()) << r.name;
    }
}

}  // namespace
}  // namespace xq
