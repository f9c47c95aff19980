#pragma once
// The game protocol as a state machine on this side of the connection: the named phase, whether
// this side is the host, the requests that wait for the peer's answer, and the run of invalid
// messages. It judges every message against that state; the table carries out what it accepts.

#include <QString>
#include <cstdint>

namespace xq {

enum class Phase {
    NotConnected,      // listening, or connecting out
    AwaitingGreeting,  // the host accepted a guest that has not sent "Init" yet
    Connected,         // greeted, no game
    Guessing,          // the colours are being guessed
    Playing,           // a network game runs
};

// The requests this side makes and the answers that settle them.
enum class Request { Guess, Draw, TakeBack, Swap };

enum class Word {
    Msag,
    Init,
    Name,
    Gues,
    YouR,
    YouB,
    Load,
    IsCu,
    Cust,
    Play,
    Lose,
    Draw,
    DYes,
    DNot,
    Regr,
    RYes,
    RNot,
    Chan,
    CYes,
    CNot,
    InvalidReply,  // "Invalid Command", the peer's answer to a message it could not handle
    Unknown,
};

struct Message {
    Word word = Word::Unknown;
    QString text;  // the whole message
    // After the four letters: a name or a chat line.
    QString rest() const { return text.mid(4); }
    // After the four letters and a blank: a letter, a position, a move.
    QString arg() const { return text.mid(5); }
};

// What to do with a message.
enum class Judgement {
    Accept,
    Ignore,   // an answer to nothing this side asked, or a request with no game: logged, no reply
    Invalid,  // the documented reply "Invalid Command" and the reset to no game
};

class PeerSession {
  public:
    static constexpr int kInvalidLimit = 20;  // invalid messages in a row before the line is cut

    static Message Parse(const QString& text) { return {WordOf(text), text}; }
    static Word WordOf(QStringView text);

    Judgement Judge(const Message& message) const;

    Phase phase() const { return phase_; }
    bool host() const { return host_; }
    // The documented numbers: 3 not connected or awaiting "Init", 0 connected, 2 playing.
    std::int32_t gamePhase() const;

    void Disconnected();
    void Accepted();      // this side is the host; the guest is to greet
    void ConnectedOut();  // this side is the guest, connected
    void Greeted();
    void GuessStarted() { phase_ = Phase::Guessing; }
    void GameStarted();
    void GameEnded();  // back to connected with no game

    // This side's own requests.
    void Ask(Request request) {
        pending_ = request;
        hasPending_ = true;
    }
    bool Awaits(Request request) const { return hasPending_ && pending_ == request; }
    void Settle() { hasPending_ = false; }

    // Counts a message: true once the run of invalid ones reaches the limit.
    bool CountInvalid() { return ++invalidRun_ >= kInvalidLimit; }
    void CountValid() { invalidRun_ = 0; }

  private:
    Phase phase_ = Phase::NotConnected;
    bool host_ = false;
    Request pending_ = Request::Guess;
    bool hasPending_ = false;
    int invalidRun_ = 0;
};

}  // namespace xq
