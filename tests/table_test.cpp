/*
 * Exercises a Table without any widgets through test::Fixture, which holds the table beside
 * recorders for its prompter and sound. Every test except Turns logs on first, either with Logon
 * or through logonLocal, and only then reads the session, the view model and the command states. A
 * test then drives the table with Run, the side-button calls, PlayWave, TurnBoard or ResetGame. It
 * checks what session(), view(), command(), game() and the recorders hold afterwards. The Turns
 * test uses no fixture and calls the static TurnCursorFor and Table::ToggleSide directly.
 */
#include <gtest/gtest.h>

#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;

// A fresh Fixture per case means each logon starts from an untouched table. Empty and all-space
// names both come out as <匿名>; other names lose only their outer spaces, so "  张三 " becomes "张三"
// while the inner space of "Li Si" stays.
TEST(Logon, NameIsTrimmedAndBlankBecomesAnonymous) {
    struct Case {
        QString typed, expected;
    };
    const Case cases[] = {
        {"", "<匿名>"},
        {"    ", "<匿名>"},
        {"  张三 ", "张三"},
        {"Li Si", "Li Si"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.table.Logon(c.typed, false, "6112");
        // The typed text goes into the failure message so that a failing case names its input.
        EXPECT_EQ(f.table.session().PlayerName, c.expected) << c.typed.toStdString();
    }
}

TEST(Logon, ModeSetsTheModeLineAndLoadRecord) {
    Fixture net;
    net.table.Logon("A", true, "7000");
    EXPECT_TRUE(net.table.session().NetMode);
    EXPECT_EQ(net.table.session().LinkPort, 7000);
    EXPECT_EQ(net.table.view().Status[1], "网上对弈模式");
    EXPECT_FALSE(net.table.command(Cmd::mnuLoadRecord).enabled);

    Fixture local;
    local.table.Logon("A", false, "6112");
    EXPECT_FALSE(local.table.session().NetMode);
    EXPECT_EQ(local.table.view().Status[1], "本机弈棋模式");
    EXPECT_TRUE(local.table.command(Cmd::mnuLoadRecord).enabled);
}

// Checks the state a local logon leaves. The board and the game's start both hold the starting
// position, red is to move and the player plays red. The phase is kPhaseNotConnected, the opponent
// is <未知>, the cursor is red and the file labels are those of an unturned board. Both move frames
// are hidden, and pieces are style 1 at 480 twips.
TEST(Load, ShowsTheOpeningWithRedToMoveAndTheDesignedMenus) {
    Fixture f;
    f.logonLocal();
    const Table& t = f.table;
    EXPECT_TRUE(t.isLoaded());
    EXPECT_EQ(t.board().PositionString(), StartingPosition);
    EXPECT_EQ(t.game().start().code(), StartingPosition);
    EXPECT_EQ(t.sideToMove(), kRed);
    EXPECT_EQ(t.session().MySide, kRed);
    EXPECT_EQ(t.gamePhase(), kPhaseNotConnected);
    EXPECT_EQ(t.session().OpponentName, "<未知>");
    EXPECT_EQ(t.view().Caption, "Quillmoor中国象棋软件");
    EXPECT_EQ(t.view().Status[0], "尚未建立连线！");
    EXPECT_EQ(t.view().MsgCaption, "对方消息：");
    EXPECT_EQ(t.view().Cursor, TurnCursor::Red);
    EXPECT_EQ(t.view().BoardTexts, SignSideTexts(false));
    EXPECT_FALSE(t.view().ChessOn.visible);
    EXPECT_FALSE(t.view().ChessTo.visible);
    EXPECT_EQ(t.view().ManStyle, 1);
    EXPECT_EQ(t.ManSize(), 480);

    // Only the replay controls, the peer's address and the end of a computer game that has not
    // begun start disabled; the lowest level, the engine's own rank convention, Chinese PGN
    // moves and the system's language are chosen.
    for (int i = 0; i < kCommandCount; ++i) {
        // Every command from index 0 to kCommandCount - 1 is checked, and its name goes into the
        // failure message.
        const Cmd cmd = static_cast<Cmd>(i);
        // A command counts as a replay control if it appears in either kReplayMenus or
        // kReplayButtons.
        const bool replay =
            std::find(kReplayMenus.begin(), kReplayMenus.end(), cmd) != kReplayMenus.end() ||
            std::find(kReplayButtons.begin(), kReplayButtons.end(), cmd) != kReplayButtons.end();
        EXPECT_EQ(t.command(cmd).enabled,
                  !replay && cmd != Cmd::mnuRemoteIP && cmd != Cmd::mnuComputerOff)
            << CommandName(cmd).toStdString();
        const bool checked = cmd == Cmd::mnuSound || cmd == Cmd::mnuChessMan1 ||
                             cmd == Cmd::mnuLevel0 || cmd == Cmd::mnuRanksAuto ||
                             cmd == Cmd::mnuPgnChinese || cmd == Cmd::mnuLanguageAuto;
        EXPECT_EQ(t.command(cmd).checked, checked) << CommandName(cmd).toStdString();
    }
}

// Sizes are in twips. The window starts 8790 by 7695, and each run of mnuRecord toggles the item's
// check and the width between 8790 and 11700, a difference of 2910 for the record pane.
TEST(Load, RecordPaneStartsHiddenAndTheToggleWidensTheWindow) {
    Fixture f;
    f.logonLocal();
    EXPECT_EQ(f.table.view().OuterWidth, 8790);
    EXPECT_EQ(f.table.view().OuterHeight, 7695);
    f.table.Run(Cmd::mnuRecord);
    EXPECT_TRUE(f.table.command(Cmd::mnuRecord).checked);
    EXPECT_EQ(f.table.view().OuterWidth, 11700) << "wide enough for a row of the move list";
    f.table.Run(Cmd::mnuRecord);
    EXPECT_FALSE(f.table.command(Cmd::mnuRecord).checked);
    EXPECT_EQ(f.table.view().OuterWidth, 8790);
}

// A press shows each side button in the 24-bit complement of its colour, so 0x00FF00 would show as
// 0xFF00FF. The release puts back the colour read before the press.
TEST(SidePanel, PressingShowsTheComplementAndReleasingRestoresTheColour) {
    Fixture f;
    f.logonLocal();
    for (int i = 0; i < kSideButtonCount; ++i) {
        const Colour before = f.table.view().ButtonColour[std::size_t(i)];
        f.table.ButtonDown(i);
        EXPECT_EQ(f.table.view().ButtonColour[std::size_t(i)], before ^ 0xFFFFFFu)
            << "button " << i;
        f.table.ButtonUp(i);
        EXPECT_EQ(f.table.view().ButtonColour[std::size_t(i)], before) << "button " << i;
    }
    // A release without a press keeps the colour.
    f.table.ButtonUp(3);
    // Button 3 was left released by the loop, so a second release must leave it at its starting
    // colour rather than complement it again.
    EXPECT_EQ(f.table.view().ButtonColour[3], kSideButtonColours[3]);
}

// The two help texts are opened by file name through the prompter and recorded in the order they
// were asked for; the about box is only counted.
TEST(Help, TheHelpMenuOpensTheTextsAndTheAboutBox) {
    Fixture f;
    f.logonLocal();
    f.table.Run(Cmd::mnuContent);
    f.table.Run(Cmd::mnuRule);
    f.table.Run(Cmd::mnuAbout);
    EXPECT_EQ(f.prompter.helpOpened, (QStringList{"Readme.txt", "Rule.txt"}));
    EXPECT_EQ(f.prompter.aboutShown, 1);
}

// Side button 7 and mnuExit each emit exitRequested once, and the lambda counts the emissions.
TEST(SidePanel, ExitButtonAndMenuAskToEndTheProgram) {
    Fixture f;
    f.logonLocal();
    int exits = 0;
    QObject::connect(&f.table, &Table::exitRequested, [&] { ++exits; });
    f.table.ButtonClick(7);
    f.table.Run(Cmd::mnuExit);
    EXPECT_EQ(exits, 2);
}

// Styles 0 and 2 give 600-twip pieces, and styles 1 and 3 give 480. After each run only the chosen
// item among kStyleCommands is checked, so choosing a style also unchecks the style chosen before
// it.
TEST(Styles, EachStyleSizesThePiecesAndChecksOnlyItsItem) {
    Fixture f;
    f.logonLocal();
    struct Case {
        Cmd cmd;
        int style, size;
    };
    const Case cases[] = {{Cmd::mnuChessMan2, 2, 600},
                          {Cmd::mnuChessMan1, 1, 480},
                          {Cmd::mnuChessMan0, 0, 600},
                          {Cmd::mnuChessMan3, 3, 480}};
    for (const Case& c : cases) {
        f.table.Run(c.cmd);
        EXPECT_EQ(f.table.view().ManStyle, c.style);
        EXPECT_EQ(f.table.ManSize(), c.size);
        for (Cmd item : kStyleCommands)
            EXPECT_EQ(f.table.command(item).checked, item == c.cmd)
                << CommandName(item).toStdString();
    }
}

// The kind "Wave" is matched in any letter case, and the sound name is recorded upper-cased. While
// mnuSound is unchecked the first "Face" plays nothing, so FACE appears once, after MOVE and
// CHECK.
TEST(Sounds, PlayWaveHonoursTheSwitchAndAnyLetterCase) {
    Fixture f;
    f.logonLocal();
    f.table.PlayWave("Move", "Wave");
    f.table.PlayWave("check", "WAVE");
    f.table.Run(Cmd::mnuSound);
    EXPECT_FALSE(f.table.command(Cmd::mnuSound).checked);
    f.table.PlayWave("Face", "Wave");
    f.table.Run(Cmd::mnuSound);
    f.table.PlayWave("Face", "Wave");
    EXPECT_EQ(f.sound.played, (QStringList{"MOVE", "CHECK", "FACE"}));
}

// Turning plays the move sound once and marks the board turned; SignSide then shows the file
// labels SignSideTexts gives for a turned board.
TEST(Board, TurningPlaysTheMoveSoundAndRelabelsTheFiles) {
    Fixture f;
    f.logonLocal();
    f.table.TurnBoard();
    EXPECT_EQ(f.sound.played, QStringList{"MOVE"});
    EXPECT_TRUE(f.table.board().IsBoardTurned());
    f.table.SignSide();
    EXPECT_EQ(f.table.view().BoardTexts, SignSideTexts(true));
}

// TurnCursorFor shows the player's colour when that side is to move and the icon otherwise. While
// customizing it gives Red whatever the sides, as the last two cases show.
TEST(Turns, CursorShowsWhoseTurnItIs) {
    struct Case {
        int mySide, toMove;
        bool customizing;
        TurnCursor cursor;
    };
    const Case cases[] = {
        {kRed, kRed, false, TurnCursor::Red},    {kBlack, kBlack, false, TurnCursor::Black},
        {kBlack, kRed, false, TurnCursor::Icon}, {kRed, kBlack, false, TurnCursor::Icon},
        {kBlack, kRed, true, TurnCursor::Red},   {kBlack, kBlack, true, TurnCursor::Red},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurnCursorFor(c.mySide, c.toMove, c.customizing), c.cursor)
            << c.mySide << c.toMove << c.customizing;

    // ToggleSide flips the value between 0 and 1 in place, so two calls bring it back to 0.
    int side = 0;
    Table::ToggleSide(side);
    EXPECT_EQ(side, 1);
    Table::ToggleSide(side);
    EXPECT_EQ(side, 0);
}

TEST(Reset, NetworkGameStartNamesRedFirst) {
    Fixture f;
    f.table.Logon("Host", true, "6112");
    f.table.ResetGame(ResetStep::Connected);
    EXPECT_TRUE(f.table.session().Connected);
    EXPECT_TRUE(f.table.command(Cmd::mnuRemoteIP).enabled);
    EXPECT_EQ(f.table.gamePhase(), kPhaseNotConnected) << "only the game start sets 2";

    f.table.ResetGame(ResetStep::NetworkStart);
    EXPECT_EQ(f.table.gamePhase(), kPhasePlaying);
    EXPECT_EQ(f.table.view().Status[0], "棋局已经开始，你执红棋先行。");
    EXPECT_EQ(f.table.game().recordText(), "[Host vs <未知>]\r\n");

    // After TurnBoard the host is told it plays black and moves second, and the record header now
    // puts the unknown opponent first as red.
    f.table.TurnBoard();
    f.table.ResetGame(ResetStep::NetworkStart);
    EXPECT_EQ(f.table.view().Status[0], "棋局已经开始，你执黑棋后走。");
    EXPECT_EQ(f.table.game().recordText(), "[<未知> vs Host]\r\n");

    f.table.ResetGame(ResetStep::Full);
    EXPECT_FALSE(f.table.session().Connected);
    EXPECT_FALSE(f.table.command(Cmd::mnuRemoteIP).enabled);
    EXPECT_EQ(f.table.gamePhase(), kPhaseNotConnected);
    EXPECT_TRUE(f.table.game().recordText().isEmpty());
}

}  // namespace
}  // namespace xq
