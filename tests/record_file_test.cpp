/*
 * Tests the record file: FormatRecord writes GBK bytes holding a 96-digit start position, the
 * numbered move record, chat entries as text|ply|who and a #moves line, and ParseRecord turns such
 * bytes back into a start position, move words and chat entries. Between the two lie the reader's
 * rules for words: four-character move tokens become moves, numbers are dropped, and any other
 * word is kept as chat at the ply reached so far. Damaged and random bytes must still leave a
 * well-formed RecordData, and WriteFileSafely must either replace a file whole or leave the old
 * one as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <string>

#include "board/Board.h"
#include "record/ChatEntry.h"
#include "record/RecordFile.h"

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <csignal>
#endif

namespace xq {
namespace {

// The opening digits as a QString, so they can be joined into test texts; as ASCII digits they
// take one byte each in GBK.
const QString kOpening = QString::fromLatin1(StartingPosition.data(), StartingPosition.size());

// Every test text goes through ToGbk first, since ParseRecord reads GBK bytes, and it must read
// back as Ok.
RecordData parse(const QString& text) {
    RecordData data;
    EXPECT_EQ(ParseRecord(ToGbk(text), data), ReadResult::Ok) << text.toStdString();
    return data;
}

std::string joined(const QStringList& list) {
    return list.join(QStringLiteral(" ; ")).toStdString();
}

// An unreadable file gives a marker text, so the comparison fails with a visible value.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// ---- The file as written and read back ----

TEST(RecordFormat, TwoPliesAndOneMessageGiveTheFourGbkLines) {
    // Each ply's four numbers are written together, so the two plies appear as 7747 and 7062 on
    // the #moves line.
    const QByteArray bytes =
        FormatRecord(std::string(StartingPosition), QStringLiteral("1.炮二平五  马8进7\r\n"),
                     {QStringLiteral("message|1|0")}, {{7, 7, 4, 7}, {7, 0, 6, 2}});
    EXPECT_EQ(bytes, ToGbk(kOpening + QStringLiteral("\r\n"
                                                     "1.炮二平五  马8进7\r\n"
                                                     "\r\n"
                                                     "message|1|0\r\n"
                                                     "#moves|0|0 7747 7062\r\n")));
    // The move line in the two-byte code page, independent of the converter used above.
    const QByteArray moveLine = QByteArray::fromHex("312ec5dab6fec6bdcee52020c2ed38bdf8370d0a");
    // Skips the 96 position digits and the CRLF, one byte each.
    EXPECT_EQ(bytes.mid(kOpening.size() + 2, moveLine.size()), moveLine);
    EXPECT_EQ(FromGbk(moveLine), QStringLiteral("1.炮二平五  马8进7\r\n"));
}

TEST(RecordFormat, WhatIsWrittenReadsBackAsPositionMovesAndChat) {
    struct Case {
        const char* name;
        QString record;
        QStringList chat, moves;
    };
    const Case cases[] = {
        // Ends with a black entry: an empty line before the chat.
        {"black last", "1.炮二平五  马8进7\r\n", {"message|1|0"}, {"炮二平五", "马8进7"}},
        // Ends with a red entry: its two spaces end the last record line.
        {"red last",
         "1.炮二平五  马8进7\r\n2.马二进三  ",
         {"hello|2|1", "bye|3|0"},
         {"炮二平五", "马8进7", "马二进三"}},
        {"no chat", "1.兵七进一  ", {}, {"兵七进一"}},
    };
    std::string position(StartingPosition);
    position.replace(3 * 26, 3, "147");  // after 炮二平五
    for (const Case& c : cases) {
        RecordData data;
        // No move list is passed, so the moves read back come from the record text alone.
        ASSERT_EQ(ParseRecord(FormatRecord(position, c.record, c.chat, {}), data), ReadResult::Ok)
            << c.name;
        EXPECT_TRUE(data.hasPosition) << c.name;
        EXPECT_EQ(data.setupPosition, position) << c.name;
        EXPECT_EQ(data.moves, c.moves) << c.name;
        EXPECT_EQ(data.chat, c.chat) << c.name;
    }
}

TEST(RecordFormat, AFileOnDiskReadsLikeItsBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("game.xqr"));
    ASSERT_TRUE(WriteFileSafely(
        path, FormatRecord(std::string(StartingPosition), QStringLiteral("1.炮二平五  马8进7\r\n"),
                           {QStringLiteral("好棋|2|1")}, {})));
    RecordData data;
    ASSERT_EQ(ReadRecordFile(path, data), ReadResult::Ok);
    EXPECT_EQ(data.moves, QStringList({"炮二平五", "马8进7"}));
    EXPECT_EQ(data.chat, QStringList({"好棋|2|1"}));

    RecordData untouched;
    untouched.moves << QStringLiteral("车一平二");
    // A failed read leaves the given RecordData as it was: a missing path gives Missing, a folder
    // gives NotAFile, and the earlier move stays.
    EXPECT_EQ(ReadRecordFile(dir.filePath(QStringLiteral("absent.xqr")), untouched),
              ReadResult::Missing);
    EXPECT_EQ(untouched.moves, QStringList({"车一平二"}));
    EXPECT_EQ(ReadRecordFile(dir.path(), untouched), ReadResult::NotAFile);
    EXPECT_EQ(untouched.moves, QStringList({"车一平二"}));
}

// ---- What the reader makes of the words it meets ----

TEST(RecordReader, WordsBecomeMovesOrChatEntriesAtTheirPly) {
    struct Case {
        const char* name;
        QString text;
        QStringList moves, chat;
    };
    // Loose words take the ply reached so far and who 0: in the ply 7 case "good" and "move"
    // follow eight moves and become |8|0, while "thanks|7|0" keeps its own ply.
    const Case cases[] = {
        {"full stop glued", "5.车一平二", {"车一平二"}, {}},
        {"full stop spaced", "5. 车一平二", {"车一平二"}, {}},
        {"full stops on both sides", "5 .车一平二.", {"车一平二"}, {}},
        {"four notation characters that are no move",
         "1.一二三四  5六7八",
         {"一二三四", "5六7八"},
         {}},
        {"full-width digits are stored as plain digits", "马８进７", {"马8进7"}, {}},
        {"header at ply 0, result after the last move",
         "[张三 vs 李四]\r\n1.炮二平五  马8进7\r\n2.马二进三  \r\n红方胜\r\n",
         {"炮二平五", "马8进7", "马二进三"},
         {"[张三|0|0", "vs|0|0", "李四]|0|0", "红方胜|3|0"}},
        {"four-character result words are no moves",
         "1.炮二平五  马8进7\r\n黑方认输 双方认和",
         {"炮二平五", "马8进7"},
         {"黑方认输|2|0", "双方认和|2|0"}},
        {"message with a space and a comma at ply 7",
         "1.炮二平五  马8进7\r\n2.马二进三  车9平8\r\n3.车一平二  马2进3\r\n"
         "4.兵七进一  卒7进1\r\n\r\ngood move,thanks|7|0\r\n",
         {"炮二平五", "马8进7", "马二进三", "车9平8", "车一平二", "马2进3", "兵七进一", "卒7进1"},
         {"good|8|0", "move|8|0", "thanks|7|0"}},
        {"full stops split a message",
         "车一平二\r\nwell.done|1|1",
         {"车一平二"},
         {"well|1|0", "done|1|1"}},
        {"a piece with only a ply gets who 0", "hello|4", {}, {"hello|4|0"}},
        {"text holding bars",
         "车一平二\r\na|b|5|1\r\nx|y|z|2|0",
         {"车一平二"},
         {"a|b|5|1", "x|y|z|2|0"}},
        {"numbers and lone full stops are dropped", "12 . 3.5 -4 1e3 车一平二 7", {"车一平二"}, {}},
        {"brackets and other lengths are chat",
         "[车一平二] 车一平 车一平二五",
         {},
         {"[车一平二]|0|0", "车一平|0|0", "车一平二五|0|0"}},
        {"lone CR and lone LF end lines",
         "车一平二\r马2进3\n兵七进一",
         {"车一平二", "马2进3", "兵七进一"},
         {}},
        {"an xqn-like text",
         "第1回 炮二平五 马8进7 (中炮) 2 马二进三",
         {"炮二平五", "马8进7", "马二进三"},
         {"第1回|0|0", "(中炮)|2|0"}},
    };
    // No 96-digit number appears in these texts, so hasPosition stays false and the start stays
    // the opening.
    for (const Case& c : cases) {
        const RecordData data = parse(c.text);
        EXPECT_EQ(data.moves, c.moves) << c.name << ": " << joined(data.moves);
        EXPECT_EQ(data.chat, c.chat) << c.name << ": " << joined(data.chat);
        EXPECT_FALSE(data.hasPosition) << c.name;
        EXPECT_EQ(data.setupPosition, StartingPosition) << c.name;
    }
}

TEST(RecordReader, EveryChatEntryKeepsAReadablePlyEvenWhenItsTextHoldsBars) {
    // A message with a bar and a space, said at ply 3 after two moves, and stray bars in other
    // texts: every entry must still read as text, ply and who, or the replay stops on it.
    struct Case {
        const char* name;
        QString text;
        QStringList chat;
    };
    const Case cases[] = {
        {"bar in a first piece", "车一平二  马2进3\r\n\r\na|b c|3|0", {"a|b|2|0", "c|3|0"}},
        {"piece ending with a bar", "车一平二  马2进3\r\nwait| now|3|1", {"wait||2|0", "now|3|1"}},
        {"lone bar", "车一平二 |", {"||1|0"}},
        {"two bars, no ply", "x|y|z", {"x|y|z|0|0"}},
    };
    // In "a|b c|3|0" the first piece has no ply of its own, so the reader appends |2|0 for the two
    // moves made and the text keeps its bar.
    for (const Case& c : cases) {
        const RecordData data = parse(c.text);
        EXPECT_EQ(data.chat, c.chat) << c.name << ": " << joined(data.chat);
        for (const QString& entry : data.chat)
            EXPECT_TRUE(ParseChatEntry(entry).has_value()) << c.name << ": " << entry.toStdString();
    }
    // ParseChatEntry reads ply and who from the last two fields, so "a|b|2|0" gives the text a|b
    // at ply 2.
    const auto said = ParseChatEntry(parse("车一平二  马2进3\r\n\r\na|b c|3|0").chat.front());
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(said->text, QStringLiteral("a|b"));
    EXPECT_EQ(said->ply, 2);
}

TEST(RecordReader, FieldsEndAtCommasAndQuotesHoldThem) {
    struct Case {
        const char* name;
        QString text;
        QStringList moves, chat;
    };
    // Quotes protect commas but not spaces: "\"a b\"junk" still gives a and b as two words, and
    // junk is dropped.
    const Case cases[] = {
        {"commas separate", "车一平二,马2进3, ,,兵七进一", {"车一平二", "马2进3", "兵七进一"}, {}},
        {"a quoted comma stays in the word", "\"good,thanks|4|1\"", {}, {"good,thanks|4|1"}},
        {"quoted move after spaces", "   \"1.炮二平五\",马8进7", {"炮二平五", "马8进7"}, {}},
        {"text after the closing quote is dropped",
         "\"a b\"junk,c",
         {},
         {"a|0|0", "b|0|0", "c|0|0"}},
        {"an unclosed quote runs to the line's end", "\"x,y\r\nz", {}, {"x,y|0|0", "z|0|0"}},
        {"empty quotes", "\"\",车一平二", {"车一平二"}, {}},
    };
    for (const Case& c : cases) {
        const RecordData data = parse(c.text);
        EXPECT_EQ(data.moves, c.moves) << c.name << ": " << joined(data.moves);
        EXPECT_EQ(data.chat, c.chat) << c.name << ": " << joined(data.chat);
    }
}

// ---- The start position ----

TEST(RecordPosition, ANinetySixDigitNumberIsTheStartPositionWhereverItStands) {
    // 3 + 45 + 3 + 45 = 96 digits: slot 0 reads 140, slot 16 reads 159 and every other triple is
    // zeros; it stands between two moves and is still taken as the start.
    const std::string sparse = "140" + std::string(45, '0') + "159" + std::string(45, '0');
    const QString text =
        QStringLiteral("车一平二 ") + QString::fromStdString(sparse) + QStringLiteral(" 马2进3");
    RecordData data = parse(text);
    EXPECT_TRUE(data.hasPosition);
    EXPECT_EQ(data.setupPosition, sparse);
    EXPECT_EQ(data.moves, QStringList({"车一平二", "马2进3"}));

    // Numbers one digit short or long are neither positions nor words after the first word; as
    // the first word they were meant for the position and break the file.
    for (const std::size_t length : {kPositionLength - 1, kPositionLength + 1}) {
        const QString number(qsizetype(length), u'1');
        data = parse(QStringLiteral("车一平二 ") + number);
        EXPECT_FALSE(data.hasPosition) << length;
        EXPECT_EQ(data.setupPosition, StartingPosition) << length;
        // The 95- and 101-digit... numbers of the wrong length are dropped like any number, not
        // kept as chat.
        EXPECT_TRUE(data.chat.isEmpty()) << length;
        // The same number as the first word of a file makes the whole read fail with BadPosition.
        EXPECT_EQ(ParseRecord(ToGbk(number + QStringLiteral("\r\n车一平二")), data),
                  ReadResult::BadPosition)
            << length;
    }
    // A move number first is no position.
    data = parse(QStringLiteral("1.炮二平五"));
    EXPECT_EQ(data.moves, QStringList({"炮二平五"}));
}

TEST(RecordPosition, AColumnNineOrANonDigitInTheNumberIsABadPosition) {
    // Sets one digit of the opening: index 1 is slot 0's column digit, and 94 = 3 × 31 + 1 is slot
    // 31's.
    auto with = [](std::size_t index, char c) {
        std::string p(StartingPosition);
        p[index] = c;
        return QString::fromStdString(p);
    };
    // 95 digits, so the sign or the full-width digit brings the text to 96 characters.
    const std::string wide = std::string(StartingPosition).substr(0, 95);
    const struct {
        const char* name;
        QString position;
    } cases[] = {
        {"column 9 in the first slot", with(1, '9')},
        {"column 9 in the last slot", with(94, '9')},
        {"leading sign", QStringLiteral("+") + QString::fromStdString(wide)},
        {"full-width digit", QString::fromStdString(wide) + QStringLiteral("６")},
    };
    for (const auto& c : cases) {
        // Each text has the full length, so only its content can make the reader refuse it.
        ASSERT_EQ(c.position.size(), qsizetype(kPositionLength)) << c.name;
        RecordData data;
        const QString text =
            QStringLiteral("车一平二\r\n") + c.position + QStringLiteral("\r\n马2进3");
        EXPECT_EQ(ParseRecord(ToGbk(text), data), ReadResult::BadPosition) << c.name;
        EXPECT_FALSE(data.hasPosition) << c.name;
        // Reading stops at the bad position: the move before it is kept and 马2进3 after it is not
        // read.
        EXPECT_EQ(data.moves, QStringList({"车一平二"})) << c.name << ": stops at the position";
    }
    // Row 9 is a real row; only the column is limited to 0..8: black's chariot takes red's.
    std::string taken(StartingPosition);
    // Slot 24's flag digit becomes 0, and slot 8 is then put on column 0, row 9.
    taken.replace(3 * 24, 1, "0");
    taken.replace(3 * 8, 3, "109");
    RecordData data;
    EXPECT_EQ(ParseRecord(ToGbk(QString::fromStdString(taken)), data), ReadResult::Ok);
    EXPECT_TRUE(data.hasPosition);
}

// ---- Damaged input ----

void expectSane(const QByteArray& bytes, const char* name) {
    RecordData data;
    const ReadResult result = ParseRecord(bytes, data);
    // The rules for any input: the result is Ok or BadPosition, the start is always a full-length
    // position that parses, every move passes IsMoveToken and every chat entry parses.
    EXPECT_TRUE(result == ReadResult::Ok || result == ReadResult::BadPosition) << name;
    EXPECT_EQ(data.setupPosition.size(), kPositionLength) << name;
    EXPECT_TRUE(ParsePosition(data.setupPosition).has_value()) << name;
    for (const QString& move : data.moves) EXPECT_TRUE(IsMoveToken(move)) << name;
    for (const QString& entry : data.chat)
        EXPECT_TRUE(ParseChatEntry(entry).has_value())
            << name << ": " << entry.left(40).toStdString();
}

TEST(RecordDamage, BrokenBytesNeverCrashAndGiveASaneResult) {
    const QByteArray good =
        FormatRecord(std::string(StartingPosition), QStringLiteral("1.炮二平五  马8进7\r\n"),
                     {QStringLiteral("好|1|0")}, {});
    // Cut inside the last two-byte character of the move line.
    const qsizetype cut = good.indexOf(ToGbk(QStringLiteral("进7"))) + 1;
    RecordData truncated;
    // The cut word is no move, so only 炮二平五 is kept; the position line before it still reads.
    EXPECT_EQ(ParseRecord(good.left(cut), truncated), ReadResult::Ok);
    EXPECT_EQ(truncated.moves, QStringList({"炮二平五"}));
    EXPECT_TRUE(truncated.hasPosition);
    expectSane(good.left(cut), "truncated");

    // A fixed seed gives the same 20 buffers of 4096 random bytes on every run.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 20; ++round) {
        QByteArray noise(4096, '\0');
        for (char& b : noise) b = char(random.bounded(256));
        expectSane(noise, "random bytes");
    }

    // The long cases hold 1 << 20 = 1,048,576 characters, one word or one line as long as a buffer
    // of that size.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"only commas", QByteArray(1000, ',')},
        {"only line ends", QByteArray("\r\n\r\n\n\r")},
        {"one long word", ToGbk(QString(1 << 20, u'车'))},
        {"long line of full stops", QByteArray(1 << 20, '.')},
        {"long line of bars", QByteArray(1 << 20, '|')},
        {"long line of digits", QByteArray(1 << 20, '7')},
        {"long line of spaces", QByteArray(1 << 20, ' ')},
        {"long line of quotes", QByteArray(1 << 20, '"')},
        {"nul bytes", QByteArray(64, '\0')},
    };
    for (const auto& c : cases) expectSane(c.bytes, c.name);

    // Unlike a failed file read, parsing empty bytes resets data filled before: moves and chat are
    // cleared and the start goes back to the opening.
    RecordData empty;
    empty.moves << QStringLiteral("车一平二");
    empty.chat << QStringLiteral("old|1|0");
    EXPECT_EQ(ParseRecord(QByteArray(), empty), ReadResult::Ok);
    EXPECT_TRUE(empty.moves.isEmpty());
    EXPECT_TRUE(empty.chat.isEmpty());
    EXPECT_FALSE(empty.hasPosition);
    EXPECT_EQ(empty.setupPosition, StartingPosition);
}

// ---- The token helpers ----

TEST(RecordTokens, MoveTokensAreFourCharactersOfTheNotationAlphabet) {
    // A move token is four characters once trimmed; full-width digits count as digits, 0 is
    // refused wherever a digit stands, and four plain digits are refused while "12三4" passes.
    const struct {
        QString text;
        bool move;
    } cases[] = {
        {"炮二平五", true},   {"马8进7", true},    {"前车进一", true},    {"中兵平四", true},
        {"砲2平5", true},     {"一二三四", true},  {"1234", false},       {"12三4", true},
        {" 车一平二 ", true}, {"马８进７", true},  {"马8进0", false},     {"马０进7", false},
        {"[车一平", false},   {"车一平]", false},  {"车一平二五", false}, {"车一平", false},
        {"", false},          {".", false},        {"车一.二", false},    {"车A平二", false},
        {"黑方认输", false},  {"１２３４", false}, {"车 平二", false},    {"帅將进一", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsMoveToken(c.text), c.move) << c.text.toStdString();
}

TEST(RecordTokens, CommentTokensAndNumbers) {
    const struct {
        QString text;
        bool numeric, comment;
    } cases[] = {
        {"", false, false},     {"   ", false, false},  {".", false, false},
        {"7", true, false},     {" 42 ", true, false},  {"-3", true, false},
        {"+3.5", true, false},  {".5", true, false},    {"5.", true, false},
        {"1e3", true, false},   {"2E-4", true, false},  {"１２", true, false},
        {"1e", false, true},    {"1.2.3", false, true}, {"-", false, true},
        {"12a", false, true},   {"a12", false, true},   {"好棋", false, true},
        {"x|1|0", false, true}, {"[张三", false, true}, {"..", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumeric(c.text), c.numeric) << '"' << c.text.toStdString() << '"';
        EXPECT_EQ(IsCommentToken(c.text), c.comment) << '"' << c.text.toStdString() << '"';
    }
}

TEST(RecordTokens, CollapseRepeatsTrimsAndFoldsRunsOfTheSeparator) {
    const struct {
        QString text, separator, result;
    } cases[] = {
        {"  a   b  ", " ", "a b"},
        {"a b", " ", "a b"},
        {"a     b      c", " ", "a b c"},
        {"a,,,,,b,", ",", "a,b,"},
        {"  ,,a  ", ",", ",a"},
        {"xyxyxyz", "xy", "xyz"},
        {"", " ", ""},
        {"  ", " ", ""},
        {" a ", "", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CollapseRepeats(c.text, c.separator), c.result)
            << '"' << c.text.toStdString() << "\" by \"" << c.separator.toStdString() << '"';
}

// ---- Saving ----

TEST(RecordSave, AWriteReplacesTheFileOnlyWhenItSucceeds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("game.xqr"));
    ASSERT_TRUE(WriteFileSafely(path, QByteArray("first version\r\n")));
    EXPECT_EQ(readAll(path), QByteArray("first version\r\n"));
    ASSERT_TRUE(WriteFileSafely(path, QByteArray("second\r\n")));
    EXPECT_EQ(readAll(path), QByteArray("second\r\n"));
    // Only game.xqr is in the folder after two writes, so no temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"game.xqr"}));

    // A path in a missing folder makes the write fail and creates nothing there.
    const QString nowhere = dir.filePath(QStringLiteral("missing/game.xqr"));
    EXPECT_FALSE(WriteFileSafely(nowhere, QByteArray("x")));
    EXPECT_FALSE(QFile::exists(nowhere));
    // A write to a folder's path fails and the folder is still there.
    EXPECT_FALSE(WriteFileSafely(dir.path(), QByteArray("x")));  // a folder is no file
    EXPECT_TRUE(QDir(dir.path()).exists());
}

#ifdef Q_OS_UNIX
TEST(RecordSave, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("game.xqr"));
    const QByteArray old("the saved game\r\n");
    ASSERT_TRUE(WriteFileSafely(path, old));

    // Files may grow to 4 KiB only: the new content cannot be written in full.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 4096 bytes is far below the 64 KiB written next, so that write cannot finish.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process when a file passes the limit; ignoring it makes the
    // write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteFileSafely(path, QByteArray(64 * 1024, 'x'));
    // The limit and the handler are restored right after the write, before any check that could
    // end the test.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readAll(path), old);
    // The failed write leaves no temporary file beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"game.xqr"}));
}
#endif

}  // namespace
}  // namespace xq
