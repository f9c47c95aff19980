/*
 * Tests how the command line is parsed and how a table started from it behaves. The open switch is
 * matched in any case, and the file's suffix sets its kind. A table given such a command line goes
 * straight into local play, with no logon.
 */
#include <gtest/gtest.h>

#include "support/Recorders.h"

namespace xq {
namespace {

TEST(CommandLine, OpenSwitchInAnyCaseKeepsThePathAsGiven) {
    struct Case {
        QString line;
        bool open;
        OpenKind kind;
        QString path;
    };
    // The switch must stand as its own word and be followed by a path. The suffix is matched in
    // any case, and any other suffix gives Other. Quotes around a path are dropped, and spaces
    // inside the path are kept.
    const Case cases[] = {
        {"/open /home/li/Games/Final.XQR", true, OpenKind::Record, "/home/li/Games/Final.XQR"},
        {"/OPEN /tmp/my scene.xqs", true, OpenKind::Scene, "/tmp/my scene.xqs"},
        {"/Open notes.txt", true, OpenKind::Other, "notes.txt"},
        {"/open \"C:\\My Games\\a.xqr\"", true, OpenKind::Record, "C:\\My Games\\a.xqr"},
        {"", false, OpenKind::None, ""},
        {"/open", false, OpenKind::None, ""},
        {"/opener.xqr", false, OpenKind::None, ""},
        {"game.xqr", false, OpenKind::None, ""},
    };
    for (const Case& c : cases) {
        const StartupArgs args = ParseCommandLine(c.line);
        EXPECT_EQ(args.open, c.open) << c.line.toStdString();
        EXPECT_EQ(args.kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(args.path, c.path) << c.line.toStdString();
    }
    // Separate arguments give the same result, and the space inside the path survives.
    EXPECT_EQ(ParseArguments({"xiangqi", "/OPEN", "/tmp/a b.XQR"}).path, "/tmp/a b.XQR");
}

TEST(CommandLine, OpenStartsLocalPlayWithoutLogon) {
    // One record and one plain file are tried, each with the switch in a different case.
    for (const QString line : {"/OPEN /tmp/Game.XQR", "/open /tmp/readme.txt"}) {
        test::Fixture f(ParseCommandLine(line));
        f.table.OpenFromCommandLine();
        const Table& t = f.table;
        EXPECT_TRUE(t.isLoaded());
        EXPECT_FALSE(t.session().NetMode);
        // With no logon, the player gets the anonymous name and local-play status.
        EXPECT_EQ(t.session().PlayerName, "<匿名>");
        EXPECT_EQ(t.view().Status[1], "本机弈棋模式");
        EXPECT_TRUE(t.command(Cmd::mnuLoadRecord).enabled);
        // A record's load takes the path from the command line and clears the flag.
        const bool record = ParseCommandLine(line).kind == OpenKind::Record;
        EXPECT_EQ(t.session().OpenedFromCommandLine, !record);
        EXPECT_EQ(t.session().RecordPath, ParseCommandLine(line).path);
        EXPECT_FALSE(t.session().ReplayMode) << "a missing record is not replayed";
        // Neither file exists, so the board keeps the starting position and no message is shown.
        EXPECT_EQ(t.board().PositionString(), StartingPosition);
        EXPECT_TRUE(f.prompter.informations.isEmpty());
    }
}

}  // namespace
}  // namespace xq
