#pragma once
// Setting up a position by hand, and the check a position must pass to be played from.

#include <array>
#include <string_view>

#include "board/Board.h"
#include "board/Geometry.h"

namespace xq {

// Whether the piece in hand may be placed at a point of the board (twips), in the normal
// orientation a setup is always made in: kings and advisors in their palaces, elephants on
// their seven points, soldiers on their own side's soldier points or beyond the river (never two
// of a side on the two soldier rows of one file), the other pieces anywhere.
bool CanPlace(const Board& board, int slot, Point point);

// The palette's fourteen kinds (0..6 black king..soldier, 7..13 red) and the slots each hands
// out, in order.
constexpr int kPaletteSize = 14;
struct SlotRange {
    int first;
    int count;
};
constexpr SlotRange PaletteSlots(int index) {
    constexpr std::array<SlotRange, 7> kinds = {
        {{0, 1}, {1, 2}, {3, 2}, {5, 2}, {7, 2}, {9, 2}, {11, 5}}};
    const SlotRange k = kinds[std::size_t(index % 7)];
    return {k.first + (index >= 7 ? 16 : 0), k.count};
}

// A position to play from: 96 digits, flags 0 or 1, columns 0..8, both kings on the board.
bool IsPlayablePosition(std::string_view position);

}  // namespace xq
