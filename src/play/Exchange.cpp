/*
 * Converts between PGN games and Game objects, and recovers extra details from record files.
 * GameFromPgn replays the PGN's moves through Game::Play, stores leftover tags as "Name=value"
 * chat before the first move, and inserts comments at their plies. PgnFromGame reverses this: such
 * chat at ply 0 becomes tags again, and all other chat becomes comments. RecordNames and
 * AddRecordDetails read a record file's GBK-decoded text to recover the header's names and the
 * closing result word, and remove both from the chat that would otherwise repeat them.
 */
#include "play/Exchange.h"

#include <QRegularExpression>

namespace xq {

namespace {

const QString kUnknown = QStringLiteral("?");

// "Name=value" said before the first move: a kept tag.
std::optional<PgnTag> keptTag(const ChatEntry& entry) {
    // Only chat at ply 0 can be a tag; the same text said after a move stays an ordinary comment.
    if (entry.ply != 0) return std::nullopt;
    // The name must start with a letter and cannot hold '=', so the first '=' splits it from the
    // value. For example, "Event=a=b" gives name "Event" and value "a=b"; the value may span
    // newlines.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z][A-Za-z0-9_]*)=(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(entry.text);
    if (!match.hasMatch()) return std::nullopt;
    return PgnTag{match.captured(1), match.captured(2)};
}

// A record file keeps words with spaces, full stops, commas, quotes and bars written
// full-width; a tag's value comes back as PGN wrote it.
QString tagValueFromRecord(QString value) {
    // Turns the full-width forms back into ASCII: the ideographic space, full stop, comma, quote
    // and bar.
    value.replace(u'\u3000', u' ');
    value.replace(u'\uff0e', u'.');
    value.replace(u'\uff0c', u',');
    value.replace(u'\uff02', u'"');
    value.replace(u'\uff5c', u'|');
    return value;
}

// Tag names compare case-insensitively, so "fen" counts as "FEN".
bool isName(const PgnTag& tag, const char* name) {
    return tag.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<Result> ResultFromPgn(const QString& result) {
    if (result == QLatin1String("1-0")) return Result::RedWins;
    if (result == QLatin1String("0-1")) return Result::BlackWins;
    if (result == QLatin1String("1/2-1/2")) return Result::Draw;
    return std::nullopt;
}

// Every result naming a winner maps to "1-0" or "0-1" through Winner, so resignations, mates and
// stalemates lose their kind in PGN; None gives "*".
QString PgnResultOf(Result result) {
    if (result == Result::Draw) return QStringLiteral("1/2-1/2");
    if (const std::optional<Side> winner = Winner(result))
        return *winner == Side::Red ? QStringLiteral("1-0") : QStringLiteral("0-1");
    return QStringLiteral("*");
}

void NamePlayers(Game& game, const PgnGame& pgn) {
    // The header is set as soon as either side is known; the other side's name goes through
    // KnownTagValue.
    const QString red = pgn.tag(u"Red").trimmed(), black = pgn.tag(u"Black").trimmed();
    if (!IsUnknownTagValue(red) || !IsUnknownTagValue(black))
        game.SetNames(KnownTagValue(red), KnownTagValue(black));
}

Game GameFromPgn(const PgnGame& pgn) {
    Game game;
    game.Reset(pgn.start);
    NamePlayers(game, pgn);
    // Tags already used elsewhere and tags with unknown values are skipped. The rest become own
    // chat at ply count 0, since no move has been played yet, so keptTag finds them again on
    // export.
    for (const PgnTag& tag : pgn.tags) {
        if (isName(tag, "Game") || isName(tag, "FEN") || isName(tag, "Result") ||
            isName(tag, "Red") || isName(tag, "Black") || IsUnknownTagValue(tag.value))
            continue;
        game.AddChat(tag.name + u'=' + tag.value, true);
    }
    // Reads the comments front to back and stops at the first one past the given ply, so it relies
    // on them being in ply order; each comment is added once, marked "0".
    std::size_t comment = 0;
    const auto sayUpTo = [&](int ply) {
        for (; comment < pgn.comments.size() && pgn.comments[comment].ply <= ply; ++comment)
            game.AddChatAt(
                {pgn.comments[comment].text, pgn.comments[comment].ply, QStringLiteral("0")});
    };
    sayUpTo(0);
    for (const Move& move : pgn.moves) {
        // Replay stops at the first move Play does not accept, including any move after a king was
        // taken. Comments at later plies are then never added.
        if (game.Play(move.slot, move.to) != Verdict::Legal) break;
        sayUpTo(game.plyCount());
    }
    // A result from a captured king wins; only otherwise does the PGN's result apply, and "*"
    // leaves none.
    if (game.result() == Result::None)
        if (const std::optional<Result> result = ResultFromPgn(pgn.result)) game.SetResult(*result);
    return game;
}

PgnGame PgnFromGame(const Game& game) {
    PgnGame pgn;
    pgn.start = game.start();
    for (const Ply& ply : game.plies()) pgn.moves.push_back(ply.move);
    pgn.result = PgnResultOf(game.result());

    std::vector<PgnTag> kept;
    // A ply-0 entry shaped as Name=value becomes a tag; any other entry becomes a comment, its ply
    // clamped to the game's length.
    for (const ChatEntry& entry : game.chat()) {
        if (std::optional<PgnTag> tag = keptTag(entry)) {
            tag->value = tagValueFromRecord(tag->value);
            kept.push_back(std::move(*tag));
        } else {
            pgn.comments.push_back({std::min(entry.ply, game.plyCount()), entry.text});
        }
    }
    // Removes the first kept tag of that name and returns its value, or "?" when there is none. A
    // second tag of the same name stays in kept and is written after the five.
    const auto take = [&kept](const char* name) -> QString {
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (isName(*it, name)) {
                const QString value = it->value;
                kept.erase(it);
                return value;
            }
        return kUnknown;
    };
    const QString event = take("Event"), site = take("Site"), date = take("Date");
    QString red = take("Red"), black = take("Black");
    // A game with a header names its players from it, overriding Red and Black tags from chat; an
    // empty name becomes "?".
    if (game.hasHeader()) {
        red = game.redName().isEmpty() ? kUnknown : game.redName();
        black = game.blackName().isEmpty() ? kUnknown : game.blackName();
    }
    pgn.tags = {{QStringLiteral("Event"), event},
                {QStringLiteral("Site"), site},
                {QStringLiteral("Date"), date},
                {QStringLiteral("Red"), red},
                {QStringLiteral("Black"), black}};
    // Game, FEN and Result tags from chat are dropped, as pgn.start and pgn.result already come
    // from the game.
    for (PgnTag& tag : kept)
        if (!isName(tag, "Game") && !isName(tag, "FEN") && !isName(tag, "Result"))
            pgn.tags.push_back(std::move(tag));
    return pgn;
}

std::optional<std::pair<QString, QString>> RecordNames(const QByteArray& bytes) {
    // Only the first 4096 bytes are searched.
    const QString text = FromGbk(bytes.left(4096));
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        // Blank lines and lines starting with a digit but holding no '[' are skipped. The first
        // other line decides: it must be "[... vs ...]", split at the first " vs ". For example,
        // "[A vs B]" gives ("A", "B").
        if (line.isEmpty() || (line.front().isDigit() && !line.contains(u'['))) continue;
        if (!line.startsWith(u'[') || !line.endsWith(u']')) return std::nullopt;
        const QStringView inner = line.sliced(1, line.size() - 2);
        const qsizetype vs = inner.indexOf(u" vs ");
        if (vs < 0) return std::nullopt;
        return std::pair{inner.first(vs).trimmed().toString(),
                         inner.sliced(vs + 4).trimmed().toString()};
    }
    return std::nullopt;
}

void AddRecordDetails(Game& game, const QByteArray& bytes, const RecordData& data) {
    std::vector<ChatEntry> chat;
    for (const QString& line : data.chat)
        if (std::optional<ChatEntry> entry = ParseChatEntry(line)) chat.push_back(*entry);
    if (const auto names = RecordNames(bytes)) {
        game.SetNames(names->first, names->second);
        // The header line's words: "[red", "vs", "black]".
        std::size_t words = 0;
        while (words < 3 && words < chat.size() && chat[words].ply == 0) ++words;
        // Up to three leading chat entries at ply 0 are taken to be the header's words and
        // removed.
        chat.erase(chat.begin(), chat.begin() + qsizetype(words));
    }
    // The record text ends with the result word; the chat lines (each holding "|") follow it.
    QString lastWord;
    // lastWord ends as the last space-separated word of the last non-blank line before the first
    // line holding '|'.
    const QString text = FromGbk(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.contains(u'|')) break;
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty()) lastWord = trimmed.split(u' ').back().toString();
    }
    // A result counts only if its word equals lastWord and the chat also holds that word said at
    // the final ply. That entry is removed so it is not shown twice, and a result already set by
    // Play is kept.
    for (Result r : {Result::RedWins, Result::BlackWins, Result::RedResigns, Result::BlackResigns,
                     Result::Draw, Result::RedMates, Result::BlackMates, Result::RedStalemates,
                     Result::BlackStalemates}) {
        if (lastWord != ResultWord(r)) continue;
        const auto said = std::find_if(chat.begin(), chat.end(), [&](const ChatEntry& e) {
            return e.ply == int(data.moves.size()) && e.text == lastWord;
        });
        if (said == chat.end()) break;
        if (game.result() == Result::None) game.SetResult(r);
        chat.erase(said);
        break;
    }
    // The remaining entries go in through AddChatAt, so they are ordered by ply whatever order the
    // file listed them in.
    for (const ChatEntry& entry : chat) game.AddChatAt(entry);
}

}  // namespace xq
