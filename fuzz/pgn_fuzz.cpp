// Feeds arbitrary bytes to the PGN reader, then writes every game it read in each of the three
// notations and reads that back: whatever the reader took from a file, the writer must give back
// as text that reads to the same position and moves.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "record/Pgn.h"

namespace {

constexpr xq::Notation kNotations[] = {xq::Notation::Chinese, xq::Notation::Iccs,
                                       xq::Notation::Wxf};

// The game written and read again is the same game, up to where its first fault stopped it.
void checkRoundTrip(const xq::PgnGame& game, xq::Notation notation) {
    const QString text = xq::WritePgn(game, notation);
    const xq::PgnFile back = xq::ReadPgn(text.toUtf8());
    if (back.games.size() != 1) __builtin_trap();
    const xq::PgnGame& again = back.games.front();
    if (again.fault) __builtin_trap();
    if (!(again.start == game.start)) __builtin_trap();
    if (again.moves != game.moves) __builtin_trap();
    if (again.result != game.result) __builtin_trap();
    if (again.comments.size() != game.comments.size()) __builtin_trap();
    for (std::size_t k = 0; k < game.comments.size(); ++k)
        if (again.comments[k].ply != game.comments[k].ply) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const xq::PgnFile file = xq::ReadPgn(bytes);
    for (const xq::PgnGame& game : file.games) {
        // The fault names the first ply not read, or ply 0 for a FEN tag that did not read.
        if (game.fault) {
            const int first =
                game.fault->ply == 0 && game.moves.empty() ? 0 : int(game.moves.size()) + 1;
            if (game.fault->ply != first) __builtin_trap();
        }
        for (xq::Notation notation : kNotations) checkRoundTrip(game, notation);
    }
    return 0;
}
