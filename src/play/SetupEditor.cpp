/*
 * Keeps its own copy of a board for a setup made by hand, and at most one slot in hand. Begin or
 * Lay starts a setup. TakeFromPalette and TakeOff put a slot in hand, and PlaceAt sets that slot
 * on a square it may stand on and empties the hand. KingsFit checks the result through the board's
 * position string.
 */
#include "play/SetupEditor.h"

#include "board/Rules.h"
#include "board/Setup.h"

namespace xq {

void SetupEditor::Begin(const Board& from) {
    active_ = true;
    board_ = from;
    // Only the alive flag is cleared, so each piece keeps its square, unseen, until it is placed
    // again.
    for (int slot = 0; slot < kSlotCount; ++slot) board_.setAlive(slot, false);
    inHand_ = kBlackKing;
}

void SetupEditor::Lay(const Board& laid) {
    active_ = true;
    board_ = laid;
    inHand_ = kNoSlot;
}

void SetupEditor::End() {
    active_ = false;
    inHand_ = kNoSlot;
}

bool SetupEditor::TakeFromPalette(int index) {
    const SlotRange kind = PaletteSlots(index);
    // The hand is emptied before the search, so a kind with every piece already standing leaves
    // nothing in hand.
    inHand_ = kNoSlot;
    for (int slot = kind.first; slot < kind.first + kind.count; ++slot) {
        if (!board_.man(slot).alive) {
            inHand_ = slot;
            return true;
        }
    }
    return false;
}

bool SetupEditor::PlaceAt(Point point) {
    if (inHand_ == kNoSlot || !CanPlace(board_, inHand_, point)) return false;
    const Square square = *SquareAt(point);
    board_.place(inHand_, square.col, square.row);
    board_.setAlive(inHand_, true);
    inHand_ = kNoSlot;
    return true;
}

void SetupEditor::TakeOff(int slot) {
    board_.setAlive(slot, false);
    inHand_ = slot;
}

bool SetupEditor::KingsFit() const {
    return IsPlayablePosition(board_.PositionString());
}

}  // namespace xq
