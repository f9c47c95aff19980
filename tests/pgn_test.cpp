// PGN in and out: the three notations for both sides, the encodings, the real master games of
// the sample collection, and round trips of our own games.

#include "record/Pgn.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <random>

#include "play/Exchange.h"
#include "record/Fen.h"

namespace xq {
namespace {

// Reads a fixture file whole from FIXTURES_DIR; if it cannot be opened the test is marked failed
// but the function still returns readAll's result, so the caller's own checks go on and report
// their mismatches.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(FIXTURES_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Parses a FEN with the library reader; on failure the reader's fault text goes into the test
// message and a default Position is returned, so a bad constant fails the test instead of stopping
// it.
Position fromFen(const char* fen) {
    const FenReading reading = PositionFromFen(fen);
    EXPECT_TRUE(reading.position) << fen << ": " << reading.fault;
    return reading.position.value_or(Position());
}

// The moves a game should hold, given by their squares ("h2e2": files a..i from red's left,
// ranks 0..9 from red's side) and made on the board without any notation reader.
std::vector<Move> squaresMoves(Position position, const std::vector<const char*>& squares) {
    std::vector<Move> moves;
    for (const char* s : squares) {
        // Rows count from black's side, so rank r becomes row 9 - r: "h2e2" gives from (7, 7) and
        // to (4, 7).
        const Square from{s[0] - 'a', 9 - (s[1] - '0')}, to{s[2] - 'a', 9 - (s[3] - '0')};
        // The move carries the slot on the from square and whatever stands on the to square as its
        // capture; a string naming an empty from square is reported by the check below.
        const Move m{position.at(from), from, to, position.at(to)};
        EXPECT_NE(m.slot, kNoSlot) << s;
        moves.push_back(m);
        // The position is a copy taken by value, so each move is made on it to find the pieces for
        // the next string without touching the caller's start.
        position.make(m);
    }
    return moves;
}

// Replays the moves on a copy of the start, so two move lists can be compared by where they end
// up.
Position finalPosition(Position position, const std::vector<Move>& moves) {
    for (const Move& m : moves) position.make(m);
    return position;
}

// "UTF-8-BOM" is no codec name, so it is handled here by putting the UTF-8 byte order mark before
// the UTF-8 bytes; every other name goes to QStringEncoder, and an unknown codec or a character it
// cannot encode fails the test.
QByteArray encoded(const QString& text, const char* encoding) {
    if (QByteArrayView(encoding) == "UTF-8-BOM") return "\xEF\xBB\xBF" + text.toUtf8();
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    QByteArray bytes = encoder(text);
    EXPECT_FALSE(encoder.hasError()) << encoding;
    return bytes;
}

// An empty start makes the snippet test write no FEN tag and compare against a default Position.
constexpr const char* kOpeningMoves = "";
// Red cannons stand on e4 and e2 with a red knight on d4, so "炮五平六" fits only the rear cannon
// while "炮五进一" fits both and must be refused.
constexpr const char* kTwoCannons = "4k4/9/9/9/9/3NC4/9/4C4/9/4K4 w";
// Soldiers stand on c6, c5, g6 and g5: two files each hold two soldiers, so "前兵" alone names no
// single piece.
constexpr const char* kDoubledSoldiers = "4k4/9/9/2P3P2/2P3P2/9/9/9/9/3K5 w";
// The opening array with black to move, for movetext that starts with "1...".
constexpr const char* kBlackOpens = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";

// One PGN case: the text is encoded, read back with ReadPgn, and checked against the expected
// encoding name, start, moves and fault.
struct Snippet {
    const char* name;
    const char* encoding;  // as written to bytes
    const char* detected;  // as the reader must name it
    const char* fen;       // the start; "" for the opening
    const char* movetext;
    std::vector<const char*> expected;  // the moves read, by their squares
    // Otherwise the ply, counted from 1, whose move the reader refuses; the moves before it must
    // still be read.
    int faultPly;                       // 0: the game reads whole
};

// The first entries write the same four opening plies in each notation and encoding; the rest set
// up two like pieces that a notation must tell apart, and an ambiguous or impossible move expects
// a fault at its ply with only the earlier moves read.
const Snippet kSnippets[] = {
    {"ChineseSimplifiedUtf8",
     "UTF-8",
     "UTF-8",
     kOpeningMoves,
     "1. 炮二平五 马8进7 2. 马二进三 车9平8 *",
     {"h2e2", "h9g7", "h0g2", "i9h9"},
     0},
    {"ChineseTraditionalBig5",
     "Big5",
     "Big5",
     kOpeningMoves,
     "1. 炮二平五 馬８進７ 2. 傌二進三 車９平８ *",
     {"h2e2", "h9g7", "h0g2", "i9h9"},
     0},
    {"ChineseGbkFullWidth",
     "GBK",
     "GBK",
     kOpeningMoves,
     "1. 炮二平五 马８进７\r\n2. 马二进三 车９平８ *",
     {"h2e2", "h9g7", "h0g2", "i9h9"},
     0},
    {"ChineseWithBom",
     "UTF-8-BOM",
     "UTF-8",
     kOpeningMoves,
     "1.炮二平五 马8进7 2.马二进三 *",
     {"h2e2", "h9g7", "h0g2"},
     0},
    {"IccsPlain",
     "UTF-8",
     "UTF-8",
     kOpeningMoves,
     "1. h2e2 h9g7 2. h0g2 i9h9 *",
     {"h2e2", "h9g7", "h0g2", "i9h9"},
     0},
    {"IccsDashed",
     "UTF-8",
     "UTF-8",
     kOpeningMoves,
     "1. H2-E2 H9-G7 2. H0-G2 I9-H9 *",
     {"h2e2", "h9g7", "h0g2", "i9h9"},
     0},
    {"Wxf",
     "UTF-8",
     "UTF-8",
     kOpeningMoves,
     "1. C2.5 H8+7 2. H2+3 R9=8 *",
     {"h2e2", "h9g7", "h0g2", "i9h9"},
     0},
    {"BlackOpensFromFen",
     "UTF-8",
     "UTF-8",
     kBlackOpens,
     "1... 炮8平5 2. 炮二平五 *",
     {"h7e7", "h2e2"},
     0},
    {"PlainFileOfTwoCannonsTheOneThatCan",
     "UTF-8",
     "UTF-8",
     kTwoCannons,
     "1. 炮五平六 *",
     {"e2d2"},
     0},
    {"PlainFileOfTwoCannonsBothCan", "UTF-8", "UTF-8", kTwoCannons, "1. 炮五进一 *", {}, 1},
    {"FrontRearCannons",
     "UTF-8",
     "UTF-8",
     kTwoCannons,
     "1. 前炮进三 将5平6 2. 后炮平四 *",
     {"e4e7", "e9f9", "e2f2"},
     0},
    {"DoubledSoldiersCompetitionForm",
     "GBK",
     "GBK",
     kDoubledSoldiers,
     "1. 三兵进一 将5平6 2. 一兵平四 *",
     {"c6c7", "e9f9", "g6f6"},
     0},
    {"DoubledSoldiersWxf",
     "UTF-8",
     "UTF-8",
     kDoubledSoldiers,
     "1. 7++1 K5.6 2. 3+.4 *",
     {"c6c7", "e9f9", "g6f6"},
     0},
    {"DoubledSoldiersIccs",
     "UTF-8",
     "UTF-8",
     kDoubledSoldiers,
     "1. c6c7 e9f9 2. g6f6 *",
     {"c6c7", "e9f9", "g6f6"},
     0},
    {"DoubledSoldiersFrontIsAmbiguous", "UTF-8", "UTF-8", kDoubledSoldiers, "1. 前兵进一 *", {}, 1},
    {"CommentsAndVariations",
     "UTF-8",
     "UTF-8",
     kOpeningMoves,
     "1. 炮二平五 {中炮} (1. 相三进五 {飞相} (1. 兵七进一) 马8进7) 马8进7 $1 ; 屏风马\n"
     "2. 马二进三! *",
     {"h2e2", "h9g7", "h0g2"},
     0},
    {"BadMoveMidGame",
     "UTF-8",
     "UTF-8",
     kOpeningMoves,
     "1. 炮二平五 马8进7 2. 马二进四 车9平8 *",
     {"h2e2", "h9g7"},
     3},
};

class PgnSnippets : public testing::TestWithParam<Snippet> {};

TEST_P(PgnSnippets, ReadToTheExpectedPosition) {
    const Snippet& s = GetParam();
    // The FEN tag is added only for a non-empty start, completed with " - - 0 1" to the six fields
    // of a standard FEN.
    QString text = QStringLiteral("[Game \"Chinese Chess\"]\n[Event \"Test\"]\n");
    if (*s.fen) text += QStringLiteral("[FEN \"%1 - - 0 1\"]\n").arg(QLatin1String(s.fen));
    text += u'\n' + QString::fromUtf8(s.movetext) + u'\n';
    // Reading bytes makes the reader detect the encoding itself; a BOM-led text must be reported
    // as plain UTF-8.
    const PgnFile file = ReadPgn(encoded(text, s.encoding));
    EXPECT_EQ(file.encoding, QLatin1String(s.detected));
    ASSERT_EQ(file.games.size(), 1u);
    const PgnGame& game = file.games.front();

    const Position start = *s.fen ? fromFen(s.fen) : Position();
    EXPECT_TRUE(game.start == start);
    // The expected moves come from the square strings, so this check shares no notation code with
    // the reader.
    const std::vector<Move> expected = squaresMoves(start, s.expected);
    EXPECT_EQ(game.moves, expected);
    // Replays from the game's own start, so a wrong start also shows up here.
    EXPECT_TRUE(finalPosition(game.start, game.moves) == finalPosition(start, expected));
    if (s.faultPly == 0) {
        // gtest builds the streamed message only when the expectation fails, that is when fault
        // holds a value, so the dereference only runs when a fault exists.
        EXPECT_FALSE(game.fault) << game.fault->text.toStdString() << ": "
                                 << game.fault->reason.toStdString();
    } else {
        ASSERT_TRUE(game.fault);
        EXPECT_EQ(game.fault->ply, s.faultPly);
        EXPECT_FALSE(game.fault->text.isEmpty());
    }
}

// Each instance is named after its snippet, so snippet names must stay unique and made of letters,
// digits and underscores as gtest requires.
INSTANTIATE_TEST_SUITE_P(Notations, PgnSnippets, testing::ValuesIn(kSnippets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PgnRead, CommentsResultsAndTheGamesAroundABadOne) {
    const QString text = QStringLiteral(
        "[Game \"Chinese Chess\"]\n[Red \"甲\"]\n[Result \"1-0\"]\n\n"
        "{开局前} 1. 炮二平五 {中炮} 马8进7 ; 屏风马\n2. 马二进四 车9平8 1-0\n\n"
        "[Game \"Chinese Chess\"]\n\n1. 相三进五 0-1\n"
        "% an escaped line\n"
        "1. 兵七进一 1/2-1/2\n");
    const std::vector<PgnGame> games = ReadPgnText(text);
    ASSERT_EQ(games.size(), 3u);

    // line is where the game's first tag stands, counted from 1.
    EXPECT_EQ(games[0].line, 1);
    // Tag lookup ignores case: "red" finds the Red tag.
    EXPECT_EQ(games[0].tag(u"red"), QStringLiteral("甲"));
    EXPECT_EQ(games[0].result, QStringLiteral("1-0"));
    EXPECT_EQ(games[0].moves.size(), 2u);
    ASSERT_TRUE(games[0].fault);
    // 马二进四 cannot be made from this position, so reading stops at ply 3 with the two earlier moves
    // kept.
    EXPECT_EQ(games[0].fault->ply, 3);
    EXPECT_EQ(games[0].fault->text, QStringLiteral("马二进四"));
    // A comment's number is the count of plies made before it: 0 before the first move, 1 after
    // 炮二平五, and the ";" rest-of-line comment follows ply 2.
    EXPECT_EQ(games[0].comments,
              (std::vector<PgnComment>{{0, "开局前"}, {1, "中炮"}, {2, "屏风马"}}));

    EXPECT_EQ(games[1].line, 8);
    EXPECT_EQ(games[1].moves.size(), 1u);
    EXPECT_EQ(games[1].result, QStringLiteral("0-1"));  // no tag: the termination marker
    // Moves after a result and before the next tags start a game of their own.
    EXPECT_EQ(games[2].moves.size(), 1u);
    // The "%" line between the two games is skipped, so the third game holds only 兵七进一 and takes
    // its result from the 1/2-1/2 marker.
    EXPECT_EQ(games[2].result, QStringLiteral("1/2-1/2"));
}

// Control characters are no white space: they stay inside the word they touch, and the reader
// moves on past them.
TEST(PgnRead, ControlCharactersEndNoWord) {
    // \x01 and \x02 touch h9g7, so they join it into one word that no notation reads; h2e2 is
    // still read before it.
    const auto games = ReadPgnText(QStringLiteral("1. h2e2 \x01h9g7\x02 \x03 *"));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].moves.size(), 1u);
    ASSERT_TRUE(games[0].fault);
    EXPECT_EQ(games[0].fault->text, QStringLiteral("\x01h9g7\x02"));
}

TEST(PgnRead, ABrokenFenIsReportedBeforeTheFirstMove) {
    // Three ranks give no position, so the fault is placed at ply 0 and h2e2 is not tried on some
    // other start.
    const auto games = ReadPgnText(u"[FEN \"9/9/9 w\"]\n\n1. h2e2 *");
    ASSERT_EQ(games.size(), 1u);
    ASSERT_TRUE(games[0].fault);
    EXPECT_EQ(games[0].fault->ply, 0);
    EXPECT_TRUE(games[0].moves.empty());
}

TEST(PgnSample, TheMasterGamesReadWhole) {
    // The sample collection is stored in Big5, which the reader must detect from the bytes alone.
    const PgnFile file = ReadPgn(fixture("ccpd-sample/sample.pgn"));
    EXPECT_EQ(file.encoding, QStringLiteral("Big5"));
    ASSERT_EQ(file.games.size(), 101u);
    int blackFirst = 0;
    std::size_t plies = 0;
    for (const PgnGame& game : file.games) {
        // The message is built only on failure, when fault is set, and names the game's line, ply
        // and refused text.
        EXPECT_FALSE(game.fault) << "game at line " << game.line << ": ply " << game.fault->ply
                                 << " " << game.fault->text.toStdString() << ": "
                                 << game.fault->reason.toStdString();
        if (game.start.toMove() == Side::Black) ++blackFirst;
        plies += game.moves.size();
    }
    // Three of the games start from a FEN with black to move.
    EXPECT_EQ(blackFirst, 3);
    // The games average more than 20 plies each, so most of the file's moves really are read.
    EXPECT_GT(plies, 101u * 20);
    // The first game as the file gives it: traditional names, its FEN and result.
    const PgnGame& first = file.games.front();
    EXPECT_EQ(first.tag(u"Red"), QStringLiteral("楊官嶙"));
    EXPECT_EQ(first.result, QStringLiteral("1-0"));
    EXPECT_EQ(first.moves.size(), 53u);
}

// Random standard-rules games from starts that make every tandem form appear, written in each
// notation and read back.
TEST(PgnRoundTrip, EveryNotationReadsBackTheSameMoves) {
    const char* starts[] = {
        "",
        kDoubledSoldiers,
        "3k5/9/9/2P3P2/2P3P2/2P6/9/9/9/4K4 w",  // three soldiers on a file
        "3k5/4P4/4P4/4P4/4P4/4P4/9/9/9/4K4 w",  // five on one file
        "2rakab2/9/4b1n2/pc2R1P1p/2p1P1p2/9/P1P3c1P/1CN1B1N2/9/R1BAKA3 b",  // a middlegame
    };
    // A fixed seed plays the same games on every run, so a failure can be repeated.
    std::mt19937 random(20261213);
    int competitionForms = 0, wxfPawnForms = 0;
    for (const char* fen : starts) {
        const Position start = *fen ? fromFen(fen) : Position();
        // 40 games of at most 80 plies from each of the five starts.
        for (int round = 0; round < 40; ++round) {
            PgnGame game;
            game.start = start;
            Position position = start;
            for (int ply = 0; ply < 80; ++ply) {
                const std::vector<Move> moves = StandardMoves(position);
                // A game ends early once the side to move has no move or a king has been taken.
                if (moves.empty() || !position.bothKings()) break;
                const Move m = moves[random() % moves.size()];
                game.moves.push_back(m);
                position.make(m);
            }
            for (Notation notation : {Notation::Chinese, Notation::Iccs, Notation::Wxf}) {
                // Each notation must give back the exact start and every move with no fault, or
                // the assertion prints the text written.
                const QString text = WritePgn(game, notation);
                const std::vector<PgnGame> back = ReadPgnText(text);
                ASSERT_EQ(back.size(), 1u);
                EXPECT_FALSE(back[0].fault) << text.toStdString();
                EXPECT_TRUE(back[0].start == start);
                ASSERT_EQ(back[0].moves, game.moves) << text.toStdString();
                // These counts only need to end up positive: they show the Chinese and WXF writers
                // emitted the numbered soldier forms in some game, so the round trip covered them.
                if (notation == Notation::Chinese)
                    competitionForms += int(text.count(QStringLiteral("二兵")) +
                                            text.count(QStringLiteral("三兵")));
                if (notation == Notation::Wxf)
                    wxfPawnForms +=
                        int(text.count(QStringLiteral(" ++")) + text.count(QStringLiteral(" 3+")));
            }
        }
    }
    EXPECT_GT(competitionForms, 0);
    EXPECT_GT(wxfPawnForms, 0);
}

TEST(PgnRoundTrip, TheGameKeepsNamesTagsCommentsAndResult) {
    const QString text = QStringLiteral(
        "[Game \"Chinese Chess\"]\n[Event \"全国赛 \\\"决赛\\\"\"]\n[Date \"2001.10.05\"]\n"
        "[Red \"甲\"]\n[Black \"乙\"]\n[Round \"\"]\n[ECCO \"C45\"]\n[Result \"0-1\"]\n\n"
        "{赛前} 1. 炮二平五 马8进7 {好棋} 2. 马二进三 0-1\n");
    const PgnGame pgn = ReadPgnText(text).front();
    // GameFromPgn takes the names from the Red and Black tags and the result from the Result tag,
    // so those three do not appear in the chat log below.
    const Game game = GameFromPgn(pgn);
    EXPECT_EQ(game.redName(), QStringLiteral("甲"));
    EXPECT_EQ(game.blackName(), QStringLiteral("乙"));
    EXPECT_EQ(game.result(), Result::BlackWins);
    // Three plies: 炮二平五, 马8进7 and 马二进三.
    EXPECT_EQ(game.plyCount(), 3);
    // Tags before the first move, the empty Round dropped; as a record file keeps them, the
    // date's full stops are full-width, so the entry stays one word.
    EXPECT_EQ(game.fileChatLog(),
              (QStringList{"Event=全国赛　＂决赛＂|0|0", "Date=2001．10．05|0|0", "ECCO=C45|0|0",
                           "赛前|0|0", "好棋|2|0"}));

    // Back in PGN, Site is written as "?" though the input had none, Round stays dropped and the
    // full-width characters turn back into ASCII, so Event regains its quotes.
    const PgnGame out = PgnFromGame(game);
    const std::vector<PgnTag> tags = {{"Event", "全国赛 \"决赛\""},
                                      {"Site", "?"},
                                      {"Date", "2001.10.05"},
                                      {"Red", "甲"},
                                      {"Black", "乙"},
                                      {"ECCO", "C45"}};
    EXPECT_EQ(out.tags, tags);
    EXPECT_EQ(out.comments, (std::vector<PgnComment>{{0, "赛前"}, {2, "好棋"}}));
    EXPECT_EQ(out.result, QStringLiteral("0-1"));
    // Writing in WXF and reading again must give the first reading's moves and comments.
    const PgnGame again = ReadPgnText(WritePgn(out, Notation::Wxf)).front();
    EXPECT_EQ(again.moves, pgn.moves);
    EXPECT_EQ(again.comments, pgn.comments);
    EXPECT_EQ(again.tag(u"Event"), QStringLiteral("全国赛 \"决赛\""));
    EXPECT_EQ(again.result, QStringLiteral("0-1"));
}

TEST(PgnWrite, TagsMovesAndCommentsAsOtherReadersExpect) {
    PgnGame game;
    game.start = fromFen(kBlackOpens);
    game.tags = {{"Event", "友谊赛"}, {"Red", "甲"}};
    game.moves = squaresMoves(game.start, {"h7e7", "h2e2", "b9c7"});
    // The comment follows ply 1, black's opening move, and holds both kinds of brace.
    game.comments = {{1, "还击 {中炮}"}};
    game.result = QStringLiteral("*");
    // The Result tag comes before the FEN tag, black's cannon is written 砲, the game opens with
    // "1...", and the comment's closing brace becomes the full-width ｝ so the comment ends only at
    // its own brace.
    EXPECT_EQ(WritePgn(game, Notation::Chinese).toStdString(),
              QStringLiteral("[Game \"Chinese Chess\"]\n[Event \"友谊赛\"]\n[Red \"甲\"]\n"
                             "[Result \"*\"]\n[FEN \"%1 - - 0 1\"]\n\n"
                             "1... 砲8平5 {还击 {中炮｝} 2. 炮二平五 马2进3 *\n")
                  .arg(QLatin1String(kBlackOpens))
                  .toStdString());
    // A single move in ICCS is written in capitals with a dash, in WXF with "." for a sideways
    // move.
    EXPECT_EQ(WriteMoveText(game.start, game.moves[0], Notation::Iccs), QStringLiteral("H7-E7"));
    EXPECT_EQ(WriteMoveText(game.start, game.moves[0], Notation::Wxf), QStringLiteral("C8.5"));
}

}  // namespace
}  // namespace xq
