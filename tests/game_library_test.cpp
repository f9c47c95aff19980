// The game library on a small collection in a temporary folder: building, searching positions
// (a transposition included), the list's filters and order, updates after the collection
// changes, a damaged database and a cancelled build.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>

#include "library/GameLibrary.h"
#include "record/Fen.h"

namespace xq {
namespace {

// Builds one PGN game whose result appears twice, as the Result tag and after the moves, since %4
// is used in both places; concatenating two calls gives a file of two games, as many.pgn is made.
QString pgnGame(const char* red, const char* black, const char* result, const char* moves,
                const char* event = "友谊赛") {
    return QStringLiteral(
               "[Game \"Chinese Chess\"]\n[Event \"%1\"]\n[Date \"2001.10.05\"]\n"
               "[Red \"%2\"]\n[Black \"%3\"]\n[Result \"%4\"]\n\n%5 %4\n\n")
        .arg(QString::fromUtf8(event), QString::fromUtf8(red), QString::fromUtf8(black),
             QLatin1String(result), QString::fromUtf8(moves));
}

// Replays coordinate moves from the starting position without checking that they are legal; each
// string is from-file letter, from-rank digit, to-file letter, to-rank digit.
Position after(const std::vector<const char*>& iccs) {
    Position position;
    for (const char* s : iccs) {
        // Letters map to columns 0 to 8 and a digit d to row 9 - d, so "h2e2" goes from column 7,
        // row 7 to column 4, row 7.
        const Square from{s[0] - 'a', 9 - (s[1] - '0')}, to{s[2] - 'a', 9 - (s[3] - '0')};
        // The man on the destination is read before make changes the board, so a capture carries
        // the captured man.
        position.make({position.at(from), from, to, position.at(to)});
    }
    return position;
}

class Library : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString collection, db;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        collection = dir.filePath("games");
        ASSERT_TRUE(QDir().mkpath(collection));
        db = dir.filePath("library.sqlite");
        // Two move orders to one position (the central cannon and the left horse against the
        // screen horse), a third game that goes on from it as the first did, and one that never
        // reaches it.
        write("a.pgn", pgnGame("甲", "乙", "1-0", "1. 炮二平五 马8进7 2. 马八进七 车9平8"));
        // The other move order to the same position, followed by 马2进3, which gives the search its
        // second next move and its only black win.
        write("b.pgn", pgnGame("丙", "丁", "0-1", "1. 马八进七 马8进7 2. 炮二平五 马2进3"));
        // Two games in one file: the first repeats a.pgn as a draw under an event with a percent
        // sign, used by the filter test; the second never reaches the searched position; four
        // games over three files in all.
        write("many.pgn", pgnGame("甲", "丁", "1/2-1/2", "1. 炮二平五 马8进7 2. 马八进七 车9平8",
                                  "全国赛 50%") +
                              pgnGame("戊", "己", "1-0", "1. 相三进五 炮8平5"));
    }
    void write(const QString& name, const QString& text) {
        QFile file(QDir(collection).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // Forwards the optional progress callback and cancel flag; with the defaults the build reports
    // nothing and cannot be stopped.
    BuildReport build(const std::function<void(qint64, qint64)>& progress = {},
                      const std::atomic<bool>* cancel = nullptr) {
        return BuildLibrary(db, {collection}, progress, cancel);
    }
};

TEST_F(Library, PositionsAreFoundWithTheMovesPlayedNextAndTheirResults) {
    const BuildReport report = build();
    ASSERT_EQ(report.outcome, BuildOutcome::Built) << report.message.toStdString();
    EXPECT_EQ(report.games, 4);
    EXPECT_EQ(report.filesIndexed, 3);

    GameLibrary library(db);
    ASSERT_TRUE(library.isOpen());
    EXPECT_TRUE(library.message().isEmpty());

    // After 炮二平五 马8进7 马八进七, reached by both move orders, each at its third ply.
    const PositionSearch found = library.search(after({"h2e2", "h9g7", "b0c2"}));
    // a.pgn, b.pgn and the first game of many.pgn reach it: 车9平8 follows twice, a red win and a
    // draw, and 马2进3 once, a black win.
    EXPECT_EQ(found.games, 3);
    ASSERT_EQ(found.totals.size(), 2u);
    EXPECT_EQ(found.totals[0].text, QStringLiteral("车9平8"));
    EXPECT_EQ(found.totals[0].games, 2);
    EXPECT_EQ(found.totals[0].redWins, 1);
    EXPECT_EQ(found.totals[0].draws, 1);
    EXPECT_EQ(found.totals[1].text, QStringLiteral("马2进3"));
    EXPECT_EQ(found.totals[1].blackWins, 1);
    ASSERT_EQ(found.firstPage.size(), 3u);
    // Both move orders hit the position at the same ply, so the search matches the position itself
    // rather than the moves that led there.
    for (const PositionHit& hit : found.firstPage) EXPECT_EQ(hit.ply, 3);
    EXPECT_EQ(found.firstPage[1].game.red, QStringLiteral("丙"));
    EXPECT_EQ(found.firstPage[1].nextText, QStringLiteral("马2进3"));

    // The opening: every game, each first move with its count; a game's final position ends.
    const PositionSearch opening = library.search(Position());
    EXPECT_EQ(opening.games, 4);
    EXPECT_EQ(opening.totals[0].text, QStringLiteral("炮二平五"));
    EXPECT_EQ(opening.totals[0].games, 2);
    // 相三进五 炮8平5 is the whole second game of many.pgn, so its final position has only the end
    // entry, with no move.
    const PositionSearch end = library.search(after({"g0e2", "h7e7"}));
    ASSERT_EQ(end.totals.size(), 1u);
    EXPECT_FALSE(end.totals[0].move);
    EXPECT_EQ(end.totals[0].text, QStringLiteral("终局"));

    // The same board with the other side to move is another position.
    Position otherSide = after({"h2e2", "h9g7", "b0c2"});
    otherSide.setToMove(Side::Red);
    EXPECT_EQ(library.search(otherSide).games, 0);
}

TEST_F(Library, TheListFiltersAndSorts) {
    ASSERT_EQ(build().outcome, BuildOutcome::Built);
    GameLibrary library(db);
    EXPECT_EQ(library.count(), 4);
    ListQuery byPlayer;
    byPlayer.player = QStringLiteral("丁");
    // 丁 plays black in b.pgn and in the first game of many.pgn.
    EXPECT_EQ(library.count(byPlayer), 2);
    byPlayer.sortBy = LibraryColumn::Red;
    const auto games = library.list(byPlayer);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].red, QStringLiteral("丙"));
    EXPECT_EQ(games[1].red, QStringLiteral("甲"));
    EXPECT_EQ(games[1].result, QStringLiteral("1/2-1/2"));
    EXPECT_EQ(games[1].plies, 4);
    EXPECT_EQ(games[1].index, 0);
    EXPECT_TRUE(games[1].path.endsWith(QStringLiteral("many.pgn")));
    EXPECT_TRUE(games[1].opening.startsWith(QStringLiteral("炮二平五 马8进7")));

    // A filter's % and _ are letters, not patterns.
    ListQuery text;
    text.text = QStringLiteral("50%");
    // Only the event 全国赛 50% holds a percent sign, so "50%" and "%" both find that one game; no
    // field holds an underscore, so "_" finds none, where a wildcard would match all four.
    EXPECT_EQ(library.count(text), 1);
    text.text = QStringLiteral("%");
    EXPECT_EQ(library.count(text), 1);
    text.text = QStringLiteral("_");
    EXPECT_EQ(library.count(text), 0);

    ListQuery paged;
    paged.sortBy = LibraryColumn::Plies;
    paged.descending = true;
    paged.offset = 3;
    // Plies are 4, 4, 4 and 2; sorted descending, the offset of 3 skips the three long games,
    // leaving one row although the limit allows ten.
    paged.limit = 10;
    const auto last = library.list(paged);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].plies, 2);
}

TEST_F(Library, AnUpdateReadsOnlyWhatChanged) {
    ASSERT_EQ(build().outcome, BuildOutcome::Built);
    write("b.pgn", pgnGame("丙", "丁", "0-1", "1. 兵七进一 卒7进1"));
    QFile::remove(QDir(collection).filePath("many.pgn"));
    write("new.pgn", pgnGame("庚", "辛", "*", "1. 炮二平五"));

    const BuildReport report = build();
    ASSERT_EQ(report.outcome, BuildOutcome::Built);
    // a.pgn is unchanged and kept, the rewritten b.pgn and the new file are read, and the removed
    // many.pgn is dropped, leaving three games.
    EXPECT_EQ(report.filesKept, 1);
    EXPECT_EQ(report.filesIndexed, 2);
    EXPECT_EQ(report.filesDropped, 1);
    EXPECT_EQ(report.games, 3);

    GameLibrary library(db);
    // Only a.pgn still reaches the transposed position; c3c4 is the rewritten b.pgn's 兵七进一, and
    // h2e2 is now played in a.pgn and new.pgn.
    EXPECT_EQ(library.search(after({"h2e2", "h9g7", "b0c2"})).games, 1);
    EXPECT_EQ(library.search(after({"c3c4"})).games, 1);
    EXPECT_EQ(library.search(after({"h2e2"})).games, 2);
}

TEST_F(Library, ACancelledBuildLeavesTheLibraryAsItWas) {
    ASSERT_EQ(build().outcome, BuildOutcome::Built);
    for (int i = 0; i < 40; ++i)
        write(QStringLiteral("more%1.pgn").arg(i), pgnGame("壬", "癸", "1-0", "1. 炮二平五"));
    std::atomic<bool> cancel = false;
    // The callback raises the flag as soon as any work is reported done, so the build stops part
    // way through the forty extra files.
    const BuildReport report = build([&](qint64 done, qint64) { cancel = done > 0; }, &cancel);
    EXPECT_EQ(report.outcome, BuildOutcome::Cancelled);
    GameLibrary library(db);
    // Still the first build's four games; each added file opens with h2e2, so any of them kept
    // would raise the second count above 2.
    EXPECT_EQ(library.count(), 4);
    EXPECT_EQ(library.search(after({"h2e2"})).games, 2);
}

TEST_F(Library, ADamagedDatabaseIsMadeAnew) {
    {
        QFile file(db);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Fills the database path with bytes that are not an SQLite database.
        file.write(QByteArray(8192, '\x5a'));
    }
    {
        GameLibrary damaged(db);
        EXPECT_TRUE(damaged.isOpen());
        EXPECT_FALSE(damaged.message().isEmpty());
        EXPECT_EQ(damaged.count(), 0);
    }
    // The unreadable file is moved aside under this suffix, while an open, empty library takes its
    // place.
    EXPECT_TRUE(QFile::exists(db + QStringLiteral(".damaged")));
    {
        QFile file(db);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");  // a header and nothing after it
    }
    const BuildReport report = build();
    ASSERT_EQ(report.outcome, BuildOutcome::Built) << report.message.toStdString();
    EXPECT_EQ(GameLibrary(db).count(), 4);
}

// A folder named as the library, or a library in a folder that does not exist, is refused: the
// folder stays where it is and nothing is made.
TEST_F(Library, AFolderOrAMissingFolderIsNoLibrary) {
    for (const QString& path : {collection, dir.filePath("nowhere/library.sqlite")}) {
        const BuildReport report = BuildLibrary(path, {collection});
        EXPECT_EQ(report.outcome, BuildOutcome::Failed) << path.toStdString();
        GameLibrary library(path);
        EXPECT_FALSE(library.isOpen()) << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo(collection).isDir());
    EXPECT_TRUE(QFile::exists(QDir(collection).filePath("a.pgn")));
    EXPECT_FALSE(QFile::exists(collection + QStringLiteral(".damaged")));
}

TEST(PositionKeys, MenOfAKindAreAlikeAndTheSideToMoveCounts) {
    const Position opening;
    Board swapped = opening.board();
    const Man left = swapped.man(kRedKing + 1), right = swapped.man(kRedKing + 2);
    swapped.place(kRedKing + 1, right.col, right.row);
    swapped.place(kRedKing + 2, left.col, left.row);
    EXPECT_EQ(PositionKey(Position(swapped, Side::Red)), PositionKey(opening));
    EXPECT_NE(PositionKey(Position(opening.board(), Side::Black)), PositionKey(opening));
    // Both moves bring a cannon to e2, one from each side, so the cannon left behind stands on a
    // different file.
    EXPECT_NE(PositionKey(after({"h2e2"})), PositionKey(after({"b2e2"})));
}

}  // namespace
}  // namespace xq
