#pragma once
// Scene files (.xqs): one line, the position to play from with red at the bottom, CR LF.

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

namespace xq {

// The first field of the file (up to a comma or the line's end), when it is a position that
// can be played from; nothing for a missing or damaged file.
std::optional<std::string> ReadSceneFile(const QString& path);
std::optional<std::string> ParseScene(const QByteArray& bytes);

QByteArray FormatScene(const std::string& positionRedAtBottom);

}  // namespace xq
