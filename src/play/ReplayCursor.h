#pragma once
// A loaded record being replayed: its move lines, its chat by ply, and the next line to play.
// The cursor follows the plies: a take-back puts it back on the line that made the ply.

#include <QStringList>
#include <limits>

#include "record/RecordFile.h"
#include "replay/ChatIndex.h"

namespace xq {

struct ReplayCursor {
    QStringList RecordLines;
    QStringList RecordChat;
    ChatIndex chat;
    int NextLine = 0;
    // Our own records keep every ply's exact move; they are taken while our text for them agrees
    // with the record's lines, and not from the first line that disagrees on.
    std::vector<ExactMove> exact;
    int exactUpTo = 0;
    // A PGN game: it may open with black, and its lines from `playable` on could not be read.
    bool fromPgn = false;
    int playable = std::numeric_limits<int>::max();

    void Load(const QStringList& lines, const QStringList& chatEntries) {
        RecordLines = lines;
        RecordChat = chatEntries;
        chat.rebuild(chatEntries);
        NextLine = 0;
    }
    void Clear() {
        Load({}, {});
        exact.clear();
        exactUpTo = 0;
        fromPgn = false;
        playable = std::numeric_limits<int>::max();
    }
    // The index of the line played last, -1 before the first.
    int RecordLine() const { return NextLine - 1; }
    bool hasLineToPlay() const { return NextLine < RecordLines.size(); }
};

}  // namespace xq
