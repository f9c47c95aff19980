#pragma once
// Small positions for tests: every slot captured but the pieces placed.

#include <string>
#include <vector>

#include "board/Board.h"

namespace xq::test {

// A position code built piece by piece.
struct Scene {
    std::string text = std::string(kPositionLength, '0');
    Scene& put(int slot, int col, int row) {
        text.replace(std::size_t(3 * slot), 3, "1" + std::to_string(col) + std::to_string(row));
        return *this;
    }
};

struct Piece {
    int slot, col, row;
    bool alive = true;
};

// The kings on (3, 0) and (5, 9), on different files so that no move meets the flying-general
// rule unless a case puts them on one file itself, then the listed pieces.
inline Board BoardWith(const std::vector<Piece>& pieces) {
    Board board;
    board.InitialBoard(std::string(kPositionLength, '0'));
    for (const Piece& p : std::vector<Piece>{{kBlackKing, 3, 0}, {kRedKing, 5, 9}}) {
        board.place(p.slot, p.col, p.row);
        board.setAlive(p.slot, true);
    }
    for (const Piece& p : pieces) {
        board.place(p.slot, p.col, p.row);
        board.setAlive(p.slot, p.alive);
    }
    return board;
}

}  // namespace xq::test
