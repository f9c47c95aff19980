// The mouse and the one move path: selecting, proposing, and what a made move shows, sounds,
// sends and writes; the end of a game when a king is taken.

#include "board/Rules.h"
#include "play/Table.h"

namespace xq {

bool Table::SelfInCheck() const {
    return xq::SelfInCheck(board_, session_.NetMode, session_.MySide);
}

bool Table::OpponentInCheck() const {
    return xq::OpponentInCheck(board_, session_.NetMode, session_.MySide);
}

Square Table::toScreen(Square absolute) const {
    if (!session_.Turned) return absolute;
    return {8 - absolute.col, 9 - absolute.row};
}

void Table::setFrame(Frame& frame, bool visible, int slot) {
    frame.visible = visible;
    if (slot != kNoSlot) {
        const Man& man = board_.man(slot);
        frame.place = ManPlace(man.col, man.row);
    }
    emit changed(Aspect::Frames);
}

void Table::dropSelection() {
    session_.SelectedMan = kNoSlot;
    view_.ChessOn.visible = false;
    emit changed(Aspect::Frames);
}

// The screen follows the game: the position after the last ply, turned for black in network
// play; during a setup, the setup being made.
void Table::syncBoard() {
    if (setup_.active()) {
        board_ = setup_.board();
    } else {
        board_ = game_.position().board();
        if (session_.Turned) board_.Turn();
    }
    emit changed(Aspect::Board);
}

// On one computer the player at the board always plays the side to move.
void Table::syncTurn() {
    if (!session_.NetMode) session_.MySide = sideToMove();
    ShowTurnIcon();
}

void Table::playMoveSound() {
    PlayWave(SelfInCheck() ? QStringLiteral("Check") : QStringLiteral("Move"),
             QStringLiteral("Wave"));
}

// Taking a king always sounds "Move".
void Table::playPlySound(const Ply& ply) {
    if (IsKing(ply.move.captured)) {
        PlayWave(QStringLiteral("Move"), QStringLiteral("Wave"));
        return;
    }
    playMoveSound();
}

Verdict Table::ProposeMove(int slot, Square to, MoveInput input, int sourceLine) {
    if (setup_.active()) return Verdict::Refused;
    const Verdict verdict = game_.Play(slot, to, sourceLine);
    if (verdict == Verdict::KingsFace) PlayWave(QStringLiteral("Face"), QStringLiteral("Wave"));
    if (verdict != Verdict::Legal) return verdict;

    const Ply& ply = game_.plies().back();
    dropSelection();
    syncBoard();
    syncTurn();
    setFrame(view_.ChessTo, true, slot);
    playPlySound(ply);
    if (input != MoveInput::Peer) sendMove(ply);
    refreshChat();
    if (game_.over()) {
        emit changed(Aspect::Record);
        EndGame(game_.result());
    } else {
        emit recordAppended(ply.entry);
    }
    return verdict;
}

void Table::PieceClick(int slot, int button) {
    if (boxOpen()) return;
    // A captured piece is not on the board to be clicked.
    if (slot < 0 || slot >= kSlotCount || !board_.man(slot).alive) return;
    if (setup_.active()) {
        if (button == kRightButton) takeBackIntoHand(slot);
        return;
    }
    if (button != kLeftButton || session_.PeerCustomizing) return;
    if (session_.NetMode && peer_.gamePhase() != kPhasePlaying) return;
    if (sideToMove() != session_.MySide) return;

    // One's own piece is selected; any other is taken by the selected one.
    if (SideOf(slot) == SideFromNumber(session_.MySide)) {
        session_.SelectedMan = slot;
        setFrame(view_.ChessOn, true, slot);
        setFrame(view_.ChessTo, false);
        return;
    }
    if (session_.SelectedMan == kNoSlot) return;
    const Man& target = game_.position().man(slot);
    ProposeMove(session_.SelectedMan, {target.col, target.row}, MoveInput::Mouse);
}

void Table::BoardClick(int button, int x, int y) {
    const Point point{x, y};
    if (button != kLeftButton || !IsOnBoard(point) || boxOpen()) return;
    if (setup_.active()) {
        placingClick(point);
        return;
    }
    if (session_.PeerCustomizing) return;
    if (session_.NetMode && peer_.gamePhase() != kPhasePlaying) return;
    if (sideToMove() != session_.MySide || session_.SelectedMan == kNoSlot) return;
    // With the small styles the strips beside and below a piece picture are dead.
    if (!IsInsideMan(point, ManSize())) return;
    // The screen square back to the absolute one: turning is its own inverse.
    ProposeMove(session_.SelectedMan, toScreen(*SquareAt(point)), MoveInput::Mouse);
}

void Table::EndGame(Result result) {
    emit gameEnding();
    const QString question = result == Result::RedWins
                                 ? QStringLiteral("棋局结束，红方胜。对局记录是否保存？")
                                 : QStringLiteral("棋局结束，黑方胜。对局记录是否保存？");
    askToSave(question, [this] { finishEndGame(); });
}

void Table::finishEndGame() {
    if (session_.NetMode) {
        newGame(std::string(StartingPosition));
        endNetworkGame();
        return;
    }
    // Back to the position this game started from: the opening, a scene or a custom setup.
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
}

}  // namespace xq
