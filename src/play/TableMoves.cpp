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

// The screen follows the game: the position after the ply shown (the last one unless the player
// looks back through the move list), turned when the board is turned; during a setup, the
// setup being made. The last move's marks, the red frame and a king in check follow it.
void Table::syncBoard() {
    view_.LastMove.reset();
    view_.CheckedKing.reset();
    if (setup_.active()) {
        board_ = setup_.board();
        emit changed(Aspect::Board);
        return;
    }
    const int shown = shownPly();
    const Position position = positionAfter(shown);
    board_ = position.board();
    if (session_.Turned) board_.Turn();
    if (shown > 0) {
        const Move& m = game_.plies()[std::size_t(shown - 1)].move;
        view_.LastMove = std::pair{toScreen(m.from), toScreen(m.to)};
        const Square to = toScreen(m.to);
        view_.ChessTo.place = ManPlace(to.col, to.row);
    }
    if (viewPly_) view_.ChessTo.visible = shown > 0;
    // The king of the side to move first; the other one only where a move left it open.
    const Side toMove = position.toMove();
    for (const Side side : {toMove, Opposite(toMove)}) {
        const Man& king = position.man(side == Side::Red ? kRedKing : kBlackKing);
        if (!position.bothKings() || !KingAttacked(position.board(), side)) continue;
        view_.CheckedKing = toScreen({king.col, king.row});
        break;
    }
    if (session_.SelectedMan != kNoSlot) {
        const Man& selected = board_.man(session_.SelectedMan);
        view_.ChessOn.place = ManPlace(selected.col, selected.row);
    }
    emit changed(Aspect::Board);
    emit changed(Aspect::Frames);
    if (analysisEngine_) followShownPosition();
}

// On one computer the player at the board always plays the side to move.
void Table::syncTurn() {
    // Against the computer the player keeps his side.
    if (!session_.NetMode && !computer_) session_.MySide = sideToMove();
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

bool Table::referee() const {
    return settings().referee();
}

Verdict Table::ProposeMove(int slot, Square to, MoveInput input, int sourceLine) {
    if (setup_.active()) return Verdict::Refused;
    // The referee judges this player's own moves; the peer's and the record's keep the rules
    // they were made under.
    if (input == MoveInput::Mouse && referee() &&
        Judge(game_.position(), slot, to) == Verdict::Legal &&
        LeavesOwnKingAttacked(game_.position(), slot, to)) {
        if (ports_.sound) ports_.sound->Beep();
        showPassingNote(tr("不能走这步：走后己方将帅被将军。"));
        return Verdict::LeavesKingAttacked;
    }
    const Verdict verdict = game_.Play(slot, to, sourceLine);
    if (verdict == Verdict::KingsFace) PlayWave(QStringLiteral("Face"), QStringLiteral("Wave"));
    if (verdict != Verdict::Legal) return verdict;

    const Ply& ply = game_.plies().back();
    clearPassingNote();
    viewPly_.reset();
    dropSelection();
    view_.ChessTo.visible = true;
    syncBoard();
    syncTurn();
    playPlySound(ply);
    if (input != MoveInput::Peer) sendMove(ply);
    refreshChat();
    if (game_.over()) {
        emit changed(Aspect::Record);
        EndGame(game_.result(), input != MoveInput::Replay);
        return verdict;
    }
    emit recordAppended(ply.entry);
    refereeAfter(input);
    if (computer_ && !game_.over()) computerTurn();
    return verdict;
}

// With the referee on, a side left without a move has lost: on one computer after any move of
// the player's, in network play when the peer's move leaves this side so. Replays follow the
// rules their records were made under.
void Table::refereeAfter(MoveInput input) {
    if (!referee() || input == MoveInput::Replay) return;
    if (session_.NetMode && input != MoveInput::Peer) return;  // the peer declares its own
    const std::optional<Result> result = NoMoveResult(game_.position());
    if (!result) return;
    game_.SetResult(*result);
    emit changed(Aspect::Record);
    if (session_.NetMode) {
        // This side declares: the peer ends its game through the resignation.
        tell(RefereeAnnouncement(*result),
             [this] { gameOverSteps([this] { send(QStringLiteral("Lose")); }); });
        return;
    }
    tell(RefereeAnnouncement(*result), [this] { EndGame(game_.result()); });
}

// A refusal or a hint stands in the game's status line until the next move or take-back.
void Table::showPassingNote(const QString& text) {
    if (!noteShown_) statusBeforeNote_ = view_.Status[0];
    noteShown_ = true;
    setStatus(0, text);
}

void Table::clearPassingNote() {
    if (!noteShown_) return;
    noteShown_ = false;
    setStatus(0, statusBeforeNote_);
}

void Table::PieceClick(int slot, int button) {
    if (boxOpen()) return;
    // A captured piece is not on the board to be clicked.
    if (slot < 0 || slot >= kSlotCount || !board_.man(slot).alive) return;
    if (setup_.active()) {
        if (button == kRightButton) takeBackIntoHand(slot);
        return;
    }
    if (button != kLeftButton || session_.PeerCustomizing || viewPly_ || game_.over()) return;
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
    if (session_.PeerCustomizing || viewPly_ || game_.over()) return;
    if (session_.NetMode && peer_.gamePhase() != kPhasePlaying) return;
    if (sideToMove() != session_.MySide || session_.SelectedMan == kNoSlot) return;
    // With the small styles the strips beside and below a piece picture are dead.
    if (!IsInsideMan(point, ManSize())) return;
    // The screen square back to the absolute one: turning is its own inverse.
    ProposeMove(session_.SelectedMan, toScreen(*SquareAt(point)), MoveInput::Mouse);
}

void Table::EndGame(Result result, bool offerSave) {
    emit gameEnding();
    if (!session_.NetMode) {
        statusBeforeEnd_ = view_.Status[0];
        setStatus(0, tr("棋局结束：%1").arg(ResultWord(result)));
    }
    // A record replayed to its end is already saved.
    if (!offerSave) return finishEndGame();
    const QString question = Winner(result) == Side::Red
                                 ? tr("棋局结束，红方胜。对局记录是否保存？")
                                 : tr("棋局结束，黑方胜。对局记录是否保存？");
    askToSave(question, [this] { finishEndGame(); });
}

// The final position stays on the board, with its frames and the pane, until the player starts
// something else; on one computer a take-back resumes the game.
void Table::finishEndGame() {
    if (session_.NetMode) endNetworkGame();
}

}  // namespace xq
