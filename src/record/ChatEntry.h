#pragma once
// A chat entry of the game: "text|ply|who", who "0" for this player and "1" for the peer.
// The text is typed freely and may hold "|" itself, so the ply and who are read as the last
// two fields and the text is everything before them.

#include <QString>
#include <optional>

namespace xq {

struct ChatEntry {
    QString text;
    int ply = 0;
    QString who;
};

QString FormatChatEntry(const QString& text, int ply, bool own);
// Nothing when the entry has no readable ply.
std::optional<ChatEntry> ParseChatEntry(const QString& entry);

}  // namespace xq
