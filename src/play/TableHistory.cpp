// The game's history: a position per ply, the take-back that cuts the record pane back by the
// exact length of its entries, and the chat boxes following the current ply.

#include "play/Table.h"
#include "record/ChatEntry.h"
#include "record/Notation.h"

namespace xq {

void Table::StepHistory(HistoryStep step) {
    auto& history = game_.PositionHistory;
    switch (step) {
        case HistoryStep::Add:
            ++game_.PlyCount;
            history.resize(std::size_t(game_.PlyCount) + 1);
            if (game_.PlyCount == 1) history[0] = game_.SetupPosition;
            history[std::size_t(game_.PlyCount)] = board_.PositionString();
            game_.HistoryActive = true;
            ++movesMade_;
            break;
        case HistoryStep::Undo:
            if (game_.PlyCount == 0) return;
            --game_.PlyCount;
            board_.InitialBoard(history[std::size_t(game_.PlyCount)]);
            emit changed(Aspect::Board);
            ToggleSide(game_.SideToMove);
            // On one computer the player at the board always plays the side to move.
            if (!game_.NetMode) ToggleSide(game_.MySide);
            ShowTurnIcon();
            break;
        case HistoryStep::Change:
            if (!game_.HistoryActive) return;
            for (std::string& position : history) position = TurnPosition(position);
            break;
    }
    refreshChat();
}

void Table::refreshChat() {
    if (game_.ChatLog.isEmpty()) return;
    std::vector<ChatEntry> atPly;
    for (const QString& line : game_.ChatLog) {
        const auto entry = ParseChatEntry(line);
        if (entry && entry->ply == game_.PlyCount) atPly.push_back(*entry);
    }
    showChat(atPly);
}

// All messages written at one ply are joined, oldest first; the joined text goes to the box of
// the latest of them, so a box with no message at this ply keeps its text.
void Table::showChat(const std::vector<ChatEntry>& entries) {
    QString joined;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        joined = i == 0 ? entries[i].text : joined + QStringLiteral("\r\n") + entries[i].text;
        if (entries[i].who != QLatin1String("0"))
            view_.MsgText = joined;
        else
            view_.SayText = joined;
    }
    if (!entries.empty()) emit changed(Aspect::Chat);
}

void Table::UndoMoves(UndoMode mode) {
    // The peer moved last when it is this side's turn.
    const bool peerMovedLast = game_.MySide == game_.SideToMove;
    int plies = 1;
    if (mode == UndoMode::Initiative && peerMovedLast) plies = 2;
    if (mode == UndoMode::Passivity && !peerMovedLast) plies = 2;
    for (int i = 0; i < plies; ++i) StepHistory(HistoryStep::Undo);

    view_.RecordText.chop(RecordCutLength(plies, game_.PlyCount));
    emit changed(Aspect::Record);
    view_.ChessOn.visible = false;
    view_.ChessTo.visible = false;
    emit changed(Aspect::Frames);
}

void Table::mnuUndo() {
    if (game_.Customizing) return;
    if (game_.NetMode && game_.GamePhase != kPhasePlaying) return;
    if (game_.PlyCount == 0) return;
    // Black cannot take back before having moved.
    if (game_.PlyCount == 1 && board_.IsBoardTurned()) return;
    if (game_.NetMode) {
        // A network take-back asks the peer first; its answer does the rest.
        if (!game_.Connected) return;
        send(QStringLiteral("Regr"));
        if (ports_.prompter) ports_.prompter->OpenWait();
        return;
    }
    UndoMoves(UndoMode::Local);
    playMoveSound();

    // During a replay the cursor follows the take-back, and the forward controls come back.
    if (view_.Status[0] != QStringLiteral("对局记录回放!") || game_.RecordLines.isEmpty() ||
        game_.RecordLine < 0)
        return;
    if (command(Cmd::mnuTop).enabled && !command(Cmd::mnuStepPlay).enabled)
        setForwardControls(true);
    if (--game_.RecordLine == -1) {
        setForwardControls(true);
        setRewindControls(false);
    }
}

}  // namespace xq
