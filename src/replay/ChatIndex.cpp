/*
 * Groups chat lines by ply. rebuild parses each line with ParseChatEntry and marks the index
 * broken on any unreadable one; at returns a shared empty list for a ply with no entries.
 */
#include "replay/ChatIndex.h"

namespace xq {

void ChatIndex::rebuild(const QStringList& entries) {
    byPly_.clear();
    broken_ = false;
    // Counts every line, unreadable ones too, so empty() stays false for a log whose entries are
    // all broken.
    count_ = int(entries.size());
    for (const QString& line : entries) {
        const auto entry = ParseChatEntry(line);
        if (!entry) {
            broken_ = true;
            continue;
        }
        byPly_[entry->ply].push_back(*entry);
    }
}

const std::vector<ChatEntry>& ChatIndex::at(int ply) const {
    static const std::vector<ChatEntry> none;
    const auto it = byPly_.find(ply);
    return it == byPly_.end() ? none : it->second;
}

}  // namespace xq
