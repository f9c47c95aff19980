// The record tool as a player runs it: exit status, what goes to stdout and to stderr.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>

#include "board/Board.h"
#include "record/RecordFile.h"

namespace {

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun xqrecord(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(XQRECORD_PATH), args);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class RecordTool : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString write(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xq::ToGbk(text));
        return path;
    }
    // PGN files travel in UTF-8.
    QString writeUtf8(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }
};

TEST_F(RecordTool, ReplaysARecordAndPrintsThePaneAndThePosition) {
    const ToolRun run =
        xqrecord({"replay", write("g.xqr", "1.炮二平五  马8进7\r\n2.马二进三\r\n")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "1.炮二平五  马8进7\r");
    EXPECT_EQ(lines[1], "2.马二进三  ");
    std::string expected(xq::StartingPosition);
    expected.replace(3 * 26, 3, "147").replace(3 * 5, 3, "162").replace(3 * 21, 3, "167");
    EXPECT_EQ(lines[2].toStdString(), expected);
    EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(RecordTool, ReportsFaultyAndRefusedLines) {
    const ToolRun refused = xqrecord({"replay", write("r.xqn", "炮二平五 车9平7 马8进7")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "line 2: 车9平7 (refused)\n");
    EXPECT_TRUE(refused.out.startsWith("1.炮二平五  马8进7\r\n"))
        << "the replay goes on after a refusal";

    // A line for the side not to move is refused, and nothing of the other side is touched.
    const ToolRun wrongSide =
        xqrecord({"replay", write("w.xqn", "炮二平五 兵三进一 帅五平四 马8进7")});
    EXPECT_EQ(wrongSide.status, 1);
    EXPECT_EQ(wrongSide.err, "line 2: 兵三进一 (refused)\nline 3: 帅五平四 (refused)\n");
    std::string expected(xq::StartingPosition);
    expected.replace(3 * 26, 3, "147").replace(3 * 5, 3, "162");
    EXPECT_EQ(wrongSide.out, "1.炮二平五  马8进7\r\n" + QString::fromStdString(expected) + "\n");

    const ToolRun faulty = xqrecord({"replay", write("f.xqn", "炮二平五 一二三四 马8进7")});
    EXPECT_EQ(faulty.status, 1);
    EXPECT_EQ(faulty.err, "line 2: 一二三四 (faulty)\n");
    EXPECT_TRUE(faulty.out.startsWith("1.炮二平五  \n"));
}

TEST_F(RecordTool, FilesThatAreNotReplayedSayWhy) {
    const QString opening = QString::fromLatin1(xq::StartingPosition.data(), 96);
    struct Case {
        QString path;
        const char* why;
    };
    const Case cases[] = {
        {dir.filePath("none.xqr"), "no such record file"},
        {write("bad.xqr", opening.left(1) + "9" + opening.mid(2) + "\r\n炮二平五"), "broken"},
        {write("black.xqr", "马8进7 炮二平五"), "black move"},
    };
    for (const Case& c : cases) {
        const ToolRun run = xqrecord({"replay", c.path});
        EXPECT_EQ(run.status, 2) << c.why;
        EXPECT_TRUE(run.err.contains(c.why)) << run.err.toStdString();
    }
    EXPECT_EQ(xqrecord({}).status, 2);
}

// The counts come from Fairy-Stockfish's go perft on the same positions.
TEST_F(RecordTool, PerftCountsThePositionAfterTheLastLine) {
    const QString empty = write("empty.xqn", "");
    EXPECT_EQ(xqrecord({"perft", empty, "3"}).out, "79666\n");
    // After 1.炮二平五 black is to move.
    const QString one = write("one.xqn", "炮二平五");
    const ToolRun black = xqrecord({"perft", one, "2"});
    EXPECT_EQ(black.status, 0) << black.err.toStdString();
    EXPECT_EQ(black.out, "1564\n");

    const ToolRun divide = xqrecord({"perft", empty, "2", "--divide"});
    const QStringList lines = divide.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 45) << "44 first moves and the total";
    EXPECT_TRUE(lines.contains("炮二平五 45"));
    EXPECT_TRUE(lines.contains("马二进三 43"));
    EXPECT_EQ(lines.last(), "total 1920");

    for (const QStringList& bad :
         {QStringList{"perft", empty}, {"perft", empty, "x"}, {"perft", empty, "2", "--split"}})
        EXPECT_EQ(xqrecord(bad).status, 2) << bad.join(' ').toStdString();
}

}  // namespace

namespace {

// Only regular files of at most 16 MiB are read: a device, a pipe or a folder would never end
// or is no record, and a huge file is no record either.
TEST_F(RecordTool, ReadsOnlyRegularFilesOfABoundedSize) {
    const QString fifo = dir.filePath("pipe.xqr");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString big = dir.filePath("big.xqr");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(20 * 1024 * 1024));
    }
    struct Case {
        QString path;
        const char* why;
    };
    const Case cases[] = {
        {"/dev/zero", "not a regular file"},
        {fifo, "not a regular file"},
        {dir.path(), "not a regular file"},
        {big, "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"replay", "perft"}) {
            QStringList args{command, c.path};
            if (QLatin1String(command) == QLatin1String("perft")) args << "1";
            const ToolRun run = xqrecord(args);
            EXPECT_EQ(run.status, 2) << c.why << " " << command;
            EXPECT_TRUE(run.err.contains(c.why)) << run.err.toStdString();
        }
    }
}

// A start position the one check refuses is named, and the file is not replayed.
TEST_F(RecordTool, ABrokenStartPositionIsNamed) {
    const QString opening = QString::fromLatin1(xq::StartingPosition.data(), 96);
    struct Case {
        QString first;
        const char* why;
    };
    const Case cases[] = {
        {opening.left(95), "no position of 96 digits"},
        {opening + "1", "no position of 96 digits"},
        {opening.left(48) + "049" + opening.mid(51), "red king"},
        {"140" + QString(45, u'0') + "149" + QString(45, u'0'), "face"},
    };
    for (const Case& c : cases) {
        const ToolRun run = xqrecord({"replay", write("bad.xqr", c.first + "\r\n炮二平五\r\n")});
        EXPECT_EQ(run.status, 2) << c.why;
        EXPECT_TRUE(run.err.contains(c.why)) << run.err.toStdString();
    }
}

// A game that ends by taking a king is printed as it ended, not as the board laid out again.
TEST_F(RecordTool, AGameThatEndsByTakingAKingIsPrintedAsItEnded) {
    const ToolRun run =
        xqrecord({"replay", write("mate.xqn", "炮二平五 马8进7 炮五进四 士6进5 炮五进三")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(
        run.out.startsWith("1.炮二平五  马8进7\r\n2.炮五进四  士6进5\r\n3.炮五进三  红方胜\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n040"))) << "the black king is taken";
}

// The engine's evaluation after every ply, from red's side, repeatable from run to run.
TEST_F(RecordTool, AnalysesEveryPlyWithTheEngine) {
    if (QStandardPaths::findExecutable("fairy-stockfish", {"/usr/games", "/usr/local/games"})
            .isEmpty() &&
        QStandardPaths::findExecutable("fairy-stockfish").isEmpty())
        GTEST_SKIP() << "fairy-stockfish is not installed";
    // A short real opening.
    const QString path = write("a.xqr", "炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3");
    const ToolRun first = xqrecord({"analyse", path, "--depth", "6"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const QStringList lines = first.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    const QRegularExpression format(R"(^(\d+) (\S{4}) (-?\d+\.\d\d|-?M\d+)( \?\??)?$)");
    const QStringList moves = {"炮二平五", "马8进7", "马二进三", "车9平8", "车一平二", "马2进3"};
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = format.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(m.captured(1).toInt(), i + 1);
        EXPECT_EQ(m.captured(2), moves[i]);
    }
    EXPECT_EQ(xqrecord({"analyse", path, "--depth", "6"}).out, first.out)
        << "each position is searched afresh";
}

TEST_F(RecordTool, AnalysisWithoutAnEngineSaysSo) {
    const QString path = write("a.xqr", "炮二平五 马8进7");
    const ToolRun run = xqrecord({"analyse", path, "--engine", dir.filePath("no-engine")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("无法启动象棋引擎")) << run.err.toStdString();
    EXPECT_EQ(xqrecord({"analyse", path, "--depth", "zero"}).status, 2);
}

// --graph draws the evaluations as a picture; a ply that leaves the king to be taken is a blunder
// whatever the engine thought before it, and the taken king is red's win at the top edge.
TEST_F(RecordTool, AnalysisDrawsTheGraphAndMarksTheBlunders) {
    if (QStandardPaths::findExecutable("fairy-stockfish", {"/usr/games", "/usr/local/games"})
            .isEmpty() &&
        QStandardPaths::findExecutable("fairy-stockfish").isEmpty())
        GTEST_SKIP() << "fairy-stockfish is not installed";
    const QString path = write("k.xqr", "炮二平五 马8进7 炮五进四 士6进5 炮五进三");
    const QString png = dir.filePath("graph.png");
    const ToolRun run = xqrecord({"analyse", path, "--depth", "4", "--graph", png});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << run.out.toStdString();
    EXPECT_EQ(lines[3], "4 士6进5 - ??");
    EXPECT_EQ(lines[4], "5 炮五进三 -");

    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(800, 240));
    // The last of five columns, well above the middle and below the top.
    const QColor won = image.pixelColor(720, 30);
    EXPECT_GT(won.red(), won.green() + 60) << won.name().toStdString();
    EXPECT_GT(won.red(), won.blue() + 60) << won.name().toStdString();

    const ToolRun unwritable =
        xqrecord({"analyse", path, "--depth", "4", "--graph", dir.filePath("none/graph.png")});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(unwritable.err.contains("graph cannot be written")) << unwritable.err.toStdString();
}

}  // namespace

namespace {

const QString kSample = QStringLiteral(FIXTURES_DIR "/ccpd-sample/sample.pgn");

QStringList lines(const QString& text) {
    return text.split('\n', Qt::SkipEmptyParts);
}

// Every game of the collection that red opens becomes a record, numbered by its place; each
// replays to the position the PGN's moves reach.
TEST_F(RecordTool, ImportsACollectionAndLeavesOutTheGamesBlackOpens) {
    const QString out = dir.filePath("records/ccpd");  // made with its parent
    const ToolRun run = xqrecord({"import", kSample, "--out", out});
    EXPECT_EQ(run.status, 1) << "three games are not written";
    EXPECT_EQ(run.out, "101 games, 98 written, 0 with a fault, 3 starting with black\n");
    // The sample's FEN tags with black to move open games 2, 5 and 99.
    EXPECT_EQ(run.err,
              "game 2 (line 43): starts with black to move; not written as .xqr\n"
              "game 5 (line 136): starts with black to move; not written as .xqr\n"
              "game 99 (line 5827): starts with black to move; not written as .xqr\n");

    const ToolRun fens = xqrecord({"fen", kSample});
    ASSERT_EQ(fens.status, 0) << fens.err.toStdString();
    const QStringList expected = lines(fens.out);
    ASSERT_EQ(expected.size(), 101);

    QStringList names;
    for (int game = 1; game <= 101; ++game)
        if (game != 2 && game != 5 && game != 99)
            names << QStringLiteral("sample-%1.xqr").arg(game, 4, 10, QLatin1Char('0'));
    ASSERT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), names);
    for (const QString& name : names) {
        const int game = name.mid(7, 4).toInt();
        const ToolRun record = xqrecord({"fen", QDir(out).filePath(name)});
        EXPECT_EQ(record.status, 0) << name.toStdString() << record.err.toStdString();
        EXPECT_EQ(record.out, expected[game - 1] + '\n') << name.toStdString();
    }
}

// The reader stops at the first move it cannot take; the game is named with the ply and the
// text, and its record holds every move before it.
TEST_F(RecordTool, AGameWithABadMoveIsNamedAndWrittenUpToIt) {
    const QString pgn = writeUtf8("club.pgn",
                                  "[Game \"Chinese Chess\"]\n[Red \"甲\"]\n[Black \"乙\"]\n"
                                  "[Result \"1-0\"]\n\n"
                                  "1. 炮二平五 马8进7 2. 马二进三 车9平8 1-0\n\n"
                                  "[Game \"Chinese Chess\"]\n\n"
                                  "1. 炮二平五 马8进7 2. 马二进三 车9进3 3. 车一平二 *\n\n"
                                  "[Game \"Chinese Chess\"]\n\n"
                                  "1. h2e2 h9g7 2. h0g2 a9a8 3. x1y2 *\n\n"
                                  "[Game \"Chinese Chess\"]\n\n"
                                  "1. C2.5 H8+7 2. C5+4 A4+5 3. H2+3 *\n");
    struct Case {
        const char* fault;  // what stderr says of the game, up to the reason
        const char* pane;   // the replay's moves
        const char* fen;    // after them
    };
    const Case cases[] = {
        {nullptr, "1.炮二平五  马8进7\r\n2.马二进三  车9平8\r\n",
         "rnbakabr1/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R w - - 0 1"},
        // The chariot would take its own soldier.
        {"game 2 (line 8): ply 4 \"车9进3\": ", "1.炮二平五  马8进7\r\n2.马二进三  \n",
         "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1"},
        {"game 3 (line 12): ply 5 \"x1y2\": ", "1.炮二平五  马8进7\r\n2.马二进三  车1进1\r\n",
         "1nbakab1r/r8/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R w - - 0 1"},
        // The advisor would open the file between the cannon and its own king.
        {"game 4 (line 16): ply 4 \"A4+5\": ", "1.炮二平五  马8进7\r\n2.炮五进四  \n",
         "rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b - - 0 1"},
    };

    const ToolRun run = xqrecord({"import", pgn, "--out", dir.filePath("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "4 games, 4 written, 3 with a fault, 0 starting with black\n");
    const QStringList faults = lines(run.err);
    ASSERT_EQ(faults.size(), 3) << run.err.toStdString();
    const ToolRun fens = xqrecord({"fen", pgn});
    EXPECT_EQ(fens.status, 1);
    EXPECT_EQ(fens.err, run.err) << "fen names the same faults";
    ASSERT_EQ(lines(fens.out).size(), 4);

    int fault = 0;
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        if (c.fault) {
            const QString said = faults[fault++];
            EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.fault)) &&
                        said.size() > int(std::strlen(c.fault)))
                << said.toStdString();
        }
        EXPECT_EQ(lines(fens.out)[i], c.fen) << i + 1;
        const QString record = dir.filePath(QStringLiteral("out/club-000%1.xqr").arg(i + 1));
        const ToolRun replay = xqrecord({"replay", record});
        EXPECT_EQ(replay.status, 0) << replay.err.toStdString();
        EXPECT_TRUE(replay.out.startsWith(QString::fromUtf8(c.pane))) << replay.out.toStdString();
        EXPECT_EQ(xqrecord({"fen", record}).out, QString::fromUtf8(c.fen) + '\n') << i + 1;
    }
}

// A record with the names, a front and a rear cannon, captures and chat: exported in each
// notation and imported again it replays the same, and exports to the same PGN.
TEST_F(RecordTool, ExportedGamesComeBackInEveryNotation) {
    const QString original = write("g.xqr",
                                   "[甲 vs 乙]\r\n1.炮二进二  马8进7\r\n2.炮八平二  车9平8\r\n"
                                   "3.后炮进一  马2进3\r\n4.马二进三  卒7进1\r\n"
                                   "5.前炮平五  士4进5\r\n6.炮五进四  将5进1\r\n"
                                   "中炮|2|0\r\n好棋|5|1\r\n");
    const ToolRun replayed = xqrecord({"replay", original});
    ASSERT_EQ(replayed.status, 0) << replayed.err.toStdString();
    const ToolRun fen = xqrecord({"fen", original});
    ASSERT_EQ(fen.status, 0);
    EXPECT_EQ(fen.out, "r1b2abr1/4k4/1cn3nc1/p1p1p3p/6p2/9/P1P1P1PCP/6N2/9/RNBAKAB1R w - - 0 1\n");

    struct Case {
        const char* notation;
        const char* moves;  // a stretch of the PGN's move text
    };
    const Case cases[] = {
        {"chinese", "3. 后炮进一 {好棋} 3... 马2进3"},
        {"iccs", "5. H4-E4 D9-E8 6. E4-E8 E9-E8 *"},
        {"wxf", "3. C-+1 {好棋} 3... H2+3 4. H2+3 P7+1 5. C+.5 A4+5"},
    };
    for (const Case& c : cases) {
        const QString notation = QString::fromLatin1(c.notation);
        const ToolRun exported = xqrecord({"export", original, "--pgn", "--notation", notation});
        ASSERT_EQ(exported.status, 0) << c.notation << exported.err.toStdString();
        EXPECT_TRUE(QString(exported.out).replace('\n', ' ').contains(QString::fromUtf8(c.moves)))
            << exported.out.toStdString();
        const QString pgn = writeUtf8(notation + ".pgn", exported.out);

        const QString out = dir.filePath(notation);
        const ToolRun imported = xqrecord({"import", pgn, "--out", out});
        EXPECT_EQ(imported.status, 0) << c.notation << imported.err.toStdString();
        EXPECT_EQ(imported.out, "1 games, 1 written, 0 with a fault, 0 starting with black\n");
        const QString back = QDir(out).filePath(notation + "-0001.xqr");
        const ToolRun again = xqrecord({"replay", back});
        EXPECT_EQ(again.status, 0) << c.notation << again.err.toStdString();
        EXPECT_EQ(again.out, replayed.out) << c.notation << ": the same moves and position";
        EXPECT_EQ(xqrecord({"fen", back}).out, fen.out) << c.notation;
        EXPECT_EQ(xqrecord({"export", back, "--pgn", "--notation", notation}).out, exported.out)
            << c.notation << ": the names and the chat come back";
    }
}

// The header's names are the Red and Black tags, the chat comments at their plies and the
// result word the result; the record's own text is no comment.
TEST_F(RecordTool, ExportKeepsTheNamesTheChatAndTheResult) {
    const ToolRun chat = xqrecord({"export",
                                   write("chat.xqr",
                                         "[张三 vs 李四]\r\n1.炮二平五  马8进7\r\n2.马二进三  \r\n"
                                         "开局|0|0\r\n屏风马|2|1\r\n"),
                                   "--pgn"});
    EXPECT_EQ(chat.status, 0) << chat.err.toStdString();
    EXPECT_TRUE(chat.out.startsWith("[Game \"Chinese Chess\"]\n")) << chat.out.toStdString();
    EXPECT_TRUE(chat.out.contains("[Red \"张三\"]\n[Black \"李四\"]\n")) << chat.out.toStdString();
    EXPECT_TRUE(chat.out.contains("{开局} 1. 炮二平五 马8进7 {屏风马} 2. 马二进三 *"))
        << chat.out.toStdString();
    EXPECT_FALSE(chat.out.contains("vs")) << "the header line is no comment";

    const ToolRun won =
        xqrecord({"export", write("won.xqr", "[张三 vs 李四]\r\n1.炮二平五  马8进7\r\n红方胜\r\n"),
                  "--pgn", "--notation", "iccs"});
    EXPECT_EQ(won.status, 0) << won.err.toStdString();
    EXPECT_TRUE(won.out.contains("[Result \"1-0\"]\n")) << won.out.toStdString();
    EXPECT_TRUE(won.out.endsWith("1. H2-E2 H9-G7 1-0\n")) << won.out.toStdString();

    // A refused line is reported as replay reports it; the plies before it are exported.
    const ToolRun refused = xqrecord({"export", write("r.xqn", "炮二平五 车9平7 马8进7"), "--pgn"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "line 2: 车9平7 (refused)\n");
    EXPECT_TRUE(refused.out.contains("1. 炮二平五 马8进7 *")) << refused.out.toStdString();
}

// Only regular PGN files of at most 64 MiB are read, and the arguments must be whole.
TEST_F(RecordTool, RefusesWhatItCannotReadOrWrite) {
    const QString fifo = dir.filePath("pipe.pgn");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString big = dir.filePath("big.pgn");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(65 * 1024 * 1024));
    }
    const QString record = write("g.xqr", "炮二平五 马8进7");
    const QString pgn = writeUtf8("g.pgn", "1. 炮二平五 马8进7 *\n");
    struct Case {
        QStringList args;
        const char* why;  // in stderr; nullptr for the usage
    };
    const Case cases[] = {
        {{"import", "/dev/zero", "--out", dir.filePath("o")}, "not a regular file"},
        {{"import", fifo, "--out", dir.filePath("o")}, "not a regular file"},
        {{"import", dir.path(), "--out", dir.filePath("o")}, "not a regular file"},
        {{"import", big, "--out", dir.filePath("o")}, "larger than 64 MiB"},
        {{"import", dir.filePath("none.pgn"), "--out", dir.filePath("o")}, "no such file"},
        {{"import", pgn, "--out", record + "/o"}, "cannot be made"},
        {{"fen", fifo}, "not a regular file"},
        {{"fen", dir.filePath("none.xqr")}, "no such record file"},
        {{"export", dir.filePath("none.xqr"), "--pgn"}, "no such record file"},
        {{"import", pgn}, nullptr},
        {{"import", pgn, "--in", dir.filePath("o")}, nullptr},
        {{"export", record}, nullptr},
        {{"export", record, "--pgn", "--notation", "algebraic"}, nullptr},
        {{"export", record, "--pgn", "--notation"}, nullptr},
        {{"fen", record, pgn}, nullptr},
    };
    for (const Case& c : cases) {
        const ToolRun run = xqrecord(c.args);
        EXPECT_EQ(run.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.why ? c.why : "usage:")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("o"))) << "nothing read, no folder made";
}

}  // namespace

namespace {

const QString kOpeningFen =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1");

// One game of a library search's list, as the tool prints it.
struct ListedGame {
    QString red, black, event, date, result;
    int ply = -1;
    QString next, file;  // the file by its name alone
    int number = 0;
};

struct SearchAnswer {
    int games = -1;
    QStringList totals;  // the move lines as printed
    std::vector<ListedGame> listed;
};

// Reads what "library search" printed; a line that is not of the format fails the test.
SearchAnswer readSearch(const QString& out) {
    SearchAnswer answer;
    QStringList rows = out.split('\n');
    EXPECT_EQ(rows.takeLast(), "") << "the output ends with a line end";
    const QRegularExpression count(QStringLiteral("^(\\d+) games$"));
    const QRegularExpressionMatch first = count.match(rows.value(0));
    EXPECT_TRUE(first.hasMatch()) << out.toStdString();
    answer.games = first.captured(1).toInt();
    const QRegularExpression total(QStringLiteral("^\\S+  \\d+ games  \\+\\d+ =\\d+ -\\d+$"));
    int i = 1;
    for (; i < rows.size() && !rows[i].isEmpty(); ++i) {
        EXPECT_TRUE(total.match(rows[i]).hasMatch()) << rows[i].toStdString();
        answer.totals << rows[i];
    }
    for (++i; i < rows.size(); ++i) {
        const QStringList f = rows[i].split('\t');
        EXPECT_EQ(f.size(), 9) << rows[i].toStdString();
        if (f.size() != 9) continue;
        answer.listed.push_back({f[0], f[1], f[2], f[3], f[4], f[5].toInt(), f[6],
                                 QFileInfo(f[7]).fileName(), f[8].toInt()});
    }
    return answer;
}

class LibraryTool : public RecordTool {
  protected:
    QString games = dir.filePath("games");
    QString db = dir.filePath("library.db");

    // A small collection: a file of three games, one of them back at the opening after four
    // plies; a game that reaches the position after the first one's third ply by another order
    // of moves; a record of ours that reaches it as well and then goes its own way.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(games + "/more"));
        writeUtf8("games/a.pgn",
                  "[Game \"Chinese Chess\"]\n[Event \"春季赛\"]\n[Date \"2001.03.04\"]\n"
                  "[Red \"甲\"]\n[Black \"乙\"]\n[Result \"1-0\"]\n\n"
                  "1. 炮二平五 马8进7 2. 马八进七 车9平8 1-0\n\n"
                  "[Game \"Chinese Chess\"]\n[Event \"春季赛\"]\n[Red \"丙\"]\n[Black \"丁\"]\n"
                  "[Result \"0-1\"]\n\n1. 炮二平五 马8进7 2. 车一进一 车9平8 0-1\n\n"
                  "[Game \"Chinese Chess\"]\n[Red \"戊\"]\n[Black \"己\"]\n"
                  "[Result \"1/2-1/2\"]\n\n"
                  "1. 车一进一 车1进1 2. 车一退一 车1退1 3. 相三进五 1/2-1/2\n");
        writeUtf8("games/b.pgn",
                  "[Game \"Chinese Chess\"]\n[Red \"庚\"]\n[Black \"辛\"]\n"
                  "[Result \"1/2-1/2\"]\n\n1. 马八进七 马8进7 2. 炮二平五 车9平8 1/2-1/2\n");
        write("games/more/c.xqr",
              "[壬 vs 癸]\r\n1.炮二平五  马8进7\r\n2.马八进七  马2进3\r\n"
              "红方胜\r\n");
    }

    // The FEN after the moves, as the tool itself replays them.
    QString fenAfter(const QString& moves) {
        const ToolRun run = xqrecord({"fen", write("line.xqn", moves)});
        EXPECT_EQ(run.status, 0) << moves.toStdString() << run.err.toStdString();
        return run.out.trimmed();
    }
    ToolRun build(const QStringList& sources) {
        return xqrecord(QStringList{"library", "build"} + sources + QStringList{"--db", db});
    }
    SearchAnswer search(const QString& fen, int listed = 20) {
        const ToolRun run = xqrecord(
            {"library", "search", "--db", db, "--fen", fen, "--games", QString::number(listed)});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        return readSearch(run.out);
    }
};

// Each game counted once, where it first stood in the position; the totals per next move with
// how the games ended; a position reached by two orders of moves finds both games.
TEST_F(LibraryTool, SearchFindsEveryGameThatReachedThePosition) {
    const ToolRun built = build({games});
    ASSERT_EQ(built.status, 0) << built.err.toStdString();
    EXPECT_EQ(built.out, "5 games; 3 files indexed, 0 unchanged, 0 dropped\n");

    struct Case {
        QString position;
        int games;
        QStringList totals;  // the most played first; ties in any order
        QStringList listed;  // "file number ply next", in the library's order
    };
    QString blackToMoveAtTheOpening = kOpeningFen;
    blackToMoveAtTheOpening.replace(" w ", " b ");
    const Case cases[] = {
        {kOpeningFen,
         5,
         {"炮二平五  3 games  +2 =0 -1", "车一进一  1 games  +0 =1 -0",
          "马八进七  1 games  +0 =1 -0"},
         {"a.pgn 1 0 炮二平五", "a.pgn 2 0 炮二平五", "a.pgn 3 0 车一进一", "b.pgn 1 0 马八进七",
          "c.xqr 1 0 炮二平五"}},
        // Both orders of moves, and the record that went on with the other horse.
        {fenAfter("炮二平五 马8进7 马八进七"),
         3,
         {"车9平8  2 games  +1 =1 -0", "马2进3  1 games  +1 =0 -0"},
         {"a.pgn 1 3 车9平8", "b.pgn 1 3 车9平8", "c.xqr 1 3 马2进3"}},
        {fenAfter("炮二平五 马8进7"),
         3,
         {"马八进七  2 games  +2 =0 -0", "车一进一  1 games  +0 =0 -1"},
         {"a.pgn 1 2 马八进七", "a.pgn 2 2 车一进一", "c.xqr 1 2 马八进七"}},
        {fenAfter("炮二平五 马8进7 车一进一 车9平8"),
         1,
         {"终局  1 games  +0 =0 -1"},
         {"a.pgn 2 4 终局"}},
        {fenAfter("炮二平五 炮8平5"), 0, {}, {}},
        {blackToMoveAtTheOpening, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.toStdString());
        const SearchAnswer answer = search(c.position);
        EXPECT_EQ(answer.games, c.games);
        ASSERT_EQ(answer.totals.size(), c.totals.size());
        if (!c.totals.isEmpty()) {
            EXPECT_EQ(answer.totals.first(), c.totals.first());
        }
        QStringList sorted = answer.totals, expected = c.totals;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected);
        QStringList listed;
        for (const ListedGame& g : answer.listed)
            listed
                << QStringLiteral("%1 %2 %3 %4").arg(g.file).arg(g.number).arg(g.ply).arg(g.next);
        EXPECT_EQ(listed, c.listed);
    }

    // The fields of a listed game, from the PGN tags and from the record's header.
    const SearchAnswer third = search(fenAfter("炮二平五 马8进7 马八进七"));
    ASSERT_EQ(third.listed.size(), 3u);
    const ListedGame& a = third.listed[0];
    EXPECT_EQ(QStringList({a.red, a.black, a.event, a.date, a.result}),
              QStringList({"甲", "乙", "春季赛", "2001.03.04", "1-0"}));
    const ListedGame& c = third.listed[2];
    EXPECT_EQ(QStringList({c.red, c.black, c.event, c.date, c.result}),
              QStringList({"壬", "癸", "", "", "1-0"}));

    // --games bounds the list, not the count or the totals.
    const SearchAnswer two = search(kOpeningFen, 2);
    EXPECT_EQ(two.games, 5);
    EXPECT_EQ(two.totals.size(), 3);
    EXPECT_EQ(two.listed.size(), 2u);
    const SearchAnswer none = search(kOpeningFen, 0);
    EXPECT_EQ(none.games, 5);
    EXPECT_TRUE(none.listed.empty());
}

// Unchanged files keep their games, changed ones are read again, files gone are dropped, and so
// are the files of an earlier build that are not among the sources now.
TEST_F(LibraryTool, ARebuildReadsOnlyWhatChanged) {
    ASSERT_EQ(build({games}).out, "5 games; 3 files indexed, 0 unchanged, 0 dropped\n");
    EXPECT_EQ(build({games}).out, "5 games; 0 files indexed, 3 unchanged, 0 dropped\n");

    {
        QFile b(dir.filePath("games/b.pgn"));
        ASSERT_TRUE(b.open(QIODevice::Append));
        b.write(
            "\n[Game \"Chinese Chess\"]\n[Result \"0-1\"]\n\n"
            "1. 炮二平五 马8进7 2. 马八进七 卒3进1 0-1\n");
    }
    ASSERT_TRUE(QFile::remove(dir.filePath("games/more/c.xqr")));
    const ToolRun changed = build({games});
    EXPECT_EQ(changed.status, 0) << changed.err.toStdString();
    EXPECT_EQ(changed.out, "5 games; 1 files indexed, 1 unchanged, 1 dropped\n");
    const SearchAnswer third = search(fenAfter("炮二平五 马8进7 马八进七"));
    EXPECT_EQ(third.games, 3);
    QStringList totals = third.totals;
    totals.sort();
    EXPECT_EQ(totals, QStringList({"卒3进1  1 games  +0 =0 -1", "车9平8  2 games  +1 =1 -0"}));

    // The same size with a new time is a change.
    {
        QFile a(dir.filePath("games/a.pgn"));
        ASSERT_TRUE(a.open(QIODevice::ReadWrite));
        ASSERT_TRUE(a.setFileTime(a.fileTime(QFileDevice::FileModificationTime).addSecs(-60),
                                  QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(build({games}).out, "5 games; 1 files indexed, 1 unchanged, 0 dropped\n");

    // One file named by itself is the file the folder gave.
    const ToolRun alone = build({dir.filePath("games/a.pgn")});
    EXPECT_EQ(alone.status, 0) << alone.err.toStdString();
    EXPECT_EQ(alone.out, "3 games; 0 files indexed, 1 unchanged, 1 dropped\n");
    EXPECT_EQ(search(kOpeningFen).games, 3);
}

// The master games build, the progress line ends with everything read, and the final position
// of a game finds that game where it ended.
TEST_F(LibraryTool, BuildsTheMasterGamesAndFindsTheirPositions) {
    const ToolRun built = build({kSample});
    ASSERT_EQ(built.status, 0) << built.err.toStdString();
    EXPECT_EQ(built.out, "101 games; 1 files indexed, 0 unchanged, 0 dropped\n");
    const QRegularExpression progress(
        QStringLiteral("^(\\rindexing \\d+\\.\\d of (\\d+\\.\\d) MB)+\\n$"));
    const QRegularExpressionMatch line = progress.match(built.err);
    ASSERT_TRUE(line.hasMatch()) << built.err.toStdString();
    EXPECT_TRUE(built.err.endsWith(QStringLiteral("indexing %1 of %1 MB\n").arg(line.captured(2))))
        << "the last progress shows all of it read";
    EXPECT_EQ(line.captured(2), "0.1");

    const ToolRun fens = xqrecord({"fen", kSample});
    ASSERT_EQ(fens.status, 0);
    const QStringList ends = lines(fens.out);
    ASSERT_EQ(ends.size(), 101);
    // The first game, one black opens, one from the middle and the last.
    for (const int number : {1, 2, 57, 101}) {
        SCOPED_TRACE(number);
        const SearchAnswer answer = search(ends[number - 1], 100);
        EXPECT_GE(answer.games, 1);
        const auto it = std::find_if(answer.listed.begin(), answer.listed.end(),
                                     [&](const ListedGame& g) { return g.number == number; });
        ASSERT_NE(it, answer.listed.end());
        EXPECT_EQ(it->file, "sample.pgn");
        EXPECT_EQ(it->next, "终局");
        EXPECT_GT(it->ply, 0);
        EXPECT_GE(answer.totals.indexOf(QRegularExpression("终局  .*")), 0);
    }
}

// Garbage in the library's place is set aside and the library built anew; a search of it says
// that there is nothing to search until then.
TEST_F(LibraryTool, ADamagedLibraryIsBuiltAnew) {
    ASSERT_EQ(build({games}).status, 0);
    QByteArray garbage;
    for (int i = 0; i < 8192; ++i) garbage += char((i * 7919 + 13) % 251);
    const auto spoil = [&] {
        QFile file(db);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(garbage);
    };

    spoil();
    const ToolRun searched = xqrecord({"library", "search", "--db", db, "--fen", kOpeningFen});
    EXPECT_EQ(searched.status, 1);
    EXPECT_TRUE(searched.out.isEmpty()) << searched.out.toStdString();
    EXPECT_TRUE(searched.err.startsWith(db + ": ")) << searched.err.toStdString();

    spoil();
    const ToolRun rebuilt = build({games});
    EXPECT_EQ(rebuilt.status, 0) << rebuilt.err.toStdString();
    EXPECT_EQ(rebuilt.out, "5 games; 3 files indexed, 0 unchanged, 0 dropped\n");
    EXPECT_TRUE(rebuilt.err.contains("damaged")) << rebuilt.err.toStdString();
    QFile aside(db + ".damaged");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), garbage) << "kept for whoever wants to look at it";
    EXPECT_EQ(search(kOpeningFen).games, 5);
}

TEST_F(LibraryTool, RefusesBadArguments) {
    const QString none = dir.filePath("none.db");
    const QString fen = kOpeningFen;
    struct Case {
        QStringList args;
        int status;
        const char* why;  // in stderr; nullptr for the usage
    };
    const Case cases[] = {
        {{"library"}, 2, nullptr},
        {{"library", "sort", games, "--db", none}, 2, nullptr},
        {{"library", "build", "--db", none}, 2, nullptr},
        {{"library", "build", games}, 2, nullptr},
        {{"library", "build", games, "--db"}, 2, nullptr},
        {{"library", "build", games, "--db", none, "--db", none}, 2, nullptr},
        {{"library", "build", games, "--fast", "--db", none}, 2, nullptr},
        {{"library", "build", games, dir.filePath("gone"), "--db", none}, 2, "no such file"},
        {{"library", "build", games, "--db", games}, 2, "a folder"},
        {{"library", "build", games, "--db", dir.filePath("games/a.pgn")}, 2, "collection's"},
        {{"library", "search", "--db", none}, 2, nullptr},
        {{"library", "search", "--fen", fen}, 2, nullptr},
        {{"library", "search", "--db", none, "--fen", fen, "--games"}, 2, nullptr},
        {{"library", "search", "--db", none, "--fen", fen, "--games", "many"}, 2, nullptr},
        {{"library", "search", "--db", none, "--fen", fen, "--games", "-1"}, 2, nullptr},
        {{"library", "search", "--db", none, "--fen", fen, "--depth", "3"}, 2, nullptr},
        {{"library", "search", "--db", none, "--fen", fen}, 2, "no such library"},
        {{"library", "search", "--db", none, "--fen", "9/9/9 w"}, 2, "bad FEN: the board has 3"},
        {{"library", "search", "--db", none, "--fen", QString(fen).replace(" w ", " x ")},
         2,
         "bad FEN: the side to move"},
        // SQLite cannot make a file in a folder that is not there: the build fails.
        {{"library", "build", games, "--db", dir.filePath("nowhere/library.db")}, 1, "not built"},
    };
    for (const Case& c : cases) {
        const ToolRun run = xqrecord(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.why ? c.why : "usage:")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(none)) << "no library made";
    EXPECT_TRUE(QFileInfo(games).isDir()) << "a folder given as the library is left alone";
    EXPECT_TRUE(QFileInfo(dir.filePath("games/a.pgn")).isFile());
}

}  // namespace
