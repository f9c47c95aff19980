#pragma once
// Setting up a position by hand: an empty board, the piece in hand taken from the palette, and
// the check a finished setup must pass. The table shows its board while a setup runs.

#include "board/Board.h"
#include "board/Geometry.h"

namespace xq {

class SetupEditor {
  public:
    // The board emptied of its pieces (each keeps the square it stood on); the black king is the
    // first piece in hand.
    void Begin(const Board& from);
    // A whole position laid out at once (a pasted one); nothing in hand.
    void Lay(const Board& laid);
    void End();
    bool active() const { return active_; }
    const Board& board() const { return board_; }
    int inHand() const { return inHand_; }

    // Takes the first piece of a palette kind that is not yet on the board; false when every
    // piece of the kind stands there already (nothing is in hand then).
    bool TakeFromPalette(int index);
    // Places the piece in hand at a point of the board; false when it may not stand there.
    bool PlaceAt(Point point);
    // A piece taken off the board goes back into hand.
    void TakeOff(int slot);
    // Both kings stand and do not face each other.
    bool KingsFit() const;

  private:
    bool active_ = false;
    Board board_;
    int inHand_ = kNoSlot;
};

}  // namespace xq
