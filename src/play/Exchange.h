#pragma once
// PGN games as the program's games and back. A PGN's Red and Black are the game's names (the
// header of a network game); its other tags are kept as chat said before the first move,
// "Event=全国赛", which no replay shows; its comments are chat at their plies.
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>

#include "play/Game.h"
#include "record/Pgn.h"
#include "record/RecordFile.h"

namespace xq {

// "1-0" red wins, "0-1" black wins, "1/2-1/2" a draw; nothing for "*".
std::optional<Result> ResultFromPgn(const QString& result);
QString PgnResultOf(Result result);

// The PGN's Red and Black as the game's names, when it gives either.
void NamePlayers(Game& game, const PgnGame& pgn);
// The game the PGN describes: every move read, names, tags, comments and the result (when no
// king was taken first).
Game GameFromPgn(const PgnGame& pgn);
// The game as PGN: Event, Site, Date, Red and Black first (unknown ones as "?"), the other kept
// tags after them, chat as comments.
PgnGame PgnFromGame(const Game& game);

// The names on a record file's header line ("[red vs black]"), if it has one.
std::optional<std::pair<QString, QString>> RecordNames(const QByteArray& bytes);
// Adds a record file's chat to a game replayed from it, with the names of its header: the words
// of the header line and the result word the file's text ends with are no chat; the result word
// becomes the game's result when it has none.
void AddRecordDetails(Game& game, const QByteArray& bytes, const RecordData& data);

}  // namespace xq
