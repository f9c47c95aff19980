#pragma once
// Two complete tables joined by a real loopback connection, in one test process, with scripted
// prompters. Everything runs on the test's event loop, as in the program.

#include <QCoreApplication>
#include <functional>
#include <memory>

#include "net/Wiring.h"
#include "support/Recorders.h"

namespace xq::test {

// Events for a while, for checks that something does not happen.
inline void settle(int milliseconds = 100) {
    waitFor([] { return false; }, milliseconds);
}

struct Peer {
    ScriptedPrompter prompter;
    RecordingSound sound;
    Connection link;
    Settings settings;
    Table table;

    Peer() : table({&prompter, &sound, &link, &RulesOnly(settings)}, {}) {
        WireConnection(link, table);
    }
    void setReferee(bool on) {
        if (table.referee() != on) table.Run(Cmd::mnuReferee);
    }
    const Game& game() const { return table.game(); }
    const Session& session() const { return table.session(); }
    int sideToMove() const { return table.sideToMove(); }
    std::int32_t gamePhase() const { return table.gamePhase(); }
    bool customizing() const { return table.customizing(); }
    const WindowView& view() const { return table.view(); }
    void move(int slot, int col, int row) { ClickMove(table, slot, col, row); }
};

// 甲 hosts and 乙 connects to it; both end connected, greeted and named, with no game.
struct Pair {
    Peer host;
    Peer guest;

    Pair() {
        host.table.Logon(QStringLiteral("甲"), true, QStringLiteral("0"));
        // The guest cannot listen on the taken port; it still connects out.
        guest.table.Logon(QStringLiteral("乙"), true, QString::number(host.link.listeningPort()));
        guest.table.SetAddress(QStringLiteral("127.0.0.1"));
        guest.table.Run(Cmd::mnuLink);
        waitFor([this] {
            return host.gamePhase() == kPhaseConnected &&
                   guest.session().OpponentName == QStringLiteral("甲");
        });
    }
    bool connected() const {
        return host.session().Connected && guest.session().Connected &&
               host.gamePhase() == kPhaseConnected && guest.gamePhase() == kPhaseConnected;
    }
    // The host starts a game; the letters decide who plays red.
    void start(const QString& hostLetter, const QString& guestLetter) {
        host.prompter.guessAnswers = {hostLetter};
        guest.prompter.guessAnswers = {guestLetter};
        host.table.Run(Cmd::mnuNew);
        waitFor([this] {
            return host.gamePhase() == kPhasePlaying && guest.gamePhase() == kPhasePlaying;
        });
    }
    Peer& red() { return host.session().MySide == kRed ? host : guest; }
    Peer& black() { return host.session().MySide == kRed ? guest : host; }
    bool samePly(int ply) const {
        return host.game().plyCount() == ply && guest.game().plyCount() == ply;
    }
};

}  // namespace xq::test
