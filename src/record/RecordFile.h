#pragma once
// Record files (.xqr): the start position with red at the bottom, the record pane's text and the
// chat log, in GBK with CR LF line ends. The tolerant reader also takes the text records of
// another program (.xqn): any four-character moves over the notation alphabet, a 96-digit
// start position and other words as chat.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

namespace xq {

struct RecordData {
    std::string setupPosition;  // the opening when the file gives none
    bool hasPosition = false;
    QStringList moves;  // one four-character move per ply, in file order
    QStringList chat;   // entries completed to "text|ply|who"
};

enum class ReadResult { Ok, Missing, BadPosition };

// True for a token of four characters of the notation alphabet (digits of any script count as
// their value), without brackets; such a token need not be a valid move.
bool IsMoveToken(const QString& text);
// True for any other word: not empty, not "." and not a number.
bool IsCommentToken(const QString& text);
// Reads as a number: an optional sign, digits with at most one decimal point, an exponent.
bool IsNumeric(const QString& text);
// Trims the text, then folds every run of the separator into one.
QString CollapseRepeats(const QString& text, const QString& separator);

// The reader on the file's bytes (GBK). A start position with a column 9 gives BadPosition.
ReadResult ParseRecord(const QByteArray& bytes, RecordData& data);
ReadResult ReadRecordFile(const QString& path, RecordData& data);

// The file's bytes: position, CR LF, the record text, CR LF, then a line per chat entry.
QByteArray FormatRecord(const std::string& positionRedAtBottom, const QString& recordText,
                        const QStringList& chatLog);
// Writes through a temporary file, so a failed write leaves an existing file untouched.
bool WriteFileSafely(const QString& path, const QByteArray& bytes);

QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);

}  // namespace xq
