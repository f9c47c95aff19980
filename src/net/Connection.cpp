#include "net/Connection.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTimer>

namespace xq {

namespace {
// A peer reached over IPv4 shows as the dotted address the player would type into 连向, not as
// its IPv6-mapped form.
QString peerAddressOf(const QTcpSocket* socket) {
    const QHostAddress address = socket->peerAddress();
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip).toString() : address.toString();
}
}  // namespace

Connection::Connection(QObject* parent) : QObject(parent) {
    connect(&listen_, &QTcpServer::newConnection, this, &Connection::connectionRequested);
    connect(&listen_, &QTcpServer::acceptError, this,
            [this] { emit listenError(listen_.errorString()); });
}

Connection::~Connection() {
    CloseAll();
}

bool Connection::Listen(int port, QString& error) {
    listen_.close();
    if (listen_.listen(QHostAddress::Any, quint16(port))) return true;
    error = listen_.errorString();
    return false;
}

int Connection::listeningPort() const {
    return listen_.isListening() ? listen_.serverPort() : 0;
}

bool Connection::ConnectTo(const QString& host, int port, QString& error) {
    CloseGame();
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535) {
        error = QStringLiteral("invalid address");
        return false;
    }
    auto* socket = new QTcpSocket(this);
    adopt(socket);
    connect(socket, &QTcpSocket::connected, this, &Connection::connected);
    socket->connectToHost(host.trimmed(), quint16(port));
    return true;
}

void Connection::AcceptPending() {
    QTcpSocket* socket = listen_.nextPendingConnection();
    if (!socket) return;
    CloseGame();
    socket->setParent(this);
    adopt(socket);
    remoteIP_ = peerAddressOf(socket);
}

// A second peer while a game connection exists is turned away; the game goes on.
void Connection::RejectPending() {
    while (QTcpSocket* socket = listen_.nextPendingConnection()) {
        socket->abort();
        socket->deleteLater();
    }
}

void Connection::adopt(QTcpSocket* socket) {
    game_ = socket;
    frames_.clear();
    connect(socket, &QTcpSocket::readyRead, this, &Connection::readGame);
    connect(socket, &QTcpSocket::connected, this,
            [this, socket] { remoteIP_ = peerAddressOf(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket != game_) return;
        dropGame();
        emit closedByPeer();
    });
    connect(socket, &QTcpSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError e) {
                if (socket != game_ || e == QAbstractSocket::RemoteHostClosedError) return;
                const QString description = socket->errorString();
                dropGame();
                emit gameError(description);
            });
}

void Connection::dropGame() {
    if (!game_) return;
    QTcpSocket* socket = game_;
    game_ = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    frames_.clear();
}

void Connection::Send(const QString& message) {
    if (game_ && game_->state() == QAbstractSocket::ConnectedState)
        game_->write(FrameBuffer::encode(message));
}

void Connection::CloseGame() {
    if (!game_) return;
    game_->flush();
    dropGame();
}

void Connection::CloseAll() {
    CloseGame();
    RejectPending();
    listen_.close();
}

bool Connection::GameOpen() const {
    return game_ && game_->state() != QAbstractSocket::UnconnectedState;
}

QString Connection::LocalIP() const {
    if (game_ && game_->state() == QAbstractSocket::ConnectedState)
        return game_->localAddress().toString();
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return QHostAddress(QHostAddress::LocalHost).toString();
}

QString Connection::RemoteIP() const {
    return remoteIP_;
}

void Connection::readGame() {
    if (!game_) return;
    frames_.append(game_->readAll());
    deliver();
}

// A bounded number of messages per event: a flood from the peer is handled a batch at a time
// from the top of the event loop, so the window keeps running between batches. The whole
// messages that came before an oversized one are the peer's too: they are handled in order, and
// only then does the connection end.
void Connection::deliver() {
    if (delivering_) return;  // a handler below is still at work; the next batch takes these
    delivering_ = true;
    QString message;
    int handled = 0;
    while (handled < kBatch && game_) {
        if (frames_.next(message)) {
            ++handled;
            emit messageReceived(message);
            continue;
        }
        if (frames_.oversized() || game_->bytesAvailable() <= 0) break;
        frames_.append(game_->readAll());
    }
    delivering_ = false;
    if (!game_) return;
    if (handled == kBatch) {
        if (!batchQueued_) {
            batchQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                batchQueued_ = false;
                deliver();
            });
        }
        return;
    }
    if (frames_.oversized()) {
        dropGame();
        emit oversizedMessage();
    }
}

}  // namespace xq
