// xqrecord: the record engine without a window, for players who keep collections of records.
//
//   xqrecord replay FILE               loads FILE as 加载记录 does, plays every line through the
//                                      replay engine, prints the record pane and the final
//                                      position (UTF-8).
//   xqrecord perft FILE DEPTH [--divide]
//                                      counts the standard-rules move tree of the position after
//                                      the record's last line, the side to move following from
//                                      it; --divide prints the count under each first move.
//   xqrecord analyse FILE [--depth N] [--engine PATH] [--graph OUT.png]
//                                      the engine's evaluation after every ply, in pawns from
//                                      red's side (M3 / -M3 for mates), each position searched
//                                      afresh to depth N (12 unless told); " ?" after a ply
//                                      that lost the mover 1.5 pawns, " ??" after one that lost
//                                      3. --graph also draws the evaluations as an 800 x 240
//                                      PNG picture.
//   xqrecord export FILE --pgn [--notation chinese|iccs|wxf]
//                                      replays FILE and prints it as a PGN game (UTF-8): the
//                                      header's names as the Red and Black tags, the chat as
//                                      comments, the result; moves in Chinese notation unless
//                                      told.
//   xqrecord import FILE.pgn --out DIR
//                                      writes every game of a PGN collection as a record file,
//                                      DIR/<name>-0001.xqr and on, numbered by the game's place in
//                                      the collection; a game that opens with a black move is
//                                      named and not written, a game with an unreadable move is
//                                      named with the ply and written up to it. Prints one line
//                                      of counts.
//   xqrecord fen FILE                  the FEN of the final position: for a .pgn file one line
//                                      per game, after its last ply read; for a record, after
//                                      replaying it.
//   xqrecord library build DIR|FILE [more...] --db PATH
//                                      builds or brings up to date the game library at PATH from
//                                      the collection: each FILE as it is, each DIR's .pgn, .xqr
//                                      and .xqn files, sub-folders too. Files unchanged since the
//                                      last build keep their games; files of an earlier build that
//                                      are not among the sources now are dropped. Shows
//                                      "indexing 12.3 of 71.0 MB" on stderr while it reads, then
//                                      prints "N games; F files indexed, K unchanged, D dropped".
//                                      A damaged library is set aside as PATH.damaged and built
//                                      anew, which stderr tells.
//   xqrecord library search --db PATH --fen FEN [--games N]
//                                      the games of the library at PATH that reached the position
//                                      (the board and the side to move; men of a kind alike): a
//                                      line "N games", each game counted once, at the first time
//                                      it stood there; then one line per next move, the most
//                                      played first,
//                                        炮二平五  1234 games  +600 =300 -334
//                                      the move in Chinese notation (终局 where games ended
//                                      there), the games that played it and how many red won (+),
//                                      drew (=) and black won (-), unfinished games in none of
//                                      the three; then an empty line and the first N games (20
//                                      unless told), in the library's order, one a line, the
//                                      fields parted by tabs: red, black, event, date, result, the
//                                      plies played when the position stood on the board, the
//                                      move played there, the file and the game's place in it
//                                      (1 for the first). A field the game does not have is
//                                      empty. All of it UTF-8.
// Exit status: 0 every line played (every game read whole and written; the library built or
// searched); 1 a line was faulty or refused (a game was not read whole or not written; the
// library could not be built, or was damaged and is empty now); 2 the file is not replayed (or
// not read, or the library not there, or the arguments are wrong).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "board/Position.h"
#include "engine/EngineLink.h"
#include "graph/GameGraph.h"
#include "library/GameLibrary.h"
#include "play/Exchange.h"
#include "play/SilentPrompter.h"
#include "play/Table.h"
#include "record/Fen.h"
#include "record/Pgn.h"
#include "record/RecordFile.h"

namespace {

int usage() {
    std::fputs(
        "usage: xqrecord replay FILE\n       xqrecord perft FILE DEPTH [--divide]\n"
        "       xqrecord analyse FILE [--depth N] [--engine PATH] [--graph OUT.png]\n"
        "       xqrecord export FILE --pgn [--notation chinese|iccs|wxf]\n"
        "       xqrecord import FILE.pgn --out DIR\n"
        "       xqrecord fen FILE\n"
        "       xqrecord library build DIR|FILE [more...] --db PATH\n"
        "       xqrecord library search --db PATH --fen FEN [--games N]\n",
        stderr);
    return 2;
}

void print(FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

// Loads and plays the whole record; -1 when it is not replayed, else 0 or 1 as for the exit.
int playRecord(xq::Table& table, const QString& path) {
    table.Logon(QStringLiteral("xqrecord"), false, QString());
    switch (table.LoadRecord(path)) {
        case xq::LoadOutcome::Replaying: break;
        case xq::LoadOutcome::Missing:
            print(stderr, path + QStringLiteral(": no such record file\n"));
            return -1;
        case xq::LoadOutcome::BadPosition:
            print(stderr, path + QStringLiteral(": the start position is broken: ") +
                              table.loadFault() + QLatin1Char('\n'));
            return -1;
        case xq::LoadOutcome::NotAFile:
            print(stderr, path + QStringLiteral(": not a regular file\n"));
            return -1;
        case xq::LoadOutcome::TooLarge:
            print(stderr, path + QStringLiteral(": larger than 16 MiB, no record\n"));
            return -1;
        case xq::LoadOutcome::BlackFirst:
            print(stderr, path + QStringLiteral(": the record opens with a black move\n"));
            return -1;
        case xq::LoadOutcome::Choosing:
            print(stderr, path + QStringLiteral(": several games; xqrecord import splits them\n"));
            return -1;
        case xq::LoadOutcome::NoGames:
            print(stderr, path + QStringLiteral(": no game in the file\n"));
            return -1;
    }

    bool allPlayed = true;
    bool ended = false;  // a king was taken: the game is over, whatever lines follow
    QObject::connect(&table, &xq::Table::gameEnding, &table, [&] { ended = true; });
    const auto& replay = table.replay();
    while (table.session().ReplayMode && replay.hasLineToPlay() && !ended) {
        const xq::StepOutcome outcome = table.ReplayRecord();
        if (outcome == xq::StepOutcome::Played) continue;
        allPlayed = false;
        const QString text = replay.RecordLines.value(replay.RecordLine());
        const char* what = outcome == xq::StepOutcome::Refused ? "refused" : "faulty";
        print(stderr, QStringLiteral("line %1: %2 (%3)\n")
                          .arg(replay.RecordLine() + 1)
                          .arg(text, QLatin1String(what)));
        if (outcome != xq::StepOutcome::Refused) break;  // a faulty line halts the replay
    }
    if (ended && replay.hasLineToPlay()) {
        allPlayed = false;
        print(stderr, QStringLiteral("line %1: %2 (after the game ended)\n")
                          .arg(replay.NextLine + 1)
                          .arg(replay.RecordLines.value(replay.NextLine)));
    }
    return allPlayed ? 0 : 1;
}

int replay(const QString& path) {
    // Questions are answered No; the engine's messages are reported by the tool itself.
    xq::SilentPrompter prompter;
    xq::Table table({&prompter, nullptr, nullptr}, {});
    // A game that ends by taking a king is printed as it ended, not as the board laid out again.
    QString pane;
    std::string position;
    bool ended = false;
    QObject::connect(&table, &xq::Table::gameEnding, &table, [&] {
        ended = true;
        pane = table.game().recordText();
        position = table.board().PositionString();
    });
    const int status = playRecord(table, path);
    if (status < 0) return 2;
    if (!ended) {
        pane = table.game().recordText();
        position = table.board().PositionString();
    }

    print(stdout, pane);
    if (!pane.isEmpty() && !pane.endsWith(QLatin1Char('\n'))) print(stdout, QStringLiteral("\n"));
    print(stdout, QString::fromStdString(position) + QLatin1Char('\n'));
    return status;
}

int perft(const QString& path, const QString& depthText, bool divide) {
    bool ok = false;
    const int depth = depthText.toInt(&ok);
    if (!ok || depth < 0 || depth > 12) return usage();
    xq::SilentPrompter prompter;
    xq::Table table({&prompter, nullptr, nullptr}, {});
    const int status = playRecord(table, path);
    if (status < 0) return 2;

    const xq::Position& position = table.game().position();
    if (!divide || depth == 0) {
        print(stdout, QString::number(xq::Perft(position, depth)) + QLatin1Char('\n'));
        return status;
    }
    std::uint64_t total = 0;
    for (const xq::Move& move : xq::StandardMoves(position)) {
        xq::Game game;
        game.Reset(position);
        game.Play(move.slot, move.to);
        const std::uint64_t nodes = xq::Perft(game.position(), depth - 1);
        total += nodes;
        print(stdout, game.plies().back().text + QStringLiteral(" %1\n").arg(nodes));
    }
    print(stdout, QStringLiteral("total %1\n").arg(total));
    return status;
}

// The start position and then every ply of the record, each position searched afresh by one
// engine process. The start position's evaluation is not printed; it judges the first ply.
class Analysis : public QObject {
  public:
    Analysis(const xq::Game& game, int depth)
        : game_(game), depth_(depth), ply_(game.plyCount() > 0 ? -1 : 0) {
        connect(&engine_, &xq::EngineLink::readied, this, [this] { next(); });
        connect(&engine_, &xq::EngineLink::info, this, [this](int, const xq::SearchInfo& info) {
            if (info.centipawns || info.mateIn) last_ = info;
        });
        connect(&engine_, &xq::EngineLink::bestMove, this, [this](int, std::optional<xq::Move>) {
            if (last_) {
                const xq::PlyEvaluation evaluation =
                    xq::FromSideToMove(last_->centipawns, last_->mateIn, position().toMove());
                judged(evaluation, xq::EvaluationText(evaluation));
            } else {
                judged(std::nullopt, QStringLiteral("?"));
            }
            ++ply_;
            next();
        });
        connect(&engine_, &xq::EngineLink::failed, this, [this](const QString& reason) {
            print(stderr, reason + QLatin1Char('\n'));
            QCoreApplication::exit(2);
        });
    }
    void start(const QString& program) { engine_.Start(program); }

    const std::vector<std::optional<xq::PlyEvaluation>>& evaluations() const { return after_; }
    const std::vector<xq::MoveMark>& marks() const { return marks_; }

  private:
    // The position searched now: the start for ply -1, else the one after the ply.
    xq::Position position() const {
        return ply_ < 0 ? game_.start() : game_.plies()[std::size_t(ply_)].after.unpack();
    }
    // Keeps the evaluation of the current position and prints the ply's line with its mark.
    void judged(const std::optional<xq::PlyEvaluation>& evaluation, const QString& text) {
        if (ply_ < 0) {
            start_ = evaluation;
            return;
        }
        const xq::Ply& ply = game_.plies()[std::size_t(ply_)];
        const xq::MoveMark mark =
            xq::MarkMove(ply_ == 0 ? start_ : after_.back(), evaluation, ply.mover);
        after_.push_back(evaluation);
        marks_.push_back(mark);
        const QString suffix = mark == xq::MoveMark::Blunder   ? QStringLiteral(" ??")
                               : mark == xq::MoveMark::Mistake ? QStringLiteral(" ?")
                                                               : QString();
        print(stdout, QStringLiteral("%1 %2 %3%4\n").arg(ply_ + 1).arg(ply.text, text, suffix));
    }
    void next() {
        for (; ply_ < game_.plyCount(); ++ply_) {
            const xq::Position here = position();
            // No move left: the side to move has lost; a taken king ends the record. The
            // engine is not asked about either, nor about a king left to be taken, but each of
            // them is as decided as a mate for the graph and the marks.
            if (!here.bothKings()) {
                const bool redLost = !here.man(xq::kRedKing).alive;
                judged(xq::MatedOnBoard(redLost ? xq::Side::Red : xq::Side::Black),
                       QStringLiteral("-"));
                continue;
            }
            if (!xq::HasStandardMove(here)) {
                const bool redLost = here.toMove() == xq::Side::Red;
                judged(xq::MatedOnBoard(here.toMove()),
                       redLost ? QStringLiteral("-M0") : QStringLiteral("M0"));
                continue;
            }
            last_.reset();
            engine_.NewGame();
            if (engine_.Search(here, xq::SearchLimit::ToDepth(depth_)) != 0) return;
            const xq::Side exposed = xq::Opposite(here.toMove());  // its king is to be taken
            judged(xq::KingAttacked(here.board(), exposed)
                       ? std::optional(xq::MatedOnBoard(exposed))
                       : std::nullopt,
                   QStringLiteral("-"));
        }
        engine_.Quit();
        QCoreApplication::exit(0);
    }

    const xq::Game& game_;
    int depth_;
    int ply_;  // -1 while the start position is searched
    xq::EngineLink engine_;
    std::optional<xq::SearchInfo> last_;
    std::optional<xq::PlyEvaluation> start_;
    std::vector<std::optional<xq::PlyEvaluation>> after_;
    std::vector<xq::MoveMark> marks_;
};

// The size of the picture --graph writes.
constexpr QSize kGraphSize(800, 240);

int analyse(const QStringList& options) {
    const QString path = options.value(0);
    int depth = 12;
    QString program;
    QString graph;
    for (int i = 1; i < options.size(); ++i) {
        bool ok = true;
        if (options[i] == QLatin1String("--depth") && i + 1 < options.size())
            depth = options[++i].toInt(&ok);
        else if (options[i] == QLatin1String("--engine") && i + 1 < options.size())
            program = options[++i];
        else if (options[i] == QLatin1String("--graph") && i + 1 < options.size())
            graph = options[++i];
        else
            return usage();
        if (!ok || depth < 1 || depth > 60) return usage();
    }
    if (program.isEmpty()) program = xq::FindEngine();
    if (program.isEmpty()) {
        print(stderr, QStringLiteral("no engine: install fairy-stockfish or give --engine PATH\n"));
        return 2;
    }
    xq::SilentPrompter prompter;
    xq::Table table({&prompter, nullptr, nullptr}, {});
    const int status = playRecord(table, path);
    if (status < 0) return 2;
    Analysis analysis(table.game(), depth);
    analysis.start(program);
    const int run = QCoreApplication::exec();
    if (run != 0) return run;
    if (!graph.isEmpty()) {
        const QImage image =
            xq::RenderGameGraph(kGraphSize, analysis.evaluations(), analysis.marks(), -1);
        if (!image.save(graph, "PNG")) {
            print(stderr, graph + QStringLiteral(": the graph cannot be written\n"));
            return 2;
        }
    }
    return status;
}

// ---- PGN ----

// A PGN collection may hold tens of thousands of games; a larger file is not read.
constexpr qint64 kMaxPgnBytes = 64 * 1024 * 1024;

// The bytes of a PGN file, or nothing with the reason printed.
std::optional<QByteArray> readPgnFile(const QString& path) {
    switch (xq::CheckReadable(path, kMaxPgnBytes)) {
        case xq::ReadResult::Ok: break;
        case xq::ReadResult::NotAFile:
            print(stderr, path + QStringLiteral(": not a regular file\n"));
            return std::nullopt;
        case xq::ReadResult::TooLarge:
            print(stderr, path + QStringLiteral(": larger than 64 MiB, not read\n"));
            return std::nullopt;
        default: print(stderr, path + QStringLiteral(": no such file\n")); return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        print(stderr, path + QStringLiteral(": cannot be read\n"));
        return std::nullopt;
    }
    return file.readAll();
}

// "game 3 (line 41): " — how a game of a collection is named in messages.
QString gameName(std::size_t index, const xq::PgnGame& game) {
    return QStringLiteral("game %1 (line %2): ").arg(index + 1).arg(game.line);
}

// Prints the ply the reader stopped at; false when there is one.
bool readWhole(std::size_t index, const xq::PgnGame& game) {
    if (!game.fault) return true;
    print(stderr, gameName(index, game) + QStringLiteral("ply %1 \"%2\": %3\n")
                                              .arg(game.fault->ply)
                                              .arg(game.fault->text, game.fault->reason));
    return false;
}

// The position after every ply the reader took.
xq::Position finalPosition(const xq::PgnGame& game) {
    xq::Position position = game.start;
    for (const xq::Move& move : game.moves) position.make(move);
    return position;
}

int exportPgn(const QStringList& options) {
    const QString path = options.value(0);
    bool pgn = false;
    xq::Notation notation = xq::Notation::Chinese;
    for (int i = 1; i < options.size(); ++i) {
        if (options[i] == QLatin1String("--pgn")) {
            pgn = true;
        } else if (options[i] == QLatin1String("--notation") && i + 1 < options.size()) {
            const QString name = options[++i];
            if (name == QLatin1String("chinese"))
                notation = xq::Notation::Chinese;
            else if (name == QLatin1String("iccs"))
                notation = xq::Notation::Iccs;
            else if (name == QLatin1String("wxf"))
                notation = xq::Notation::Wxf;
            else
                return usage();
        } else {
            return usage();
        }
    }
    if (!pgn) return usage();

    xq::SilentPrompter prompter;
    xq::Table table({&prompter, nullptr, nullptr}, {});
    const int status = playRecord(table, path);
    if (status < 0) return 2;
    // The names, the chat and the result word come from the file itself: the replay shows none.
    QFile file(path);
    xq::RecordData data;
    if (!file.open(QIODevice::ReadOnly) || xq::ReadRecordFile(path, data) != xq::ReadResult::Ok) {
        print(stderr, path + QStringLiteral(": cannot be read again\n"));
        return 2;
    }
    xq::Game game = table.game();
    xq::AddRecordDetails(game, file.read(xq::kMaxRecordBytes), data);
    print(stdout, xq::WritePgn(xq::PgnFromGame(game), notation));
    return status;
}

int importPgn(const QString& path, const QString& out) {
    const std::optional<QByteArray> bytes = readPgnFile(path);
    if (!bytes) return 2;
    if (!QDir().mkpath(out)) {
        print(stderr, out + QStringLiteral(": the folder cannot be made\n"));
        return 2;
    }
    const xq::PgnFile pgn = xq::ReadPgn(*bytes);
    // File names come from the collection's name and the game's place in it, never from a tag.
    const QString base = QFileInfo(path).completeBaseName();
    const QDir folder(out);
    int written = 0, faulty = 0, blackFirst = 0;
    bool unwritten = false;
    for (std::size_t i = 0; i < pgn.games.size(); ++i) {
        const xq::PgnGame& source = pgn.games[i];
        if (!readWhole(i, source)) ++faulty;
        const xq::Game game = xq::GameFromPgn(source);
        if (game.plyCount() < int(source.moves.size())) {
            // The standard rules allowed a move the program's own rules refuse.
            if (!source.fault) ++faulty;
            print(stderr, gameName(i, source) +
                              QStringLiteral("ply %1: refused, the record ends before it\n")
                                  .arg(game.plyCount() + 1));
        }
        if (source.start.toMove() == xq::Side::Black) {
            ++blackFirst;
            print(stderr, gameName(i, source) +
                              QStringLiteral("starts with black to move; not written as .xqr\n"));
            continue;
        }
        const QString name =
            QStringLiteral("%1-%2.xqr").arg(base).arg(i + 1, 4, 10, QLatin1Char('0'));
        const QString target = folder.filePath(name);
        if (!xq::WriteFileSafely(target,
                                 xq::FormatRecord(game.start().code(), game.fileRecordText(),
                                                  game.fileChatLog(), game.exactMoves()))) {
            unwritten = true;
            print(stderr, gameName(i, source) + target + QStringLiteral(" cannot be written\n"));
            continue;
        }
        ++written;
    }
    print(stdout, QStringLiteral("%1 games, %2 written, %3 with a fault, %4 starting with black\n")
                      .arg(pgn.games.size())
                      .arg(written)
                      .arg(faulty)
                      .arg(blackFirst));
    return faulty == 0 && blackFirst == 0 && !unwritten ? 0 : 1;
}

int fen(const QString& path) {
    if (path.endsWith(QLatin1String(".pgn"), Qt::CaseInsensitive)) {
        const std::optional<QByteArray> bytes = readPgnFile(path);
        if (!bytes) return 2;
        const xq::PgnFile pgn = xq::ReadPgn(*bytes);
        bool whole = true;
        for (std::size_t i = 0; i < pgn.games.size(); ++i) {
            whole = readWhole(i, pgn.games[i]) && whole;
            std::puts(xq::PositionToFen(finalPosition(pgn.games[i])).c_str());
        }
        return whole ? 0 : 1;
    }
    xq::SilentPrompter prompter;
    xq::Table table({&prompter, nullptr, nullptr}, {});
    const int status = playRecord(table, path);
    if (status < 0) return 2;
    std::puts(xq::PositionToFen(table.game().position()).c_str());
    return status;
}

// ---- the game library ----

// "indexing 12.3 of 71.0 MB" on one line of stderr, rewritten a few times a second.
class ProgressLine {
  public:
    void operator()(qint64 done, qint64 total) {
        if (total <= 0) return;
        if (shown_ && done < total && clock_.elapsed() < 250) return;
        std::fprintf(stderr, "\rindexing %.1f of %.1f MB", double(done) / 1e6, double(total) / 1e6);
        std::fflush(stderr);
        shown_ = true;
        clock_.start();
    }
    // Ends the line, if there is one.
    void finish() {
        if (shown_) std::fputs("\n", stderr);
        shown_ = false;
    }

  private:
    QElapsedTimer clock_;
    bool shown_ = false;
};

int buildLibrary(const QStringList& options) {
    QString database;
    QStringList sources;
    for (int i = 0; i < options.size(); ++i) {
        if (options[i] == QLatin1String("--db")) {
            if (i + 1 >= options.size() || !database.isEmpty()) return usage();
            database = options[++i];
        } else if (options[i].startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            sources << options[i];
        }
    }
    if (database.isEmpty() || sources.isEmpty()) return usage();
    // A mistyped source would drop every game the library had of it.
    for (const QString& source : sources) {
        if (!QFileInfo::exists(source)) {
            print(stderr, source + QStringLiteral(": no such file or folder\n"));
            return 2;
        }
    }
    const QFileInfo target(database);
    if (target.isDir()) {
        print(stderr, database + QStringLiteral(": a folder, not a library\n"));
        return 2;
    }
    if (xq::CollectionFiles(sources).contains(target.absoluteFilePath())) {
        print(stderr,
              database + QStringLiteral(": one of the collection's files, not a library\n"));
        return 2;
    }

    ProgressLine progress;
    const xq::BuildReport report = xq::BuildLibrary(
        database, sources, [&progress](qint64 done, qint64 total) { progress(done, total); });
    progress.finish();
    if (report.outcome != xq::BuildOutcome::Built) {
        print(stderr,
              database + QStringLiteral(": not built: ") +
                  (report.message.isEmpty() ? QStringLiteral("cancelled") : report.message) +
                  QLatin1Char('\n'));
        return 1;
    }
    if (!report.message.isEmpty())
        print(stderr, database + QStringLiteral(": ") + report.message + '\n');
    print(stdout, QStringLiteral("%1 games; %2 files indexed, %3 unchanged, %4 dropped\n")
                      .arg(report.games)
                      .arg(report.filesIndexed)
                      .arg(report.filesKept)
                      .arg(report.filesDropped));
    return 0;
}

int searchLibrary(const QStringList& options) {
    QString database;
    std::optional<QString> fenText;
    int pageSize = 20;
    for (int i = 0; i < options.size(); ++i) {
        if (i + 1 >= options.size()) return usage();
        const QString& option = options[i];
        const QString& value = options[++i];
        if (option == QLatin1String("--db") && database.isEmpty()) {
            database = value;
        } else if (option == QLatin1String("--fen") && !fenText) {
            fenText = value;
        } else if (option == QLatin1String("--games")) {
            bool ok = false;
            pageSize = value.toInt(&ok);
            if (!ok || pageSize < 0 || pageSize > 100000) return usage();
        } else {
            return usage();
        }
    }
    if (database.isEmpty() || !fenText) return usage();
    const xq::FenReading fen = xq::PositionFromFen(fenText->toStdString());
    if (!fen.position) {
        print(stderr, QStringLiteral("bad FEN: ") + QString::fromStdString(fen.fault) + '\n');
        return 2;
    }
    // Opening a library makes one where there is none: a search only reads what a build made.
    if (!QFileInfo(database).isFile()) {
        print(stderr,
              database + QStringLiteral(": no such library; xqrecord library build makes one\n"));
        return 2;
    }

    const xq::GameLibrary library(database);
    if (!library.isOpen()) {
        print(stderr, database + QStringLiteral(": the library cannot be opened\n"));
        return 1;
    }
    if (!library.message().isEmpty()) {
        // Set aside and made anew: there is nothing to search until it is built again.
        print(stderr, database + QStringLiteral(": ") + library.message() + '\n');
        return 1;
    }
    const xq::PositionSearch found = library.search(*fen.position, pageSize);
    if (!library.error().isEmpty()) {
        print(stderr, database + QStringLiteral(": the library cannot be read: ") +
                          library.error() + QStringLiteral("; build it again\n"));
        return 1;
    }
    QString text = QStringLiteral("%1 games\n").arg(found.games);
    for (const xq::NextMoveTotal& total : found.totals)
        text += QStringLiteral("%1  %2 games  +%3 =%4 -%5\n")
                    .arg(total.text)
                    .arg(total.games)
                    .arg(total.redWins)
                    .arg(total.draws)
                    .arg(total.blackWins);
    if (!found.firstPage.empty()) text += '\n';
    for (const xq::PositionHit& hit : found.firstPage) {
        const xq::LibraryGame& game = hit.game;
        text += QStringList{game.red,     game.black,  game.event,
                            game.date,    game.result, QString::number(hit.ply),
                            hit.nextText, game.path,   QString::number(game.index + 1)}
                    .join(u'\t') +
                '\n';
    }
    print(stdout, text);
    return 0;
}

int library(const QStringList& options) {
    if (options.value(0) == QLatin1String("build")) return buildLibrary(options.mid(1));
    if (options.value(0) == QLatin1String("search")) return searchLibrary(options.mid(1));
    return usage();
}

// Whether the arguments ask for a graph, which needs a GUI application to paint.
bool wantsGraph(int argc, char* argv[]) {
    if (argc < 3 || std::strcmp(argv[1], "analyse") != 0) return false;
    for (int i = 3; i < argc; ++i)
        if (std::strcmp(argv[i], "--graph") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::unique_ptr<QCoreApplication> app;
    if (wantsGraph(argc, argv)) {
        // Fonts and painting without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("replay")) return replay(args[2]);
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("perft")) {
        const bool divide = args.size() == 5;
        if (divide && args[4] != QLatin1String("--divide")) return usage();
        return perft(args[2], args[3], divide);
    }
    if (args.size() >= 3 && args[1] == QLatin1String("analyse")) return analyse(args.mid(2));
    if (args.size() >= 3 && args[1] == QLatin1String("export")) return exportPgn(args.mid(2));
    if (args.size() == 5 && args[1] == QLatin1String("import") && args[3] == QLatin1String("--out"))
        return importPgn(args[2], args[4]);
    if (args.size() == 3 && args[1] == QLatin1String("fen")) return fen(args[2]);
    if (args.size() >= 2 && args[1] == QLatin1String("library")) return library(args.mid(2));
    return usage();
}
