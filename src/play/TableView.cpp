// What the player looks at without changing the game: a position of the move list, the board
// turned round, and the list itself; the referee's switch.

#include <algorithm>

#include "play/Table.h"

namespace xq {

Settings& Table::settings() const {
    return ports_.settings ? *ports_.settings : ownSettings_;
}

Position Table::positionAfter(int ply) const {
    if (ply >= game_.plyCount()) return game_.position();
    if (ply <= 0) return game_.start();
    return game_.plies()[std::size_t(ply - 1)].after.unpack();
}

int Table::shownPly() const {
    return viewPly_.value_or(game_.plyCount());
}

// The position after a ply of the list; the game goes on underneath and the board takes no
// move until the live position is shown again.
void Table::ShowPly(int ply) {
    if (setup_.active()) return;
    ply = std::clamp(ply, 0, game_.plyCount());
    if (ply == game_.plyCount()) return ShowLive();
    if (!viewPly_) liveFramed_ = view_.ChessTo.visible;
    viewPly_ = ply;
    dropSelection();
    syncBoard();
    emit changed(Aspect::Record);
}

void Table::ShowLive() {
    if (!viewPly_) return;
    viewPly_.reset();
    view_.ChessTo.visible = liveFramed_;
    syncBoard();
    emit changed(Aspect::Record);
}

// The arrow keys: one ply back or on. On from the live position of a replay plays its next line.
void Table::StepShown(int delta) {
    if (delta > 0 && !viewPly_) {
        if (hasLineToPlay() && !boxOpen()) Run(Cmd::mnuStepPlay);
        return;
    }
    ShowPly(shownPly() + delta);
}

void Table::ActivateMoveItem(const MoveListItem& item) {
    switch (item.state) {
        case MoveListItem::State::Played: ShowPly(item.ply); break;
        case MoveListItem::State::Ahead: PlayReplayTo(item.line); break;
        case MoveListItem::State::Faulty: break;
    }
}

// A line the replay has not reached: the replay plays on up to it, and stops where a line halts
// it or a box asks something.
void Table::PlayReplayTo(int line) {
    if (!hasLineToPlay() || boxOpen() || line < replay_.NextLine) return;
    ShowLive();
    autoPlay_.stop();
    while (hasLineToPlay() && replay_.NextLine <= line && command(Cmd::mnuStepPlay).enabled &&
           !boxOpen())
        ReplayRecord();
    setRewindControls(session_.ReplayMode);
}

std::vector<MoveListItem> Table::moveList() const {
    std::vector<MoveListItem> items;
    items.reserve(std::size_t(game_.plyCount()) + 2);
    const Side first = game_.start().toMove();
    // A side's move numbers count from the first red move; a game black opens starts at 1 too.
    const auto numberOf = [first](int plyIndex) {
        return first == Side::Red ? plyIndex / 2 + 1 : (plyIndex + 1) / 2 + 1;
    };
    const bool replaying = session_.ReplayMode;
    std::vector<bool> playedLine(std::size_t(replaying ? replay_.RecordLines.size() : 0));
    for (const Ply& ply : game_.plies())
        if (ply.sourceLine >= 0 && std::size_t(ply.sourceLine) < playedLine.size())
            playedLine[std::size_t(ply.sourceLine)] = true;

    // Lines the replay passed without playing stand after the ply before them.
    int nextFaulty = 0;
    const auto addFaultyBefore = [&](int line, Side mover, int number) {
        for (; nextFaulty < line && nextFaulty < replay_.NextLine; ++nextFaulty) {
            if (playedLine[std::size_t(nextFaulty)]) continue;
            items.push_back({number, mover, replay_.RecordLines[nextFaulty],
                             MoveListItem::State::Faulty, 0, nextFaulty});
        }
    };
    for (int i = 0; i < game_.plyCount(); ++i) {
        const Ply& ply = game_.plies()[std::size_t(i)];
        if (replaying && ply.sourceLine >= 0)
            addFaultyBefore(ply.sourceLine, ply.mover, numberOf(i));
        items.push_back(
            {numberOf(i), ply.mover, ply.text, MoveListItem::State::Played, i + 1, ply.sourceLine});
    }
    if (!replaying) {
        markMistakes(items);
        return items;
    }
    addFaultyBefore(replay_.NextLine, game_.toMove(), numberOf(game_.plyCount()));
    // The lines ahead take turns from the last entry of the list.
    Side mover = game_.toMove();
    int number = numberOf(game_.plyCount());
    if (!items.empty()) {
        mover = Opposite(items.back().mover);
        number = items.back().number + (mover == Side::Red ? 1 : 0);
    }
    // A record of more lines than any game has lists the next few thousand.
    const int end = int(std::min<qsizetype>(replay_.RecordLines.size(),
                                            qsizetype(replay_.NextLine) + kMaxLinesAhead));
    for (int line = replay_.NextLine; line < end; ++line) {
        items.push_back(
            {number, mover, replay_.RecordLines[line], MoveListItem::State::Ahead, 0, line});
        mover = Opposite(mover);
        if (mover == Side::Red) ++number;
    }
    markMistakes(items);
    return items;
}

// The whole game's marks on the plies played and on the record's lines ahead.
void Table::markMistakes(std::vector<MoveListItem>& items) const {
    if (!gameAnalysisFits() || graph_.marks.empty()) return;
    const auto markOf = [this](std::size_t index) {
        return index < graph_.marks.size() ? graph_.marks[index] : MoveMark::None;
    };
    std::size_t ahead = std::size_t(game_.plyCount());
    for (MoveListItem& item : items) {
        if (item.state == MoveListItem::State::Played) {
            item.mark = markOf(std::size_t(item.ply - 1));
        } else if (item.state == MoveListItem::State::Ahead) {
            while (ahead < graph_.lines.size() && graph_.lines[ahead] < item.line) ++ahead;
            if (ahead < graph_.lines.size() && graph_.lines[ahead] == item.line)
                item.mark = markOf(ahead);
        }
    }
}

// Turned round for a look from the other side; the game and its players stay as they are.
void Table::mnuFlip() {
    if (session_.NetMode || customizing()) return;
    session_.Turned = !session_.Turned;
    syncBoard();
    SignSide();
}

void Table::mnuReferee() {
    const bool on = !command(Cmd::mnuReferee).checked;
    settings().setReferee(on);
    setChecked(Cmd::mnuReferee, on);
}

}  // namespace xq
