// Boxes and dialogs without nested event loops: each is asked, the handler returns, and the
// answer comes back later as a continuation. While a box is open the peer's messages wait in
// order; when the connection drops, the questions about the peer's requests are withdrawn.

#include <QPointer>
#include <QTimer>

#include "play/Table.h"

namespace xq {

int Table::openBox(BoxKind kind) {
    const int id = ++lastBox_;
    boxes_.push_back({id, kind});
    return id;
}

// False when the box is no longer open: it was withdrawn and its answer counts for nothing.
bool Table::settleBox(int id) {
    const auto it =
        std::find_if(boxes_.begin(), boxes_.end(), [id](const Box& b) { return b.id == id; });
    if (it == boxes_.end()) return false;
    boxes_.erase(it);
    schedulePump();
    return true;
}

void Table::tell(const QString& text, std::function<void()> then) {
    if (!ports_.prompter) {
        if (then) then();
        return;
    }
    const int id = openBox(BoxKind::Plain);
    QPointer<Table> self(this);
    ports_.prompter->Information(id, text, [self, id, then = std::move(then)] {
        if (!self || !self->settleBox(id)) return;
        if (then) then();
    });
}

void Table::ask(const QString& text, std::function<void(bool)> then, BoxKind kind) {
    if (!ports_.prompter) {
        then(false);
        return;
    }
    const int id = openBox(kind);
    QPointer<Table> self(this);
    ports_.prompter->Question(id, text, [self, id, then = std::move(then)](bool yes) {
        if (!self || !self->settleBox(id)) return;
        then(yes);
    });
}

void Table::chooseFile(bool save, const QString& title, const QString& filter,
                       const QString& suffix, std::function<void(QString)> then) {
    if (!ports_.prompter) {
        then({});
        return;
    }
    const int id = openBox(BoxKind::Plain);
    QPointer<Table> self(this);
    auto answer = [self, id, then = std::move(then)](const QString& path) {
        if (!self || !self->settleBox(id)) return;
        then(path);
    };
    if (save)
        ports_.prompter->SaveFile(title, filter, suffix, std::move(answer));
    else
        ports_.prompter->OpenFile(title, filter, suffix, std::move(answer));
}

void Table::askToSave(const QString& question, std::function<void()> then) {
    ask(question, [this, then = std::move(then)](bool yes) {
        if (yes) return SaveRecordThen(then);
        then();
    });
}

void Table::dropPeerRequests() {
    withdrawPeerQuestions();
    closeGuess();
    closeWait();
    peer_.Settle();
    greeting_.stop();
}

void Table::withdrawPeerQuestions() {
    for (auto it = boxes_.begin(); it != boxes_.end();) {
        if (it->kind != BoxKind::PeerRequest) {
            ++it;
            continue;
        }
        if (ports_.prompter) ports_.prompter->Withdraw(it->id);
        it = boxes_.erase(it);
    }
    schedulePump();
}

void Table::post(std::function<void()> event, Word word) {
    if (boxes_.empty() && inbox_.empty()) {
        event();
        return;
    }
    inbox_.push_back({std::move(event), word});
}

// The waiting events run from the top of the event loop, a bounded number at a time.
void Table::schedulePump() {
    if (pumpQueued_ || inbox_.empty() || !boxes_.empty()) return;
    pumpQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        pumpQueued_ = false;
        pump();
    });
}

void Table::pump() {
    constexpr int kBatch = 50;
    for (int n = 0; n < kBatch && boxes_.empty() && !inbox_.empty(); ++n) {
        Event event = std::move(inbox_.front());
        inbox_.pop_front();
        event.run();
    }
    schedulePump();
}

void Table::openWait() {
    if (!ports_.prompter) return;
    QPointer<Table> self(this);
    ports_.prompter->OpenWait([self] {
        // The player gave up waiting. The peer may already have acted on the request, so the
        // connection is cut; the game is kept and saving offered, as for any drop.
        if (!self || !self->session_.Connected) return;
        if (self->ports_.link) self->ports_.link->CloseGame();
        self->connectionLost(QString());
    });
}

void Table::closeWait() {
    if (ports_.prompter) ports_.prompter->CloseWait();
}

void Table::closeGuess() {
    ++guessToken_;
    if (ports_.prompter) ports_.prompter->CloseGuess();
}

}  // namespace xq
