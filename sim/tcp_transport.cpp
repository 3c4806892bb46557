/*
 * Runs a TCP server whose accepted sockets are kept in a map under ids that only grow, and each
 * peer is named "tcp#id" toward the hub. Every report is written to every kept client. A client is
 * refused at accept time by the refusal callback or by the client limit. A kept client is dropped
 * when it disconnects or when its unsent queue would pass kMaxQueuedBytes, and its closing is then
 * reported as an event and through closed. This object owns the sockets: it deletes them itself at
 * destruction and schedules them for deletion when it drops one.
 */
#include "sim/tcp_transport.h"

#include <QTcpSocket>

namespace zsim {

namespace {
// Ids come from m_nextId, which only grows, so a name is never reused by a later client within one
// run.
QString sourceName(quint64 id) { return QStringLiteral("tcp#%1").arg(id); }
}  // namespace

TcpTransport::TcpTransport(QObject* parent) : Transport(parent) {
  QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
}

TcpTransport::~TcpTransport() {
  // Each socket's connections to this object are removed before abort, so the disconnected signal
  // that abort may raise cannot call drop and erase from the map during this loop.
  for (auto& [id, sock] : m_clients) {
    sock->disconnect(this);
    sock->abort();
    delete sock;
  }
  m_clients.clear();
}

bool TcpTransport::listen(const QHostAddress& address, quint16 port, QString* error) {
  if (!m_server.listen(address, port)) {
    if (error) *error = QStringLiteral("TCP port %1: %2").arg(port).arg(m_server.errorString());
    return false;
  }
  return true;
}

void TcpTransport::accept() {
  // One newConnection signal can stand for several waiting clients, so the loop drains them all.
  while (QTcpSocket* sock = m_server.nextPendingConnection()) {
    const QString peer = QStringLiteral("%1:%2").arg(sock->peerAddress().toString()).arg(sock->peerPort());
    ++m_accepted;
    // m_accepted counts refused clients too, which is why stats report refusals "of" the accepted
    // connections. The refusal callback is asked only when one is set.
    if ((m_refuse && m_refuse()) || static_cast<int>(m_clients.size()) >= kMaxClients) {
      ++m_refused;
      reportEvent(QStringLiteral("TCP client %1 refused").arg(peer));
      sock->abort();
      sock->deleteLater();
      continue;
    }
    const quint64 id = m_nextId++;
    m_clients.emplace(id, sock);
    reportEvent(QStringLiteral("TCP client %1 connected as %2").arg(peer, sourceName(id)));
    // The raw socket pointer captured here stays usable, because drop cuts this connection before
    // the socket is aborted and deleted.
    QObject::connect(sock, &QTcpSocket::readyRead, this, [this, id, sock] {
      const QByteArray data = sock->readAll();
      if (!data.isEmpty()) received(sourceName(id), data);
    });
    QObject::connect(sock, &QTcpSocket::disconnected, this, [this, id] { drop(id, QStringLiteral("disconnected")); });
  }
}

// An id that is no longer in the map returns early, so dropping the same client twice does
// nothing.
void TcpTransport::drop(quint64 id, const QString& why) {
  const auto it = m_clients.find(id);
  if (it == m_clients.end()) return;
  QTcpSocket* sock = it->second;
  m_clients.erase(it);
  // The socket is disconnected from this object before abort so its disconnected signal does not
  // reenter drop. deleteLater avoids freeing a socket whose signal may still be on the stack.
  sock->disconnect(this);
  sock->abort();
  sock->deleteLater();
  reportEvent(QStringLiteral("%1 %2").arg(sourceName(id), why));
  closed(sourceName(id));
}

void TcpTransport::send(const QByteArray& bytes) {
  // Stuck clients are collected first and dropped after the loop, because drop erases from
  // m_clients and would invalidate the loop's iterator.
  std::vector<quint64> stuck;
  for (auto& [id, sock] : m_clients) {
    // A client with 1048476 bytes still queued cannot take a 200-byte report, since that would
    // make 1048676, above 1048576. Such a client gets nothing more and is dropped.
    if (sock->bytesToWrite() + bytes.size() > kMaxQueuedBytes) {
      stuck.push_back(id);
      continue;
    }
    sock->write(bytes);
  }
  for (quint64 id : stuck) drop(id, QStringLiteral("dropped: it does not read its reports"));
}

}  // namespace zsim
