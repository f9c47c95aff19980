/*
 * Writes, cleans and reads back a game's chat entries in the "text|ply|who" form. FormatChatEntry
 * writes the form that ParseChatEntry reads from the right, and RecordSafe and PeerText clean text
 * before it is kept or shown.
 */
#include "record/ChatEntry.h"

#include <algorithm>

namespace xq {

QString FormatChatEntry(const QString& text, int ply, bool own) {
    return text + QLatin1Char('|') + QString::number(ply) +
           (own ? QStringLiteral("|0") : QStringLiteral("|1"));
}

namespace {
bool isControl(QChar c) {
    return c.category() == QChar::Other_Control;
}
}  // namespace

QString RecordSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c)) continue;
        switch (c.unicode()) {
            case u' ': safe.append(QChar(0x3000)); break;
            case u',': safe.append(QChar(0xFF0C)); break;
            case u'.': safe.append(QChar(0xFF0E)); break;
            case u'"': safe.append(QChar(0xFF02)); break;
            case u'|': safe.append(QChar(0xFF5C)); break;
            default: safe.append(c);
        }
    }
    return safe;
}

QString PeerText(const QString& text, qsizetype limit) {
    QString clean;
    clean.reserve(std::min(text.size(), limit));
    for (const QChar c : text) {
        // The limit counts UTF-16 units, so the cut can land inside a surrogate pair.
        if (clean.size() >= limit) break;
        if (!isControl(c)) clean.append(c);
    }
    // A character cut in two is no character.
    if (!clean.isEmpty() && clean.back().isHighSurrogate()) clean.chop(1);
    return clean;
}

std::optional<ChatEntry> ParseChatEntry(const QString& entry) {
    const qsizetype whoBar = entry.lastIndexOf(QLatin1Char('|'));
    // A bar at index 0, or no bar at all, leaves no room for a ply field before it.
    if (whoBar <= 0) return std::nullopt;
    const qsizetype plyBar = entry.lastIndexOf(QLatin1Char('|'), whoBar - 1);
    if (plyBar < 0) return std::nullopt;
    bool ok = false;
    const int ply = entry.mid(plyBar + 1, whoBar - plyBar - 1).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    // Example: "a|b|3|0" gives whoBar 5 and plyBar 3, so ply is 3, who is "0" and the text is
    // "a|b".
    return ChatEntry{entry.left(plyBar).trimmed(), ply, entry.mid(whoBar + 1).trimmed()};
}

}  // namespace xq
