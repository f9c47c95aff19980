// Scenes and the custom setup, through the table as the menus, the palette and the mouse use it.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "board/Setup.h"
#include "support/Positions.h"
#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;

using test::Scene;

// A point well inside a square (the red palace starts 30 twips below the top of row 7).
Point at(int col, int row) {
    // ManPlace gives a square's reference point; adding 100 twips in each direction puts the click
    // well inside the square.
    return {ManPlace(col, row).x + 100, ManPlace(col, row).y + 100};
}

// Each test gets its own temporary folder and a Fixture that SetUp logs on locally before the test
// body runs.
class Scenes : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    Fixture f;

    void SetUp() override { f.logonLocal(); }
    // Returns empty bytes when the file cannot be opened, so reading a missing file gives an empty
    // array.
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Writes the bytes into the temporary folder and returns the full path, ready to use as a
    // prompter's open or save path.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Clicks the left button inside the square through BoardClick, just as the mouse does.
    void place(int col, int row) {
        f.table.BoardClick(kLeftButton, at(col, row).x, at(col, row).y);
    }
};

// Saving after red's single move is refused with a message and no dialog. After black replies, the
// file holds the position string followed by CRLF. Continuing from that file starts a new game
// from that position with no plies, red to move and the path in the caption, so the record
// restarts at move 1.
TEST_F(Scenes, SavedAfterAWholeTurnAndContinuedWithRedToMove) {
    f.prompter.savePath = dir.filePath("s.xqs");
    f.move(26, 4, 7);
    f.table.Run(Cmd::mnuSaveScene);
    EXPECT_EQ(f.prompter.informations, QStringList{"走完一个回合方可封盘！"});
    EXPECT_TRUE(f.prompter.dialogs.isEmpty());

    f.move(5, 6, 2);
    const std::string position = f.table.board().PositionString();
    f.table.Run(Cmd::mnuSaveScene);
    EXPECT_EQ(f.prompter.dialogs.back(),
              (QStringList{"save", "保存象棋盘面文件", "Chinese Chess Scene(*.xqs)|*.xqs", "xqs"}));
    EXPECT_EQ(read(f.prompter.savePath), QByteArray::fromStdString(position) + "\r\n");

    // Answers yes to the question mnuNew asks. The questions are then cleared so the later check
    // sees only the replace question.
    f.prompter.answers = {true};
    f.table.Run(Cmd::mnuNew);  // the game in progress is given up
    f.prompter.questions.clear();
    f.prompter.openPath = f.prompter.savePath;
    f.table.Run(Cmd::mnuContinue);
    EXPECT_EQ(f.prompter.dialogs.back()[1], "打开象棋盘面文件");
    EXPECT_EQ(f.table.board().PositionString(), position);
    EXPECT_EQ(f.table.game().start().code(), position);
    EXPECT_EQ(f.table.game().plyCount(), 0);
    EXPECT_TRUE(f.table.game().recordText().isEmpty());
    EXPECT_EQ(f.table.sideToMove(), kRed);
    EXPECT_EQ(f.table.view().Caption, "Quillmoor中国象棋软件 - " + f.prompter.savePath);
    f.move(21, 6, 7);
    EXPECT_EQ(f.table.game().recordText(), "1.马二进三  ");

    // A scene can be saved again under the name it came from.
    f.move(6, 2, 2);
    // The file now exists, so saving asks whether to replace it, and this yes allows the
    // overwrite.
    f.prompter.answers = {true};
    f.table.Run(Cmd::mnuSaveScene);
    EXPECT_EQ(f.prompter.questions, QStringList{"存在同名文件，是否替换？"});
    EXPECT_EQ(read(f.prompter.savePath),
              QByteArray::fromStdString(f.table.board().PositionString()) + "\r\n");
}

TEST_F(Scenes, ATurnedBoardIsSavedWithRedAtTheBottom) {
    // Starts from the turned initial position; the save must still hold the normal first 96
    // characters.
    f.table.StartFrom(TurnPosition(StartingPosition));
    f.prompter.savePath = dir.filePath("turned.xqs");
    f.table.Run(Cmd::mnuSaveScene);
    EXPECT_EQ(read(f.prompter.savePath), QByteArray(StartingPosition.data(), 96) + "\r\n");
}

// A scene that cannot be written says so, as a record does.
TEST_F(Scenes, AFailedSaveSaysSo) {
    // The folder does not exist, so writing fails: the user gets the close-error message and no
    // file appears.
    f.prompter.savePath = dir.filePath("no such folder/s.xqs");
    f.table.Run(Cmd::mnuSaveScene);
    EXPECT_EQ(f.prompter.informations, QStringList{"关闭文件时出错，重试。"});
    EXPECT_FALSE(QFileInfo::exists(f.prompter.savePath));
}

TEST_F(Scenes, AnswerNoKeepsTheFile) {
    // Answering no to the replace question leaves the existing file's contents as they were.
    f.prompter.savePath = write("keep.xqs", "mine");
    f.prompter.answers = {false};
    f.table.Run(Cmd::mnuSaveScene);
    EXPECT_EQ(read(f.prompter.savePath), "mine");
}

TEST_F(Scenes, DamagedScenesChangeNothing) {
    // Each slot takes three characters (alive flag, column, row), as the two-kings test shows with
    // "130" for a king on (3, 0). Index 1 gets a column of 9, beyond the 0 to 8 used for columns;
    // index 0 gets a flag of 2; index 48 is slot 16's flag, so '0' removes the red king.
    const QByteArray good(StartingPosition.data(), 96);
    QByteArray column9 = good;
    column9[1] = '9';
    QByteArray flag2 = good;
    flag2[0] = '2';
    QByteArray noKing = good;
    noKing[48] = '0';
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"short.xqs", good.left(95) + "\r\n"}, {"letters.xqs", good.left(95) + "x\r\n"},
        {"column9.xqs", column9 + "\r\n"},     {"flag.xqs", flag2 + "\r\n"},
        {"noking.xqs", noKing + "\r\n"},       {"empty.xqs", ""},
    };
    // The single move made here makes plyCount 1, the value each rejected file must leave in
    // place.
    f.move(26, 4, 7);
    const std::string before = f.table.board().PositionString();
    for (const Case& c : cases) {
        f.prompter.informations.clear();
        f.prompter.openPath = write(c.name, c.bytes);
        f.table.Run(Cmd::mnuContinue);
        ASSERT_EQ(f.prompter.informations.size(), 1) << c.name;
        EXPECT_TRUE(f.prompter.informations[0].contains(f.prompter.openPath));
        EXPECT_TRUE(f.prompter.informations[0].contains("不是有效的象棋盘面文件"));
        EXPECT_EQ(f.table.board().PositionString(), before) << c.name;
        EXPECT_EQ(f.table.game().start().code(), StartingPosition) << c.name;
        EXPECT_EQ(f.table.game().plyCount(), 1) << c.name;
        EXPECT_EQ(f.table.view().Caption, "Quillmoor中国象棋软件") << c.name;
    }
    // A good scene may carry more after a comma or around quotes.
    f.prompter.openPath = write("quoted.xqs", "\"" + good + "\",later\r\n");
    f.table.Run(Cmd::mnuContinue);
    EXPECT_EQ(f.table.board().PositionString(), StartingPosition);
    EXPECT_EQ(f.table.game().plyCount(), 0);
}

TEST_F(Scenes, OpenOnTheCommandLineContinuesTheScene) {
    // The position has the black king on (4, 0), the red king on (3, 9) and slot 23 on (0, 9),
    // saved under an upper-case extension.
    const std::string scene = Scene().put(0, 4, 0).put(16, 3, 9).put(23, 0, 9).text;
    const QString path = write("Start.XQS", QByteArray::fromStdString(scene) + "\r\n");
    Fixture opened(ParseCommandLine("/open " + path));
    opened.table.OpenFromCommandLine();
    EXPECT_EQ(opened.table.board().PositionString(), scene);
    EXPECT_TRUE(opened.prompter.dialogs.isEmpty());
}

TEST(Placing, EachKindGoesWhereItMayStand) {
    Board board;
    ASSERT_TRUE(board.InitialBoard(std::string(96, '0')));
    struct Case {
        int slot;
        int col, row;
        bool allowed;
    };
    // Kings stay in their palace, and advisors only on the palace diagonal points. Elephants stand
    // only on their own half's elephant points. Soldiers stand on their two home rows only on even
    // files, anywhere across the river, and never behind their home rows. The other slots shown
    // may stand anywhere.
    const Case cases[] = {
        {0, 4, 0, true},   {0, 3, 2, true},   {0, 2, 0, false},  {0, 4, 3, false},
        {1, 4, 1, true},   {1, 5, 2, true},   {1, 4, 0, false},  {2, 3, 1, false},
        {3, 4, 2, true},   {4, 2, 4, true},   {3, 4, 1, false},  {3, 2, 5, false},
        {16, 4, 9, true},  {16, 5, 7, true},  {16, 6, 9, false}, {16, 4, 6, false},
        {17, 4, 8, true},  {18, 3, 9, true},  {17, 4, 9, false}, {18, 3, 8, false},
        {19, 4, 7, true},  {20, 6, 5, true},  {19, 4, 9, false}, {20, 2, 4, false},
        {11, 0, 3, true},  {11, 1, 3, false}, {11, 4, 4, true},  {11, 5, 4, false},
        {11, 1, 5, true},  {11, 3, 9, true},  {11, 4, 2, false}, {27, 8, 6, true},
        {27, 7, 6, false}, {27, 2, 5, true},  {27, 3, 5, false}, {27, 3, 4, true},
        {27, 4, 0, true},  {27, 4, 7, false}, {5, 0, 0, true},   {9, 8, 9, true},
        {24, 4, 4, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanPlace(board, c.slot, at(c.col, c.row)), c.allowed)
            << "slot " << c.slot << " on " << c.col << "," << c.row;

    // The top 30 twips of row 7 are outside the red palace.
    EXPECT_FALSE(CanPlace(board, 16, {at(4, 7).x, 4514}));
    EXPECT_TRUE(CanPlace(board, 16, {at(4, 7).x, 4515}));

    // Two soldiers of a side never share a file on their two home rows.
    board.place(12, 2, 3);
    board.setAlive(12, true);
    board.place(28, 4, 6);
    board.setAlive(28, true);
    EXPECT_FALSE(CanPlace(board, 11, at(2, 4)));
    EXPECT_TRUE(CanPlace(board, 11, at(4, 4))) << "a red soldier does not count";
    EXPECT_FALSE(CanPlace(board, 27, at(4, 5)));
    EXPECT_TRUE(CanPlace(board, 27, at(2, 5)));
}

TEST_F(Scenes, SetupFromThePaletteAndFinish) {
    // mnuCustom both starts a setup and tries to finish it. PaletteFrame is the palette picture of
    // the piece in hand, or -1 when the hand is empty. Per the calls below, picture 7 hands out
    // the red king and picture 6 hands out soldiers.
    f.table.Run(Cmd::mnuCustom);
    const Table& t = f.table;
    EXPECT_TRUE(t.customizing());
    EXPECT_EQ(t.view().CustomCaption, "定制完毕(&t)");
    EXPECT_TRUE(t.view().PaletteShown);
    EXPECT_EQ(t.setup().inHand(), 0) << "the black king comes first";
    EXPECT_EQ(t.view().PaletteFrame, 0);
    EXPECT_EQ(t.view().Cursor, TurnCursor::Red);
    for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_FALSE(t.board().man(slot).alive);

    // A click where the piece in hand may not stand, or with nothing in hand, beeps and places
    // nothing.
    place(2, 0);  // not in the palace: a beep, the king stays in hand
    EXPECT_EQ(f.sound.beeps, 1);
    place(4, 0);
    EXPECT_EQ(t.board().man(0), (Man{true, 4, 0}));
    EXPECT_EQ(t.setup().inHand(), kNoSlot);
    EXPECT_EQ(t.view().PaletteFrame, -1);
    place(4, 1);  // nothing in hand
    EXPECT_EQ(f.sound.beeps, 2);

    // The red king on the open file would face the black one.
    f.table.PalettePress(7);
    EXPECT_EQ(t.setup().inHand(), 16);
    place(4, 9);
    // Finishing is refused while the kings face each other, and the setup stays open.
    f.table.Run(Cmd::mnuCustom);
    EXPECT_EQ(f.prompter.informations, QStringList{"请检查将帅有无不合适！"});
    EXPECT_TRUE(t.customizing());

    // Soldiers are handed out in slot order, then the choice is cleared.
    const int files[] = {0, 2, 4, 6, 8};
    for (int i = 0; i < 5; ++i) {
        // Each press hands out the next black soldier slot, 11 to 15; a sixth press finds none
        // left and empties the hand.
        f.table.PalettePress(6);
        EXPECT_EQ(t.setup().inHand(), 11 + i);
        EXPECT_EQ(t.view().PaletteFrame, 6);
        place(files[i], 3);
    }
    f.table.PalettePress(6);
    EXPECT_EQ(t.setup().inHand(), kNoSlot);
    EXPECT_EQ(t.view().PaletteFrame, -1);

    // A right click takes a piece back into hand; the soldier's picture is framed again.
    f.table.PieceClick(13, kRightButton);
    EXPECT_FALSE(t.board().man(13).alive);
    EXPECT_EQ(t.setup().inHand(), 13);
    EXPECT_EQ(t.view().PaletteFrame, 6);
    f.table.PieceClick(12, kLeftButton);  // the left button does nothing in a setup
    EXPECT_TRUE(t.board().man(12).alive);
    f.table.Run(Cmd::mnuCustom);
    // Taking back soldier 13 from (4, 3) leaves the kings' file open again, so finishing is
    // refused a second time.
    EXPECT_EQ(f.prompter.informations.size(), 2) << "the soldier between them was taken away";
    place(4, 5);  // beyond the river it may stand on any file
    f.table.Run(Cmd::mnuCustom);
    EXPECT_FALSE(t.customizing());
    EXPECT_FALSE(t.view().PaletteShown);
    EXPECT_EQ(t.view().CustomCaption, "定制棋局(&t)");
    // A finished setup becomes the game's start position, with red to move and no plies.
    EXPECT_EQ(t.game().start().code(), t.board().PositionString());
    EXPECT_EQ(t.sideToMove(), kRed);
    EXPECT_EQ(t.game().plyCount(), 0);

    f.move(16, 3, 9);
    EXPECT_EQ(t.game().recordText(), "1.帅五平六  ");
}

TEST_F(Scenes, OnlyTwoKingsOnDifferentFilesMakeAPosition) {
    f.table.Run(Cmd::mnuCustom);
    // Finishing with no king on the board gives one message and stays in the setup.
    f.table.Run(Cmd::mnuCustom);  // no king yet
    EXPECT_EQ(f.prompter.informations.size(), 1);
    place(3, 0);
    f.table.PalettePress(7);
    place(5, 9);
    f.table.Run(Cmd::mnuCustom);
    EXPECT_FALSE(f.table.customizing());
    const std::string setup = f.table.game().start().code();
    EXPECT_EQ(setup, f.table.board().PositionString());
    EXPECT_EQ(setup.substr(0, 3), "130");
    EXPECT_EQ(setup.substr(48, 3), "159");
    // Only the two king slots have alive flag '1'; every other piece stayed off the board.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const bool king = slot == kBlackKing || slot == kRedKing;
        EXPECT_EQ(setup[std::size_t(3 * slot)], king ? '1' : '0') << "slot " << slot;
    }
}

TEST_F(Scenes, TheDeadStripBesideASmallPiecePlacesInASetup) {
    f.table.Run(Cmd::mnuCustom);
    place(4, 0);
    f.table.PalettePress(4);  // a black chariot
    // Beside the small king's picture, on its own square: the click reaches the board.
    f.table.BoardClick(kLeftButton, ManPlace(4, 0).x + 590, ManPlace(4, 0).y + 300);
    EXPECT_EQ(f.table.board().man(7), (Man{true, 4, 0})) << "a second piece on the square";
}

TEST_F(Scenes, OtherCommandsWaitWhileASetupRuns) {
    f.move(26, 4, 7);
    f.table.Run(Cmd::mnuCustom);
    place(4, 0);
    const std::string setup = f.table.board().PositionString();
    // While a setup runs, none of these commands may change the board, the piece style, open a
    // dialog, ask for a logon, or end the setup.
    for (Cmd cmd : {Cmd::mnuNew, Cmd::mnuUndo, Cmd::mnuChessMan2, Cmd::mnuSaveRecord,
                    Cmd::mnuLoadRecord, Cmd::mnuSaveScene, Cmd::mnuContinue, Cmd::mnuReset})
        f.table.Run(cmd);
    EXPECT_EQ(f.table.board().PositionString(), setup);
    EXPECT_EQ(f.table.view().ManStyle, 1);
    EXPECT_TRUE(f.prompter.dialogs.isEmpty());
    EXPECT_TRUE(f.prompter.logonAsked.isEmpty());
    EXPECT_TRUE(f.table.customizing());
}

}  // namespace
}  // namespace xq
