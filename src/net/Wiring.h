#pragma once
// The connection's events go to the table's handlers: the desktop app and the tests that join
// two tables over a real socket use the same wiring.

#include "net/Connection.h"
#include "play/Table.h"

namespace xq {

inline void WireConnection(Connection& link, Table& table) {
    QObject::connect(&link, &Connection::connectionRequested, &table, &Table::OnConnectionRequest);
    QObject::connect(&link, &Connection::connected, &table, &Table::OnConnected);
    QObject::connect(&link, &Connection::closedByPeer, &table, &Table::OnClosedByPeer);
    QObject::connect(&link, &Connection::gameError, &table, &Table::OnGameError);
    QObject::connect(&link, &Connection::listenError, &table, &Table::OnListenError);
    QObject::connect(&link, &Connection::messageReceived, &table, &Table::Receive);
    QObject::connect(&link, &Connection::oversizedMessage, &table, &Table::OnOversizedMessage);
}

}  // namespace xq
