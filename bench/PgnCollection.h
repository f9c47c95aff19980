#pragma once
// A large PGN collection made up on the spot: games of random standard-rules moves from the
// opening, with the tags, move numbers and now and then a comment of a real library, written in
// Chinese notation by our own writer. The same seed gives the same bytes.

#include <QByteArray>
#include <cstdint>

namespace xq::bench {

struct PgnCollection {
    QByteArray bytes;        // UTF-8 PGN text, no byte-order mark, one blank line between games
    int games = 0;           // how many games the text holds
    std::int64_t plies = 0;  // every game's moves together
};

// `games` games of 80 to 120 plies each (fewer when a side has no move left).
PgnCollection MakePgnCollection(int games, std::uint32_t seed);

}  // namespace xq::bench
