// The move cycle: selecting, judging, moving and capturing, sounds, history, notation and the
// end of a game when a king is taken.

#include "board/Rules.h"
#include "play/Table.h"
#include "record/Notation.h"

namespace xq {

bool Table::SelfInCheck() const {
    return xq::SelfInCheck(board_, game_.NetMode, game_.MySide);
}

bool Table::OpponentInCheck() const {
    return xq::OpponentInCheck(board_, game_.NetMode, game_.MySide);
}

void Table::setFrame(Frame& frame, bool visible, int slot) {
    frame.visible = visible;
    if (slot != kNoSlot) {
        const Man& man = board_.man(slot);
        frame.place = ManPlace(man.col, man.row);
    }
    emit changed(Aspect::Frames);
}

void Table::playMoveSound() {
    PlayWave(SelfInCheck() ? QStringLiteral("Check") : QStringLiteral("Move"),
             QStringLiteral("Wave"));
}

// Taking a king always sounds "Move".
void Table::playCaptureSound(int victim) {
    const bool check = !IsKing(victim) && SelfInCheck();
    PlayWave(check ? QStringLiteral("Check") : QStringLiteral("Move"), QStringLiteral("Wave"));
}

bool Table::CheckMove(int slot, int col, int row) {
    if (!board_.man(kBlackKing).alive || !board_.man(kRedKing).alive) return false;
    // A captured piece never moves, whatever a record line or a caller names.
    if (slot < 0 || slot >= kSlotCount || !board_.man(slot).alive) return false;
    // The notation needs these from the position before the move, even for a refused call:
    // the cannon capture writes its move after CheckMove has refused it.
    game_.TandemFlag = TestTandem(board_, slot, game_.SameName);
    if (game_.TandemFlag) SetTandemPrefix(board_, slot, game_.SameName, game_.TandemPrefix);

    switch (TryMove(board_, slot, col, row, game_.NetMode, game_.MySide)) {
        case MoveVerdict::Refused: return false;
        case MoveVerdict::KingsFace:
            PlayWave(QStringLiteral("Face"), QStringLiteral("Wave"));
            return false;
        case MoveVerdict::Made: break;
    }
    if (!game_.NetMode) ToggleSide(game_.MySide);
    ToggleSide(game_.SideToMove);
    ShowTurnIcon();
    emit changed(Aspect::Board);
    return true;
}

void Table::PieceClick(int slot, int button) {
    // A captured piece is not on the board to be clicked.
    if (slot < 0 || slot >= kSlotCount || !board_.man(slot).alive) return;
    if (game_.Customizing) {
        if (button == kRightButton) takeBackIntoHand(slot);
        return;
    }
    if (button != kLeftButton) return;
    if (game_.NetMode && game_.GamePhase != kPhasePlaying) return;
    if (game_.SideToMove != game_.MySide) return;

    // Select: a slot whose colour value differs from MySide is this player's own piece.
    if (colourValue(slot) != game_.MySide) {
        game_.SelectedMan = slot;
        game_.FromCol = board_.man(slot).col;
        game_.FromRow = board_.man(slot).row;
        setFrame(view_.ChessOn, true, slot);
        setFrame(view_.ChessTo, false);
        return;
    }

    // Otherwise the click tries to take the clicked piece.
    if (!board_.man(kBlackKing).alive || !board_.man(kRedKing).alive) return;
    if (game_.SelectedMan == kNoSlot) return;
    const int col = board_.man(slot).col;
    const int row = board_.man(slot).row;

    if (CheckMove(game_.SelectedMan, col, row)) {
        const int mover = game_.SelectedMan;
        sendMove(mover);
        board_.setAlive(slot, false);
        setFrame(view_.ChessTo, true, mover);
        setFrame(view_.ChessOn, false);
        playCaptureSound(slot);
        StepHistory(HistoryStep::Add);
        AppendMoveText(mover, game_.FromCol, game_.FromRow, col, row);
        if (IsKing(slot)) {
            EndGame(slot);
            return;
        }
        game_.SelectedMan = kNoSlot;
        return;
    }

    // A cannon takes over exactly one screen; the ordinary test above refuses every such capture.
    const int cannon = game_.SelectedMan;
    if (!IsCannon(cannon) || CountBetween(board_, cannon, slot) != 1) return;
    const int originCol = board_.man(cannon).col;
    const int originRow = board_.man(cannon).row;
    board_.place(cannon, col, row);
    if (KingsFace(board_, cannon)) {
        board_.place(cannon, originCol, originRow);
        PlayWave(QStringLiteral("Face"), QStringLiteral("Wave"));
        return;
    }
    board_.setAlive(slot, false);
    setFrame(view_.ChessTo, true, cannon);
    setFrame(view_.ChessOn, false);
    playCaptureSound(slot);
    StepHistory(HistoryStep::Add);
    AppendMoveText(cannon, originCol, originRow, col, row);
    sendMove(cannon);
    emit changed(Aspect::Board);
    if (IsKing(slot)) {
        EndGame(slot);
        return;
    }
    game_.SelectedMan = kNoSlot;
    if (!game_.NetMode) ToggleSide(game_.MySide);
    ToggleSide(game_.SideToMove);
    ShowTurnIcon();
}

void Table::BoardClick(int button, int x, int y) {
    const Point point{x, y};
    if (button != kLeftButton || !IsOnBoard(point)) return;
    if (game_.Customizing) {
        placingClick(point);
        return;
    }
    if (game_.NetMode && game_.GamePhase != kPhasePlaying) return;
    if (game_.SideToMove != game_.MySide || game_.SelectedMan == kNoSlot) return;
    // With the small styles the strips beside and below a piece picture are dead.
    if (!IsInsideMan(point, ManSize())) return;
    const Square target = *SquareAt(point);
    if (!CheckMove(game_.SelectedMan, target.col, target.row)) return;
    sendMove(game_.SelectedMan);

    setFrame(view_.ChessTo, true, game_.SelectedMan);
    setFrame(view_.ChessOn, false);
    playMoveSound();
    StepHistory(HistoryStep::Add);
    AppendMoveText(game_.SelectedMan, game_.FromCol, game_.FromRow, target.col, target.row);
    game_.SelectedMan = kNoSlot;
}

void Table::AppendMoveText(int slot, int fc, int fr, int tc, int tr) {
    const QString text =
        MoveText(board_, slot, fc, fr, tc, tr, game_.TandemFlag, game_.TandemPrefix);
    if (text.isEmpty()) return;
    AppendRecordText(MoveEntry(text, slot, game_.PlyCount));
}

// The record pane only grows at its end, so a ply costs the same however long the game is.
void Table::AppendRecordText(const QString& text) {
    view_.RecordText += text;
    emit recordAppended(text);
}

void Table::EndGame(int victim) {
    const bool redWins = victim == kBlackKing;
    AppendRecordText(redWins ? QStringLiteral("红方胜") : QStringLiteral("黑方胜"));
    const QString question = redWins ? QStringLiteral("棋局结束，红方胜。对局记录是否保存？")
                                     : QStringLiteral("棋局结束，黑方胜。对局记录是否保存？");
    if (ports_.prompter && ports_.prompter->Question(question)) Run(Cmd::mnuSaveRecord);

    if (game_.NetMode) {
        game_.SetupPosition = std::string(StartingPosition);
        endNetworkGame();
        return;
    }
    // Back to the position this game started from: the opening, a scene or a custom setup.
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
}

}  // namespace xq
