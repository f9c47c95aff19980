// The game's life: the resets of the documented steps, a new game from a position, the turn
// cursor, the file labels and the turned view.

#include "play/Table.h"
#include "record/Notation.h"

namespace xq {

namespace {
const char* const kNotConnected = QT_TRANSLATE_NOOP("xq::Table", "尚未建立连线！");
}  // namespace

void Table::ResetGame(ResetStep step) {
    switch (step) {
        case ResetStep::Full:
            ClearGame();
            SignSide();
            peer_.Disconnected();
            greeting_.stop();
            session_.PeerCustomizing = false;
            setStatus(0, tr(kNotConnected));
            session_.OpponentName = kUnknownOpponent;
            view_.MsgCaption = tr("对方消息：");
            ShowTurnIcon();
            if (ports_.link) ports_.link->CloseGame();
            session_.Connected = false;
            setEnabled(Cmd::mnuRemoteIP, false);
            break;
        case ResetStep::Cursor: ShowTurnIcon(); break;
        case ResetStep::RedSide:
            session_.MySide = kRed;
            ShowTurnIcon();
            break;
        case ResetStep::Connected:
            session_.Connected = true;
            setEnabled(Cmd::mnuRemoteIP, true);
            break;
        case ResetStep::NetworkStart: {
            peer_.GameStarted();
            const bool black = board_.IsBoardTurned();
            setStatus(
                0, black ? tr("棋局已经开始，你执黑棋后走。") : tr("棋局已经开始，你执红棋先行。"));
            const QString& red = black ? session_.OpponentName : session_.PlayerName;
            const QString& blackName = black ? session_.PlayerName : session_.OpponentName;
            game_.SetNames(red, blackName);
            emit changed(Aspect::Record);
            break;
        }
    }
}

// The game starts again from where it started: no plies, no chat, no result.
void Table::ClearGame() {
    game_.Reset(game_.start());
    viewPly_.reset();
    clearPassingNote();
    session_.SelectedMan = kNoSlot;
    view_.ChessOn.visible = false;
    view_.ChessTo.visible = false;
    syncBoard();
    emit changed(Aspect::Frames);
    emit changed(Aspect::Record);
}

// A new game from a position as this screen shows it; the game keeps it with red at the bottom.
// The screen is turned when the black king stands below the red one.
void Table::newGame(const std::string& screenPosition, Side toMove) {
    dropGameAnalysis();  // the whole-game analysis belongs to the game it was asked for
    loadedPgn_.reset();
    Board shown;
    const bool turned = shown.InitialBoard(screenPosition) && shown.IsBoardTurned();
    session_.Turned = turned;
    const std::string absolute = turned ? TurnPosition(screenPosition) : screenPosition;
    game_.Reset(Position::FromCode(absolute, toMove).value_or(Position()));
    ClearGame();
}

void Table::ShowTurnIcon() {
    view_.Cursor = engineThinking() && engineTask_ == EngineTask::Move
                       ? TurnCursor::Thinking
                       : TurnCursorFor(session_.MySide, sideToMove(), customizing());
    emit changed(Aspect::Cursor);
}

void Table::SignSide() {
    view_.BoardTexts = SignSideTexts(board_.IsBoardTurned());
    emit changed(Aspect::Board);
}

void Table::TurnBoard() {
    PlayWave(QStringLiteral("Move"), QStringLiteral("Wave"));
    session_.Turned = !session_.Turned;
    syncBoard();
}

}  // namespace xq
