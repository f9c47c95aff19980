#pragma once
// PGN, the way Xiangqi games travel between programs: tag pairs ([Game "Chinese Chess"],
// [FEN "..."], [Red "..."]), then the moves in one of three notations, comments in braces,
// variations in parentheses and a result. The reader takes files in UTF-8, GBK or Big5 and
// checks every move with the standard rules; the writer writes UTF-8.
//
// Move notations, each read for either side from the position it is played in:
//   Chinese  炮二平五 马8进7 前车进一 (simplified or traditional characters, full-width or plain
//            digits); a plain move whose file holds two men of its kind names the one that can
//            make it. Soldiers doubled on two files take the competition form: 二兵平四 is the
//            second of the side's soldiers on those files, counted from the mover's right file
//            to its left and front to back within a file.
//   ICCS     h2e2 or H2-E2: files a..i from red's left, ranks 0..9 from red's back rank.
//   WXF      C2.5 H2+3 R+.3 (front chariot) C--1 (rear cannon), P3.4 the middle of three
//            soldiers, ++.4 / --.4 the foremost / rearmost of four or five, 3+.4 the front
//            soldier of file 3 when two files hold doubled soldiers; "+C.1" and "=" for "." read.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "board/Position.h"

namespace xq {

enum class Notation { Chinese, Iccs, Wxf };

// One move read from its text: the move, or why it is not one.
struct MoveReading {
    std::optional<Move> move;
    QString fault;
};
// Reads a move in any of the three notations as a standard-rules move of the side to move. Two
// men that could both make the move the text names give a fault, not a guess.
MoveReading ReadMoveText(const Position& position, QStringView text);
// The text of a standard-rules move in the notation; the reader takes it back to the same move.
QString WriteMoveText(const Position& before, const Move& move, Notation notation);

// A tag value that says nothing: empty, or unknown as PGN writes it ("?", "????.??.??").
bool IsUnknownTagValue(QStringView value);
// The value trimmed, or empty when it says nothing.
QString KnownTagValue(QStringView value);

struct PgnTag {
    QString name;
    QString value;
    friend bool operator==(const PgnTag&, const PgnTag&) = default;
};

struct PgnComment {
    int ply = 0;  // said after this many plies; 0 before the first move
    QString text;
    friend bool operator==(const PgnComment&, const PgnComment&) = default;
};

struct PgnFault {
    int ply = 0;  // the ply that could not be read, 1 for the first
    QString text;
    QString reason;
};

struct PgnGame {
    std::vector<PgnTag> tags;  // as the file gives them, in its order
    Position start;            // the FEN tag's position, else the opening
    std::vector<Move> moves;   // every ply read, up to a fault
    std::vector<PgnComment> comments;
    QString result = QStringLiteral("*");  // "1-0", "0-1", "1/2-1/2" or "*"
    std::optional<PgnFault> fault;         // the first ply not read; the plies before it stay
    int line = 0;                          // the file's line the game begins on, 1 for the first
    // The value of the first tag of that name (the case of the name does not matter).
    QString tag(QStringView name) const;
};

struct PgnFile {
    std::vector<PgnGame> games;
    QString encoding;  // "UTF-8", "UTF-16", "GBK" or "Big5"
};

// The games of a PGN file's bytes. A byte-order mark decides the encoding; otherwise the first
// of strict UTF-8, strict GBK and Big5 under which the moves read.
PgnFile ReadPgn(const QByteArray& bytes);
// The games of text already decoded.
std::vector<PgnGame> ReadPgnText(QStringView text);

// The game as PGN text: its tags (Game first), a FEN tag when it starts elsewhere than at the
// opening or with black to move, the moves in the notation, comments at their plies, the result.
QString WritePgn(const PgnGame& game, Notation notation);

}  // namespace xq
