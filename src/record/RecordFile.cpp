#include "record/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <bitset>
#include <utility>

#include "board/Board.h"
#include "board/Setup.h"
#include "record/ChatEntry.h"

namespace xq {

namespace {

const QString kAlphabet =
    QStringLiteral("车马仕士相象帅将兵卒炮砲前后中平进退一二三四五六七八九123456789");
const QString kCrLf = QStringLiteral("\r\n");

// Fields end at a comma or at the line's end; a field opened by a double quote runs to the next
// one and the rest up to the comma is dropped.
template <typename Sink>
void forEachField(QStringView line, Sink&& sink) {
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i <= n) {
        while (i < n && (line[i] == u' ' || line[i] == u'\t')) ++i;
        if (i < n && line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            sink(line.mid(i + 1, end - i - 1));
            const qsizetype comma = line.indexOf(u',', end);
            if (comma < 0) return;
            i = comma + 1;
            continue;
        }
        const qsizetype comma = line.indexOf(u',', i);
        const qsizetype end = comma < 0 ? n : comma;
        sink(line.mid(i, end - i));
        if (comma < 0) return;
        i = comma + 1;
    }
}

bool isAllAsciiDigits(QStringView text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

namespace {

// The 36 characters a move may use, looked up in one step.
const std::bitset<0x10000>& alphabet() {
    static const std::bitset<0x10000> set = [] {
        std::bitset<0x10000> bits;
        for (QChar c : kAlphabet) bits.set(c.unicode());
        return bits;
    }();
    return set;
}

// White space, told quickly for the plain and the ideographic characters records are made of.
bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u == u' ' || (u >= u'\t' && u <= u'\r');
    return u <= 0x3000 && c.isSpace();
}

// "|<ply>|0" without a temporary string: the reader completes one entry per chat word.
void appendPlyAndWho(QString& entry, qsizetype ply) {
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + ply % 10);
        ply /= 10;
    } while (ply > 0);
    entry.append(u'|');
    while (n > 0) entry.append(QChar(digits[--n]));
    entry.append(u"|0");
}

QStringView trimView(QStringView t) {
    while (!t.isEmpty() && isBlank(t.front())) t = t.mid(1);
    while (!t.isEmpty() && isBlank(t.back())) t.chop(1);
    return t;
}

// Digits of any script count; plain ones, and the ideographs records are mostly made of, are
// told without a table lookup.
bool isAnyDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u >= u'0' && u <= u'9';
    return !(u >= 0x3400 && u <= 0x9FFF) && c.isDigit();
}

QChar plainDigit(QChar c) {
    return c.unicode() >= 0x80 && isAnyDigit(c) ? QChar(u'0' + c.digitValue()) : c;
}

bool isNumeric(QStringView text) {
    const QStringView t = trimView(text);
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (isAnyDigit(t[i])) {
            ++digits;
        } else if (t[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
        const qsizetype expStart = i;
        while (i < n && isAnyDigit(t[i])) ++i;
        if (i == expStart) return false;
    }
    return i == n;
}

bool isMoveToken(QStringView text) {
    const QStringView t = trimView(text);
    if (t.size() != 4) return false;
    for (QChar c : t)
        if (!alphabet().test(plainDigit(c).unicode())) return false;
    // Four characters of the alphabet hold neither brackets nor a full stop; four digits are a
    // number, not a move.
    return !isNumeric(t);
}

bool isCommentToken(QStringView text) {
    const QStringView t = trimView(text);
    return !t.isEmpty() && t != u"." && !isNumeric(t);
}

// A move line keeps its characters, digits of any script written as plain digits.
QString normalisedMove(QStringView token) {
    QString move = trimView(token).toString();
    for (QChar& c : move) c = plainDigit(c);
    return move;
}

}  // namespace

bool IsNumeric(const QString& text) {
    return isNumeric(text);
}

bool IsMoveToken(const QString& text) {
    return isMoveToken(text);
}

bool IsCommentToken(const QString& text) {
    return isCommentToken(text);
}

QString CollapseRepeats(const QString& text, const QString& separator) {
    QString result = text.trimmed();
    if (separator.isEmpty()) return result;
    const QString twice = separator + separator;
    while (result.contains(twice)) result.replace(twice, separator);
    return result;
}

ReadResult ParseRecord(const QByteArray& bytes, RecordData& data) {
    data = RecordData{};
    data.setupPosition = std::string(StartingPosition);
    const QString text = FromGbk(bytes);
    ReadResult result = ReadResult::Ok;
    bool first = true;       // a number as the first word must be the start position
    bool exactLine = false;  // the rest of the line after "#moves|0|0"

    auto refuse = [&](std::string why) {
        data.fault = std::move(why);
        result = ReadResult::BadPosition;
    };
    auto takeToken = [&](QStringView token) {
        const bool wasFirst = std::exchange(first, false);
        const QStringView t = trimView(token);
        const bool digits = isAllAsciiDigits(t);
        if (exactLine) {
            if (t.size() == 4 && digits)
                data.exact.push_back({t[0].unicode() - u'0', t[1].unicode() - u'0',
                                      t[2].unicode() - u'0', t[3].unicode() - u'0'});
            return;
        }
        const bool position = token.size() == qsizetype(kPositionLength) && isNumeric(token);
        // A long run of digits first in the file is meant for the start position; a short one
        // is a move number.
        const bool meantAsPosition = wasFirst && t.size() > 4 && digits;
        if (position || meantAsPosition) {
            if (!position || !digits)
                return refuse("the first word is a number but no position of 96 digits");
            const std::string code = t.toString().toStdString();
            if (const std::string fault = PositionFault(code); !fault.empty()) return refuse(fault);
            data.setupPosition = code;
            data.hasPosition = true;
        } else if (t == kMovesTag) {
            exactLine = true;
        } else if (isMoveToken(token)) {
            data.moves << normalisedMove(token);
        } else if (isCommentToken(token)) {
            // "text|ply|who" stays, "text|ply" gets who 0, and any other word (a text that may
            // hold bars itself) is said at the moves read so far by this player.
            const bool bars = token.contains(u'|');
            QString entry;
            entry.reserve(token.size() + 16);
            entry.append(token);
            if (bars && ParseChatEntry(entry)) {
                // already complete
            } else if (bars && ParseChatEntry(entry + QStringLiteral("|0"))) {
                entry += QStringLiteral("|0");
            } else {
                appendPlyAndWho(entry, data.moves.size());
            }
            data.chat << std::move(entry);
        }
    };

    // A field's tokens are its runs between spaces and full stops; a full stop is a token of
    // its own that nothing takes, so move numbers glued to moves fall away.
    auto takeField = [&](QStringView field) {
        const QStringView f = trimView(field);
        qsizetype i = 0;
        const qsizetype n = f.size();
        while (i < n && result == ReadResult::Ok) {
            while (i < n && (f[i] == u' ' || f[i] == u'.')) ++i;
            const qsizetype tokenStart = i;
            while (i < n && f[i] != u' ' && f[i] != u'.') ++i;
            if (i > tokenStart) takeToken(f.mid(tokenStart, i - tokenStart));
        }
    };

    const QStringView all(text);
    qsizetype start = 0;
    while (start <= all.size() && result == ReadResult::Ok) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n') ++end;
        exactLine = false;
        forEachField(all.mid(start, end - start), [&](QStringView field) {
            if (result == ReadResult::Ok) takeField(field);
        });
        if (end >= all.size()) break;
        start =
            end + ((all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n') ? 2 : 1);
    }
    return result;
}

ReadResult CheckReadable(const QString& path, qint64 limit) {
    const QFileInfo info(path);
    if (!info.exists()) return ReadResult::Missing;
    // Devices, pipes and folders are no records: reading them may never end.
    if (!info.isFile()) return ReadResult::NotAFile;
    if (info.size() > limit) return ReadResult::TooLarge;
    return ReadResult::Ok;
}

ReadResult ReadRecordFile(const QString& path, RecordData& data) {
    if (const ReadResult check = CheckReadable(path); check != ReadResult::Ok) return check;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ReadResult::Missing;
    // The file may have grown since it was looked at: never read more than the limit.
    const QByteArray bytes = file.read(kMaxRecordBytes + 1);
    if (bytes.size() > kMaxRecordBytes) return ReadResult::TooLarge;
    return ParseRecord(bytes, data);
}

QString ExactMovesLine(const std::vector<ExactMove>& exact) {
    QString line = kMovesTag;
    line.reserve(line.size() + qsizetype(exact.size()) * 5);
    for (const ExactMove& m : exact) {
        line.append(u' ');
        for (int v : m) line.append(QChar(u'0' + v));
    }
    return line;
}

QByteArray FormatRecord(const std::string& positionRedAtBottom, const QString& recordText,
                        const QStringList& chatLog, const std::vector<ExactMove>& exact) {
    QString text = QString::fromStdString(positionRedAtBottom) + kCrLf + recordText + kCrLf;
    for (const QString& entry : chatLog) text += entry + kCrLf;
    text += ExactMovesLine(exact) + kCrLf;
    return ToGbk(text);
}

int UnencodableCount(const QString& text) {
    const QString back = FromGbk(ToGbk(text));
    return int(back.count(u'?') - text.count(u'?'));
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray ToGbk(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.isValid() ? QByteArray(encoder(text)) : text.toLocal8Bit();
}

QString FromGbk(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    return decoder.isValid() ? QString(decoder(bytes)) : QString::fromLocal8Bit(bytes);
}

}  // namespace xq
