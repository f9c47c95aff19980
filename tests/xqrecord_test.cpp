// The record tool as a player runs it: exit status, what goes to stdout and to stderr.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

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
