/*
 * Builds and reads an SQLite library of games taken from PGN and record files, with every position
 * of every game stored under a 64-bit key. BuildLibrary opens a Connection of its own, setting an
 * unusable file aside first, and runs a Builder inside one transaction. The Builder compares the
 * sources table with the files on disk by size and modification time, deletes the rows of changed
 * or vanished files, and parses the rest through GamesOfFile into batched rows of games, tags and
 * positions. GameLibrary keeps a separate named connection for reading and answers counts, pages
 * of games, single games and position searches, which look rows up through PositionKey.
 */
#include "library/GameLibrary.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "play/Exchange.h"
#include "play/Game.h"
#include "record/Fen.h"
#include "record/RecordFile.h"
#include "replay/NotationReader.h"

namespace xq {

namespace {

// ---- position keys ----

std::uint64_t splitmix(std::uint64_t& state) {
    // Each call advances the state and scrambles it, so successive calls from one seed always give
    // the same sequence of 64-bit values.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One key per man and square, plus one for black to move; PositionKey XORs together the keys that
// apply to a position.
struct KeyTable {
    // Rows 0 to 6 hold red's kinds and rows 7 to 13 black's, matching the piece number that
    // PositionKey computes; each row is indexed by row * kColumns + col.
    std::array<std::array<std::uint64_t, kColumns * kRows>, 14> men{};  // kind + 7 * black
    std::uint64_t blackToMove = 0;
    KeyTable() {
        // The draw order matters as much as the seed: all the men's keys first, then blackToMove.
        // Changing either would make every stored position_key miss.
        std::uint64_t state = 0x58494E47514921ull;  // fixed: keys are stored in libraries
        for (auto& squares : men)
            for (auto& key : squares) key = splitmix(state);
        blackToMove = splitmix(state);
    }
};

const KeyTable& keys() {
    // Built once, on the first call.
    static const KeyTable table;
    return table;
}

// ---- schema ----

constexpr int kSchemaVersion = 1;

// The positions index is kept apart from this list so that a build can drop it and make it again
// after a bulk fill.
const char* const kSchema[] = {
    "CREATE TABLE library_info (name VARCHAR(64) PRIMARY KEY, value TEXT)",
    "CREATE TABLE sources (id INTEGER PRIMARY KEY, path TEXT NOT NULL, size BIGINT NOT NULL, "
    "modified BIGINT NOT NULL)",
    "CREATE TABLE games (id INTEGER PRIMARY KEY, source_id INTEGER NOT NULL, "
    "game_index INTEGER NOT NULL, red TEXT, black TEXT, event TEXT, game_date TEXT, "
    "result VARCHAR(8), plies INTEGER, opening TEXT, start_fen TEXT, moves TEXT)",
    "CREATE TABLE tags (game_id INTEGER NOT NULL, name TEXT, value TEXT)",
    "CREATE TABLE positions (position_key BIGINT NOT NULL, game_id INTEGER NOT NULL, "
    "ply INTEGER NOT NULL, next_move INTEGER NOT NULL)",
    "CREATE INDEX games_by_source ON games (source_id)",
};
// The index holds every column a search reads, so a search never visits the table itself.
const char* const kPositionIndex =
    "CREATE INDEX positions_by_key ON positions (position_key, game_id, ply, next_move)";

// A fresh name for every connection lets Connection and GameLibrary objects exist side by side in
// Qt's connection registry without replacing one another.
QString uniqueConnection() {
    return QStringLiteral("library-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A connection of its own, closed and removed when it goes.
class Connection {
  public:
    // The connection is registered even when opening fails, and the destructor removes it in
    // either case.
    explicit Connection(const QString& path) : name_(uniqueConnection()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        open_ = db.open();
    }
    ~Connection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool open() const { return open_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

  private:
    QString name_;
    bool open_ = false;
};

// Every statement runs through these: SQL on the library's own connection, nothing that waits
// for the event loop.
bool run(QSqlQuery& query) {
    return query.exec();
}

bool run(QSqlQuery& query, const QString& sql) {
    return query.exec(sql);
}

bool exec(QSqlDatabase db, const QString& sql) {
    QSqlQuery query(db);
    return run(query, sql);
}

// The schema's version as the library holds it; 0 when it holds none.
int schemaVersion(QSqlDatabase db) {
    // A failed query, a missing row or a value that does not read as a number all give 0, which
    // never equals kSchemaVersion.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT value FROM library_info WHERE name = 'schema'")) ||
        !query.next())
        return 0;
    return query.value(0).toInt();
}

bool hasTables(QSqlDatabase db) {
    // The library_info table serves as the mark that the file holds a library.
    return db.tables().contains(QStringLiteral("library_info"));
}

bool createSchema(QSqlDatabase db) {
    // Tables, index and version row are made in one transaction, so a failure rolls back every one
    // of them.
    if (!db.transaction()) return false;
    bool ok = true;
    for (const char* sql : kSchema) ok = ok && exec(db, QString::fromLatin1(sql));
    ok = ok && exec(db, QString::fromLatin1(kPositionIndex));
    QSqlQuery version(db);
    ok = ok && version.prepare(
                   QStringLiteral("INSERT INTO library_info (name, value) VALUES ('schema', ?)"));
    version.addBindValue(QString::number(kSchemaVersion));
    ok = ok && run(version);
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// Whether the file at the path is a library this program can use, or can become one. Opening
// for reading looks at the schema only, so that a large library opens at once; a build, which
// runs away from the window, checks every page first.
bool usable(QSqlDatabase db, bool checkPages) {
    // A connection that failed to open is never usable.
    if (!db.isOpen()) return false;
    if (checkPages) {
        QSqlQuery check(db);
        // quick_check answers with a single row reading "ok" when it finds nothing wrong; any
        // other first row refuses the file.
        if (!run(check, QStringLiteral("PRAGMA quick_check")) || !check.next() ||
            check.value(0).toString() != QLatin1String("ok"))
            return false;
    }
    // A database that has tables but no library_info is refused; only one with no tables at all
    // gets the schema.
    if (!hasTables(db)) return db.tables().isEmpty() && createSchema(db);
    return schemaVersion(db) == kSchemaVersion;
}

// ---- record files as games ----

// Our records keep every ply's exact move beside its text; other records are read by their
// text. The game stops at the first line that is no legal move.
PgnGame gameOfRecord(const QByteArray& bytes) {
    PgnGame game;
    RecordData data;
    // A record that cannot be parsed gives a game with no moves and a fault at move 0.
    if (ParseRecord(bytes, data) != ReadResult::Ok) {
        game.fault = PgnFault{0, {}, QString::fromStdString(data.fault)};
        return game;
    }
    // A setup code that cannot be read falls back to the default Position.
    game.start = Position::FromCode(data.setupPosition).value_or(Position());
    if (const auto names = RecordNames(bytes)) {
        game.tags.push_back({QStringLiteral("Red"), names->first});
        game.tags.push_back({QStringLiteral("Black"), names->second});
    }
    Position position = game.start;
    for (qsizetype i = 0; i < data.moves.size(); ++i) {
        const QString& line = data.moves[i];
        std::optional<Move> move;
        // The stored exact move is used only when a man stands on its from-square and the text
        // written for that move in this position equals the line; otherwise the line is read as
        // notation.
        if (std::size_t(i) < data.exact.size()) {
            const ExactMove& e = data.exact[std::size_t(i)];
            const int slot = position.at({e[0], e[1]});
            if (slot != kNoSlot && MoveTextFor(position, slot, {e[2], e[3]}) == line)
                move = Move{slot, {e[0], e[1]}, {e[2], e[3]}, position.at({e[2], e[3]})};
        }
        if (!move) {
            const NotationResult read = ReadNotation(position.board(), line);
            // The notation must name a man of the side to move.
            if (read.ok && read.mover != kNoSlot && SideOf(read.mover) == position.toMove()) {
                const Man& m = position.man(read.mover);
                move = Move{read.mover,
                            {m.col, m.row},
                            {read.col, read.row},
                            position.at({read.col, read.row})};
            }
        }
        // Either way the move must pass Judge; the first failure ends the game, and its fault
        // numbers moves from 1.
        if (!move || Judge(position, move->slot, move->to) != Verdict::Legal) {
            game.fault = PgnFault{int(i) + 1, line, QStringLiteral("not a legal move")};
            break;
        }
        game.moves.push_back(*move);
        position.make(*move);
    }
    // The record text ends with the result word, if the game had one.
    Game replayed = GameFromPgn(game);
    // The result is taken from the replayed Game after the record's details are added to it.
    AddRecordDetails(replayed, bytes, data);
    game.result = PgnResultOf(replayed.result());
    return game;
}

// ---- building ----

struct SourceRow {
    qint64 id = 0;
    qint64 size = 0;
    qint64 modified = 0;
};

// An empty table gives NULL, read as 0, so ids start at 1; a failed query also gives 1.
qint64 nextId(QSqlDatabase db, const char* table) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(id) FROM %1").arg(QLatin1String(table))) ||
        !query.next())
        return 1;
    return query.value(0).toLongLong() + 1;
}

// Rows of one table inserted many to a statement, as both databases take them.
class BatchInsert {
  public:
    // head is "INSERT INTO table (columns)", columns counts values per row and rowsPerStatement
    // the rows sent in one statement; each add must pass exactly columns values.
    BatchInsert(QSqlDatabase db, QString head, int columns, int rowsPerStatement)
        : db_(db), head_(std::move(head)), columns_(columns), rows_(rowsPerStatement) {}
    bool add(std::initializer_list<QVariant> row) {
        for (const QVariant& v : row) values_.push_back(v);
        // Values gather until a full statement's worth is held, then go out at once: with 4
        // columns and 200 rows, the 800th value triggers the flush.
        return int(values_.size()) < columns_ * rows_ || flush();
    }
    bool flush() {
        if (values_.empty()) return true;
        const int rows = int(values_.size()) / columns_;
        // The full statement is prepared once and reused; a shorter remainder gets a statement of
        // its own, so 450 rows at 200 per statement go out as two full statements and one of 50.
        QSqlQuery& query = rows == rows_ ? full() : single(rows);
        // Values are bound by position in the order they were added, row after row.
        for (int i = 0; i < int(values_.size()); ++i) query.bindValue(i, values_[std::size_t(i)]);
        values_.clear();
        if (query.exec()) return true;
        error_ = query.lastError().text();
        return false;
    }
    const QString& error() const { return error_; }

  private:
    QString statement(int rows) const {
        // One row's placeholders, "(?,?,?)" for three columns, then repeated with commas for as
        // many rows as the statement holds.
        QString row = QStringLiteral("(") + QStringLiteral("?,").repeated(columns_);
        row.chop(1);
        row += u')';
        QString sql = head_ + QStringLiteral(" VALUES ");
        for (int r = 0; r < rows; ++r) sql += (r ? QStringLiteral(",") : QString()) + row;
        return sql;
    }
    QSqlQuery& full() {
        if (!full_) {
            full_.emplace(db_);
            full_->prepare(statement(rows_));
        }
        return *full_;
    }
    QSqlQuery& single(int rows) {
        partial_.emplace(db_);
        partial_->prepare(statement(rows));
        return *partial_;
    }

    QSqlDatabase db_;
    QString head_;
    int columns_;
    int rows_;
    std::vector<QVariant> values_;
    std::optional<QSqlQuery> full_, partial_;
    QString error_;
};

int exactCode(const Move& m) {
    // Packs the move into four decimal digits, from column, from row, to column and to row, so
    // each coordinate must lie within 0 to 9: from (1,2) to (4,2) gives 1242. -1 marks the end of
    // the game.
    return m.from.col * 1000 + m.from.row * 100 + m.to.col * 10 + m.to.row;
}

std::optional<Move> moveOfCode(const Position& position, int code) {
    // A negative code is the end of the game and has no move.
    if (code < 0) return std::nullopt;
    // Reverses exactCode: 1242 gives from (1,2) and to (4,2).
    const Square from{code / 1000, code / 100 % 10}, to{code / 10 % 10, code % 10};
    const int slot = position.at(from);
    if (slot == kNoSlot || from.col >= kColumns || to.col >= kColumns) return std::nullopt;
    return Move{slot, from, to, position.at(to)};
}

// Fills the library inside a transaction its caller holds; ids are handed out here and not read
// back, so rows can wait in the batches.
class Builder {
  public:
    Builder(QSqlDatabase db, const std::function<void(qint64, qint64)>& progress,
            const std::atomic<bool>* cancel)
        : db_(db),
          progress_(progress),
          cancel_(cancel),
          games_(db,
                 QStringLiteral("INSERT INTO games (id, source_id, game_index, red, black, "
                                "event, game_date, result, plies, opening, start_fen, moves)"),
                 12, 50),
          tags_(db, QStringLiteral("INSERT INTO tags (game_id, name, value)"), 3, 200),
          positions_(db,
                     QStringLiteral("INSERT INTO positions (position_key, game_id, ply, "
                                    "next_move)"),
                     4, 200) {}

    // A null cancel pointer means the build is never cancelled.
    bool cancelled() const { return cancel_ && cancel_->load(); }

    BuildReport build(const QStringList& sources) {
        BuildReport report;
        // Absolute paths, sorted and without duplicates, so each file matches at most one sources
        // row.
        const QStringList files = CollectionFiles(sources);
        std::map<QString, SourceRow> known;
        {
            QSqlQuery query(db_);
            if (!query.exec(QStringLiteral("SELECT id, path, size, modified FROM sources")))
                return fail(report, query.lastError().text());
            while (query.next())
                known[query.value(1).toString()] = {query.value(0).toLongLong(),
                                                    query.value(2).toLongLong(),
                                                    query.value(3).toLongLong()};
        }
        std::vector<QFileInfo> changed;
        qint64 total = 0;
        for (const QString& path : files) {
            const QFileInfo info(path);
            const auto it = known.find(path);
            // A file is kept when its size and modification time in milliseconds both match the
            // stored row; erasing it leaves in `known` only the rows to delete.
            if (it != known.end() && it->second.size == info.size() &&
                it->second.modified == info.lastModified().toMSecsSinceEpoch()) {
                ++report.filesKept;
                known.erase(it);
                continue;
            }
            changed.push_back(info);
            total += info.size();
        }
        // What is left of the known files is gone from the collection, or changed.
        const QSet<QString> present(files.begin(), files.end());
        std::vector<qint64> dropped;
        for (const auto& [path, row] : known) {
            dropped.push_back(row.id);
            if (!present.contains(path)) ++report.filesDropped;
        }
        // A changed file's old rows go before its new ones are added, and it comes back under a
        // new source id.
        if (!dropSources(dropped)) return fail(report, lastError_);
        // New ids continue after the largest ids still present.
        gameId_ = nextId(db_, "games");
        qint64 sourceId = nextId(db_, "sources");
        // A library filled from nothing takes its position index after the rows.
        const bool fresh = gameId_ == 1;
        if (fresh && !exec(db_, QStringLiteral("DROP INDEX positions_by_key")))
            return fail(report, QStringLiteral("the position index cannot be rebuilt"));

        qint64 done = 0;
        // Progress is counted in bytes of the changed files.
        if (progress_) progress_(0, total);
        for (const QFileInfo& info : changed) {
            if (cancelled()) return cancel(report);
            QSqlQuery source(db_);
            source.prepare(QStringLiteral(
                "INSERT INTO sources (id, path, size, modified) VALUES (?, ?, ?, ?)"));
            // The sources row goes in before the file's games, which refer to it by id.
            source.addBindValue(sourceId);
            source.addBindValue(info.filePath());
            source.addBindValue(info.size());
            source.addBindValue(info.lastModified().toMSecsSinceEpoch());
            if (!run(source)) return fail(report, source.lastError().text());
            const std::vector<PgnGame> games = GamesOfFile(info.filePath());
            for (std::size_t i = 0; i < games.size(); ++i) {
                if (cancelled()) return cancel(report);
                if (!addGame(sourceId, int(i), games[i])) return fail(report, lastError_);
                // Every 64 games, the share of the file done is estimated from the game count: a
                // 1000-byte file with 256 games adds 250 after its 64th game.
                if (progress_ && i % 64 == 63)
                    progress_(done + info.size() * qint64(i + 1) / qint64(games.size()), total);
            }
            ++sourceId;
            ++report.filesIndexed;
            done += info.size();
            if (progress_) progress_(done, total);
        }
        // The partial batches still held are written before the index and the count; the errors of
        // all three are joined.
        if (!games_.flush() || !tags_.flush() || !positions_.flush())
            return fail(report, games_.error() + tags_.error() + positions_.error());
        // A cancel arriving after the last batch still makes BuildLibrary roll back everything.
        if (cancelled()) return cancel(report);
        if (fresh && !exec(db_, QString::fromLatin1(kPositionIndex)))
            return fail(report, QStringLiteral("the position index cannot be made"));
        QSqlQuery count(db_);
        // The count covers every game in the library, not only those added now; a failed count
        // leaves the report's count as it was.
        if (run(count, QStringLiteral("SELECT COUNT(*) FROM games")) && count.next())
            report.games = count.value(0).toInt();
        report.outcome = BuildOutcome::Built;
        return report;
    }

  private:
    // fail and cancel return the report so that build can end with a single return; BuildLibrary
    // rolls back any outcome other than Built.
    BuildReport& fail(BuildReport& report, const QString& why) {
        report.outcome = BuildOutcome::Failed;
        report.message = why;
        return report;
    }
    BuildReport& cancel(BuildReport& report) {
        report.outcome = BuildOutcome::Cancelled;
        return report;
    }

    // The games of the sources are deleted with one pass over each table, however many there
    // are: the sources are marked first (a size no file has), then everything hanging on them
    // goes.
    bool dropSources(const std::vector<qint64>& ids) {
        // Nothing to drop costs no statement.
        if (ids.empty()) return true;
        constexpr std::size_t kChunk = 500;
        // The ids are marked in chunks of 500, which bounds the bound values in one statement.
        for (std::size_t first = 0; first < ids.size(); first += kChunk) {
            const std::size_t n = std::min(kChunk, ids.size() - first);
            QStringList marks;
            for (std::size_t i = 0; i < n; ++i) marks << QStringLiteral("?");
            QSqlQuery mark(db_);
            mark.prepare(QStringLiteral("UPDATE sources SET size = -1 WHERE id IN (") +
                         marks.join(u',') + u')');
            for (std::size_t i = 0; i < n; ++i) mark.addBindValue(ids[first + i]);
            if (!run(mark)) return sqlError(mark);
        }
        // Positions and tags reach their games through the marked sources, so they must go before
        // the games, and the games before the sources.
        const QString markedGames = QStringLiteral(
            "(SELECT g.id FROM games g JOIN sources s ON s.id = g.source_id WHERE s.size = -1)");
        for (const QString& sql :
             {QStringLiteral("DELETE FROM positions WHERE game_id IN ") + markedGames,
              QStringLiteral("DELETE FROM tags WHERE game_id IN ") + markedGames,
              QStringLiteral("DELETE FROM games WHERE source_id IN "
                             "(SELECT id FROM sources WHERE size = -1)"),
              QStringLiteral("DELETE FROM sources WHERE size = -1")}) {
            QSqlQuery query(db_);
            if (!query.exec(sql)) return sqlError(query);
        }
        return true;
    }
    bool sqlError(const QSqlQuery& query) {
        lastError_ = query.lastError().text();
        return false;
    }

    bool addGame(qint64 sourceId, int index, const PgnGame& game) {
        // The id is taken before any row is added.
        const qint64 id = gameId_++;
        const auto tag = [&game](const char16_t* name) { return KnownTagValue(game.tag(name)); };
        // One pass over the moves: every position's key, and the moves in ICCS for the row.
        QStringList iccs;
        iccs.reserve(qsizetype(game.moves.size()));
        Position position = game.start;
        // The loop runs one past the last move, so a game of 3 moves stores 4 positions, plies 0
        // to 3, the last with next move -1.
        for (std::size_t ply = 0; ply <= game.moves.size(); ++ply) {
            const bool more = ply < game.moves.size();
            const int next = more ? exactCode(game.moves[ply]) : -1;
            if (!positions_.add({qint64(PositionKey(position)), id, int(ply), next}))
                return error(positions_);
            if (!more) break;
            // The ICCS text is written from the position before the move is made.
            iccs << WriteMoveText(position, game.moves[ply], Notation::Iccs);
            position.make(game.moves[ply]);
        }
        // The twelve values follow the column order in the games batch's head; the moves column
        // holds the ICCS texts joined by spaces.
        const bool ok = games_.add(
            {id, sourceId, index, tag(u"Red"), tag(u"Black"), tag(u"Event"), tag(u"Date"),
             game.result, int(game.moves.size()), LineText(game.start, game.moves, 6),
             QString::fromStdString(PositionToFen(game.start)), iccs.join(u' ')});
        if (!ok) return error(games_);
        for (const PgnTag& t : game.tags)
            if (!tags_.add({id, t.name, t.value})) return error(tags_);
        return true;
    }
    bool error(const BatchInsert& batch) {
        lastError_ = batch.error();
        return false;
    }

    QSqlDatabase db_;
    const std::function<void(qint64, qint64)>& progress_;
    const std::atomic<bool>* cancel_;
    BatchInsert games_, tags_, positions_;
    qint64 gameId_ = 1;
    QString lastError_;
};

// Moves a file that is no library aside, keeping it for whoever wants to look at it.
// Only a regular file is moved; a folder named by mistake stays where it is and no library opens.
bool setAside(const QString& path) {
    // A path that is not a regular file is left alone, and so is not set aside.
    if (!QFileInfo(path).isFile()) return false;
    QString aside = path + QStringLiteral(".damaged");
    // When a file of that name already exists, the current time in milliseconds is added to the
    // name.
    if (QFileInfo::exists(aside))
        aside += u'-' + QString::number(QDateTime::currentMSecsSinceEpoch());
    return QFile::rename(path, aside);
}

// Opens the library at the path for a build: an unusable file is set aside first.
std::unique_ptr<Connection> openForBuild(const QString& path, QString& message) {
    // The first attempt checks every page.
    auto connection = std::make_unique<Connection>(path);
    if (connection->open() && usable(connection->db(), true)) return connection;
    // The connection is closed and removed before the file is renamed.
    connection.reset();
    // A path that cannot be set aside gives no connection.
    if (!setAside(path)) return nullptr;
    message = QStringLiteral("the library was damaged and has been made anew");
    // A new file at the same path has no tables, so usable gives it the schema.
    connection = std::make_unique<Connection>(path);
    if (connection->open() && usable(connection->db(), true)) return connection;
    return nullptr;
}

// The column order must match kGameColumns.
LibraryGame gameRow(const QSqlQuery& q) {
    LibraryGame g;
    g.id = q.value(0).toLongLong();
    g.red = q.value(1).toString();
    g.black = q.value(2).toString();
    g.event = q.value(3).toString();
    g.date = q.value(4).toString();
    g.result = q.value(5).toString();
    g.plies = q.value(6).toInt();
    g.opening = q.value(7).toString();
    g.path = q.value(8).toString();
    g.index = q.value(9).toInt();
    return g;
}

// Ends with the FROM clause, so that callers can append WHERE.
const QString kGameColumns = QStringLiteral(
    "g.id, g.red, g.black, g.event, g.game_date, g.result, g.plies, g.opening, s.path, "
    "g.game_index FROM games g JOIN sources s ON s.id = g.source_id");

QString columnName(LibraryColumn column) {
    switch (column) {
        case LibraryColumn::Red: return QStringLiteral("g.red");
        case LibraryColumn::Black: return QStringLiteral("g.black");
        case LibraryColumn::Event: return QStringLiteral("g.event");
        case LibraryColumn::Date: return QStringLiteral("g.game_date");
        case LibraryColumn::Result: return QStringLiteral("g.result");
        case LibraryColumn::Plies: return QStringLiteral("g.plies");
        case LibraryColumn::Opening: return QStringLiteral("g.opening");
    }
    // A value outside the enumeration sorts by id.
    return QStringLiteral("g.id");
}

// A LIKE pattern that finds the text anywhere, its own % and _ taken literally.
QString containing(const QString& text) {
    QString escaped = text;
    // The backslash is escaped first; the other way round, the backslashes added for % and _ would
    // be doubled. "50%_a" becomes "%50\%\_a%".
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("\\%"));
    escaped.replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

// The WHERE clause of a list query and its values, in order.
QString whereOf(const ListQuery& q, QVariantList& values) {
    QStringList parts;
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");
    // A blank or whitespace-only player adds no condition; the name may appear in the red or the
    // black column.
    if (!q.player.trimmed().isEmpty()) {
        parts << QStringLiteral("(g.red") + like + QStringLiteral(" OR g.black") + like + u')';
        values << containing(q.player.trimmed()) << containing(q.player.trimmed());
    }
    if (!q.text.trimmed().isEmpty()) {
        QStringList any;
        // The free text may appear in any of five columns, so it is bound five times.
        for (const char* column : {"g.red", "g.black", "g.event", "g.game_date", "g.opening"}) {
            any << QLatin1String(column) + like;
            values << containing(q.text.trimmed());
        }
        parts << u'(' + any.join(QStringLiteral(" OR ")) + u')';
    }
    // Values are appended in the same order as the ? marks; when both filters are given, both must
    // hold.
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(" AND ");
}

}  // namespace

std::uint64_t PositionKey(const Position& position) {
    const KeyTable& table = keys();
    // The same men on the same squares with the same side to move give the same key, whatever
    // moves led there.
    std::uint64_t key = position.toMove() == Side::Black ? table.blackToMove : 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Man& m = position.man(slot);
        // Captured men add nothing to the key.
        if (!m.alive) continue;
        const int piece = int(kindOf(slot)) + (SideOf(slot) == Side::Black ? 7 : 0);
        key ^= table.men[std::size_t(piece)][std::size_t(m.row * kColumns + m.col)];
    }
    return key;
}

QStringList CollectionFiles(const QStringList& sources) {
    QStringList files;
    for (const QString& source : sources) {
        const QFileInfo info(source);
        // A file named directly is taken whatever its suffix; a path that is neither a file nor a
        // folder is skipped.
        if (info.isFile()) {
            files << info.absoluteFilePath();
            continue;
        }
        if (!info.isDir()) continue;
        // Folders are searched through every subfolder; the patterns list upper-case only for
        // .pgn.
        QDirIterator it(info.absoluteFilePath(),
                        {QStringLiteral("*.pgn"), QStringLiteral("*.PGN"), QStringLiteral("*.xqr"),
                         QStringLiteral("*.xqn")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
    }
    // Sorting first brings duplicate paths next to one another for removeDuplicates.
    files.sort();
    files.removeDuplicates();
    return files;
}

std::vector<PgnGame> GamesOfFile(const QString& path) {
    const bool pgn =
        QFileInfo(path).suffix().compare(QLatin1String("pgn"), Qt::CaseInsensitive) == 0;
    // PGN files may be up to 1 GiB, other records up to kMaxRecordBytes; an unreadable or
    // oversized file gives no games.
    if (CheckReadable(path, pgn ? 1024 * 1024 * 1024 : kMaxRecordBytes) != ReadResult::Ok)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (pgn) return ReadPgn(bytes).games;
    // A record file always gives one game, even a faulted one.
    return {gameOfRecord(bytes)};
}

BuildReport BuildLibrary(const QString& databasePath, const QStringList& sources,
                         const std::function<void(qint64, qint64)>& progress,
                         const std::atomic<bool>* cancel) {
    BuildReport report;
    QString message;
    const std::unique_ptr<Connection> connection = openForBuild(databasePath, message);
    if (!connection) {
        // Even a library that cannot be opened or set aside still ends in a report carrying this
        // message.
        report.message = QStringLiteral("the library cannot be opened: ") + databasePath;
        return report;
    }
    QSqlDatabase db = connection->db();
    exec(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    // A large page cache keeps an update's index pages in memory (128 MB at most).
    exec(db, QStringLiteral("PRAGMA cache_size = -131072"));
    if (!db.transaction()) {
        report.message = db.lastError().text();
        return report;
    }
    Builder builder(db, progress, cancel);
    report = builder.build(sources);
    // Any outcome other than Built rolls back the whole build, so the library keeps what it held
    // before; the set-aside note fills an empty message.
    if (report.outcome != BuildOutcome::Built) {
        db.rollback();
        if (report.message.isEmpty() && !message.isEmpty()) report.message = message;
        return report;
    }
    // A failed commit turns Built into Failed.
    if (!db.commit()) {
        report.outcome = BuildOutcome::Failed;
        report.message = db.lastError().text();
    }
    // When the library was made anew, that note replaces any other message.
    if (!message.isEmpty()) report.message = message;
    return report;
}

GameLibrary::GameLibrary(const QString& databasePath)
    : connection_(uniqueConnection()), path_(databasePath) {
    // Opening for reading looks at the schema only, without the page check.
    open_ = openDatabase();
    if (open_) return;
    // Not a library, or a damaged one: set aside, and an empty library in its place.
    QSqlDatabase::removeDatabase(connection_);
    // A path that cannot be set aside leaves the library closed, with a message naming the path.
    if (!setAside(path_)) {
        message_ =
            QCoreApplication::translate("xq::GameLibrary", "“%1”不是棋谱库文件。").arg(path_);
        return;
    }
    message_ = QCoreApplication::translate("xq::GameLibrary", "棋谱库已损坏，已重新建立。");
    // The new file at the path gets the schema on opening.
    open_ = openDatabase();
}

GameLibrary::~GameLibrary() {
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

bool GameLibrary::openDatabase() {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(path_);
        if (db.open() && usable(db, false)) {
            // Maps up to 256 MiB of the file for reading.
            exec(db, QStringLiteral("PRAGMA mmap_size = 268435456"));
            return true;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    return false;
}

int GameLibrary::count(const ListQuery& query) const {
    // A closed library gives 0 without touching error_; a failed query gives 0 and sets it.
    if (!open_) return 0;
    error_.clear();
    QVariantList values;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM games g") + whereOf(query, values));
    for (const QVariant& v : values) q.addBindValue(v);
    if (run(q) && q.next()) return q.value(0).toInt();
    error_ = q.lastError().text();
    return 0;
}

std::vector<LibraryGame> GameLibrary::list(const ListQuery& query) const {
    std::vector<LibraryGame> games;
    if (!open_) return games;
    error_.clear();
    QVariantList values;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    // Sorting by g.id after the chosen column fixes the order of ties, so pages taken by offset
    // neither repeat nor skip games.
    q.prepare(QStringLiteral("SELECT ") + kGameColumns + whereOf(query, values) +
              QStringLiteral(" ORDER BY ") + columnName(query.sortBy) +
              (query.descending ? QStringLiteral(" DESC") : QString()) +
              QStringLiteral(", g.id LIMIT ? OFFSET ?"));
    for (const QVariant& v : values) q.addBindValue(v);
    // Negative limits and offsets count as 0, and LIMIT 0 returns no rows.
    q.addBindValue(std::max(0, query.limit));
    q.addBindValue(std::max(0, query.offset));
    if (!run(q)) {
        error_ = q.lastError().text();
        return games;
    }
    while (q.next()) games.push_back(gameRow(q));
    return games;
}

std::optional<LibraryGame> GameLibrary::game(qint64 id) const {
    if (!open_) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT ") + kGameColumns + QStringLiteral(" WHERE g.id = ?"));
    q.addBindValue(id);
    // A missing id and a failed query both give nothing, without setting error_.
    if (!run(q) || !q.next()) return std::nullopt;
    return gameRow(q);
}

PositionSearch GameLibrary::search(const Position& position, int pageSize) const {
    PositionSearch found;
    if (!open_) return found;
    error_.clear();
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Rows come in game order and, within a game, by ply, so a game's first row is where it first
    // reached the position.
    q.prepare(QStringLiteral(
        "SELECT p.game_id, p.ply, p.next_move, g.result FROM positions p "
        "JOIN games g ON g.id = p.game_id WHERE p.position_key = ? ORDER BY p.game_id, p.ply"));
    q.addBindValue(qint64(PositionKey(position)));
    if (!run(q)) {
        error_ = q.lastError().text();
        return found;
    }

    // Each game counts once, where it first reached the position.
    struct Hit {
        qint64 game;
        int ply;
        int next;
    };
    std::vector<Hit> hits;
    std::map<int, NextMoveTotal> totals;
    qint64 last = -1;
    while (q.next()) {
        const qint64 game = q.value(0).toLongLong();
        // A game that returns to the position is skipped, so it counts once.
        if (game == last) continue;
        last = game;
        const int next = q.value(2).toInt();
        hits.push_back({game, q.value(1).toInt(), next});
        // Totals are kept per next-move code, -1 standing for the game ending there.
        NextMoveTotal& total = totals[next];
        ++total.games;
        const QString result = q.value(3).toString();
        // Results other than these three count toward games only.
        if (result == QLatin1String("1-0")) ++total.redWins;
        if (result == QLatin1String("0-1")) ++total.blackWins;
        if (result == QLatin1String("1/2-1/2")) ++total.draws;
    }
    // A damaged page ends the rows early: say so rather than answer with part of them.
    if (q.lastError().isValid()) {
        error_ = q.lastError().text();
        return {};
    }
    found.games = int(hits.size());
    // The map gives totals in code order; the stable sort by games then keeps that order among
    // ties.
    for (auto& [code, total] : totals) {
        total.move = moveOfCode(position, code);
        total.text = total.move ? MoveTextFor(position, total.move->slot, total.move->to)
                                : QCoreApplication::translate("xq::GameLibrary", "终局");
        found.totals.push_back(total);
    }
    std::stable_sort(
        found.totals.begin(), found.totals.end(),
        [](const NextMoveTotal& a, const NextMoveTotal& b) { return a.games > b.games; });

    // The page is the first pageSize games in id order; a negative pageSize counts as 0.
    const std::size_t page = std::min(hits.size(), std::size_t(std::max(0, pageSize)));
    if (page == 0) return found;
    QStringList marks;
    for (std::size_t i = 0; i < page; ++i) marks << QStringLiteral("?");
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    rows.prepare(QStringLiteral("SELECT ") + kGameColumns + QStringLiteral(" WHERE g.id IN (") +
                 marks.join(u',') + u')');
    for (std::size_t i = 0; i < page; ++i) rows.addBindValue(hits[i].game);
    QHash<qint64, LibraryGame> games;
    // When this query fails, or a game's row is missing, the hit keeps a default LibraryGame from
    // QHash::value.
    if (run(rows))
        while (rows.next()) {
            LibraryGame g = gameRow(rows);
            games.insert(g.id, std::move(g));
        }
    for (std::size_t i = 0; i < page; ++i) {
        PositionHit hit;
        hit.game = games.value(hits[i].game);
        hit.ply = hits[i].ply;
        // The next move is decoded against the searched position, which is the position that game
        // reached at that ply.
        hit.next = moveOfCode(position, hits[i].next);
        hit.nextText = hit.next ? MoveTextFor(position, hit.next->slot, hit.next->to)
                                : QCoreApplication::translate("xq::GameLibrary", "终局");
        found.firstPage.push_back(std::move(hit));
    }
    return found;
}

}  // namespace xq
