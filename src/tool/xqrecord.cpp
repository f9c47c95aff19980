// xqrecord: the record engine without a window, for players who keep collections of records.
//
//   xqrecord replay FILE               loads FILE as 加载记录 does, plays every line through the
//                                      replay engine, prints the record pane and the final
//                                      position (UTF-8).
//   xqrecord perft FILE DEPTH [--divide]
//                                      counts the standard-rules move tree of the position after
//                                      the record's last line, the side to move following from
//                                      it; --divide prints the count under each first move.
// Exit status: 0 every line played; 1 a line was faulty or refused; 2 the file is not replayed
// (or the arguments are wrong).

#include <QCoreApplication>
#include <cstdio>

#include "board/Position.h"
#include "play/SilentPrompter.h"
#include "play/Table.h"

namespace {

int usage() {
    std::fputs("usage: xqrecord replay FILE\n       xqrecord perft FILE DEPTH [--divide]\n",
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

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("replay")) return replay(args[2]);
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("perft")) {
        const bool divide = args.size() == 5;
        if (divide && args[4] != QLatin1String("--divide")) return usage();
        return perft(args[2], args[3], divide);
    }
    return usage();
}
