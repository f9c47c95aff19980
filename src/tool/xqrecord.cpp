// xqrecord: the record engine without a window, for players who keep collections of records.
//
//   xqrecord replay FILE   loads FILE as 加载记录 does, plays every line through the replay
//                          engine, prints the record pane and the final position (UTF-8).
// Exit status: 0 every line played; 1 a line was faulty or refused; 2 the file is not replayed.

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "play/SilentPrompter.h"
#include "play/Table.h"

namespace {

int usage() {
    std::fputs("usage: xqrecord replay FILE\n", stderr);
    return 2;
}

void print(FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

int replay(const QString& path) {
    // Questions are answered No; the engine's messages are reported by the tool itself.
    xq::SilentPrompter prompter;
    xq::Table table({&prompter, nullptr, nullptr}, {});
    table.Logon(QStringLiteral("xqrecord"), false, QString());

    switch (table.LoadRecord(path)) {
        case xq::LoadOutcome::Replaying: break;
        case xq::LoadOutcome::Missing:
            print(stderr, path + QStringLiteral(": no such record file\n"));
            return 2;
        case xq::LoadOutcome::BadPosition:
            print(stderr, path + QStringLiteral(": the start position is broken\n"));
            return 2;
        case xq::LoadOutcome::BlackFirst:
            print(stderr, path + QStringLiteral(": the record opens with a black move\n"));
            return 2;
    }

    bool allPlayed = true;
    const auto& game = table.game();
    while (game.ReplayMode && game.RecordLine + 1 < game.RecordLines.size()) {
        const xq::StepOutcome outcome = table.ReplayRecord();
        if (outcome == xq::StepOutcome::Played) continue;
        allPlayed = false;
        const int line = game.RecordLine + 1;
        const QString text = game.RecordLines.value(game.RecordLine);
        const char* what = outcome == xq::StepOutcome::Refused ? "refused" : "faulty";
        print(stderr,
              QStringLiteral("line %1: %2 (%3)\n").arg(line).arg(text, QLatin1String(what)));
        if (outcome != xq::StepOutcome::Refused) break;  // a faulty line halts the replay
    }

    const QString pane = table.view().RecordText;
    print(stdout, pane);
    if (!pane.isEmpty() && !pane.endsWith(QLatin1Char('\n'))) print(stdout, QStringLiteral("\n"));
    print(stdout, QString::fromStdString(table.board().PositionString()) + QLatin1Char('\n'));
    return allPlayed ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 || args[1] != QLatin1String("replay")) return usage();
    return replay(args[2]);
}
