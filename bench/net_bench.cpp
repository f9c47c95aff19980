// A move's round trip between two tables over loopback, against a raw TCP ping-pong of the same
// message sizes on the same event loop: the protocol must cost little beyond the socket.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "net/Wiring.h"
#include "play/SilentPrompter.h"
#include "play/Table.h"

namespace {

void runUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Side {
    xq::SilentPrompter prompter;  // the colours are decided by its letter
    xq::Connection link;
    xq::Table table;
    explicit Side(const char* letter)
        : prompter(QString::fromLatin1(letter)), table({&prompter, nullptr, &link}, {}) {
        xq::WireConnection(link, table);
    }
    void move(int slot, int col, int row) {
        table.PieceClick(slot);
        const xq::Point p = xq::ManPlace(col, row);
        table.BoardClick(xq::kLeftButton, p.x + xq::kSquareSize / 2, p.y + xq::kSquareSize / 2);
    }
};

void BM_MoveRoundTrip(benchmark::State& state) {
    Side host("R"), guest("B");  // different letters: the host plays red
    host.table.Logon(QStringLiteral("host"), true, QStringLiteral("0"));
    guest.table.Logon(QStringLiteral("guest"), true, QString::number(host.link.listeningPort()));
    guest.table.SetAddress(QStringLiteral("127.0.0.1"));
    guest.table.Run(xq::Cmd::mnuLink);
    runUntil([&] { return host.table.gamePhase() == xq::kPhaseConnected; });
    host.table.Run(xq::Cmd::mnuNew);
    runUntil([&] { return host.table.gamePhase() == xq::kPhasePlaying; });

    // Red's chariot and black's chariot step out and back along their edge files.
    int ply = 0;
    for (auto _ : state) {
        const bool out = ply % 4 == 0;
        host.move(24, 0, out ? 8 : 9);
        ++ply;
        runUntil([&] { return guest.table.game().plyCount() == ply; });
        guest.move(8, 8, out ? 8 : 9);  // black's chariot on black's turned board
        ++ply;
        runUntil([&] { return host.table.game().plyCount() == ply; });
    }
    if (ply > 0 && host.table.game().recordText().isEmpty()) state.SkipWithError("no moves made");
}
BENCHMARK(BM_MoveRoundTrip);

void BM_RawPingPong(benchmark::State& state) {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QTcpSocket client;
    QTcpSocket* peer = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection,
                     [&] { peer = server.nextPendingConnection(); });
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    runUntil([&] { return peer != nullptr && client.state() == QAbstractSocket::ConnectedState; });
    const QByteArray ping("Play 2408", 10), pong("Play 0808", 10);
    qint64 answered = 0, received = 0;
    QObject::connect(peer, &QTcpSocket::readyRead, [&] {
        peer->readAll();
        peer->write(pong);
        ++answered;
    });
    QObject::connect(&client, &QTcpSocket::readyRead, [&] {
        client.readAll();
        ++received;
    });
    for (auto _ : state) {
        const qint64 before = received;
        client.write(ping);
        runUntil([&] { return received > before; });
    }
    benchmark::DoNotOptimize(answered);
}
BENCHMARK(BM_RawPingPong);

// A peer floods the host with 20,000 messages: empty ones (invalid, so the connection is cut
// after a short run of them) or chat lines (valid, so every one is handled). Reported: the time
// until the flood is dealt with, and the longest stretch in which the event loop did not come
// round (max_gap_ms), which is the longest any handler ran while the flood arrived.
void BM_Flood(benchmark::State& state) {
    const bool valid = state.range(0) != 0;
    xq::SilentPrompter prompter(QStringLiteral("R"));
    xq::Connection link;
    xq::Table table({&prompter, nullptr, &link}, {});
    xq::WireConnection(link, table);
    table.Logon(QStringLiteral("host"), true, QStringLiteral("0"));
    QByteArray flood;
    const QByteArray one = valid ? QByteArray("Msag\xe5\xa5\xbd", 7) : QByteArray();
    for (int i = 0; i < 20000; ++i) flood += one + '\0';

    double maxGap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, quint16(link.listeningPort()));
        runUntil([&] { return table.session().Connected; });
        peer.write(QByteArray("Init\xe4\xb9\x99", 7) + '\0');
        runUntil([&] { return table.gamePhase() == xq::kPhaseConnected; });
        QElapsedTimer tick;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            maxGap = std::max(maxGap, tick.nsecsElapsed() / 1e6), tick.restart();
        });
        state.ResumeTiming();

        tick.start();
        probe.start();
        peer.write(flood);
        if (valid)
            runUntil([&] { return table.game().chat().size() == 20000; });
        else
            runUntil([&] { return !table.session().Connected; });
        probe.stop();

        state.PauseTiming();
        peer.abort();
        runUntil([&] { return !table.session().Connected; });
        state.ResumeTiming();
    }
    state.counters["max_gap_ms"] = maxGap;
}
BENCHMARK(BM_Flood)->ArgName("valid")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// The same round trip with the two tables joined directly, no socket between them: what the
// protocol, the rules, the record and the notation cost on both sides, on their own.
class DirectLink : public xq::Link {
  public:
    xq::Table* peer = nullptr;
    bool Listen(int, QString&) override { return true; }
    bool ConnectTo(const QString&, int, QString&) override { return true; }
    void AcceptPending() override { open = true; }
    void RejectPending() override {}
    void Send(const QString& message) override {
        if (peer) peer->Receive(message);
    }
    void CloseGame() override { open = false; }
    void CloseAll() override { open = false; }
    bool GameOpen() const override { return open; }
    bool open = false;
    QString LocalIP() const override { return {}; }
    QString RemoteIP() const override { return {}; }
};

void BM_MoveRoundTripWithoutSockets(benchmark::State& state) {
    xq::SilentPrompter hostPrompter(QStringLiteral("R")), guestPrompter(QStringLiteral("B"));
    DirectLink toGuest, toHost;
    xq::Table host({&hostPrompter, nullptr, &toGuest}, {});
    xq::Table guest({&guestPrompter, nullptr, &toHost}, {});
    host.Logon(QStringLiteral("host"), true, QStringLiteral("0"));
    guest.Logon(QStringLiteral("guest"), true, QStringLiteral("0"));
    host.OnConnectionRequest();
    toGuest.peer = &guest;
    toHost.peer = &host;
    guest.OnConnected();
    host.Run(xq::Cmd::mnuNew);
    if (host.gamePhase() != xq::kPhasePlaying) state.SkipWithError("no game");
    auto move = [](xq::Table& t, int slot, int col, int row) {
        t.PieceClick(slot);
        const xq::Point p = xq::Intersection(col, row);
        t.BoardClick(xq::kLeftButton, p.x, p.y);
    };
    int ply = 0;
    for (auto _ : state) {
        const bool out = ply % 4 == 0;
        move(host, 24, 0, out ? 8 : 9);
        move(guest, 8, 8, out ? 8 : 9);
        ply += 2;
    }
    if (ply > 0 && guest.game().plyCount() != ply) state.SkipWithError("the moves did not arrive");
}
BENCHMARK(BM_MoveRoundTripWithoutSockets);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
