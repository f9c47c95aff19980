// Whole games through the click handlers, as the mouse plays them.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "board/Rules.h"
#include "record/RecordFile.h"
#include "support/Positions.h"
#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;

const QString kCrLf = QStringLiteral("\r\n");

using test::Scene;

// Red's central cannon takes the centre soldier, black blocks with an advisor, and the cannon
// takes the king over it.
void playCannonMate(Fixture& f) {
    f.move(26, 4, 7);  // 1.炮二平五
    f.move(5, 6, 2);   //   马8进7
    f.move(26, 4, 3);  // 2.炮五进四 takes the soldier over one screen
    f.move(1, 4, 1);   //   士6进5 puts the screen between cannon and king: check
    f.move(26, 4, 0);  // 3.炮五进三 takes the king
}

TEST(Game, CannonMateEndsWithTheResultTheQuestionAndTheFinalPosition) {
    Fixture f;
    f.logonLocal();
    QString recordAtQuestion;
    int plyAtQuestion = -1;
    f.prompter.onQuestion = [&](const QString&) {
        recordAtQuestion = f.table.game().recordText();
        plyAtQuestion = f.table.game().plyCount();
    };
    playCannonMate(f);

    const QString finished =
        "1.炮二平五  马8进7" + kCrLf + "2.炮五进四  士6进5" + kCrLf + "3.炮五进三  红方胜";
    EXPECT_EQ(recordAtQuestion, finished);
    EXPECT_EQ(plyAtQuestion, 5);
    EXPECT_EQ(f.prompter.questions, QStringList{"棋局结束，红方胜。对局记录是否保存？"});
    EXPECT_EQ(f.sound.played, (QStringList{"MOVE", "MOVE", "MOVE", "CHECK", "MOVE"}));

    // After the question the final position stays, with its frame, the pane and the result.
    const std::vector<Ply>& plies = f.table.game().plies();
    ASSERT_EQ(plies.size(), 5u);
    EXPECT_EQ(plies[4].move.captured, kBlackKing);
    EXPECT_EQ(f.table.board().PositionString(), plies[4].after.code());
    EXPECT_FALSE(f.table.board().man(kBlackKing).alive);
    EXPECT_EQ(f.table.game().recordText(), finished);
    EXPECT_TRUE(f.table.view().ChessTo.visible);
    EXPECT_EQ(f.table.view().ChessTo.place, ManPlace(4, 0));
    EXPECT_EQ(f.table.view().Status[0], "棋局结束：红方胜");

    // The board takes no clicks; a take-back resumes the game where it stood.
    f.table.PieceClick(0);
    f.table.PieceClick(8);
    EXPECT_FALSE(f.table.view().ChessOn.visible);
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.game().plyCount(), 4);
    EXPECT_FALSE(f.table.game().over());
    EXPECT_EQ(f.table.view().Status[0], "尚未建立连线！");
    f.move(26, 4, 0);
    EXPECT_EQ(f.table.game().result(), Result::RedWins) << "the game went on and ended again";
}

TEST(Game, TheFinalPositionOfASceneStaysUntilANewGame) {
    Fixture f;
    f.logonLocal();
    // Kings, a red chariot ready to take the black king, a black advisor guarding the file.
    const std::string scene = Scene().put(0, 3, 0).put(16, 4, 9).put(1, 4, 1).put(23, 3, 5).text;
    f.table.StartFrom(scene);
    f.prompter.answers = {false};
    f.move(23, 3, 0);  // the chariot runs up the open file and takes the king
    EXPECT_EQ(f.prompter.questions.size(), 1);
    EXPECT_EQ(f.table.board().man(23), (Man{true, 3, 0}));
    EXPECT_FALSE(f.table.board().man(0).alive);

    f.table.Run(Cmd::mnuNew);
    EXPECT_EQ(f.prompter.questions.size(), 1) << "a finished game is not asked about";
    EXPECT_EQ(f.table.board().PositionString(), StartingPosition) << "新局 lays out the opening";
}

TEST(Game, BlackWinsWhenTheRedKingIsTaken) {
    Fixture f;
    f.logonLocal();
    const std::string scene =
        Scene().put(0, 4, 0).put(16, 3, 9).put(17, 4, 8).put(7, 3, 2).put(23, 8, 9).text;
    f.table.StartFrom(scene);
    QString record;
    f.prompter.onQuestion = [&](const QString&) { record = f.table.game().recordText(); };
    f.move(23, 8, 8);  // 1.车一进一
    f.move(7, 3, 9);   //   车4进7 takes the king
    EXPECT_EQ(record, "1.车一进一  车4进7" + kCrLf + "黑方胜");
    EXPECT_EQ(f.prompter.questions, QStringList{"棋局结束，黑方胜。对局记录是否保存？"});
}

TEST(Clicks, SelectionFramesAndTurnsFollowTheClicks) {
    Fixture f;
    f.logonLocal();
    const Table& t = f.table;

    f.table.PieceClick(5);  // black may not move first
    EXPECT_EQ(t.session().SelectedMan, kNoSlot);
    EXPECT_FALSE(t.view().ChessOn.visible);

    f.table.PieceClick(26);
    EXPECT_EQ(t.session().SelectedMan, 26);
    EXPECT_TRUE(t.view().ChessOn.visible);
    EXPECT_EQ(t.view().ChessOn.place, ManPlace(7, 7));
    f.table.PieceClick(25);  // another own piece may be chosen instead
    EXPECT_EQ(t.session().SelectedMan, 25);

    // The strip around a small piece picture, inside its square, is dead.
    const Point square = ManPlace(4, 7);
    f.table.BoardClick(kLeftButton, square.x + 590, square.y + 300);
    f.table.BoardClick(kLeftButton, square.x + 300, square.y + 10);
    f.table.BoardClick(kRightButton, square.x + 300, square.y + 300);
    EXPECT_EQ(t.game().plyCount(), 0);
    f.table.BoardClick(kLeftButton, square.x + 300, square.y + 300);
    EXPECT_EQ(t.game().plyCount(), 1);
    EXPECT_EQ(t.board().man(25), (Man{true, 4, 7}));
    EXPECT_FALSE(t.view().ChessOn.visible);
    EXPECT_TRUE(t.view().ChessTo.visible);
    EXPECT_EQ(t.view().ChessTo.place, ManPlace(4, 7));
    EXPECT_EQ(t.sideToMove(), kBlack);
    EXPECT_EQ(t.session().MySide, kBlack);
    EXPECT_EQ(t.view().Cursor, TurnCursor::Black);

    f.table.PieceClick(9);  // selecting hides the last-move frame
    EXPECT_FALSE(t.view().ChessTo.visible);
    f.move(9, 1, 9);  // a cannon capture with no screen changes nothing
    EXPECT_EQ(t.game().plyCount(), 1);
    EXPECT_EQ(t.session().SelectedMan, 9);
}

TEST(Clicks, KingsFacingRefusalSoundsFaceAndKeepsTheTurn) {
    Fixture f;
    f.logonLocal();
    // the red cannon alone keeps the kings apart
    const std::string scene =
        Scene().put(0, 4, 0).put(16, 4, 9).put(25, 4, 5).put(13, 3, 5).put(11, 0, 3).text;
    f.table.StartFrom(scene);
    f.move(25, 5, 5);  // stepping aside would open the file
    EXPECT_EQ(f.sound.played, QStringList{"FACE"});
    EXPECT_EQ(f.table.board().man(25), (Man{true, 4, 5}));
    EXPECT_EQ(f.table.sideToMove(), kRed);
    f.move(25, 4, 4);  // moving along the file is fine
    EXPECT_EQ(f.table.game().plyCount(), 1);
}

TEST(Clicks, RefusedMovesChangeNothingAndNothingMovesOnceAKingIsGone) {
    Fixture f;
    f.logonLocal();
    f.table.StartFrom(
        Scene().put(0, 4, 0).put(16, 4, 9).put(23, 1, 2).put(24, 1, 6).put(1, 4, 1).text);
    EXPECT_EQ(f.table.ProposeMove(23, {2, 3}, MoveInput::Mouse), Verdict::Refused);
    EXPECT_EQ(f.table.ProposeMove(1, {3, 0}, MoveInput::Mouse), Verdict::Refused)
        << "black is not to move";
    EXPECT_EQ(f.table.game().plyCount(), 0);
    EXPECT_EQ(f.table.ProposeMove(23, {1, 0}, MoveInput::Mouse), Verdict::Legal);
    EXPECT_EQ(f.table.game().recordText(), "1.前车进二  ");

    // With a king captured every move is refused.
    f.table.StartFrom(Scene().put(16, 4, 9).put(23, 1, 2).put(24, 1, 6).text);
    EXPECT_EQ(f.table.ProposeMove(23, {1, 0}, MoveInput::Mouse), Verdict::Refused);
    EXPECT_EQ(f.table.ProposeMove(16, {4, 8}, MoveInput::Mouse), Verdict::Refused);
    EXPECT_EQ(f.table.board().man(23), (Man{true, 1, 2}));
    EXPECT_TRUE(f.table.game().recordText().isEmpty());
}

TEST(Commands, NewGameResignAndResetInLocalPlay) {
    Fixture f;
    f.logonLocal();
    f.move(26, 4, 7);
    f.table.Run(Cmd::mnuLose);  // resigning means nothing at one computer
    EXPECT_EQ(f.table.game().plyCount(), 1);
    EXPECT_TRUE(f.prompter.questions.isEmpty());

    // 新局 asks first while a game is in progress: No keeps it, Yes lays out the opening.
    f.prompter.answers = {false, true};
    f.table.ButtonClick(1);
    EXPECT_EQ(f.table.game().plyCount(), 1);
    f.table.ButtonClick(1);
    EXPECT_EQ(f.prompter.questions,
              QStringList(2, QStringLiteral("对局尚未结束，确定开始新局吗？")));
    EXPECT_EQ(f.table.board().PositionString(), StartingPosition);
    EXPECT_TRUE(f.table.game().recordText().isEmpty());
    EXPECT_EQ(f.table.game().plyCount(), 0);

    // 重置 shows the logon again; choosing network play resets for it.
    f.move(26, 4, 7);
    f.prompter.logonAnswer = {false, QStringLiteral(" 王五 "), true, QStringLiteral("7001")};
    f.table.ButtonClick(6);
    EXPECT_EQ(f.prompter.logonAsked, QStringList{"Player"});
    EXPECT_EQ(f.table.session().PlayerName, "王五");
    EXPECT_TRUE(f.table.session().NetMode);
    EXPECT_EQ(f.table.session().LinkPort, 7001);
    EXPECT_EQ(f.table.view().Status[1], "网上对弈模式");
    EXPECT_FALSE(f.table.command(Cmd::mnuLoadRecord).enabled);
    EXPECT_EQ(f.table.board().PositionString(), StartingPosition);
    EXPECT_EQ(f.table.session().MySide, kRed);
    f.table.PieceClick(26);  // no network game is running: the board does not answer
    EXPECT_EQ(f.table.session().SelectedMan, kNoSlot);

    // 退出 in the logon shown by 重置 ends the program.
    int exits = 0;
    QObject::connect(&f.table, &Table::exitRequested, [&] { ++exits; });
    f.prompter.logonAnswer = {true, QStringLiteral("x"), false, QString()};
    f.table.Run(Cmd::mnuReset);
    EXPECT_EQ(exits, 1);
}

TEST(TakeBack, CutsTheRecordByTheEntryLengths) {
    Fixture f;
    f.logonLocal();
    f.table.Run(Cmd::mnuUndo);  // nothing to take back at ply 0
    EXPECT_TRUE(f.sound.played.isEmpty());

    f.move(26, 4, 7);
    f.move(5, 6, 2);
    ASSERT_EQ(f.table.game().recordText(), "1.炮二平五  马8进7" + kCrLf);
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.game().recordText(), "1.炮二平五  ");
    EXPECT_EQ(f.table.game().plyCount(), 1);
    EXPECT_EQ(f.table.sideToMove(), kBlack);
    EXPECT_EQ(f.table.board().man(5), (Man{true, 7, 0}));
    f.table.ButtonClick(3);  // 悔棋 on the side panel
    EXPECT_EQ(f.table.game().recordText(), "");
    EXPECT_EQ(f.table.board().PositionString(), StartingPosition);
    EXPECT_EQ(f.table.sideToMove(), kRed);
    EXPECT_EQ(f.table.session().MySide, kRed);
    EXPECT_FALSE(f.table.view().ChessTo.visible);
    EXPECT_EQ(f.sound.played.mid(2), (QStringList{"MOVE", "MOVE"}));
}

TEST(TakeBack, TwoDigitMoveNumbersCutNineCharacters) {
    Fixture f;
    f.logonLocal();
    // Chariots shuffle up and down until red has made its 11th move.
    for (int ply = 0; ply < 21; ++ply) {
        const bool red = ply % 2 == 0;
        const bool out = ply % 4 < 2;
        f.move(red ? 24 : 8, 0, red ? (out ? 8 : 9) : (out ? 1 : 0));
    }
    ASSERT_EQ(f.table.game().plyCount(), 21);
    const QString before = f.table.game().recordText();
    EXPECT_TRUE(before.endsWith("11.车九进一  "));
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.game().recordText(), before.left(before.size() - 9));
    EXPECT_TRUE(f.table.game().recordText().endsWith("车1退1" + kCrLf));
}

TEST(TakeBack, ChatBoxesFollowThePly) {
    Fixture f;
    f.logonLocal();
    f.move(26, 4, 7);
    f.table.SetSayText("first");
    f.table.Run(Cmd::mnuSay);
    f.table.SetSayText("second");
    f.table.SayEnter();
    EXPECT_EQ(f.table.game().chatLog(), (QStringList{"first|1|0", "second|1|0"}));
    EXPECT_TRUE(f.table.view().SayText.isEmpty());

    f.move(5, 6, 2);
    f.table.SetSayText("typed at ply 2");
    f.table.Run(Cmd::mnuUndo);
    EXPECT_EQ(f.table.view().SayText, "first" + kCrLf + "second") << "both messages of ply 1";
}

// The marks of the last move and of a king in check follow the ply shown and the board's turn.
TEST(View, MarksFollowThePlyShownAndTheTurnedBoard) {
    Fixture f;
    f.logonLocal();
    using Marks = std::optional<std::pair<Square, Square>>;
    EXPECT_EQ(f.table.view().LastMove, Marks{});
    playCannonMate(f);  // ends by taking the king; the marks stay on the final position
    EXPECT_EQ(f.table.view().LastMove, (Marks{{{4, 3}, {4, 0}}}));
    EXPECT_EQ(f.table.view().CheckedKing, std::nullopt) << "no king left to check";

    f.table.ShowPly(4);  // after 士6进5 the black king stands in the cannon's line
    EXPECT_EQ(f.table.view().LastMove, (Marks{{{5, 0}, {4, 1}}}));
    EXPECT_EQ(f.table.view().CheckedKing, (Square{4, 0}));
    EXPECT_EQ(f.table.view().ChessTo.place, ManPlace(4, 1));

    // Turned round, the same ply shows from black's side; the game is untouched.
    f.table.Run(Cmd::mnuFlip);
    EXPECT_EQ(f.table.view().CheckedKing, (Square{4, 9}));
    EXPECT_EQ(f.table.view().LastMove, (Marks{{{3, 9}, {4, 8}}}));
    EXPECT_EQ(f.table.view().BoardTexts, SignSideTexts(true));
    EXPECT_EQ(f.table.game().plyCount(), 5);
    f.table.ShowLive();
    EXPECT_EQ(f.table.board().man(26), (Man{true, 4, 9})) << "the cannon on the king's point";
}

TEST(View, ATurnedBoardPlaysTheSameMoves) {
    Fixture f;
    f.logonLocal();
    f.move(26, 4, 7);  // 炮二平五
    f.table.Run(Cmd::mnuFlip);
    EXPECT_EQ(f.table.board().man(26), (Man{true, 4, 2}));
    f.move(5, 2, 7);  // the black horse on (1, 9) of the turned board: 马8进7
    ASSERT_EQ(f.table.game().plyCount(), 2);
    EXPECT_EQ(f.table.game().plies()[1].text, "马8进7");
    EXPECT_EQ(f.table.game().position().man(5), (Man{true, 6, 2}));
    f.table.Run(Cmd::mnuFlip);
    EXPECT_EQ(f.table.board().man(5), (Man{true, 6, 2}));
    EXPECT_EQ(f.table.view().BoardTexts, SignSideTexts(false));

    // A position from the list takes no move; a new ply returns to the live position.
    f.table.ShowPly(1);
    f.move(21, 6, 7);
    EXPECT_EQ(f.table.game().plyCount(), 2);
    f.table.StepShown(1);
    EXPECT_FALSE(f.table.browsing());
    f.move(21, 6, 7);
    EXPECT_EQ(f.table.game().plyCount(), 3);
}

TEST(View, NetworkPlayKeepsEachPlayersOwnSideAtTheBottom) {
    Fixture f;
    f.table.Logon(QStringLiteral("P"), true, QStringLiteral("0"));
    EXPECT_FALSE(f.table.command(Cmd::mnuFlip).enabled);
    f.table.mnuFlip();
    EXPECT_FALSE(f.table.session().Turned);
}

// A record of more lines than any game lists the lines ahead of the replay up to a limit, so a
// hostile file cannot make the list as large as itself.
TEST(View, TheLinesAheadOfAReplayAreListedUpToALimit) {
    Fixture f;
    f.logonLocal();
    QTemporaryDir dir;
    const QString path = dir.filePath("long.xqr");
    QStringList lines;
    for (int i = 0; i < kMaxLinesAhead + 500; ++i) lines << (i % 2 ? "马8进7" : "炮二平五");
    ASSERT_TRUE(WriteFileSafely(path, ToGbk(lines.join(' '))));
    ASSERT_EQ(f.table.LoadRecord(path), LoadOutcome::Replaying);
    std::vector<MoveListItem> items = f.table.moveList();
    ASSERT_EQ(int(items.size()), kMaxLinesAhead);
    EXPECT_EQ(items.front(),
              (MoveListItem{1, Side::Red, "炮二平五", MoveListItem::State::Ahead, 0, 0}));
    EXPECT_EQ(items.back().number, kMaxLinesAhead / 2);
    EXPECT_EQ(items.back().mover, Side::Black);

    f.table.Run(Cmd::mnuStepPlay);
    f.table.Run(Cmd::mnuStepPlay);
    f.table.Run(Cmd::mnuStepPlay);  // 炮二平五 again: refused, listed in red
    items = f.table.moveList();
    ASSERT_EQ(int(items.size()), 3 + kMaxLinesAhead);
    EXPECT_EQ(items[1].state, MoveListItem::State::Played);
    EXPECT_EQ(items[2],
              (MoveListItem{2, Side::Red, "炮二平五", MoveListItem::State::Faulty, 0, 2}));
    EXPECT_EQ(items[3].line, 3);
    EXPECT_EQ(items[3].mover, Side::Black) << "the lines ahead take turns from the last entry";
}

}  // namespace
}  // namespace xq
