#pragma once
// The primitive types every part of the program shares: slots, squares, colours, sides.

namespace xq {

// 32 pieces in fixed slots: 0..15 black, 16..31 red. Within a side, slot % 16 gives the kind.
constexpr int kSlotCount = 32;
constexpr int kColumns = 9;
constexpr int kRows = 10;
constexpr int kNoSlot = -1;

constexpr int kBlackKing = 0;
constexpr int kRedKing = 16;

enum class Kind { King, Advisor, Elephant, Horse, Chariot, Cannon, Soldier };

// The legality test dispatches on this number; the five soldiers carry 6, 6, 7, 7, 8.
constexpr int kindNumber(int slot) {
    return (slot % 16 + 1) / 2;
}

constexpr Kind kindOf(int slot) {
    const int n = kindNumber(slot);
    return n >= 6 ? Kind::Soldier : static_cast<Kind>(n);
}

constexpr bool IsKing(int slot) {
    return slot == kBlackKing || slot == kRedKing;
}
constexpr bool IsCannon(int slot) {
    return slot == 9 || slot == 10 || slot == 25 || slot == 26;
}

// A slot's colour value: 0 for black slots, 1 for red slots.
constexpr int colourValue(int slot) {
    return slot / 16;
}

// Sides as the game counts them: 0 red, 1 black (the opposite of a slot's colour value).
constexpr int kRed = 0;
constexpr int kBlack = 1;

struct Square {
    int col = 0;
    int row = 0;
    friend bool operator==(const Square&, const Square&) = default;
};

// One piece of the board: on the board or captured, and the square it stands (or was taken) on.
struct Man {
    bool alive = false;
    int col = 0;
    int row = 0;
    friend bool operator==(const Man&, const Man&) = default;
};

}  // namespace xq

namespace xq {

// The picture of a slot within a style's 14 pictures: 0..6 black king..soldier, 7..13 red.
constexpr int ManPicture(int slot) {
    if (slot <= 12) return (slot + 1) / 2;
    if (slot <= 15) return 6;
    if (slot <= 28) return (slot - 1) / 2;
    return 13;
}

}  // namespace xq
