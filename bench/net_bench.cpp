// A move's round trip between two tables over loopback, against a raw TCP ping-pong of the same
// message sizes on the same event loop: the protocol must cost little beyond the socket.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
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
        table.BoardClick(xq::kLeftButton, p.x, p.y);
    }
};

void BM_MoveRoundTrip(benchmark::State& state) {
    Side host("R"), guest("B");  // different letters: the host plays red
    host.table.Logon(QStringLiteral("host"), true, QStringLiteral("0"));
    guest.table.Logon(QStringLiteral("guest"), true, QString::number(host.link.listeningPort()));
    guest.table.SetAddress(QStringLiteral("127.0.0.1"));
    guest.table.Run(xq::Cmd::mnuLink);
    runUntil([&] { return host.table.session().GamePhase == xq::kPhaseConnected; });
    host.table.Run(xq::Cmd::mnuNew);
    runUntil([&] { return host.table.session().GamePhase == xq::kPhasePlaying; });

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
