// Replaying a loaded record: one step makes the two clicks a player would make, and the five
// controls (rewind, step, automatic, fast, end) keep their enabled state in step with it.

#include "play/Table.h"
#include "replay/NotationReader.h"

namespace xq {

namespace {
const QString kReplayStatus = QStringLiteral("对局记录回放!");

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

void Table::processEvents() {
    if (ports_.clock) ports_.clock->ProcessEvents();
}

void Table::TimedWait(int milliseconds) {
    if (ports_.clock) ports_.clock->Wait(milliseconds);
}

void Table::replayFailed(bool lastLine) {
    // A faulty last line ends the replay as quietly as a good one.
    if (!lastLine && ports_.prompter) {
        const QString& line = game_.RecordLines[game_.RecordLine];
        ports_.prompter->Information(line + QStringLiteral(" - 对局记录有误。"));
    }
    setForwardControls(false);
}

StepOutcome Table::ReplayRecord() {
    if (!game_.ReplayMode) return StepOutcome::NotRun;
    const int count = int(game_.RecordLines.size());
    if (game_.RecordLine + 1 >= count) {
        replayFailed(true);  // nothing left to play: the cursor stays where it is
        return StepOutcome::Faulty;
    }
    const int index = ++game_.RecordLine;
    const bool last = index == count - 1;
    const NotationResult move = ReadNotation(board_, game_.RecordLines[index]);
    if (move.mover != kNoSlot) game_.SelectedMan = move.mover;
    if (!move.ok) {
        replayFailed(last);
        return StepOutcome::Faulty;
    }

    const int madeBefore = movesMade_;
    PieceClick(move.mover);
    const int occupant = board_.FindManAt(move.col, move.row);
    if (occupant == kNoSlot) {
        const Point target = ManPlace(move.col, move.row);
        BoardClick(kLeftButton, target.x, target.y);
    } else {
        PieceClick(occupant);
    }
    if (last) setForwardControls(false);

    if (!recordChat_.empty()) {
        if (recordChat_.broken()) {
            replayFailed(last);
            return StepOutcome::Faulty;
        }
        showChat(recordChat_.at(game_.PlyCount));
    }
    return movesMade_ > madeBefore ? StepOutcome::Played : StepOutcome::Refused;
}

// Step, automatic and fast play need a loaded record with a line still to play.
bool Table::hasLineToPlay() const {
    return game_.ReplayMode && game_.RecordLine + 1 < int(game_.RecordLines.size());
}

void Table::mnuStepPlay() {
    if (!hasLineToPlay()) return;
    ReplayRecord();
    setRewindControls(game_.ReplayMode);
}

void Table::mnuAutoPlay() {
    if (!hasLineToPlay()) return;
    // The step command's enabled flag is the run flag: a halted record, end of replay, a
    // loaded scene or a custom setup clears it while the loop waits.
    while (command(Cmd::mnuStepPlay).enabled && game_.ReplayMode) {
        TimedWait(1000);
        ReplayRecord();
        processEvents();
    }
    setRewindControls(game_.ReplayMode);
}

void Table::mnuBottom() {
    if (!hasLineToPlay()) return;
    while (command(Cmd::mnuStepPlay).enabled && game_.ReplayMode) {
        ReplayRecord();
        processEvents();
    }
    setRewindControls(game_.ReplayMode);
}

void Table::mnuTop() {
    if (!game_.ReplayMode) return;
    if (game_.RecordLines.isEmpty()) {
        setAllReplayControls(false);
        return;
    }
    game_.RecordLine = -1;
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    SignSide();
    setStatus(0, kReplayStatus);
    if (opensWithBlack(game_.RecordLines)) {
        mnuStop();
        return;
    }
    setForwardControls(true);
    setRewindControls(false);
}

void Table::StopLoops() {
    setForwardControls(false);
}

}  // namespace xq
