// The engine link against a scripted fake engine, under a real event loop, and against the real
// engine when it is installed.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/EngineLink.h"
#include "record/Fen.h"
#include "support/Positions.h"
#include "support/Recorders.h"

namespace xq {
namespace {

using test::BoardWith;
using test::waitFor;

// Time limit for each wait in milliseconds.
constexpr int kLong = 15000;  // generous: only a broken link runs into it

// A move given only by absolute start and end squares, before it is looked up among the legal
// moves.
struct Squares {
    Square from;
    Square to;
};

// The move of `position` between two absolute squares, which must be legal.
Move MoveOf(const Position& position, Squares squares) {
    // Scans StandardMoves for a matching from and to. On no match, ADD_FAILURE records a non-fatal
    // failure and a default Move comes back, so the test runs on and fails where the move is
    // compared.
    for (const Move& m : StandardMoves(position))
        if (m.from == squares.from && m.to == squares.to) return m;
    ADD_FAILURE() << "no legal move from (" << squares.from.col << "," << squares.from.row
                  << ") to (" << squares.to.col << "," << squares.to.row << ")";
    return {};
}

// The moves of a line from `position`, each legal after the ones before it.
std::vector<Move> LineOf(Position position, const std::vector<Squares>& line) {
    // The position is a copy and is advanced with make after each move, so every later pair is
    // looked up where it stands.
    std::vector<Move> moves;
    for (const Squares& s : line) {
        moves.push_back(MoveOf(position, s));
        position.make(moves.back());
    }
    return moves;
}

// Absolute squares of the opening's moves the fake engine speaks of.
constexpr Squares kCannonH3E3{{7, 7}, {4, 7}};  // 炮二平五: h3e3, or h2e2 counted from 0
// Columns a to i are 0 to 8. A rank counted from 1 maps to row 10 - rank, and from 0 to row 9 -
// rank. So b3 is (1, 7), and h3 and h2 both name (7, 7).
constexpr Squares kCannonB3E3{{1, 7}, {4, 7}};  // 炮八平五
constexpr Squares kHorseH10G8{{7, 0}, {6, 2}};  // 马8进7
constexpr Squares kHorseH1G3{{7, 9}, {6, 7}};   // 马二进三

// Red king on f1 (5, 9), black chariots on e7 and f6: red to move is mated, with no man of its
// own left but the king.
Position MatedRed() {
    // Chariots on (4, 3) and (5, 4), which are e7 and f6 as 10 - 7 = 3 and 10 - 6 = 4.
    return Position(BoardWith({{7, 4, 3}, {8, 5, 4}}), Side::Red);
}

// A link with everything it says recorded, talking to the fake engine with a log.
struct Session {
    // Declared first, so logPath has a directory while the link and its engine run.
    QTemporaryDir dir;
    EngineLink link;
    // Counts readied signals. After one start it should stay at 1.
    int readied = 0;
    QStringList failures;
    std::vector<std::pair<int, SearchInfo>> infos;
    // Cleared the first time info arrives while link.searching() is false.
    bool searchingThroughInfos = true;  // the link said it was searching whenever info came
    // Search ids paired with the answer. nullopt stands for an answer of no move.
    std::vector<std::pair<int, std::optional<Move>>> bests;

    Session() {
        QObject::connect(&link, &EngineLink::readied, [this] { ++readied; });
        QObject::connect(&link, &EngineLink::failed,
                         [this](const QString& reason) { failures << reason; });
        QObject::connect(&link, &EngineLink::info, [this](int id, const SearchInfo& info) {
            infos.push_back({id, info});
            // A running AND over every info signal received.
            searchingThroughInfos = searchingThroughInfos && link.searching();
        });
        QObject::connect(&link, &EngineLink::bestMove, [this](int id, std::optional<Move> move) {
            bests.push_back({id, move});
        });
    }
    QString logPath() const { return dir.filePath(QStringLiteral("received.log")); }
    void start(QStringList arguments) {
        // The log option is appended last, after the case's own arguments.
        arguments << QStringLiteral("--log") << logPath();
        link.Start(QStringLiteral(FAKE_ENGINE_PATH), arguments);
    }
    // Starts the fake engine and waits for the handshake to end, one way or the other.
    bool startReady(const QStringList& arguments) {
        start(arguments);
        waitFor([this] { return readied > 0 || !failures.isEmpty(); }, kLong);
        // The waitFor result is not used. Success needs exactly one readied signal and no failure.
        return readied == 1 && failures.isEmpty();
    }
    bool waitBests(std::size_t count) {
        // Returns false as soon as a failure arrives, instead of waiting out kLong.
        return waitFor([&] { return bests.size() >= count || !failures.isEmpty(); }, kLong) &&
               bests.size() >= count;
    }
    bool waitFailure() {
        return waitFor([this] { return !failures.isEmpty(); }, kLong);
    }
    // Every line the fake engine has received so far.
    QStringList log() const {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // split leaves an empty last piece after the final newline. Removing it makes back() the
        // last line received.
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }
    bool waitLogged(const QString& line) {
        return waitFor([&] { return log().contains(line); }, kLong);
    }
};

// The exact position line the link is expected to send for a position, built from its FEN.
QString PositionLine(const Position& position) {
    return QStringLiteral("position fen ") + QString::fromStdString(PositionToFen(position));
}

TEST(EngineLinkTest, HandshakeFindsTheConventionAndSendsOnlyOfferedOptions) {
    struct Case {
        const char* name;
        QStringList arguments;
        RankBase base;
        bool variant;
        // Everything the engine receives up to isready, checked line for line with the next field.
        QStringList handshake;     // what the engine receives up to isready
        QStringList afterReadied;  // then, for SetSkill(7), SetSkill(99), NewGame and a search
    };
    // A default Position is the opening, used for every search here.
    const Position opening;
    const QString go = QStringLiteral("go movetime 300");
    const std::vector<Case> cases = {
        {"variant",
         {QStringLiteral("--variant")},
         RankBase::One,
         true,
         {"uci", "setoption name UCI_Variant value xiangqi", "setoption name Threads value 1",
          "setoption name Skill Level value 3", "isready"},
         {"setoption name Skill Level value 7", "setoption name Skill Level value 20", "ucinewgame",
          "isready", PositionLine(opening), go}},
        {"plain",
         {QStringLiteral("--plain")},
         RankBase::Zero,
         false,
         {"uci", "setoption name Threads value 1", "isready"},
         {"ucinewgame", "isready", PositionLine(opening), go}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // Stored before the engine is known, then sent during the handshake only if the engine
        // offers Skill Level.
        s.link.SetSkill(3);  // before the engine is known: sent only when it offers the option
        ASSERT_TRUE(s.startReady(c.arguments)) << s.failures.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s.link.state(), EngineLink::State::Ready);
        EXPECT_EQ(s.link.rankBase(), c.base);
        EXPECT_EQ(s.link.offersVariant(), c.variant);
        EXPECT_EQ(s.link.offersSkill(), c.variant);
        EXPECT_EQ(s.link.engineName(), c.variant ? QStringLiteral("FakeEngine variant")
                                                 : QStringLiteral("FakeEngine plain"));
        s.link.SetSkill(7);
        // 99 is sent as 20, the top of the offered range.
        s.link.SetSkill(99);  // beyond the offered range -20..20
        s.link.NewGame();
        // Search ids are positive. Zero is what a refused search returns.
        const int id = s.link.Search(opening, SearchLimit::Time(300));
        EXPECT_GT(id, 0);
        EXPECT_TRUE(s.link.searching());
        ASSERT_TRUE(s.waitBests(1));
        EXPECT_EQ(s.link.state(), EngineLink::State::Ready);
        EXPECT_EQ(s.bests[0].first, id);
        // h3e3 and h2e2, each in its own convention, are the same cannon move.
        EXPECT_EQ(s.bests[0].second, MoveOf(opening, kCannonH3E3));
        // The log must match exactly. The plain engine gets no Skill Level line at all, and
        // nothing is sent besides what the case lists.
        EXPECT_EQ(s.log(), c.handshake + c.afterReadied);
    }
}

TEST(EngineLinkTest, TheUsersRankConventionWinsOverTheHandshake) {
    struct Case {
        const char* name;
        // Each engine answers in the overriding convention, so a correct parse still gives the
        // opening cannon move.
        QStringList arguments;  // the engine answers the cannon move in the overriding convention
        RankBase override;
        bool beforeStart;
    };
    const std::vector<Case> cases = {
        {"variant engine read from 0, set before Start",
         {"--variant", "--bestmove", "h2e2"},
         RankBase::Zero,
         true},
        {"variant engine read from 0, set during the handshake",
         {"--variant", "--bestmove", "h2e2"},
         RankBase::Zero,
         false},
        {"plain engine read from 1", {"--plain", "--bestmove", "h3e3"}, RankBase::One, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // The override is set either before Start or while the handshake is still under way. Both
        // times must win over what the handshake finds.
        if (c.beforeStart) s.link.SetRankBase(c.override);
        s.start(c.arguments);
        if (!c.beforeStart) s.link.SetRankBase(c.override);
        ASSERT_TRUE(waitFor([&] { return s.readied > 0 || !s.failures.isEmpty(); }, kLong));
        ASSERT_EQ(s.readied, 1);
        EXPECT_EQ(s.link.rankBase(), c.override);
        const Position opening;
        s.link.Search(opening, SearchLimit::ToDepth(2));
        ASSERT_TRUE(s.waitBests(1)) << s.failures.join(QLatin1Char('|')).toStdString();
        // h2e2 read from 0 and h3e3 read from 1 both decode to (7, 7) to (4, 7).
        EXPECT_EQ(s.bests[0].second, MoveOf(opening, kCannonH3E3));
    }
}

TEST(EngineLinkTest, InfoLinesGiveDepthScoreAndTheLegalHeadOfTheLine) {
    struct Case {
        const char* argument;  // the convention
        const char* line;
        bool emitted;
        int depth = 0;
        std::optional<int> centipawns = {};
        std::optional<int> mateIn = {};
        std::vector<Squares> pv = {};
    };
    // pv keeps moves only up to the first that is illegal where it stands. e3e4 fails at once, so
    // that case's pv is empty even though h3e3 after it would be legal. Lines without depth and
    // score, info string lines, and lines with a non-numeric depth, a cut-off score or a wdl score
    // give no info signal.
    const std::vector<Case> cases = {
        {"--variant",
         "info depth 7 seldepth 9 multipv 1 score cp 35 nodes 100 nps 1000 time 5 pv h3e3 h10g8 "
         "h1g3",
         true,
         7,
         35,
         {},
         {kCannonH3E3, kHorseH10G8, kHorseH1G3}},
        // a1a9: the chariot cannot pass its own soldier; the line stops before it.
        {"--variant",
         "info depth 12 score mate -3 pv h3e3 h10g8 a1a9 h1g3",
         true,
         12,
         {},
         -3,
         {kCannonH3E3, kHorseH10G8}},
        {"--variant", "info depth 5 score cp -20 pv e3e4 h3e3", true, 5, -20, {}, {}},
        {"--plain",
         "info depth 3 score cp 1 pv h2e2 h9g7",
         true,
         3,
         1,
         {},
         {kCannonH3E3, kHorseH10G8}},
        // Counted from 1, h3 is an empty square to an engine counting from 0.
        {"--plain", "info depth 3 score cp 1 pv h3e3", true, 3, 1, {}, {}},
        {"--variant", "info depth 9 currmove h3e3 currmovenumber 1", false},
        {"--variant", "info string depth 3 score cp 4 pv h3e3", false},
        {"--variant", "info depth x score cp 5 pv h3e3", false},
        {"--variant", "info depth 4 score cp", false},
        {"--variant", "info depth 4 score wdl 5 pv h3e3", false},
    };
    const Position opening;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Session s;
        ASSERT_TRUE(s.startReady({c.argument, "--say", c.line, "--bestmove",
                                  c.argument == QStringLiteral("--plain") ? "h2e2" : "h3e3"}));
        const int id = s.link.Search(opening, SearchLimit::Time(300));
        // The info line is written before bestmove, so once the answer is in, any info has been
        // handled.
        ASSERT_TRUE(s.waitBests(1));  // the info line came before the answer
        if (!c.emitted) {
            EXPECT_TRUE(s.infos.empty());
            continue;
        }
        ASSERT_EQ(s.infos.size(), 1u);
        EXPECT_EQ(s.infos[0].first, id);
        const SearchInfo& info = s.infos[0].second;
        EXPECT_EQ(info.depth, c.depth);
        EXPECT_EQ(info.centipawns, c.centipawns);
        EXPECT_EQ(info.mateIn, c.mateIn);
        EXPECT_EQ(info.pv, LineOf(opening, c.pv));
    }
}

TEST(EngineLinkTest, LinesNoEngineShouldWriteAreSkippedAndSplitLinesJoined) {
    Session s;
    // The fake engine writes lines no engine should, plus two ordinary info lines.
    ASSERT_TRUE(s.startReady({"--variant", "--garbage", "--info-lines", "2"}));
    const Position opening;
    const int id = s.link.Search(opening, SearchLimit::Time(300));
    ASSERT_TRUE(s.waitBests(1)) << s.failures.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(s.failures.isEmpty());
    EXPECT_EQ(s.bests[0].first, id);
    EXPECT_EQ(s.bests[0].second, MoveOf(opening, kCannonH3E3));
    // The line written in two pieces and ended by \r\n, then the two usual lines; none of the
    // broken ones.
    ASSERT_EQ(s.infos.size(), 3u);
    // The first info is the line sent in two pieces, joined into depth 3, cp 17 and the cannon
    // move.
    EXPECT_EQ(s.infos[0].second.depth, 3);
    EXPECT_EQ(s.infos[0].second.centipawns, 17);
    EXPECT_EQ(s.infos[0].second.pv, LineOf(opening, {kCannonH3E3}));
    EXPECT_EQ(s.infos[1].second.depth, 1);
    EXPECT_EQ(s.infos[2].second.depth, 2);
    EXPECT_EQ(s.infos[2].second.centipawns, 20);
    EXPECT_EQ(s.infos[2].second.pv, LineOf(opening, {kCannonH3E3, kHorseH10G8}));
}

TEST(EngineLinkTest, NoMoveIsBelievedOnlyWhenTheSideToMoveHasNone) {
    // Both spellings of "no move" are tried.
    for (const char* none : {"(none)", "0000"}) {
        SCOPED_TRACE(none);
        Session s;
        ASSERT_TRUE(s.startReady({"--variant", "--bestmove", none}));
        const int id = s.link.Search(MatedRed(), SearchLimit::ToDepth(3));
        ASSERT_GT(id, 0);
        ASSERT_TRUE(s.waitBests(1));
        EXPECT_EQ(s.bests[0].first, id);
        // Believed here because red really has no move in MatedRed.
        EXPECT_EQ(s.bests[0].second, std::nullopt);
        // A believed empty answer leaves the link Ready, not Failed.
        EXPECT_EQ(s.link.state(), EngineLink::State::Ready);
    }
}

TEST(EngineLinkTest, AnEngineThatCannotServeFailsInPlainWords) {
    struct Case {
        const char* name;
        QStringList arguments;
        SearchLimit limit;
        bool stopAfterwards;
        QString failure;
    };
    // The opening has moves, so "(none)" there is refused as an illegal answer, unlike in
    // MatedRed.
    const std::vector<Case> cases = {
        {"dies mid-search", {"--exit-on-go"}, SearchLimit::Time(300), false, "象棋引擎意外退出。"},
        {"answers off the board",
         {"--bestmove", "h2e9"},
         SearchLimit::Time(300),
         false,
         "象棋引擎给出了不合规则的着法：h2e9。"},
        {"answers no square",
         {"--bestmove", "zz"},
         SearchLimit::Time(300),
         false,
         "象棋引擎给出了不合规则的着法：zz。"},
        {"answers nothing",
         {"--bestmove", ""},
         SearchLimit::Time(300),
         false,
         "象棋引擎没有给出着法。"},
        {"claims no move in the opening",
         {"--bestmove", "(none)"},
         SearchLimit::Time(300),
         false,
         "象棋引擎给出了不合规则的着法：(none)。"},
        {"overruns its time",
         {"--delay-ms", "60000"},
         SearchLimit::Time(50),
         false,
         "象棋引擎超时。"},
        {"ignores stop", {"--ignore-stop"}, SearchLimit::Endless(), true, "象棋引擎没有回应。"},
        {"writes an endless line",
         {"--long-line", "70000"},
         SearchLimit::ToDepth(1),
         false,
         "象棋引擎发来的一行过长。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // A short grace keeps the timeout and no-answer cases quick.
        s.link.SetGrace(200);
        ASSERT_TRUE(s.startReady(QStringList{"--variant"} + c.arguments));
        ASSERT_GT(s.link.Search(Position(), c.limit), 0);
        // Stop is sent only once go infinite has reached the engine, which then ignores it.
        if (c.stopAfterwards) {
            ASSERT_TRUE(s.waitLogged(QStringLiteral("go infinite")));
            s.link.Stop();
        }
        ASSERT_TRUE(s.waitFailure());
        // Exactly one failure, with the case's wording.
        EXPECT_EQ(s.failures, QStringList{c.failure});
        EXPECT_TRUE(s.bests.empty());
        EXPECT_EQ(s.link.state(), EngineLink::State::Failed);
        // A failed link refuses further searches, returning id 0.
        EXPECT_EQ(s.link.Search(Position(), SearchLimit::Time(100)), 0);
        EXPECT_TRUE(waitFor([&] { return !s.link.processRunning(); }, kLong));
        // The engine process ending after the failure is not reported as a second failure.
        EXPECT_EQ(s.failures.size(), 1);  // the process's end is no second failure
    }
}

TEST(EngineLinkTest, AnEngineThatNeverShakesHandsFails) {
    struct Case {
        const char* name;
        QString program;
        QStringList arguments;
        QString failure;  // the start of the reason
    };
    const std::vector<Case> cases = {
        {"never says uciok",
         QStringLiteral(FAKE_ENGINE_PATH),
         {"--no-uciok"},
         "象棋引擎没有回应。"},
        {"exits at once", QStringLiteral("/bin/true"), {}, "象棋引擎意外退出。"},
        {"does not exist",
         QStringLiteral("/nonexistent/engine"),
         {},
         "无法启动象棋引擎：/nonexistent/engine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // Short handshake and grace times make these failures come quickly.
        s.link.SetHandshakeTime(100);
        s.link.SetGrace(100);
        s.link.Start(c.program, c.arguments);
        // Start returns at once, with the handshake still running.
        EXPECT_EQ(s.link.state(), EngineLink::State::Starting);
        // A search is refused before the handshake ends.
        EXPECT_EQ(s.link.Search(Position(), SearchLimit::Time(100)), 0);  // not ready yet
        ASSERT_TRUE(s.waitFailure());
        ASSERT_EQ(s.failures.size(), 1);
        // startsWith because the reason may carry more detail after the program path.
        EXPECT_TRUE(s.failures[0].startsWith(c.failure)) << s.failures[0].toStdString();
        EXPECT_EQ(s.readied, 0);
        EXPECT_EQ(s.link.state(), EngineLink::State::Failed);
        EXPECT_TRUE(waitFor([&] { return !s.link.processRunning(); }, kLong));
    }
}

TEST(EngineLinkTest, EachLimitIsSentAsItsGoCommand) {
    Session s;
    ASSERT_TRUE(s.startReady({"--variant"}));
    const Position opening;
    // Time sends movetime, ToDepth sends depth and Endless sends infinite, each after its own
    // position line.
    const int timed = s.link.Search(opening, SearchLimit::Time(250));
    ASSERT_TRUE(s.waitBests(1));
    const int deep = s.link.Search(opening, SearchLimit::ToDepth(4));
    ASSERT_TRUE(s.waitBests(2));
    const int endless = s.link.Search(opening, SearchLimit::Endless());
    ASSERT_TRUE(s.waitLogged(QStringLiteral("go infinite")));
    EXPECT_TRUE(s.link.searching());
    s.link.Stop();
    // searching() turns false as soon as Stop is called, before the engine answers.
    EXPECT_FALSE(s.link.searching());
    const int last = s.link.Search(opening, SearchLimit::Time(250));
    ASSERT_TRUE(s.waitBests(3));
    // Ids strictly increase from one search to the next.
    EXPECT_LT(timed, deep);
    EXPECT_LT(deep, endless);
    EXPECT_LT(endless, last);
    // The stopped endless search's answer never came out.
    EXPECT_EQ(s.bests[0].first, timed);
    // The bests hold the timed, deep and last searches only.
    EXPECT_EQ(s.bests[1].first, deep);
    EXPECT_EQ(s.bests[2].first, last);
    const QString position = PositionLine(opening);
    const QStringList expected = {position,     "go movetime 250", position,
                                  "go depth 4", position,          "go infinite",
                                  "stop",       position,          "go movetime 250"};
    // The comparison starts at the first position line, skipping the handshake.
    EXPECT_EQ(s.log().mid(s.log().indexOf(position)), expected);
}

TEST(EngineLinkTest, AStaleBestMoveIsNeverTakenForTheNewSearch) {
    enum class Race {
        NewSearchWhileThinking,
        NewSearchAfterTheAnswer,
        StopThenSearch,
        StopAndTheAnswerComes,
        Endless
    };
    struct Case {
        const char* name;
        QStringList arguments;
        Race race;
    };
    const std::vector<Case> cases = {
        {"a new search while the engine thinks",
         {"--delay-ms", "300"},
         Race::NewSearchWhileThinking},
        {"a new search after the engine has answered", {}, Race::NewSearchAfterTheAnswer},
        {"stop, then a new search", {"--delay-ms", "300"}, Race::StopThenSearch},
        {"stop, and the answer comes in before the next search",
         {"--delay-ms", "300"},
         Race::StopAndTheAnswerComes},
        {"an endless search replaced", {}, Race::Endless},
    };
    const Position opening;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_TRUE(s.startReady(QStringList{"--variant"} + c.arguments));
        // The first search is Endless only in the last case, and a two-second timed search
        // otherwise.
        const int first = s.link.Search(
            opening, c.race == Race::Endless ? SearchLimit::Endless() : SearchLimit::Time(2000));
        ASSERT_GT(first, 0);
        switch (c.race) {
            case Race::NewSearchWhileThinking: break;
            // Sleeping blocks the event loop, so the first answer sits in the pipe unread when the
            // second search is asked for.
            case Race::NewSearchAfterTheAnswer:
                // The answer waits in the pipe, unread, while the next search is asked for.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                break;
            case Race::StopThenSearch: s.link.Stop(); break;
            case Race::StopAndTheAnswerComes:
                s.link.Stop();
                // engineBusy stays true after Stop until the engine's answer to that search has
                // been read.
                EXPECT_TRUE(s.link.engineBusy());
                ASSERT_TRUE(waitFor([&] { return !s.link.engineBusy(); }, kLong));
                break;
            case Race::Endless: ASSERT_TRUE(s.waitLogged(QStringLiteral("go infinite"))); break;
        }
        const std::size_t infosBefore = s.infos.size();
        const int second = s.link.Search(opening, SearchLimit::Time(2000));
        EXPECT_GT(second, first);
        ASSERT_TRUE(s.waitBests(1));
        // The engine answers in order, so the first answer has been read by now.
        ASSERT_EQ(s.bests.size(), 1u);
        // The fake engine's second answer is the b3e3 cannon move. Getting it proves the first
        // answer, h3e3, was dropped rather than taken for this search.
        EXPECT_EQ(s.bests[0].first, second);
        EXPECT_EQ(s.bests[0].second, MoveOf(opening, kCannonB3E3));  // the second answer
        for (std::size_t i = infosBefore; i < s.infos.size(); ++i)
            EXPECT_EQ(s.infos[i].first, second);
        EXPECT_GT(s.infos.size(), infosBefore);
        // No info was passed on while the link was not searching.
        EXPECT_TRUE(s.searchingThroughInfos);
        EXPECT_EQ(s.link.state(), EngineLink::State::Ready);
        QStringList gos = s.log().filter(QRegularExpression(QStringLiteral("^(go|stop)")));
        // Exactly three lines: the first go, one stop and the second go. A stop already sent is
        // not repeated when the new search follows.
        EXPECT_EQ(gos.size(), 3) << gos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(gos.value(1), QStringLiteral("stop"));
    }
}

TEST(EngineLinkTest, APositionWithoutBothKingsOrWithAKingEnPriseIsNeverSent) {
    struct Case {
        const char* name;
        Position position;
    };
    const std::vector<Case> cases = {
        {"no black king", Position(BoardWith({{kBlackKing, 3, 0, false}}), Side::Red)},
        {"no red king", Position(BoardWith({{kRedKing, 5, 9, false}}), Side::Black)},
        {"red to move, the kings facing", Position(BoardWith({{kRedKing, 3, 9}}), Side::Red)},
        {"black to move, its chariot on the red king",
         Position(BoardWith({{7, 5, 5}}), Side::Black)},
    };
    Session s;
    // The one answer the fake engine gives, f1e1, is the only search that reaches it here.
    ASSERT_TRUE(s.startReady({"--variant", "--bestmove", "f1e1"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.link.Search(c.position, SearchLimit::Time(300)), 0);
        EXPECT_FALSE(s.link.searching());
    }
    // The same chariot with red to move: red is in check, and its king steps aside.
    const Position inCheck(BoardWith({{7, 5, 5}}), Side::Red);
    const int id = s.link.Search(inCheck, SearchLimit::Time(300));
    ASSERT_GT(id, 0);
    ASSERT_TRUE(s.waitBests(1)) << s.failures.join(QLatin1Char('|')).toStdString();
    // f1e1 is the red king's step from (5, 9) to (4, 9), out of the chariot's file.
    EXPECT_EQ(s.bests[0].second, MoveOf(inCheck, {{5, 9}, {4, 9}}));
    const QStringList positions = s.log().filter(QRegularExpression(QStringLiteral("^position")));
    // Only the in-check position ever reached the engine. The refused ones sent nothing.
    EXPECT_EQ(positions, QStringList{PositionLine(inCheck)});
}

TEST(EngineLinkTest, QuitEndsTheEngineQuietlyAndTheLinkStartsAgain) {
    struct Case {
        const char* name;
        QStringList arguments;
    };
    const std::vector<Case> cases = {
        {"the engine leaves on quit", {"--variant"}},
        {"the engine ignores quit and is killed", {"--variant", "--ignore-quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // The grace bounds how long an engine that ignores quit is left before it is killed.
        s.link.SetGrace(200);
        ASSERT_TRUE(s.startReady(c.arguments));
        ASSERT_GT(s.link.Search(Position(), SearchLimit::Endless()), 0);
        ASSERT_TRUE(s.waitLogged(QStringLiteral("go infinite")));
        // Quit in the middle of an endless search.
        s.link.Quit();
        // The state is Stopped at once, and searches are refused from then on.
        EXPECT_EQ(s.link.state(), EngineLink::State::Stopped);
        EXPECT_EQ(s.link.Search(Position(), SearchLimit::Time(100)), 0);
        EXPECT_TRUE(waitFor([&] { return !s.link.processRunning(); }, kLong));
        EXPECT_TRUE(s.failures.isEmpty());
        EXPECT_TRUE(s.bests.empty());
        // quit is the last line the engine received, with no stop before it.
        EXPECT_EQ(s.log().back(), QStringLiteral("quit"));

        // Started again at once, even before the last engine is gone.
        s.start({"--plain"});
        // Quit right after a start, then another start. Only the last start readies, so readied
        // goes from 1 to 2.
        s.link.Quit();
        s.start({"--plain"});
        ASSERT_TRUE(waitFor([&] { return s.readied > 1 || !s.failures.isEmpty(); }, kLong));
        EXPECT_EQ(s.readied, 2);
        // The new plain engine's rank convention replaces the variant engine's.
        EXPECT_EQ(s.link.rankBase(), RankBase::Zero);
        const int id = s.link.Search(Position(), SearchLimit::Time(300));
        ASSERT_TRUE(s.waitBests(1));
        EXPECT_EQ(s.bests[0].first, id);
        EXPECT_TRUE(s.failures.isEmpty());
    }
}

TEST(EngineLinkTest, FairyStockfishShakesHandsAndPlaysLegalMoves) {
    // Runs only against the real engine at this fixed path.
    const QString program = QStringLiteral("/usr/games/fairy-stockfish");
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "fairy-stockfish is not installed";
    Session s;
    s.link.Start(program);
    ASSERT_TRUE(waitFor([&] { return s.readied > 0 || !s.failures.isEmpty(); }, kLong));
    ASSERT_EQ(s.readied, 1) << s.failures.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(s.link.offersVariant());
    EXPECT_TRUE(s.link.offersSkill());
    // The real engine counts ranks from 1.
    EXPECT_EQ(s.link.rankBase(), RankBase::One);
    EXPECT_TRUE(s.link.engineName().startsWith(QStringLiteral("Fairy-Stockfish")));
    s.link.NewGame();

    Position position;
    // Two plies, with black's search made in the position after red's answer.
    for (int ply = 0; ply < 2; ++ply) {  // red's move, then black's reply to it
        const int id = s.link.Search(position, SearchLimit::Time(200));
        ASSERT_GT(id, 0);
        ASSERT_TRUE(s.waitBests(std::size_t(ply + 1)))
            << s.failures.join(QLatin1Char('|')).toStdString();
        const std::optional<Move> move = s.bests.back().second;
        ASSERT_TRUE(move.has_value());
        const std::vector<Move> legal = StandardMoves(position);
        // The answer must be one of the standard legal moves.
        EXPECT_NE(std::find(legal.begin(), legal.end(), *move), legal.end());
        // At least one info for this search with depth above 1 and a non-empty pv.
        const auto heard = std::find_if(s.infos.begin(), s.infos.end(), [&](const auto& i) {
            return i.first == id && i.second.depth > 1 && !i.second.pv.empty();
        });
        EXPECT_NE(heard, s.infos.end());
        position.make(*move);
    }

    // A third search, in the mated position, must return no move.
    const int mated = s.link.Search(MatedRed(), SearchLimit::ToDepth(4));
    ASSERT_TRUE(s.waitBests(3)) << s.failures.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.bests.back().first, mated);
    EXPECT_EQ(s.bests.back().second, std::nullopt);

    s.link.Quit();
    EXPECT_TRUE(waitFor([&] { return !s.link.processRunning(); }, kLong));
    EXPECT_TRUE(s.failures.isEmpty());
}

}  // namespace
}  // namespace xq
