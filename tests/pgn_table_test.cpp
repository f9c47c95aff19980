// PGN files and FEN positions through the table, as 加载记录, 保存记录, 复制局面 and 粘贴局面 use
// them.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "play/Exchange.h"
#include "record/Fen.h"
#include "record/RecordFile.h"
#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;

constexpr const char* kBlackOpens =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1";

// Two games: a red-first one with names, tags and comments, and one black opens.
const QString kTwoGames =
    QStringLiteral(
        "[Game \"Chinese Chess\"]\n[Event \"全国赛\"]\n[Date \"2001.10.05\"]\n[Red \"甲\"]\n"
        "[Black \"乙\"]\n[Result \"1-0\"]\n\n"
        "1. 炮二平五 马8进7 {屏风马} 2. 马二进三 车9平8 1-0\n\n"
        "[Game \"Chinese Chess\"]\n[Result \"0-1\"]\n[FEN \"%1\"]\n\n"
        "1... 炮8平5 2. 炮二平五 马8进7 0-1\n")
        .arg(QLatin1String(kBlackOpens));

class PgnTable : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    Fixture f;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        f.logonLocal();
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void load(const QString& path) {
        f.prompter.openPath = path;
        f.table.Run(Cmd::mnuLoadRecord);
    }
    QByteArray saveAs(const QString& name) {
        f.prompter.savePath = dir.filePath(name);
        f.table.Run(Cmd::mnuSaveRecord);
        QFile file(f.prompter.savePath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }
    void playToTheEnd() {
        while (f.table.command(Cmd::mnuStepPlay).enabled) f.table.Run(Cmd::mnuStepPlay);
    }
};

TEST_F(PgnTable, ASeveralGameFileAsksWhichAndReplaysTheOneChosen) {
    const QString path = write("two.pgn", kTwoGames.toUtf8());
    f.prompter.gameChoice = 0;
    load(path);
    ASSERT_EQ(f.prompter.gameLists.size(), 1);
    EXPECT_EQ(f.prompter.gameLists[0], (QStringList{"1. 甲 vs 乙  全国赛  2001.10.05  1-0",
                                                    "2. 红方 vs 黑方  0-1  （黑先）"}));
    EXPECT_TRUE(f.table.session().ReplayMode);
    EXPECT_EQ(f.table.game().redName(), QStringLiteral("甲"));

    playToTheEnd();
    EXPECT_EQ(f.table.game().plyCount(), 4);
    // The Result tag ends the game once its last move is played.
    EXPECT_EQ(f.table.game().result(), Result::RedWins);
    EXPECT_EQ(f.table.view().Status[0], QStringLiteral("红方胜"));
    EXPECT_TRUE(f.prompter.informations.isEmpty());

    // Saved as our record: the names as its header, the other tags before the first move.
    const QByteArray record = saveAs("one.xqr");
    EXPECT_TRUE(FromGbk(record).contains(QStringLiteral("[甲 vs 乙]\r\n1.炮二平五")));
    EXPECT_TRUE(FromGbk(record).contains(
        QStringLiteral("Event=全国赛|0|0\r\nDate=2001．10．05|0|0\r\n屏风马|2|0\r\n")));
}

TEST_F(PgnTable, AGameBlackOpensReplaysAndIsSavedAsPgnOnly) {
    f.prompter.gameChoice = 1;
    load(write("two.pgn", kTwoGames.toUtf8()));
    ASSERT_TRUE(f.table.session().ReplayMode);
    EXPECT_EQ(f.table.game().toMove(), Side::Black);
    EXPECT_TRUE(f.table.command(Cmd::mnuStepPlay).enabled);
    playToTheEnd();
    ASSERT_EQ(f.table.game().plyCount(), 3);
    EXPECT_EQ(f.table.game().plies()[0].text, QStringLiteral("砲8平5"));
    EXPECT_EQ(f.table.game().result(), Result::BlackWins);
    // Rewound, it starts again with black to move.
    f.table.Run(Cmd::mnuTop);
    EXPECT_EQ(f.table.game().toMove(), Side::Black);
    EXPECT_TRUE(f.table.command(Cmd::mnuStepPlay).enabled);
    playToTheEnd();

    f.table.Run(Cmd::mnuPgnIccs);
    EXPECT_EQ(f.settings.pgnNotation(), 1);
    // No record of ours can hold it: a name typed with our ending still gets PGN.
    f.prompter.savePath = dir.filePath("black.xqr");
    f.table.Run(Cmd::mnuSaveRecord);
    EXPECT_EQ(f.prompter.dialogs.back(),
              (QStringList{"save", "保存象棋记录文件", "PGN 棋谱(*.pgn)|*.pgn", "pgn"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("black.xqr")));
    QFile written(dir.filePath("black.xqr.pgn"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("1... H7-E7 2. H2-E2 H9-G7 0-1")))
        << text.toStdString();
    const PgnGame back = ReadPgnText(text).front();
    EXPECT_TRUE(back.start == f.table.game().start());
    EXPECT_EQ(back.moves.size(), 3u);
}

TEST_F(PgnTable, AMoveThatCannotBeReadIsShownAndToldWhenReached) {
    load(write("bad.pgn", QByteArray("1. h2e2 h9g7 2. h0f1 *")));
    ASSERT_TRUE(f.table.session().ReplayMode);
    const auto items = f.table.moveList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].text, QStringLiteral("h0f1"));
    playToTheEnd();
    EXPECT_EQ(f.table.game().plyCount(), 2);
    ASSERT_EQ(f.prompter.informations.size(), 1);
    EXPECT_EQ(f.prompter.informations[0], QStringLiteral("h0f1 - 对局记录有误。"));
    EXPECT_EQ(f.table.moveList().back().state, MoveListItem::State::Faulty);
}

TEST_F(PgnTable, AFileWithNoGameChangesNothing) {
    f.move(kRedKing + 9, 4, 7);  // a cannon to the centre
    load(write("empty.pgn", QByteArray("\n\n")));
    EXPECT_EQ(f.prompter.informations.size(), 1);
    EXPECT_FALSE(f.table.session().ReplayMode);
    EXPECT_EQ(f.table.game().plyCount(), 1);
}

TEST_F(PgnTable, CopyAndPasteCarryThePositionAsFen) {
    f.move(kRedKing + 10, 4, 7);  // 炮二平五
    f.table.Run(Cmd::mnuCopyPosition);
    EXPECT_EQ(f.prompter.clipboard.toStdString(), PositionToFen(f.table.game().position()));

    // A position with black to move, laid out as a setup and played from when it is finished.
    f.prompter.clipboard = QStringLiteral("4k4/9/9/9/9/9/9/9/4A4/3K5 b - - 0 1");
    f.table.Run(Cmd::mnuPastePosition);
    ASSERT_TRUE(f.table.customizing());
    EXPECT_TRUE(f.table.board().man(kBlackKing).alive);
    f.table.Run(Cmd::mnuCustom);  // 定制完毕
    ASSERT_FALSE(f.table.customizing());
    EXPECT_EQ(PositionToFen(f.table.game().start()), "4k4/9/9/9/9/9/9/9/4A4/3K5 b - - 0 1");
    EXPECT_EQ(f.table.game().toMove(), Side::Black);

    // Our own position code works as well; anything else is refused with a word.
    f.prompter.clipboard = QString::fromLatin1(StartingPosition.data(), StartingPosition.size());
    f.table.Run(Cmd::mnuPastePosition);
    ASSERT_TRUE(f.table.customizing());
    f.table.Run(Cmd::mnuCustom);
    EXPECT_TRUE(f.table.game().start() == Position());
    for (const char* bad : {"not a position", "4k4/9/9/9/9/9/9/9/9/4K4 w", ""}) {
        f.prompter.informations.clear();
        f.prompter.clipboard = QLatin1String(bad);
        f.table.Run(Cmd::mnuPastePosition);
        EXPECT_EQ(f.prompter.informations.size(), 1) << bad;
        EXPECT_FALSE(f.table.customizing()) << bad;
    }
}

// What the player chose and opened outlives the table: the sound, the pieces and 最近打开.
TEST_F(PgnTable, TheSoundThePiecesAndTheRecentFilesAreRemembered) {
    f.table.Run(Cmd::mnuSound);
    f.table.Run(Cmd::mnuChessMan3);
    const QString first = write("one.pgn", "1. h2e2 *");
    const QString second = write("two.pgn", "1. b2e2 *");
    load(first);
    load(second);
    load(first);
    EXPECT_EQ(f.table.recentFiles(), (QStringList{first, second}));

    test::ScriptedPrompter prompter;
    Table again({&prompter, nullptr, nullptr, &f.settings}, {});
    again.Logon(QStringLiteral("Player"), false, QStringLiteral("6112"));
    EXPECT_FALSE(again.command(Cmd::mnuSound).checked);
    EXPECT_TRUE(again.command(Cmd::mnuChessMan3).checked);
    EXPECT_EQ(again.view().ManStyle, 3);
    again.OpenRecent(second);
    EXPECT_TRUE(again.session().ReplayMode);
    EXPECT_EQ(again.recentFiles().front(), second);

    // A file gone is told and leaves the list; the list keeps the newest eight.
    QFile::remove(first);
    again.OpenRecent(first);
    EXPECT_EQ(prompter.informations.size(), 1);
    EXPECT_FALSE(again.recentFiles().contains(first));
    for (int i = 0; i < 10; ++i) f.settings.addRecentFile(QStringLiteral("/games/%1.pgn").arg(i));
    EXPECT_EQ(f.settings.recentFiles().size(), Settings::kRecentFiles);
    EXPECT_EQ(f.settings.recentFiles().front(), QStringLiteral("/games/9.pgn"));
}

}  // namespace
}  // namespace xq
