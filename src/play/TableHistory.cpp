// The take-back pops plies off the game, and the chat boxes follow the current ply.

#include "play/Table.h"

namespace xq {

void Table::refreshChat() {
    if (game_.chat().empty()) return;
    showChat(game_.chatAt(game_.plyCount()));
}

// All messages written at one ply are joined, oldest first; each box shows the join up to the
// latest message that goes to it, so a box with no message at this ply keeps its text. The join
// is made once: a ply with much talk costs in proportion to it.
void Table::showChat(const std::vector<ChatEntry>& entries) {
    if (entries.empty()) return;
    qsizetype lastSay = -1, lastMsg = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        (entries[i].who != QLatin1String("0") ? lastMsg : lastSay) = qsizetype(i);
    QString joined;
    qsizetype sayEnd = 0, msgEnd = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) joined += QStringLiteral("\r\n");
        joined += entries[i].text;
        if (qsizetype(i) == lastSay) sayEnd = joined.size();
        if (qsizetype(i) == lastMsg) msgEnd = joined.size();
    }
    if (lastMsg >= 0) view_.MsgText = joined.left(msgEnd);
    if (lastSay >= 0) view_.SayText = joined.left(sayEnd);
    emit changed(Aspect::Chat);
}

void Table::UndoMoves(UndoMode mode) {
    // The peer moved last when it is this side's turn.
    const bool peerMovedLast = session_.MySide == sideToMove();
    int plies = 1;
    if (mode == UndoMode::Initiative && peerMovedLast) plies = 2;
    if (mode == UndoMode::Passivity && !peerMovedLast) plies = 2;
    const bool wasOver = game_.over();
    viewPly_.reset();
    clearPassingNote();
    for (int i = 0; i < plies && game_.plyCount() > 0; ++i) {
        // A replayed ply gives its line back to the replay, which plays it next.
        const int line = game_.plies().back().sourceLine;
        game_.TakeBack();
        if (session_.ReplayMode && line >= 0) replay_.NextLine = line;
    }
    dropSelection();
    syncBoard();
    syncTurn();
    refreshChat();
    emit changed(Aspect::Record);
    view_.ChessTo.visible = false;
    emit changed(Aspect::Frames);
    // A finished game taken back on one computer goes on.
    if (wasOver && !game_.over() && !session_.NetMode) setStatus(0, statusBeforeEnd_);
}

void Table::mnuUndo() {
    if (customizing()) return;
    if (session_.NetMode && peer_.gamePhase() != kPhasePlaying) return;
    if (game_.plyCount() == 0) return;
    // Black cannot take back before having moved.
    if (game_.plyCount() == 1 && session_.NetMode && board_.IsBoardTurned()) return;
    if (computer_) return takeBackFromComputer();
    if (session_.NetMode) {
        // A network take-back asks the peer first; its answer does the rest.
        if (!session_.Connected) return;
        request(Request::TakeBack, QStringLiteral("Regr"));
        return;
    }
    UndoMoves(UndoMode::Local);
    playMoveSound();

    // During a replay the forward controls come back; at the first line rewinding ends.
    if (!session_.ReplayMode || replay_.RecordLines.isEmpty()) return;
    if (command(Cmd::mnuTop).enabled && !command(Cmd::mnuStepPlay).enabled)
        setForwardControls(true);
    if (replay_.NextLine == 0) {
        setForwardControls(true);
        setRewindControls(false);
    }
}

}  // namespace xq
