#include "record/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "board/Board.h"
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

bool isAllAsciiDigits(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

bool IsNumeric(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (t[i].isDigit()) {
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
        while (i < n && t[i].isDigit()) ++i;
        if (i == expStart) return false;
    }
    return i == n;
}

bool IsMoveToken(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 4 || t == QLatin1String(".") || IsNumeric(t)) return false;
    if (t.contains(u'[') || t.contains(u']')) return false;
    for (QChar c : t) {
        // A digit of any script stands for its value.
        const QChar plain = c.isDigit() ? QChar(u'0' + c.digitValue()) : c;
        if (!kAlphabet.contains(plain)) return false;
    }
    return true;
}

bool IsCommentToken(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QLatin1String(".") && !IsNumeric(t);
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

    auto takeToken = [&](const QString& token) {
        if (IsNumeric(token) && token.size() == qsizetype(kPositionLength)) {
            const std::string position = token.toStdString();
            if (!isAllAsciiDigits(token) || !ParsePosition(position)) {
                result = ReadResult::BadPosition;
                return;
            }
            data.setupPosition = position;
            data.hasPosition = true;
        } else if (IsMoveToken(token)) {
            data.moves << token;
        } else if (IsCommentToken(token)) {
            // "text|ply|who" stays, "text|ply" gets who 0, and any other word (a text that may
            // hold bars itself) is said at the moves read so far by this player.
            QString entry = token;
            if (!ParseChatEntry(entry)) {
                if (ParseChatEntry(entry + QStringLiteral("|0")))
                    entry += QStringLiteral("|0");
                else
                    entry += QLatin1Char('|') + QString::number(data.moves.size()) +
                             QStringLiteral("|0");
            }
            data.chat << entry;
        }
    };

    qsizetype start = 0;
    while (start <= text.size() && result == ReadResult::Ok) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        forEachField(QStringView(text).mid(start, end - start), [&](QStringView field) {
            if (result != ReadResult::Ok) return;
            QString f = field.trimmed().toString();
            if (f.isEmpty()) return;
            f.replace(u'.', QStringLiteral(" . "));
            for (const QString& token : CollapseRepeats(f, QStringLiteral(" ")).split(u' ')) {
                takeToken(token);
                if (result != ReadResult::Ok) return;
            }
        });
        if (end >= text.size()) break;
        start =
            end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
    }
    return result;
}

ReadResult ReadRecordFile(const QString& path, RecordData& data) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) return ReadResult::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ReadResult::Missing;
    return ParseRecord(file.readAll(), data);
}

QByteArray FormatRecord(const std::string& positionRedAtBottom, const QString& recordText,
                        const QStringList& chatLog) {
    QString text = QString::fromStdString(positionRedAtBottom) + kCrLf + recordText + kCrLf;
    for (const QString& entry : chatLog) text += entry + kCrLf;
    return ToGbk(text);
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
