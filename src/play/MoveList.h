#pragma once
// The record pane as a list of moves: the plies of the game, and during a replay the record's
// lines still to play and those that could not be played.

#include <QString>

#include "board/Position.h"
#include "graph/Evaluation.h"

namespace xq {

// The record lines ahead of a replay that the list shows at most.
constexpr int kMaxLinesAhead = 2000;

struct MoveListItem {
    enum class State {
        Played,  // a ply of the game
        Ahead,   // a record line the replay has not reached
        Faulty,  // a record line that could not be played
    };
    int number = 1;  // the move number: a red move and the black reply share one
    Side mover = Side::Red;
    QString text;
    State state = State::Played;
    int ply = 0;    // the ply's number (1 for the first) when played, else 0
    int line = -1;  // the record line it came from, -1 for a move made at the board
    MoveMark mark = MoveMark::None;  // a mistake or blunder, once the whole game is analysed
    friend bool operator==(const MoveListItem&, const MoveListItem&) = default;
};

}  // namespace xq
