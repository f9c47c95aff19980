// The referee: moves that leave one's own king attacked are refused, and a side left without a
// move has lost, mated or stalemated. Replays keep the rules their records were made under.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "record/RecordFile.h"
#include "support/Positions.h"
#include "support/Recorders.h"

namespace xq {
namespace {

using test::Fixture;
using test::Scene;

struct Step {
    int slot, col, row;
};

struct Case {
    const char* name;
    std::string scene;  // red moves first
    std::vector<Step> steps;
    Verdict lastVerdict;
    Result result;      // with the referee on
    const char* box;    // the referee's announcement, or nothing
    const char* sound;  // the last sound made
};

// Black chariots are slots 7 and 8, red chariots 23 and 24; the red soldier 27.
const Case kCases[] = {
    {"red mates black: the chariot closes row 0, the other holds row 1, the kings face on file 4",
     Scene().put(kBlackKing, 3, 0).put(kRedKing, 4, 9).put(23, 0, 1).put(24, 8, 5).text,
     {{24, 8, 0}},
     Verdict::Legal,
     Result::RedMates,
     "黑方被将死，红方胜！",
     "CHECK"},
    {"black mates red",
     Scene().put(kBlackKing, 4, 0).put(kRedKing, 3, 9).put(7, 0, 8).put(8, 8, 4).put(27, 0, 5).text,
     {{27, 0, 4}, {8, 8, 9}},
     Verdict::Legal,
     Result::BlackMates,
     "红方被将死，黑方胜！",
     "CHECK"},
    {"black is stalemated: row 1 held, file 4 faced, and no check",
     Scene().put(kBlackKing, 3, 0).put(kRedKing, 4, 9).put(23, 0, 5).text,
     {{23, 0, 1}},
     Verdict::Legal,
     Result::RedStalemates,
     "黑方被困毙，红方胜！",
     "MOVE"},
    {"red is stalemated",
     Scene().put(kBlackKing, 4, 0).put(kRedKing, 3, 8).put(8, 0, 4).text,
     {{kRedKing, 3, 9}, {8, 0, 8}},
     Verdict::Legal,
     Result::BlackStalemates,
     "红方被困毙，黑方胜！",
     "MOVE"},
    {"a check with a way out goes on",
     Scene().put(kBlackKing, 3, 0).put(kRedKing, 5, 9).put(23, 8, 5).text,
     {{23, 8, 0}},
     Verdict::Legal,
     Result::None,
     nullptr,
     "CHECK"},
    {"red may not move its pinned chariot off the file",
     Scene().put(kBlackKing, 3, 0).put(kRedKing, 4, 9).put(7, 4, 2).put(23, 4, 5).text,
     {{23, 3, 5}},
     Verdict::LeavesKingAttacked,
     Result::None,
     nullptr,
     nullptr},
    {"black may not move its pinned chariot off the file",
     Scene().put(kBlackKing, 4, 0).put(kRedKing, 3, 9).put(7, 4, 3).put(23, 4, 7).text,
     {{kRedKing, 3, 8}, {7, 5, 3}},
     Verdict::LeavesKingAttacked,
     Result::None,
     nullptr,
     "MOVE"},
    {"kings facing keep their own refusal and sound",
     Scene().put(kBlackKing, 3, 0).put(kRedKing, 4, 9).text,
     {{kRedKing, 3, 9}},
     Verdict::KingsFace,
     Result::None,
     nullptr,
     "FACE"},
};

TEST(Referee, EndsMatesAndStalematesAndRefusesMovesIntoCheck) {
    for (const Case& c : kCases) {
        Fixture f;
        f.logonLocal();
        f.setReferee(true);
        f.table.StartFrom(c.scene);
        Verdict verdict = Verdict::Legal;
        for (const Step& s : c.steps)
            verdict = f.table.ProposeMove(s.slot, {s.col, s.row}, MoveInput::Mouse);
        EXPECT_EQ(verdict, c.lastVerdict) << c.name;
        EXPECT_EQ(f.table.game().result(), c.result) << c.name;
        // The referee's verdict agrees with the standard rules' moves.
        const Position& end = f.table.game().position();
        EXPECT_EQ(NoMoveResult(end).has_value(), StandardMoves(end).empty()) << c.name;
        if (c.sound) {
            EXPECT_EQ(f.sound.played.value(f.sound.played.size() - 1), c.sound) << c.name;
        }

        if (c.box) {
            ASSERT_FALSE(f.prompter.informations.isEmpty()) << c.name;
            EXPECT_EQ(f.prompter.informations.last(), QString::fromUtf8(c.box)) << c.name;
            const QString won = Winner(c.result) == Side::Red ? "红方胜" : "黑方胜";
            EXPECT_EQ(f.prompter.questions.last(), "棋局结束，" + won + "。对局记录是否保存？")
                << c.name;
            EXPECT_TRUE(f.table.game().recordText().endsWith(ResultWord(c.result))) << c.name;
            EXPECT_EQ(f.table.view().Status[0], "棋局结束：" + ResultWord(c.result)) << c.name;
            EXPECT_EQ(f.table.board().PositionString(), end.code()) << "the final position stays";
        } else {
            EXPECT_TRUE(f.prompter.informations.isEmpty()) << c.name;
        }
        if (c.lastVerdict == Verdict::LeavesKingAttacked) {
            EXPECT_EQ(f.table.view().Status[0], "不能走这步：走后己方将帅被将军。") << c.name;
            EXPECT_EQ(f.sound.beeps, 1) << c.name;
            EXPECT_EQ(f.table.game().plyCount(), int(c.steps.size()) - 1) << c.name;
            // The next move made clears the refusal.
            const Position& now = f.table.game().position();
            const Move any = StandardMoves(now).front();
            ASSERT_EQ(f.table.ProposeMove(any.slot, any.to, MoveInput::Mouse), Verdict::Legal);
            EXPECT_EQ(f.table.view().Status[0], "尚未建立连线！") << c.name;
        }
    }
}

// With the referee off the program's own rules hold: a move into check is made, and a side
// without a move simply has the turn.
TEST(Referee, OffTheProgramsOwnRulesHold) {
    for (const Case& c : kCases) {
        Fixture f;
        f.logonLocal();
        f.table.StartFrom(c.scene);
        Verdict verdict = Verdict::Legal;
        for (const Step& s : c.steps)
            verdict = f.table.ProposeMove(s.slot, {s.col, s.row}, MoveInput::Mouse);
        const Verdict expected =
            c.lastVerdict == Verdict::LeavesKingAttacked ? Verdict::Legal : c.lastVerdict;
        EXPECT_EQ(verdict, expected) << c.name;
        EXPECT_EQ(f.table.game().result(), Result::None) << c.name;
        EXPECT_TRUE(f.prompter.informations.isEmpty()) << c.name;
    }
}

// A stored record may hold a move into check and end by taking the king: its replay follows it
// whatever the referee says, and does not offer to save the file it came from.
TEST(Referee, ReplaysFollowTheirRecordsRules) {
    const std::string scene =
        Scene().put(kBlackKing, 3, 0).put(kRedKing, 4, 9).put(7, 4, 2).put(23, 4, 5).text;
    Game game;
    game.Reset(*Position::FromCode(scene));
    ASSERT_EQ(game.Play(23, {3, 5}), Verdict::Legal);  // red leaves its king open
    ASSERT_EQ(game.Play(7, {4, 9}), Verdict::Legal);   // and black takes it
    QTemporaryDir dir;
    const QString path = dir.filePath("open.xqr");
    ASSERT_TRUE(
        WriteFileSafely(path, FormatRecord(scene, game.fileRecordText(), {}, game.exactMoves())));

    Fixture f;
    f.logonLocal();
    f.setReferee(true);
    ASSERT_EQ(f.table.LoadRecord(path), LoadOutcome::Replaying);
    f.table.Run(Cmd::mnuBottom);
    EXPECT_EQ(f.table.game().plyCount(), 2);
    EXPECT_EQ(f.table.game().result(), Result::BlackWins);
    EXPECT_TRUE(f.prompter.questions.isEmpty())
        << "a record replayed to its end is not saved again";
    EXPECT_EQ(f.table.board().man(7), (Man{true, 4, 9})) << "the final position stays";
    EXPECT_EQ(f.table.view().Status[0], "棋局结束：黑方胜");
}

// The switch is kept in the settings store and read back by the next run.
TEST(Referee, TheChoiceIsRemembered) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings.ini");
    {
        Settings settings(std::make_unique<QSettings>(ini, QSettings::IniFormat));
        EXPECT_TRUE(settings.referee()) << "on by default";
        test::ScriptedPrompter prompter;
        Table table({&prompter, nullptr, nullptr, &settings}, {});
        EXPECT_TRUE(table.command(Cmd::mnuReferee).checked);
        table.Run(Cmd::mnuReferee);
        EXPECT_FALSE(table.referee());
    }
    Settings again(std::make_unique<QSettings>(ini, QSettings::IniFormat));
    Table table({nullptr, nullptr, nullptr, &again}, {});
    EXPECT_FALSE(table.command(Cmd::mnuReferee).checked);
    EXPECT_FALSE(table.referee());
}

// Every start sets the piece set and files what it opened: a value the file holds already, read
// back as text by a later run, is not written again, and a new one is.
TEST(Settings, AValueKeptAlreadyIsNotWrittenAgain) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings.ini");
    {
        Settings first(std::make_unique<QSettings>(ini, QSettings::IniFormat));
        first.setPieceStyle(2);
        first.setSoundOn(false);
        first.addRecentFile("/games/a.xqr");
    }
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-1);
    const auto age = [&] {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    };
    age();
    Settings next(std::make_unique<QSettings>(ini, QSettings::IniFormat));
    next.setPieceStyle(2);
    next.setSoundOn(false);
    next.addRecentFile("/games/a.xqr");
    EXPECT_EQ(QFileInfo(ini).lastModified(), longAgo);

    next.setPieceStyle(3);
    EXPECT_NE(QFileInfo(ini).lastModified(), longAgo);
    EXPECT_EQ(Settings(std::make_unique<QSettings>(ini, QSettings::IniFormat)).pieceStyle(), 3);
}

// The referee's quick question agrees with the full list of moves: on every position of a long
// seeded random walk through the program's own rules (checks, self-checks and captured kings
// included) and on the table's positions.
TEST(Referee, TheQuickQuestionAgreesWithTheWholeList) {
    std::vector<Position> positions;
    for (const Case& c : kCases) positions.push_back(*Position::FromCode(c.scene));
    std::uint32_t seed = 12345;
    for (int game = 0; game < 40; ++game) {
        Position p;
        for (int ply = 0; ply < 150; ++ply) {
            positions.push_back(p);
            const std::vector<Move> moves = LegalMoves(p);
            if (moves.empty()) break;
            seed = seed * 1664525u + 1013904223u;
            p.make(moves[(seed >> 8) % moves.size()]);
        }
    }
    int without = 0;
    for (const Position& p : positions) {
        const bool any = HasStandardMove(p);
        EXPECT_EQ(any, !StandardMoves(p).empty()) << p.code();
        without += any ? 0 : 1;
    }
    EXPECT_GT(without, 0) << "the walk reached positions without a move too";
}

}  // namespace
}  // namespace xq
