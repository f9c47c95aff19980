#pragma once
// sckListen and sckGame over Qt Network, and the framing of messages. It never blocks: the
// outcome of connecting and everything the peer sends arrive as signals on the event loop.

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <deque>

#include "net/FrameBuffer.h"
#include "play/Ports.h"

namespace xq {

class Connection : public QObject, public Link {
    Q_OBJECT
  public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    bool Listen(int port, QString& error) override;
    bool ConnectTo(const QString& host, int port, QString& error) override;
    void AcceptPending() override;
    void RejectPending() override;
    void Send(const QString& message) override;
    void CloseGame() override;
    void CloseAll() override;
    bool GameOpen() const override;
    QString LocalIP() const override;
    QString RemoteIP() const override;

    int listeningPort() const;

  signals:
    void connectionRequested();
    void connected();
    void closedByPeer();
    void gameError(const QString& description);
    void listenError(const QString& description);
    // One whole message, in order; messages that arrive while one is being handled (a question
    // box open inside its handler) wait their turn.
    void messageReceived(const QString& message);
    void oversizedMessage();

  private:
    void adopt(QTcpSocket* socket);
    void dropGame();
    void readGame();
    void deliver();

    QTcpServer listen_;
    QPointer<QTcpSocket> game_;
    QString remoteIP_;
    FrameBuffer frames_;
    static constexpr int kBatch = 64;  // messages handled per event at the most
    bool delivering_ = false;
    bool batchQueued_ = false;
};

}  // namespace xq
