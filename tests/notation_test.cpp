#include "record/Notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xq {
namespace {

struct Placed {
    int slot, col, row;
    bool alive = true;
};

// Squares are written as seen with red at the bottom; a turned board shows them rotated.
Square onScreen(Square square, bool turned) {
    return turned ? Square{8 - square.col, 9 - square.row} : square;
}

Board turnedIf(const Board& board, bool turned) {
    Board shown;
    EXPECT_TRUE(
        shown.InitialBoard(turned ? TurnPosition(board.PositionString()) : board.PositionString()));
    return shown;
}

Board opening(bool turned) {
    return turnedIf(Board{}, turned);
}

// The two kings on their home squares and the listed pieces; every other slot is captured.
Board sparse(const std::vector<Placed>& pieces, bool turned = false) {
    Board board;
    EXPECT_TRUE(board.InitialBoard(std::string(kPositionLength, '0')));
    for (const Placed p : {Placed{kBlackKing, 4, 0}, Placed{kRedKing, 4, 9}}) {
        board.place(p.slot, p.col, p.row);
        board.setAlive(p.slot, true);
    }
    for (const Placed& p : pieces) {
        board.place(p.slot, p.col, p.row);
        board.setAlive(p.slot, p.alive);
    }
    return turnedIf(board, turned);
}

// What the move handler does: the tandem step before the move, the text once it is made.
std::string play(Board& board, int slot, Square to) {
    std::vector<int> sameName;
    QString prefix = "?";
    const bool tandem = TestTandem(board, slot, sameName);
    if (tandem) SetTandemPrefix(board, slot, sameName, prefix);
    const Man from = board.man(slot);
    const int taken = board.FindManAt(to.col, to.row);
    if (taken != kNoSlot) board.setAlive(taken, false);
    board.place(slot, to.col, to.row);
    return MoveText(board, slot, from.col, from.row, to.col, to.row, tandem, prefix).toStdString();
}

std::string prefixOf(const Board& board, int slot) {
    std::vector<int> sameName;
    QString prefix = "?";
    if (TestTandem(board, slot, sameName)) SetTandemPrefix(board, slot, sameName, prefix);
    return prefix.toStdString();
}

// ---- The opening and the record pane ----

TEST(NotationOpening, FourPliesWriteTheSameRecordOnANormalAndATurnedBoard) {
    struct Ply {
        int slot;
        Square to;
        std::string text, entry;
    };
    const Ply plies[] = {
        {26, {4, 7}, "炮二平五", "1.炮二平五  "},
        {5, {6, 2}, "马8进7", "马8进7\r\n"},
        {21, {6, 7}, "马二进三", "2.马二进三  "},
        {7, {7, 0}, "车9平8", "车9平8\r\n"},
    };
    for (const bool turned : {false, true}) {
        Board board = opening(turned);
        ASSERT_EQ(board.IsBoardTurned(), turned);
        QString record;
        int plyCount = 0;
        for (const Ply& p : plies) {
            const std::string text = play(board, p.slot, onScreen(p.to, turned));
            EXPECT_EQ(text, p.text) << "turned " << turned;
            const QString entry = MoveEntry(QString::fromStdString(text), p.slot, ++plyCount);
            EXPECT_EQ(entry.toStdString(), p.entry) << "turned " << turned;
            record += entry;
        }
        EXPECT_EQ(record.toStdString(), "1.炮二平五  马8进7\r\n2.马二进三  车9平8\r\n");
    }
}

// ---- Names, files and the last field ----

TEST(NotationText, NamesAndFileNumbersUseEachSidesOwnCharacters) {
    const QString names = "将士士象象马马车车砲砲卒卒卒卒卒帅仕仕相相马马车车炮炮兵兵兵兵兵";
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(ManName(slot), QString(names[slot])) << "slot " << slot;
    EXPECT_TRUE(ManName(-1).isEmpty());
    EXPECT_TRUE(ManName(32).isEmpty());

    struct Row {
        bool red, turned;
        QString files;  // columns 0..8, left to right on screen
    };
    const Row rows[] = {
        {true, false, "九八七六五四三二一"},
        {false, false, "123456789"},
        {true, true, "一二三四五六七八九"},
        {false, true, "987654321"},
    };
    for (const Row& r : rows) {
        for (int col = 0; col < kColumns; ++col)
            EXPECT_EQ(FileNumber(col, r.red, r.turned), QString(r.files[col]))
                << "red " << r.red << " turned " << r.turned << " col " << col;
        EXPECT_TRUE(FileNumber(-1, r.red, r.turned).isEmpty());
        EXPECT_TRUE(FileNumber(9, r.red, r.turned).isEmpty());
    }
}

TEST(NotationText, RowMovesWriteTheDistanceSlantwiseAndSidewaysMovesTheFile) {
    struct Case {
        int slot;
        Square from, to;
        std::string text;
    };
    const Case cases[] = {
        {23, {8, 9}, {8, 0}, "车一进九"},  // the whole board in file 一
        {25, {1, 7}, {1, 9}, "炮八退二"}, {27, {0, 6}, {0, 5}, "兵九进一"},
        {16, {4, 9}, {4, 8}, "帅五进一"}, {21, {7, 9}, {6, 7}, "马二进三"},
        {22, {2, 7}, {1, 9}, "马七退八"}, {19, {6, 9}, {4, 7}, "相三进五"},
        {17, {5, 9}, {4, 8}, "仕四进五"}, {16, {4, 9}, {5, 9}, "帅五平四"},
        {29, {4, 4}, {5, 4}, "兵五平四"}, {8, {0, 0}, {0, 4}, "车1进4"},
        {7, {8, 5}, {8, 0}, "车9退5"},    {0, {4, 0}, {4, 1}, "将5进1"},
        {15, {8, 3}, {8, 4}, "卒9进1"},   {5, {7, 0}, {6, 2}, "马8进7"},
        {6, {3, 4}, {2, 2}, "马4退3"},    {3, {6, 0}, {4, 2}, "象7进5"},
        {1, {5, 0}, {4, 1}, "士6进5"},    {9, {1, 2}, {4, 2}, "砲2平5"},
        {0, {4, 0}, {5, 0}, "将5平6"},
    };
    for (const bool turned : {false, true}) {
        for (const Case& c : cases) {
            Board board = sparse({{c.slot, c.from.col, c.from.row}}, turned);
            EXPECT_EQ(play(board, c.slot, onScreen(c.to, turned)), c.text)
                << "slot " << c.slot << " turned " << turned;
        }
    }
}

TEST(NotationText, ASlotOutsideTheBoardWritesNothing) {
    const Board board;
    for (const int slot : {-1, 32, 100}) {
        EXPECT_TRUE(MoveText(board, slot, 0, 0, 0, 1, false, "").isEmpty()) << slot;
        EXPECT_TRUE(MoveEntry("车1进1", slot, 1).isEmpty()) << slot;
    }
}

// ---- Tandem pieces ----

TEST(Tandem, AChariotPairIsNamedFrontAndBackForEachSideAndOrientation) {
    // Two chariots in column 1 at rows 2 and 6: the upper one goes back to row 0, the lower
    // one steps across to column 4.
    struct Case {
        int upper, lower;
        std::string upperText, lowerText;
    };
    const Case cases[] = {
        {23, 24, "前车进二", "后车平五"},
        {7, 8, "后车退2", "前车平5"},
    };
    for (const bool turned : {false, true}) {
        for (const Case& c : cases) {
            const auto fixture = [&] { return sparse({{c.upper, 1, 2}, {c.lower, 1, 6}}, turned); };
            Board first = fixture();
            EXPECT_EQ(play(first, c.upper, onScreen({1, 0}, turned)), c.upperText)
                << "turned " << turned;
            Board second = fixture();
            EXPECT_EQ(play(second, c.lower, onScreen({4, 6}, turned)), c.lowerText)
                << "turned " << turned;
        }
    }
}

TEST(Tandem, SoldiersOnOneFileAreFrontMiddleAndBack) {
    // Rows listed from the top of the screen (board not turned); the prefixes follow them.
    struct Case {
        int firstSlot;
        std::vector<int> rows;
        std::vector<std::string> prefixes;
    };
    const Case cases[] = {
        {27, {2, 3, 4}, {"前", "中", "后"}},
        {27, {1, 2, 3, 4}, {"前", "中", "中", "后"}},
        {27, {0, 1, 2, 3, 4}, {"前", "中", "中", "中", "后"}},
        {11, {5, 6, 7}, {"后", "中", "前"}},
        {11, {5, 6, 7, 8, 9}, {"后", "中", "中", "中", "前"}},
    };
    for (const bool turned : {false, true}) {
        for (const Case& c : cases) {
            // Slots are laid out bottom-up so that slot order and row order disagree.
            std::vector<Placed> pieces;
            const int n = static_cast<int>(c.rows.size());
            for (int i = 0; i < n; ++i) pieces.push_back({c.firstSlot + n - 1 - i, 2, c.rows[i]});
            const Board board = sparse(pieces, turned);
            const bool red = c.firstSlot > 15;
            for (int i = 0; i < n; ++i) {
                const int slot = pieces[i].slot;
                EXPECT_EQ(prefixOf(board, slot), c.prefixes[i])
                    << "slot " << slot << " of " << n << " turned " << turned;
                Board moved = board;
                const std::string text = play(moved, slot, onScreen({3, c.rows[i]}, turned));
                EXPECT_EQ(text, c.prefixes[i] + (red ? "兵平六" : "卒平4"))
                    << "slot " << slot << " turned " << turned;
            }
        }
    }
}

TEST(Tandem, OnlyAliveSoldiersOfTheSameSideAndFileAreListed) {
    // Red soldiers 27 (row 4), 28 (row 2), 29 (row 3) share column 4; 30 stands elsewhere,
    // 31 lies captured in the column and a black soldier shares it.
    const Board board =
        sparse({{27, 4, 4}, {28, 4, 2}, {29, 4, 3}, {30, 6, 3}, {31, 4, 1, false}, {13, 4, 5}});
    std::vector<int> sameName{99};
    ASSERT_TRUE(TestTandem(board, 29, sameName));
    EXPECT_EQ(sameName, (std::vector<int>{27, 28, 29}));
    EXPECT_EQ(TandemRank(board, 28, sameName), "Little");
    EXPECT_EQ(TandemRank(board, 29, sameName), "Middle");
    EXPECT_EQ(TandemRank(board, 27, sameName), "Big");

    sameName = {99};
    EXPECT_FALSE(TestTandem(board, 30, sameName));
    EXPECT_TRUE(sameName.empty()) << "a lone soldier clears the list";
    EXPECT_FALSE(TestTandem(board, 13, sameName)) << "red soldiers are no partners for black";
}

TEST(Tandem, KingsCapturedPiecesAndSlotsOffTheBoardAreNeverTandem) {
    // Both kings and a black soldier in column 4; a red chariot whose partner lies captured in
    // its column; black cannons at the two ends of column 1.
    const Board board = sparse(
        {{15, 4, 5}, {23, 0, 9}, {24, 0, 5, false}, {9, 1, 0}, {10, 1, 9}, {21, 6, 7}, {22, 7, 9}});
    struct Case {
        int slot;
        bool tandem;
        std::vector<int> list;  // the list afterwards, starting from {99}
    };
    const Case cases[] = {
        {kRedKing, false, {99}}, {kBlackKing, false, {99}}, {24, false, {99}},
        {-1, false, {99}},       {32, false, {99}},         {23, false, {}},
        {21, false, {}},         {9, true, {9, 10}},        {10, true, {9, 10}},
    };
    for (const Case& c : cases) {
        std::vector<int> sameName{99};
        EXPECT_EQ(TestTandem(board, c.slot, sameName), c.tandem) << "slot " << c.slot;
        EXPECT_EQ(sameName, c.list) << "slot " << c.slot;
    }
    // Far apart still counts: black's cannon nearer red's side is its front one.
    EXPECT_EQ(prefixOf(board, 10), "前");
    EXPECT_EQ(prefixOf(board, 9), "后");

    Board moved = board;
    EXPECT_EQ(play(moved, kRedKing, {3, 9}), "帅五平六") << "the king is written plain";
}

TEST(Tandem, RankTakesTwoToFiveEntriesAndOtherwiseLeavesThePrefixAlone) {
    const Board board =
        sparse({{27, 2, 1}, {28, 2, 2}, {29, 2, 3}, {30, 2, 4}, {31, 2, 5}, {23, 2, 6}});
    const std::vector<std::vector<int>> lists = {{}, {27}, {27, 28, 29, 30, 31, 23}};
    for (const auto& list : lists) {
        EXPECT_EQ(TandemRank(board, 29, list), "No") << list.size();
        QString prefix = "前";
        SetTandemPrefix(board, 29, list, prefix);
        EXPECT_EQ(prefix.toStdString(), "前") << list.size();
    }
    QString prefix = "前";
    SetTandemPrefix(board, 29, {27, 28, 29, 30, 31}, prefix);
    EXPECT_EQ(prefix.toStdString(), "中") << "five is still a file of soldiers";
    // Nothing listed above or below: the lowest-on-screen test is the one that decides.
    EXPECT_EQ(TandemRank(board, 29, {29, 29}), "Big");
}

// ---- Record entries and take-backs ----

TEST(NotationRecord, EntryNumbersAndLengthsFollowThePlyCount) {
    struct Case {
        QString text;
        int slot, plyCount;
        std::string entry;
    };
    const Case cases[] = {
        {"炮二平五", 26, 1, "1.炮二平五  "},
        {"炮二平五", 26, 18, "9.炮二平五  "},  // red moving at an even ply
        {"炮二平五", 26, 19, "10.炮二平五  "},
        {"炮二平五", 26, 199, "100.炮二平五  "},
        {"马8进7", 5, 2, "马8进7\r\n"},
        {"马8进7", 5, 200, "马8进7\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveEntry(c.text, c.slot, c.plyCount).toStdString(), c.entry) << c.plyCount;
    // The take-back counts characters: move 10 is 9 of them, move 100 is 10.
    EXPECT_EQ(MoveEntry("炮二平五", 26, 19).size(), 9);
    EXPECT_EQ(MoveEntry("炮二平五", 26, 199).size(), 10);
}

TEST(NotationRecord, TakeBackCutLengths) {
    struct Case {
        int plies, plyCountAfter, cut;
    };
    const Case cases[] = {
        {1, 1, 6},     // 1.炮二平五 马8进7, black's reply taken back
        {1, 0, 8},     // then red's first move
        {1, 20, 9},    // red's 11th move
        {1, 198, 10},  // red's 100th move
        {2, 0, 14},   {2, 2, 14}, {2, 18, 15}, {2, 17, 15}, {2, 198, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordCutLength(c.plies, c.plyCountAfter), c.cut)
            << c.plies << " plies back to " << c.plyCountAfter;
}

TEST(NotationRecord, TakeBackCutsExactlyTheEntriesOfTheUndonePlies) {
    // Red moves at odd plies; the record after each ply is kept to compare the cuts against.
    std::vector<QString> records{QString()};
    for (int ply = 1; ply <= 210; ++ply) {
        const bool red = ply % 2 == 1;
        records.push_back(records.back() +
                          MoveEntry(red ? "炮二平五" : "马8进7", red ? 26 : 5, ply));
    }
    for (int ply = 1; ply <= 210; ++ply) {
        for (int back = 1; back <= 2 && back <= ply; ++back) {
            const QString& text = records[std::size_t(ply)];
            const QString cut = text.left(text.size() - RecordCutLength(back, ply - back));
            EXPECT_EQ(cut.toStdString(), records[std::size_t(ply - back)].toStdString())
                << back << " plies back from " << ply;
        }
    }
}

}  // namespace
}  // namespace xq
