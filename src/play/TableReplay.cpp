// Replaying a loaded record: each step reads one line and proposes its move through the one
// move path; the five controls (rewind, step, automatic, fast, end) keep their enabled state in
// step with it. Automatic play is paced by a timer, never by a wait inside a handler.

#include "play/Exchange.h"
#include "play/Table.h"
#include "replay/NotationReader.h"

namespace xq {

namespace {
const char* const kReplayStatus = QT_TRANSLATE_NOOP("xq::Table", "对局记录回放!");

bool opensWithBlack(const QStringList& lines) {
    return !lines.isEmpty() && lines.front().size() >= 4 && lines.front()[3].isDigit();
}
}  // namespace

void Table::setForwardControls(bool enabled) {
    for (Cmd c : {Cmd::mnuStepPlay, Cmd::mnuAutoPlay, Cmd::mnuBottom, Cmd::cmdStepPlay,
                  Cmd::cmdAutoPlay, Cmd::cmdBottom})
        setEnabled(c, enabled);
}

void Table::setRewindControls(bool enabled) {
    setEnabled(Cmd::mnuTop, enabled);
    setEnabled(Cmd::cmdTop, enabled);
}

void Table::setAllReplayControls(bool enabled) {
    for (Cmd c : kReplayMenus) setEnabled(c, enabled);
    for (Cmd c : kReplayButtons) setEnabled(c, enabled);
}

void Table::replayFailed(bool lastLine) {
    emit changed(Aspect::Record);  // the line that failed shows in the move list
    // A faulty last line ends the replay as quietly as a good one; a PGN move that could not be
    // read is always told.
    if (!lastLine || replay_.RecordLine() >= replay_.playable)
        tell(tr("%1 - 对局记录有误。").arg(replay_.RecordLines[replay_.RecordLine()]));
    setForwardControls(false);
}

// A line of the record, as a move on the game's position: the exact move our own records keep
// beside it while our text for that move is the line itself, else the notation reader's.
NotationResult Table::readLine(int index) {
    const Position& position = game_.position();
    const QString& line = replay_.RecordLines[index];
    if (index >= replay_.playable) return {};
    if (index < replay_.exactUpTo) {
        const ExactMove& e = replay_.exact[std::size_t(index)];
        const int slot = position.at({e[0], e[1]});
        const Square to{e[2], e[3]};
        if (slot != kNoSlot && to.col < kColumns && to.row < kRows &&
            MoveTextFor(position, slot, to) == line)
            return {slot, true, to.col, to.row};
        replay_.exactUpTo = index;
    }
    return ReadNotation(position.board(), line);
}

StepOutcome Table::ReplayRecord() {
    if (!session_.ReplayMode) return StepOutcome::NotRun;
    if (!replay_.hasLineToPlay()) {
        replayFailed(true);  // nothing left to play: the cursor stays where it is
        return StepOutcome::Faulty;
    }
    const int index = replay_.NextLine++;
    const bool last = index == replay_.RecordLines.size() - 1;
    const NotationResult move = readLine(index);
    if (!move.ok) {
        replayFailed(last);
        return StepOutcome::Faulty;
    }
    const Verdict verdict = ProposeMove(move.mover, {move.col, move.row}, MoveInput::Replay, index);
    if (last) setForwardControls(false);
    if (verdict == Verdict::Legal && index + 1 == replay_.playable) pgnResultReached();

    if (!replay_.chat.empty()) {
        if (replay_.chat.broken()) {
            replayFailed(last);
            return StepOutcome::Faulty;
        }
        showChat(replay_.chat.at(game_.plyCount()));
    }
    if (verdict != Verdict::Legal) {
        emit changed(Aspect::Record);
        return StepOutcome::Refused;
    }
    return StepOutcome::Played;
}

// Step, automatic and fast play need a loaded record with a line still to play.
bool Table::hasLineToPlay() const {
    return session_.ReplayMode && replay_.hasLineToPlay();
}

void Table::mnuStepPlay() {
    if (!hasLineToPlay()) return;
    ReplayRecord();
    setRewindControls(session_.ReplayMode);
}

// The step command's enabled flag is the run flag: a halted record, end of replay, a loaded
// scene or a custom setup clears it, and the next tick stops the timer.
void Table::mnuAutoPlay() {
    if (!hasLineToPlay()) return;
    autoPlay_.start();
}

void Table::autoStep() {
    if (boxOpen()) return;  // the end of a game is being asked about; the next tick goes on
    if (command(Cmd::mnuStepPlay).enabled && session_.ReplayMode) ReplayRecord();
    if (command(Cmd::mnuStepPlay).enabled && session_.ReplayMode) return;
    autoPlay_.stop();
    setRewindControls(session_.ReplayMode);
}

// Fast play runs to the end or to a halting line at once: a ply costs about a microsecond.
void Table::mnuBottom() {
    if (!hasLineToPlay()) return;
    autoPlay_.stop();
    // A box (a faulty line, the end of a game) stops it; the player goes on from there.
    while (command(Cmd::mnuStepPlay).enabled && session_.ReplayMode && !boxOpen()) ReplayRecord();
    setRewindControls(session_.ReplayMode);
}

void Table::mnuTop() {
    if (!session_.ReplayMode) return;
    if (replay_.RecordLines.isEmpty()) {
        setAllReplayControls(false);
        return;
    }
    replay_.NextLine = 0;
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    if (replay_.fromPgn && loadedPgn_) NamePlayers(game_, *loadedPgn_);
    SignSide();
    setStatus(0, tr(kReplayStatus));
    if (!replay_.fromPgn && opensWithBlack(replay_.RecordLines)) {
        mnuStop();
        return;
    }
    setForwardControls(true);
    setRewindControls(false);
}

// The last move of a PGN game played: its Result tag ends the game, unless a king fell first.
void Table::pgnResultReached() {
    if (!replay_.fromPgn || !loadedPgn_ || game_.over()) return;
    const std::optional<Result> result = ResultFromPgn(loadedPgn_->result);
    if (!result) return;
    game_.SetResult(*result);
    setStatus(0, ResultWord(*result));
    emit changed(Aspect::Record);
}

void Table::StopLoops() {
    autoPlay_.stop();
    stopThinking();
    if (engine_) engine_->Quit();
    if (analysisEngine_) stopAnalysis();
    CancelGameAnalysis();
    setForwardControls(false);
}

}  // namespace xq
