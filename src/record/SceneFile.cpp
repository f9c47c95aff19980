/*
 * Reads and writes scene files. ParseScene keeps the first line up to any comma, trims it, strips
 * one pair of enclosing double quotes and returns it only when IsPlayablePosition accepts it.
 * ReadSceneFile checks the path with CheckReadable first. FormatScene writes the position with CR
 * LF.
 */
#include "record/SceneFile.h"

#include <QFile>
#include <QFileInfo>

#include "board/Setup.h"
#include "record/RecordFile.h"

namespace xq {

std::optional<std::string> ParseScene(const QByteArray& bytes) {
    QByteArray field = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    if (const qsizetype comma = field.indexOf(','); comma >= 0) field.truncate(comma);
    // Trimming also drops the CR of a CR LF line end, which the cut at the newline leaves in
    // place.
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"'))
        field = field.mid(1, field.size() - 2);
    const std::string position = field.toStdString();
    if (!IsPlayablePosition(position)) return std::nullopt;
    return position;
}

std::optional<std::string> ReadSceneFile(const QString& path) {
    if (CheckReadable(path) != ReadResult::Ok) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // A scene is one short line; a huge file is not one.
    return ParseScene(file.read(4096));
}

QByteArray FormatScene(const std::string& positionRedAtBottom) {
    return QByteArray::fromStdString(positionRedAtBottom) + "\r\n";
}

}  // namespace xq
