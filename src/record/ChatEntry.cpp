#include "record/ChatEntry.h"

namespace xq {

QString FormatChatEntry(const QString& text, int ply, bool own) {
    return text + QLatin1Char('|') + QString::number(ply) +
           (own ? QStringLiteral("|0") : QStringLiteral("|1"));
}

std::optional<ChatEntry> ParseChatEntry(const QString& entry) {
    const qsizetype whoBar = entry.lastIndexOf(QLatin1Char('|'));
    if (whoBar <= 0) return std::nullopt;
    const qsizetype plyBar = entry.lastIndexOf(QLatin1Char('|'), whoBar - 1);
    if (plyBar < 0) return std::nullopt;
    bool ok = false;
    const int ply = entry.mid(plyBar + 1, whoBar - plyBar - 1).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return ChatEntry{entry.left(plyBar).trimmed(), ply, entry.mid(whoBar + 1).trimmed()};
}

}  // namespace xq
