#pragma once
// The board model: 32 slots, the 96-character position code and the board's orientation.

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/Types.h"

namespace xq {

// The opening array, one triple (alive, column, row) per slot in slot order.
inline constexpr std::string_view StartingPosition =
    "1401501301601201701101801001121721031231431631831491591391691291791191891091171771061261461661"
    "86";
constexpr std::size_t kPositionLength = 96;

using Men = std::array<Man, kSlotCount>;

// Reads a position code; nothing when it is not 96 characters of digits with columns 0..8.
std::optional<Men> ParsePosition(std::string_view text);

// The position rotated by 180 degrees; captured slots are turned too. A malformed text comes
// back unchanged.
std::string TurnPosition(std::string_view text);

// The row counted from the back rank of the side owning the slot. Local play assumes black at
// the top; network play assumes the opponent at the top (mySide: 0 red, 1 black).
int OwnSideRow(int slot, int row, bool netMode, int mySide);

class Board {
  public:
    Board();

    // Lays out a position code; a malformed one leaves the board as it was and gives false.
    bool InitialBoard(std::string_view position);
    // Lays out the men as given.
    void Lay(const Men& men);
    std::string PositionString() const;

    // The lowest alive slot on the square, or kNoSlot.
    // Inline: the rules ask it for every square they look at.
    int FindManAt(int col, int row) const {
        if (col < 0 || col >= kColumns || row < 0 || row >= kRows) return kNoSlot;
        const std::uint32_t bits = squares_[std::size_t(row * kColumns + col)];
        return bits == 0 ? kNoSlot : std::countr_zero(bits);
    }
    // True when the black king is shown below the red king.
    bool IsBoardTurned() const;
    // Rotates the whole position by 180 degrees; alive flags stay.
    void Turn();

    const Man& man(int slot) const { return men_[static_cast<std::size_t>(slot)]; }
    const Men& men() const { return men_; }
    void place(int slot, int col, int row);
    void setAlive(int slot, bool alive);

  private:
    void rebuildSquares();
    std::uint32_t& occupants(int col, int row) {
        return squares_[std::size_t(row * kColumns + col)];
    }

    Men men_{};
    // For every square, the alive slots standing on it as bits: the lowest set bit is the piece
    // FindManAt sees, so the rules ask about a square without scanning all 32 slots.
    std::array<std::uint32_t, kColumns * kRows> squares_{};
};

}  // namespace xq
