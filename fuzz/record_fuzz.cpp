// Feeds arbitrary bytes to the record reader and replays whatever moves it finds on the board,
// the way a damaged or hostile record file would reach them.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "board/Rules.h"
#include "record/RecordFile.h"
#include "replay/NotationReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    xq::RecordData record;
    if (xq::ParseRecord(bytes, record) != xq::ReadResult::Ok) return 0;
    xq::Board board;
    if (!board.InitialBoard(record.setupPosition)) __builtin_trap();  // the reader checked it
    for (const QString& line : record.moves) {
        const xq::NotationResult move = xq::ReadNotation(board, line);
        if (!move.ok) continue;
        if (move.col < 0 || move.col > 8 || move.row < 0 || move.row > 9) __builtin_trap();
        const int victim = board.FindManAt(move.col, move.row);
        if (xq::TryMove(board, move.mover, move.col, move.row, false, 0) == xq::MoveVerdict::Made &&
            victim != xq::kNoSlot && victim != move.mover)
            board.setAlive(victim, false);
    }
    for (const QString& entry : record.chat) (void)xq::ExtractDivide(QStringLiteral("|"), entry, 2);
    return 0;
}
