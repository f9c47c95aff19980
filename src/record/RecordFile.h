#pragma once
// Record files (.xqr): the start position with red at the bottom, the record pane's text and the
// chat log, in GBK with CR LF line ends. The tolerant reader also takes the text records of
// another program (.xqn): any four-character moves over the notation alphabet, a 96-digit
// start position and other words as chat.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

namespace xq {

// One ply as our own records keep it beside the notation: from column, from row, to column, to
// row, red at the bottom.
using ExactMove = std::array<int, 4>;

struct RecordData {
    std::string setupPosition;  // the opening when the file gives none
    bool hasPosition = false;
    QStringList moves;             // one four-character move per ply, in file order
    QStringList chat;              // entries completed to "text|ply|who"
    std::vector<ExactMove> exact;  // from the "#moves" line of our own records
    std::string fault;             // why the start position was refused
};

enum class ReadResult { Ok, Missing, BadPosition, NotAFile, TooLarge };

// Records and scenes are small; a file larger than this is not one.
constexpr qint64 kMaxRecordBytes = 16 * 1024 * 1024;

// The chat entry that opens the line of exact moves; its ply and speaker keep any reader that
// does not know it from taking it for anything but a word said before the first move.
inline const QString kMovesTag = QStringLiteral("#moves|0|0");

// Whether the path is a regular file no larger than the limit: Ok, Missing, NotAFile or
// TooLarge.
ReadResult CheckReadable(const QString& path, qint64 limit = kMaxRecordBytes);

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

// The file's bytes: position, CR LF, the record text, CR LF, then a line per chat entry, then the
// line of exact moves. Chat and names must already be record-safe.
QByteArray FormatRecord(const std::string& positionRedAtBottom, const QString& recordText,
                        const QStringList& chatLog, const std::vector<ExactMove>& exact);
// "#moves|0|0" and a token of four digits per ply.
QString ExactMovesLine(const std::vector<ExactMove>& exact);
// How many characters of the text GBK cannot hold (each is written as "?").
int UnencodableCount(const QString& text);
// Writes through a temporary file, so a failed write leaves an existing file untouched.
bool WriteFileSafely(const QString& path, const QByteArray& bytes);

QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);

}  // namespace xq
