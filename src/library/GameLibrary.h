#pragma once
// The game library: the games of a collection (a folder of PGN and record files, or one PGN file
// of many games) in an SQLite database, with every position of every game indexed by its key,
// so that "who reached this position, what did they play next, how did it end" is one lookup.
//
// The SQL is kept to what SQLite and PostgreSQL both accept: ids are given by the program, no
// AUTOINCREMENT, no INSERT OR REPLACE, plain types.
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "board/Position.h"
#include "record/Pgn.h"

namespace xq {

// The 64-bit Zobrist key of a position with its side to move: men of one kind and side are
// alike, so two advisors swapped give the same key.
std::uint64_t PositionKey(const Position& position);

// The files a collection is made of: one file as it is, a folder's .pgn, .xqr and .xqn files,
// those in its sub-folders too, sorted by path.
QStringList CollectionFiles(const QStringList& sources);

// The games of one file: a PGN file's games, or the one game of a record file.
std::vector<PgnGame> GamesOfFile(const QString& path);

enum class BuildOutcome { Built, Cancelled, Failed };

struct BuildReport {
    BuildOutcome outcome = BuildOutcome::Failed;
    int filesIndexed = 0;  // new or changed since the last build
    int filesKept = 0;     // unchanged: their games stay as they were
    int filesDropped = 0;  // gone from the collection
    int games = 0;         // in the library afterwards
    QString message;       // why it failed, in plain words
};

// Builds or brings up to date the library at `databasePath` from the collection: files whose
// size and modification time are as last time keep their games, changed and new files are read
// again, files gone are dropped. All of it is one transaction: a build that fails or is
// cancelled (`cancel` set, looked at between games) leaves the library as it was. `progress`
// gets bytes done and bytes to do. Runs in any thread, on a connection of its own.
BuildReport BuildLibrary(const QString& databasePath, const QStringList& sources,
                         const std::function<void(qint64 done, qint64 total)>& progress = {},
                         const std::atomic<bool>* cancel = nullptr);

struct LibraryGame {
    qint64 id = 0;
    QString red, black, event, date, result;
    int plies = 0;
    QString opening;  // the first moves, in Chinese notation
    QString path;     // the file it comes from
    int index = 0;    // its place among the file's games, from 0
};

// What the list shows: the columns it sorts by.
enum class LibraryColumn { Red, Black, Event, Date, Result, Plies, Opening };

struct ListQuery {
    QString player;  // in the red or the black name
    QString text;    // in any of the names, the event, the date or the first moves
    LibraryColumn sortBy = LibraryColumn::Date;
    bool descending = false;
    int offset = 0;
    int limit = 200;
};

// The games that went on from a position with one move, and how they ended.
struct NextMoveTotal {
    std::optional<Move> move;  // none: the game ended there
    QString text;              // the move in Chinese notation, or "终局"
    int games = 0, redWins = 0, draws = 0, blackWins = 0;
};

struct PositionHit {
    LibraryGame game;
    int ply = 0;               // the plies played when the position stood on the board
    std::optional<Move> next;  // what was played there
    QString nextText;
};

struct PositionSearch {
    int games = 0;                       // games that reached the position (each counted once)
    std::vector<NextMoveTotal> totals;   // the most played first
    std::vector<PositionHit> firstPage;  // the first games, in the library's order
};

class GameLibrary {
  public:
    // Opens the library at the path, creating it when there is none. A file that is not a
    // library, or a damaged one, is moved aside and an empty library made in its place;
    // `message()` says so.
    explicit GameLibrary(const QString& databasePath);
    ~GameLibrary();
    GameLibrary(const GameLibrary&) = delete;
    GameLibrary& operator=(const GameLibrary&) = delete;

    bool isOpen() const { return open_; }
    const QString& message() const { return message_; }
    // The database's words when a list, count or search last failed (a damaged page, say);
    // empty while all went well.
    const QString& error() const { return error_; }
    const QString& path() const { return path_; }

    int count(const ListQuery& query = {}) const;
    std::vector<LibraryGame> list(const ListQuery& query) const;
    std::optional<LibraryGame> game(qint64 id) const;
    PositionSearch search(const Position& position, int pageSize = 100) const;

  private:
    bool openDatabase();
    QString connection_;
    QString path_;
    QString message_;
    mutable QString error_;
    bool open_ = false;
};

}  // namespace xq
