// Saving, loading and replaying records through the table, as the menus and buttons do.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "record/RecordFile.h"
#include "support/Positions.h"
#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;
using test::waitFor;

const QString kCrLf = QStringLiteral("\r\n");
const QString kOpening = QString::fromLatin1(StartingPosition.data(), StartingPosition.size());

// Five red-first lines from the opening.
const QString kFiveLines = "1.炮二平五  马8进7\r\n2.马二进三  车9平8\r\n3.车一平二  \r\n";

class Records : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    Fixture f;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        f.logonLocal();
    }
    QString write(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToGbk(text));
        return path;
    }
    // Loads move lines as a text record, ready to replay.
    void replay(const QString& lines) {
        ASSERT_EQ(f.table.LoadRecord(write("lines.xqn", lines)), LoadOutcome::Replaying);
    }
    void load(const QString& path) {
        f.prompter.openPath = path;
        f.table.Run(Cmd::mnuLoadRecord);
    }
    bool on(Cmd cmd) const { return f.table.command(cmd).enabled; }
    // Rewind, forward (step, automatic, fast) and stop, for menus and buttons alike.
    void expectControls(bool top, bool forward, bool stop) {
        EXPECT_EQ(on(Cmd::mnuTop), top);
        EXPECT_EQ(on(Cmd::cmdTop), top);
        for (Cmd c : {Cmd::mnuStepPlay, Cmd::mnuAutoPlay, Cmd::mnuBottom, Cmd::cmdStepPlay,
                      Cmd::cmdAutoPlay, Cmd::cmdBottom})
            EXPECT_EQ(on(c), forward) << CommandName(c).toStdString();
        EXPECT_EQ(on(Cmd::mnuStop), stop);
        EXPECT_EQ(on(Cmd::cmdStop), stop);
    }
};

TEST_F(Records, SaveLoadAndReplayGiveTheGameBack) {
    f.move(26, 4, 7);
    f.table.SetSayText("好棋");
    f.table.Run(Cmd::mnuSay);
    f.move(5, 6, 2);
    f.move(21, 6, 7);
    f.move(7, 7, 0);
    f.move(27, 0, 5);
    const QString record = f.table.game().recordText();
    const std::string position = f.table.board().PositionString();

    f.prompter.savePath = dir.filePath("game.xqr");
    f.table.Run(Cmd::mnuSaveRecord);
    ASSERT_EQ(f.prompter.dialogs.size(), 1);
    EXPECT_EQ(f.prompter.dialogs[0],
              (QStringList{"save", "保存象棋记录文件",
                           "Chinese Chess Record(*.xqr)|*.xqr|PGN 棋谱(*.pgn)|*.pgn", "xqr"}));
    QFile saved(f.prompter.savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), ToGbk(kOpening + kCrLf + record + kCrLf + "好棋|1|0" + kCrLf +
                                     "#moves|0|0 7747 7062 7967 8070 0605" + kCrLf));

    f.table.Run(Cmd::mnuNew);
    load(f.prompter.savePath);
    EXPECT_EQ(f.prompter.dialogs[1],
              (QStringList{"open", "打开象棋记录文件",
                           "Chinese Chess Record(*.xqr)|*.xqr|PGN 棋谱(*.pgn)|*.pgn|"
                           "棋隐棋谱(*.xqn)|*.xqn",
                           "xqr"}));
    EXPECT_TRUE(f.table.session().ReplayMode);
    EXPECT_EQ(f.table.view().Status[0], "对局记录回放!");
    EXPECT_EQ(f.table.view().Caption, "Quillmoor中国象棋软件 - " + f.prompter.savePath);
    EXPECT_EQ(f.table.replay().RecordChat, QStringList{"好棋|1|0"});
    expectControls(false, true, true);

    f.table.Run(Cmd::mnuBottom);
    EXPECT_EQ(f.table.game().recordText(), record);
    EXPECT_EQ(f.table.board().PositionString(), position);
    EXPECT_EQ(f.table.game().plyCount(), 5);
    expectControls(true, false, true);
}

TEST_F(Records, NothingToSaveAndTheReplaceQuestion) {
    f.prompter.savePath = dir.filePath("g.xqr");
    f.table.Run(Cmd::mnuSaveRecord);  // no move yet
    EXPECT_TRUE(f.prompter.dialogs.isEmpty());

    f.move(26, 4, 7);
    const QString path = write("g.xqr", "old");
    f.prompter.answers = {false};
    f.table.Run(Cmd::mnuSaveRecord);
    EXPECT_EQ(f.prompter.questions, QStringList{"存在同名文件，是否替换？"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
    file.close();

    f.prompter.answers = {true};
    f.table.Run(Cmd::mnuSaveRecord);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(StartingPosition.data()));

    f.prompter.savePath = dir.filePath("no/such/folder/g.xqr");
    f.table.Run(Cmd::mnuSaveRecord);
    EXPECT_EQ(f.prompter.informations, QStringList{"关闭文件时出错，重试。"});
}

TEST_F(Records, ATurnedBoardIsSavedWithRedAtTheBottom) {
    f.table.StartFrom(TurnPosition(StartingPosition));  // as the black player sees the opening
    f.move(26, 4, 2);                                   // red's cannon, at the top of this board
    ASSERT_EQ(f.table.game().recordText(), "1.炮二平五  ");
    f.prompter.savePath = dir.filePath("black.xqr");
    f.table.Run(Cmd::mnuSaveRecord);
    load(f.prompter.savePath);
    EXPECT_EQ(f.table.board().PositionString(), StartingPosition);
    f.table.Run(Cmd::mnuStepPlay);
    EXPECT_EQ(f.table.game().recordText(), "1.炮二平五  ");
    EXPECT_EQ(f.table.board().man(26), (Man{true, 4, 7}));
}

TEST_F(Records, LoadsThatAreNotReplayed) {
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"black.xqr", kOpening + kCrLf + "马8进7\r\n"},
        {"broken.xqr", kOpening.left(1) + "9" + kOpening.mid(2) + kCrLf + kFiveLines},
        {"missing.xqr", QString()},
    };
    for (const Case& c : cases) {
        const QString path = c.text.isNull() ? dir.filePath(c.name) : write(c.name, c.text);
        f.table.StartFrom(test::Scene().put(kBlackKing, 4, 0).put(kRedKing, 4, 9).text);
        load(path);
        EXPECT_FALSE(f.table.session().ReplayMode) << c.name;
        EXPECT_EQ(f.table.board().PositionString(), StartingPosition) << c.name;
        expectControls(false, false, false);
        EXPECT_EQ(f.table.view().Caption, "Quillmoor中国象棋软件");
    }
    EXPECT_TRUE(f.prompter.informations.isEmpty()) << "failed loads say nothing";
}

TEST_F(Records, AFileWithoutAPositionStartsFromTheOpeningAtOnce) {
    const std::string scene = test::Scene().put(kBlackKing, 4, 0).put(kRedKing, 4, 9).text;
    f.table.StartFrom(scene);
    load(write("moves.xqn", "炮二平五 马8进7"));
    EXPECT_EQ(f.table.board().PositionString(), StartingPosition);
    f.table.Run(Cmd::mnuStepPlay);
    EXPECT_EQ(f.table.game().plyCount(), 1);
}

TEST_F(Records, AutomaticPlayStepsOnATimerUntilTheLastLine) {
    load(write("five.xqr", kOpening + kCrLf + kFiveLines));
    f.table.SetReplayInterval(5);
    f.table.Run(Cmd::mnuAutoPlay);
    EXPECT_EQ(f.table.game().plyCount(), 0) << "the first move waits for the timer too";
    EXPECT_TRUE(f.table.autoPlaying());
    ASSERT_TRUE(waitFor([&] { return !f.table.autoPlaying(); }));
    EXPECT_EQ(f.table.game().plyCount(), 5);
    EXPECT_EQ(f.table.replay().RecordLine(), 4);
    expectControls(true, false, true);
    f.table.mnuStepPlay();  // the last line is played: nothing more
    EXPECT_EQ(f.table.game().plyCount(), 5);
}

TEST_F(Records, EndOfReplayDuringAutomaticPlayStopsTheTimer) {
    load(write("five.xqr", kOpening + kCrLf + kFiveLines));
    f.table.SetReplayInterval(5);
    QObject::connect(&f.table, &Table::recordAppended, &f.table, [&] {
        if (f.table.game().plyCount() == 3) f.table.Run(Cmd::cmdStop);
    });
    f.table.Run(Cmd::cmdAutoPlay);
    ASSERT_TRUE(waitFor([&] { return !f.table.autoPlaying(); }));
    EXPECT_FALSE(f.table.session().ReplayMode);
    EXPECT_EQ(f.table.board().PositionString(), StartingPosition);
    EXPECT_TRUE(f.table.game().recordText().isEmpty());
    expectControls(false, false, false);
}

TEST_F(Records, RewindDuringAutomaticPlayStartsAgainFromTheFirstLine) {
    load(write("five.xqr", kOpening + kCrLf + kFiveLines));
    f.table.SetReplayInterval(5);
    int rewinds = 0;
    QObject::connect(&f.table, &Table::recordAppended, &f.table, [&] {
        if (f.table.game().plyCount() == 2 && rewinds++ == 0) f.table.Run(Cmd::mnuTop);
    });
    f.table.Run(Cmd::mnuAutoPlay);
    ASSERT_TRUE(waitFor([&] { return !f.table.autoPlaying(); }));
    EXPECT_EQ(rewinds, 1);
    EXPECT_EQ(f.table.game().plyCount(), 5);
    EXPECT_EQ(f.table.game().recordText(), kFiveLines.left(kFiveLines.size() - 2));
    expectControls(true, false, true);
}

TEST_F(Records, RewindWithoutMoveLinesDisablesEveryControl) {
    load(write("words.xqn", "只有文字，没有着法"));
    EXPECT_TRUE(f.table.session().ReplayMode);
    EXPECT_TRUE(f.table.replay().RecordLines.isEmpty());
    f.table.Run(Cmd::mnuStepPlay);
    f.table.mnuTop();
    expectControls(false, false, false);
    EXPECT_TRUE(f.table.session().ReplayMode);
}

TEST_F(Records, TakeBackDuringReplayMovesTheCursor) {
    load(write("five.xqr", kOpening + kCrLf + kFiveLines));
    f.table.Run(Cmd::mnuBottom);
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.replay().RecordLine(), 3);
    expectControls(true, true, true);
    for (int i = 0; i < 4; ++i) f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.replay().RecordLine(), -1);
    expectControls(false, true, true);
    f.table.Run(Cmd::mnuStepPlay);
    EXPECT_EQ(f.table.game().recordText(), "1.炮二平五  ");
}

TEST_F(Records, FaultyAndRefusedLines) {
    // A faulty line in the middle halts with a message; rewind and stop stay.
    load(write("faulty.xqn", "炮二平五 一二三四 马二进三"));
    f.table.Run(Cmd::mnuBottom);
    EXPECT_EQ(f.prompter.informations, QStringList{"一二三四 - 对局记录有误。"});
    EXPECT_EQ(f.table.replay().RecordLine(), 1);
    expectControls(true, false, true);

    // A faulty last line ends as quietly as a good one.
    load(write("last.xqn", "炮二平五 马8进7 车一平一"));
    f.table.Run(Cmd::mnuBottom);
    EXPECT_EQ(f.prompter.informations.size(), 1);
    EXPECT_EQ(f.table.game().plyCount(), 2);

    // A line the handlers refuse is skipped without a word.
    load(write("refused.xqn", "炮二平五 车9平7 马8进7"));  // the horse blocks the chariot
    EXPECT_EQ(f.table.ReplayRecord(), StepOutcome::Played);
    EXPECT_EQ(f.table.ReplayRecord(), StepOutcome::Refused);
    EXPECT_EQ(f.table.ReplayRecord(), StepOutcome::Played);
    EXPECT_EQ(f.table.game().recordText(), "1.炮二平五  马8进7\r\n");
    EXPECT_EQ(f.prompter.informations.size(), 1);

    f.table.Run(Cmd::mnuStop);
    EXPECT_EQ(f.table.ReplayRecord(), StepOutcome::NotRun);
    EXPECT_EQ(f.table.replay().RecordLine(), -1);
}

TEST_F(Records, ChatOfEachPlyShowsInTheBoxOfItsLatestWriter) {
    load(
        write("chat.xqr", kOpening + kCrLf + kFiveLines + "mine|3|0\r\ntheirs|3|1\r\na|b|2|1\r\n"));
    f.table.Run(Cmd::mnuStepPlay);
    f.table.Run(Cmd::mnuStepPlay);
    EXPECT_EQ(f.table.view().MsgText, "a|b") << "a bar in a message does not shift the fields";
    f.table.Run(Cmd::mnuStepPlay);
    EXPECT_EQ(f.table.view().SayText, "mine");
    EXPECT_EQ(f.table.view().MsgText, "mine" + kCrLf + "theirs");
    f.table.Run(Cmd::mnuBottom);
    EXPECT_EQ(f.table.game().plyCount(), 5) << "the chat never halts the replay";
}

TEST_F(Records, OpenOnTheCommandLineReplaysTheRecordAtStartUp) {
    const QString path = write("Start.XQR", kOpening + kCrLf + kFiveLines);
    Fixture opened(ParseCommandLine("/OPEN " + path));
    opened.table.OpenFromCommandLine();
    EXPECT_TRUE(opened.table.session().ReplayMode);
    EXPECT_TRUE(opened.prompter.dialogs.isEmpty())
        << "no dialog: the path comes from the command line";
    EXPECT_EQ(opened.table.view().Caption, "Quillmoor中国象棋软件 - " + path);
    opened.table.Run(Cmd::mnuBottom);
    EXPECT_EQ(opened.table.game().plyCount(), 5);
}

// A line for the side not to move is refused like any line the rules refuse: nothing moves, and
// the replay goes on with the next line.
TEST_F(Records, ALineForTheSideNotToMoveIsRefused) {
    struct Case {
        const char* lines;
        std::vector<StepOutcome> steps;
        const char* pane;
    };
    const Case cases[] = {
        {"炮二平五 兵三进一 马8进7",
         {StepOutcome::Played, StepOutcome::Refused, StepOutcome::Played},
         "1.炮二平五  马8进7\r\n"},
        {"炮二平五 帅五平四 马8进7",
         {StepOutcome::Played, StepOutcome::Refused, StepOutcome::Played},
         "1.炮二平五  马8进7\r\n"},
        {"炮二平五 马8进7 马2进3 马二进三",
         {StepOutcome::Played, StepOutcome::Played, StepOutcome::Refused, StepOutcome::Played},
         "1.炮二平五  马8进7\r\n2.马二进三  "},
    };
    for (const Case& c : cases) {
        replay(QString::fromUtf8(c.lines));
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(f.table.ReplayRecord(), c.steps[i]) << c.lines << " line " << i + 1;
        EXPECT_EQ(f.table.game().recordText(), QString::fromUtf8(c.pane)) << c.lines;
        for (int slot : {kRedKing, 27, 28, 29, 30, 31})
            EXPECT_TRUE(f.table.board().man(slot).alive) << c.lines << " slot " << slot;
        EXPECT_EQ(f.table.game().plies().back().after.board().men(), f.table.board().men());
    }
}

// After fast play halts on a faulty line, a take-back gives the line of the ply it took back to
// the cursor: the next step plays that line again, not the faulty one.
TEST_F(Records, TheCursorFollowsATakeBackAfterAHalt) {
    replay("炮二平五 马8进7 一二三四 马二进三");
    f.table.Run(Cmd::mnuBottom);
    ASSERT_EQ(f.prompter.informations, QStringList{"一二三四 - 对局记录有误。"});
    ASSERT_EQ(f.table.game().plyCount(), 2);

    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.game().plyCount(), 1);
    EXPECT_EQ(f.table.replay().NextLine, 1);
    EXPECT_TRUE(f.table.command(Cmd::mnuStepPlay).enabled);
    f.table.Run(Cmd::mnuStepPlay);
    EXPECT_EQ(f.table.game().recordText(), "1.炮二平五  马8进7\r\n");
    EXPECT_EQ(f.prompter.informations.size(), 1) << "the faulty line was not met again";

    // Refused lines leave no ply: taking back the ply after one returns to its own line.
    replay("炮二平五 兵三进一 马8进7");
    f.table.Run(Cmd::mnuBottom);
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.replay().NextLine, 2);
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.replay().NextLine, 0);
    EXPECT_FALSE(f.table.command(Cmd::mnuTop).enabled);
}

}  // namespace
}  // namespace xq

namespace xq {
namespace {

using test::Fixture;

// What the players wrote comes back from the saved record as one entry each, at its own ply and
// from its own side, never as a move: up to the record's full-width forms and the "?" of
// characters GBK cannot hold, of which the save tells.
TEST(RecordRoundTrip, EveryKindOfChatComesBackAtItsPly) {
    struct Said {
        int afterPlies;
        QString text;
    };
    const Said said[] = {
        {0, "开局 good luck"},
        {1, "好棋 good move, thanks."},
        {1, "兵五进一 怎么样"},
        {1, "兵五进一"},
        {2, "a|b|1|0"},
        {2, "say \"hi\", then go."},
        {3, "two\r\nlines\tand a tab"},
        {3, "👍 한"},
        {4, QString(3000, u'长')},
        {4, ""},
    };
    const int moves[][3] = {{26, 4, 7}, {5, 6, 2}, {21, 6, 7}, {7, 7, 0}};

    QTemporaryDir dir;
    Fixture f;
    f.logonLocal();
    std::size_t next = 0;
    for (int ply = 0; ply <= 4; ++ply) {
        for (; next < std::size(said) && said[next].afterPlies == ply; ++next) {
            f.table.SetSayText(said[next].text);
            f.table.Run(Cmd::mnuSay);
        }
        if (ply < 4) f.move(moves[ply][0], moves[ply][1], moves[ply][2]);
    }
    const Game played = f.table.game();
    f.prompter.savePath = dir.filePath("chat.xqr");
    f.table.Run(Cmd::mnuSaveRecord);
    EXPECT_EQ(f.table.view().Status[0], "有 2 个字符无法保存，已写作“?”。");

    Fixture g;
    g.logonLocal();
    ASSERT_EQ(g.table.LoadRecord(f.prompter.savePath), LoadOutcome::Replaying);
    EXPECT_EQ(g.table.replay().RecordLines.size(), 4) << "no chat became a move";
    const QStringList& chat = g.table.replay().RecordChat;
    ASSERT_EQ(chat.size(), qsizetype(std::size(said)));
    for (std::size_t i = 0; i < std::size(said); ++i) {
        const auto entry = ParseChatEntry(chat[qsizetype(i)]);
        ASSERT_TRUE(entry) << i;
        const QString kept = FromGbk(ToGbk(RecordSafe(said[i].text)));
        EXPECT_EQ(entry->text, kept.trimmed()) << i;
        EXPECT_EQ(entry->ply, said[i].afterPlies) << i;
        EXPECT_EQ(entry->who, "0") << i;
    }
    g.table.Run(Cmd::mnuBottom);
    EXPECT_EQ(g.table.game().position(), played.position());
    EXPECT_EQ(g.table.game().recordText(), played.recordText());
}

// Soldiers doubled on two files: 前兵进一 fits a move on either file. Our own record keeps the
// exact move beside the text, so the game read back is the game saved.
TEST(RecordRoundTrip, AnAmbiguousTextReplaysTheMoveThatWasMade) {
    const std::string scene = test::Scene()
                                  .put(kBlackKing, 3, 0)
                                  .put(kRedKing, 5, 9)
                                  .put(27, 2, 4)
                                  .put(28, 2, 3)
                                  .put(29, 6, 4)
                                  .put(30, 6, 3)
                                  .put(11, 0, 6)
                                  .text;
    QTemporaryDir dir;
    Fixture f;
    f.logonLocal();
    f.table.StartFrom(scene);
    // Both front soldiers would be written the same way.
    ASSERT_EQ(MoveTextFor(f.table.game().position(), 30, {6, 2}),
              MoveTextFor(f.table.game().position(), 28, {2, 2}));
    f.move(30, 6, 2);
    f.move(11, 0, 7);
    f.move(29, 6, 3);
    const Position played = f.table.game().position();
    f.prompter.savePath = dir.filePath("soldiers.xqr");
    f.table.Run(Cmd::mnuSaveRecord);

    Fixture g;
    g.logonLocal();
    ASSERT_EQ(g.table.LoadRecord(f.prompter.savePath), LoadOutcome::Replaying);
    g.table.Run(Cmd::mnuBottom);
    EXPECT_EQ(g.table.game().plyCount(), 3);
    EXPECT_EQ(g.table.game().position().code(), played.code());
    EXPECT_TRUE(g.table.replay().RecordChat.isEmpty()) << "the exact moves are no chat";
}

// Any reader that does not know the line of exact moves takes its tag for a word said before
// the first move and its numbers for nothing: neither moves nor a position.
TEST(RecordRoundTrip, TheExactMovesLineIsHarmlessToTheDocumentedReading) {
    EXPECT_TRUE(IsCommentToken(kMovesTag));
    const auto entry = ParseChatEntry(kMovesTag);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ply, 0);
    for (const QString& token : {QStringLiteral("7747"), QStringLiteral("1011")}) {
        EXPECT_TRUE(IsNumeric(token));
        EXPECT_FALSE(IsMoveToken(token));
        EXPECT_FALSE(IsCommentToken(token));
    }
    // Our reader drops the tag and takes the moves, and only from that line.
    RecordData data;
    ASSERT_EQ(ParseRecord(ToGbk("炮二平五\r\n#moves|0|0 7747 abcd 123\r\n7062"), data),
              ReadResult::Ok);
    EXPECT_TRUE(data.chat.isEmpty());
    EXPECT_EQ(data.exact, (std::vector<ExactMove>{{7, 7, 4, 7}}));
}

// Where the record's text and ours part, the reading of the text holds from there on.
TEST(RecordRoundTrip, ExactMovesYieldToTheTextWhereTheyDisagree) {
    QTemporaryDir dir;
    const QString path = dir.filePath("edited.xqr");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second exact move is the horse on the left, the text says the right one.
    file.write(ToGbk(QString::fromLatin1(StartingPosition.data(), 96) +
                     "\r\n1.炮二平五  马8进7\r\n#moves|0|0 7747 1022\r\n"));
    file.close();
    Fixture f;
    f.logonLocal();
    ASSERT_EQ(f.table.LoadRecord(path), LoadOutcome::Replaying);
    f.table.Run(Cmd::mnuBottom);
    EXPECT_EQ(f.table.game().recordText(), "1.炮二平五  马8进7\r\n");
    EXPECT_EQ(f.table.board().man(5), (Man{true, 6, 2}));
}

}  // namespace
}  // namespace xq
