/*
 * Names the protocol's four-letter words and judges each message by this side's phase, role and
 * pending request. WordOf turns a message's text into a Word, and Judge decides Accept, Ignore or
 * Invalid without changing anything. The phase and request calls move the state from greeting
 * through guessing and play back to no game.
 */
#include "net/PeerSession.h"

#include <array>
#include <utility>

namespace xq {

namespace {
// WordOf compares a message's first four letters with these names in turn; they are distinct, so
// the order does not matter.
constexpr std::array<std::pair<const char*, Word>, 20> kWords = {{
    {"Msag", Word::Msag}, {"Init", Word::Init}, {"Name", Word::Name}, {"Gues", Word::Gues},
    {"YouR", Word::YouR}, {"YouB", Word::YouB}, {"Load", Word::Load}, {"IsCu", Word::IsCu},
    {"Cust", Word::Cust}, {"Play", Word::Play}, {"Lose", Word::Lose}, {"Draw", Word::Draw},
    {"DYes", Word::DYes}, {"DNot", Word::DNot}, {"Regr", Word::Regr}, {"RYes", Word::RYes},
    {"RNot", Word::RNot}, {"Chan", Word::Chan}, {"CYes", Word::CYes}, {"CNot", Word::CNot},
}};

// Requests, answers and the resignation are whole messages of four letters.
bool bare(Word word) {
    // The words not listed here (Msag, Init, Name, Gues, Load, Cust and Play) may carry text after
    // their four letters.
    switch (word) {
        case Word::YouR:
        case Word::YouB:
        case Word::IsCu:
        case Word::Lose:
        case Word::Draw:
        case Word::DYes:
        case Word::DNot:
        case Word::Regr:
        case Word::RYes:
        case Word::RNot:
        case Word::Chan:
        case Word::CYes:
        case Word::CNot: return true;
        default: return false;
    }
}
}  // namespace

Word PeerSession::WordOf(QStringView text) {
    // Checked as a whole first, since its first four letters name no word.
    if (text == QLatin1String("Invalid Command")) return Word::InvalidReply;
    // A text shorter than four letters stays whole, so it matches no name and is Unknown.
    const QStringView word = text.left(4);
    for (const auto& [name, w] : kWords) {
        if (word != QLatin1String(name)) continue;
        // "YouR" is whole; "YouRx" is no message of the protocol.
        return bare(w) && text.size() != 4 ? Word::Unknown : w;
    }
    return Word::Unknown;
}

Judgement PeerSession::Judge(const Message& m) const {
    const bool connected = phase_ == Phase::Connected;
    const bool playing = phase_ == Phase::Playing;
    // Requests made with no game, and answers to nothing asked, are ignored rather than invalid: a
    // Lose while Connected is Ignore, while an Init sent to a guest is Invalid.
    switch (m.word) {
        case Word::Msag:
        case Word::Name: return Judgement::Accept;
        case Word::Init:
            return host_ && phase_ == Phase::AwaitingGreeting ? Judgement::Accept
                                                              : Judgement::Invalid;
        case Word::Gues: return !host_ && connected ? Judgement::Accept : Judgement::Invalid;
        case Word::YouR:
        case Word::YouB: return Awaits(Request::Guess) ? Judgement::Accept : Judgement::Ignore;
        case Word::Load: return !host_ && connected ? Judgement::Accept : Judgement::Invalid;
        case Word::IsCu:
        case Word::Cust: return connected ? Judgement::Accept : Judgement::Invalid;
        case Word::Play: return playing ? Judgement::Accept : Judgement::Invalid;
        case Word::Lose:
        case Word::Draw:
        case Word::Regr:
        case Word::Chan: return playing ? Judgement::Accept : Judgement::Ignore;
        case Word::DYes:
        case Word::DNot: return Awaits(Request::Draw) ? Judgement::Accept : Judgement::Ignore;
        case Word::RYes:
        case Word::RNot: return Awaits(Request::TakeBack) ? Judgement::Accept : Judgement::Ignore;
        case Word::CYes:
        case Word::CNot: return Awaits(Request::Swap) ? Judgement::Accept : Judgement::Ignore;
        case Word::InvalidReply:
        case Word::Unknown: return Judgement::Invalid;
    }
    return Judgement::Invalid;
}

// Guessing reports 0, as Connected does.
std::int32_t PeerSession::gamePhase() const {
    switch (phase_) {
        case Phase::NotConnected:
        case Phase::AwaitingGreeting: return 3;
        case Phase::Connected:
        case Phase::Guessing: return 0;
        case Phase::Playing: return 2;
    }
    return 3;
}

// Clears the pending request and the invalid run, as Accepted and ConnectedOut do, so a new
// connection starts fresh.
void PeerSession::Disconnected() {
    phase_ = Phase::NotConnected;
    hasPending_ = false;
    invalidRun_ = 0;
}

void PeerSession::Accepted() {
    host_ = true;
    phase_ = Phase::AwaitingGreeting;
    hasPending_ = false;
    invalidRun_ = 0;
}

void PeerSession::ConnectedOut() {
    host_ = false;
    phase_ = Phase::Connected;
    hasPending_ = false;
    invalidRun_ = 0;
}

void PeerSession::Greeted() {
    phase_ = Phase::Connected;
}

void PeerSession::GameStarted() {
    phase_ = Phase::Playing;
}

// Unlike Disconnected, this keeps the run of invalid messages.
void PeerSession::GameEnded() {
    phase_ = Phase::Connected;
    hasPending_ = false;
}

}  // namespace xq
