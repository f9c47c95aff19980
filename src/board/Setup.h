#pragma once
// Setting up a position by hand, and the check a position must pass to be played from.

#include <array>
#include <string>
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

// Why a position cannot be played from, or the empty text when it can: 96 digits with flags 0 or
// 1, both kings on the board, and among the men on the board none sharing a square, each on a
// square its kind may stand on (as the custom setup places them), the kings not facing. Captured
// men keep a stale square and are not looked at. One check for records, scenes, the custom
// setup and the peer's positions, all with red at the bottom.
std::string PositionFault(std::string_view position);
inline bool IsPlayablePosition(std::string_view position) {
    return PositionFault(position).empty();
}

}  // namespace xq
