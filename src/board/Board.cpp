/*
 * Converts between the 96-character position code and the 32 men, three digits each (alive flag,
 * column, row), and keeps a per-square bitmask of alive slots in step with the men; Lay,
 * InitialBoard and Turn rebuild it whole, while place and setAlive change single bits.
 */
#include "board/Board.h"

#include <bit>

namespace xq {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char digit(int value) {
    return static_cast<char>('0' + value);
}
}  // namespace

std::optional<Men> ParsePosition(std::string_view text) {
    if (text.size() != kPositionLength) return std::nullopt;
    Men men{};
    for (std::size_t i = 0; i < men.size(); ++i) {
        const char flag = text[3 * i], col = text[3 * i + 1], row = text[3 * i + 2];
        // Only columns are bounded: a row may be any digit, and any flag digit other than '0',
        // such as '2', reads as alive.
        if (!isDigit(flag) || !isDigit(col) || !isDigit(row) || col > '8') return std::nullopt;
        men[i] = Man{flag != '0', col - '0', row - '0'};
    }
    return men;
}

std::string TurnPosition(std::string_view text) {
    const auto men = ParsePosition(text);
    if (!men) return std::string(text);
    std::string turned;
    turned.reserve(kPositionLength);
    for (std::size_t i = 0; i < men->size(); ++i) {
        turned += text[3 * i];  // the alive flag is kept exactly as written
        // Example: column 1, row 2 becomes column 7, row 7 (8-1 and 9-2).
        turned += digit(8 - (*men)[i].col);
        turned += digit(9 - (*men)[i].row);
    }
    return turned;
}

int OwnSideRow(int slot, int row, bool netMode, int mySide) {
    // In local play a slot of colour value 0 keeps its row and the other colour counts from the
    // far edge, so row 2 of colour 1 gives 7.
    if (!netMode) return colourValue(slot) == 0 ? row : 9 - row;
    // A slot whose colour value equals MySide belongs to the opponent, who sits at the top.
    return colourValue(slot) == mySide ? row : 9 - row;
}

// Every board starts as the opening; it is read once, not per board made.
Board::Board() {
    static const Men opening = *ParsePosition(StartingPosition);
    men_ = opening;
    rebuildSquares();
}

bool Board::InitialBoard(std::string_view position) {
    const auto men = ParsePosition(position);
    if (!men) return false;
    men_ = *men;
    rebuildSquares();
    return true;
}

void Board::Lay(const Men& men) {
    men_ = men;
    rebuildSquares();
}

void Board::rebuildSquares() {
    // Cleared first because dead men add no bit, so bits left from the previous layout must not
    // survive.
    squares_.fill(0);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Man& m = man(slot);
        if (m.alive) occupants(m.col, m.row) |= 1u << slot;
    }
}

std::string Board::PositionString() const {
    std::string text(kPositionLength, '0');
    for (std::size_t i = 0; i < men_.size(); ++i) {
        const Man& m = men_[i];
        text[3 * i] = m.alive ? '1' : '0';
        text[3 * i + 1] = digit(m.col);
        text[3 * i + 2] = digit(m.row);
    }
    return text;
}

bool Board::IsBoardTurned() const {
    return man(kBlackKing).row > man(kRedKing).row;
}

void Board::Turn() {
    for (Man& m : men_) {
        m.col = 8 - m.col;
        m.row = 9 - m.row;
    }
    rebuildSquares();
}

void Board::place(int slot, int col, int row) {
    Man& m = men_[static_cast<std::size_t>(slot)];
    const std::uint32_t bit = 1u << slot;
    // Only an alive man touches the squares: its bit leaves the old square before the move and
    // joins the new one after it, while a dead man moves without changing any square.
    if (m.alive) occupants(m.col, m.row) &= ~bit;
    m.col = col;
    m.row = row;
    if (m.alive) occupants(m.col, m.row) |= bit;
}

void Board::setAlive(int slot, bool alive) {
    Man& m = men_[static_cast<std::size_t>(slot)];
    m.alive = alive;
    if (alive)
        occupants(m.col, m.row) |= 1u << slot;
    else
        occupants(m.col, m.row) &= ~(1u << slot);
}

}  // namespace xq
