#pragma once
// A UCI engine in a process of its own, spoken to without ever blocking the event loop: the
// handshake, options, one search at a time, and every line it answers checked before use.

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QTimer>
#include <optional>
#include <vector>

#include "board/Position.h"
#include "engine/UciMove.h"

namespace xq {

struct SearchLimit {
    enum class Kind { MoveTime, Depth, Infinite };
    Kind kind = Kind::MoveTime;
    int value = 1000;  // milliseconds or plies
    static SearchLimit Time(int ms) { return {Kind::MoveTime, ms}; }
    static SearchLimit ToDepth(int plies) { return {Kind::Depth, plies}; }
    static SearchLimit Endless() { return {Kind::Infinite, 0}; }
};

// What the engine thinks, from the point of view of the side to move in the searched position.
struct SearchInfo {
    int depth = 0;
    std::optional<int> centipawns;
    std::optional<int> mateIn;  // plies-to-mate sign convention of UCI: moves, negative = mated
    std::vector<Move> pv;       // the legal head of the principal variation
};

class EngineLink : public QObject {
    Q_OBJECT
  public:
    enum class State { Stopped, Starting, Ready, Searching, Failed };

    explicit EngineLink(QObject* parent = nullptr);
    ~EngineLink() override;

    // Starts the engine and shakes hands (uci, the options, isready); ready() or failed() follow.
    // Ignored while an engine is being talked to; after Quit or a failure it starts afresh.
    void Start(const QString& program, const QStringList& arguments = {});
    State state() const { return state_; }
    bool ready() const { return state_ == State::Ready; }
    bool searching() const { return state_ == State::Searching; }
    // Whether the engine still owes a best move, perhaps one of a stopped search.
    bool engineBusy() const { return running_ != 0; }
    // What the handshake found; the rank convention may be overridden by the user.
    bool offersVariant() const { return offersVariant_; }
    bool offersSkill() const { return offersSkill_; }
    QString engineName() const { return name_; }
    RankBase rankBase() const { return rankBase_; }
    void SetRankBase(RankBase base) {
        rankBase_ = base;
        rankOverridden_ = true;
    }
    // How long the handshake may take; a search may run past its time by this much too.
    void SetGrace(int milliseconds) { grace_ = milliseconds; }
    // The handshake's own allowance, on top of the grace.
    void SetHandshakeTime(int milliseconds) { handshakeTime_ = milliseconds; }
    // Whether the engine's process is still alive (it may outlive a failure or Quit briefly).
    bool processRunning() const { return process_.state() != QProcess::NotRunning; }

    // "setoption name Skill Level value n" when the engine offers it.
    void SetSkill(int level);
    // ucinewgame, before a search unrelated to the last.
    void NewGame();
    // Searches `position` (the standard-rules position with its side to move). A position
    // lacking a king, or one in which the side to move could take a king, is never sent: the
    // call returns 0, as it does while the engine is not ready. Otherwise the search's id; a
    // search still running is stopped first and its answer dropped.
    int Search(const Position& position, SearchLimit limit);
    // Ends the running search; its best move is dropped.
    void Stop();
    void Quit();

  signals:
    void readied();
    // Lines of the running search, at most a few a second are worth showing.
    void info(int search, const xq::SearchInfo& info);
    // The engine's best move, legal by the standard rules; nothing for "bestmove (none)": the side
    // to move has no legal move.
    void bestMove(int search, std::optional<xq::Move> move);
    // The engine cannot serve: it failed to start, died, never shook hands, overran its time, or
    // answered a move that is not legal. In plain words, for the player.
    void failed(const QString& reason);

  private:
    struct Request {
        int id = 0;
        Position position;
        SearchLimit limit;
    };

    void launch();
    void readLines();
    void handleLine(const QByteArray& line);
    void handleOption(const QList<QByteArray>& words);
    void handleHandshakeDone();
    void handleInfo(const QList<QByteArray>& words);
    void handleBestMove(const QList<QByteArray>& words);
    void begin(const Request& request);
    void askToStop();
    void deadlinePassed();
    void processEnded();
    void fail(const QString& reason);
    void send(const QByteArray& line);
    bool talking() const {
        return state_ == State::Starting || state_ == State::Ready || state_ == State::Searching;
    }

    QProcess process_;
    QTimer deadline_;
    QTimer quitTimer_;  // kills an engine that ignores quit
    QString program_;
    QStringList arguments_;
    bool startPending_ = false;  // Start waits for the last process to end
    int generation_ = 0;         // counts the Starts, so a handler can tell one happened
    bool uciOk_ = false;
    int handshakeTime_ = 5000;
    int skillMin_ = -1000000;
    int skillMax_ = 1000000;
    std::optional<int> skill_;
    int running_ = 0;                // the search whose best move the engine still owes, 0 for none
    std::optional<Request> queued_;  // waits for the stopped search's best move
    State state_ = State::Stopped;
    bool offersVariant_ = false;
    bool offersSkill_ = false;
    QString name_;
    RankBase rankBase_ = RankBase::Zero;
    bool rankOverridden_ = false;
    int grace_ = 1000;
    int searchId_ = 0;
    bool dropAnswer_ = false;  // a stopped search's best move is not wanted
    std::optional<Position> searched_;
    std::optional<SearchLimit> limit_;
    QByteArray pending_;
};

}  // namespace xq
