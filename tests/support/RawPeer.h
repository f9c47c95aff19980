#pragma once
// The other end of the wire written by hand: bytes out exactly as given, the table's messages
// back split at their NUL bytes, the way a faulty or hostile program on the other end would.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <functional>

#include "support/Recorders.h"

namespace xq::test {

inline QByteArray frame(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    return bytes;
}

// The other end of the wire: bytes out exactly as given, the table's messages back split at
// their NUL bytes.
class RawPeer {
  public:
    void attach(QTcpSocket* socket) {
        socket_ = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { read(); });
        if (socket->isOpen()) read();
    }
    void write(const QByteArray& bytes) {
        socket_->write(bytes);
        socket_->flush();
    }
    void send(const QString& text) { write(frame(text)); }
    bool await(const QString& message) {
        return waitFor([&] { return received.contains(message); });
    }
    bool closed() const { return socket_->state() == QAbstractSocket::UnconnectedState; }

    QStringList received;
    // Answers from inside the table's waiting dialog, as a peer program would.
    std::function<void(const QString&)> onMessage;

  private:
    void read() {
        inbox_ += socket_->readAll();
        for (qsizetype end = inbox_.indexOf('\0'); end >= 0; end = inbox_.indexOf('\0')) {
            const QString message = QString::fromUtf8(inbox_.left(end));
            inbox_.remove(0, end + 1);
            received << message;
            if (onMessage) onMessage(message);
        }
    }

    QTcpSocket* socket_ = nullptr;
    QByteArray inbox_;
};

}  // namespace xq::test
