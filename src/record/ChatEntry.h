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

// Text as a record file keeps it, so that any reader takes it back as one word: a space as
// U+3000, "," "." '"' "|" as their full-width forms, control characters dropped.
QString RecordSafe(const QString& text);

// What the peer sends, before it is shown or kept: control characters dropped, at most `limit`
// characters.
QString PeerText(const QString& text, qsizetype limit);
constexpr qsizetype kMaxPeerName = 32;
constexpr qsizetype kMaxPeerChat = 2000;
// Nothing when the entry has no readable ply.
std::optional<ChatEntry> ParseChatEntry(const QString& entry);

}  // namespace xq
