/*
 * Runs the TCP side of the gateway: listeners accept clients, each a Client that serves as the
 * SessionHost of its ClientSession. A client's bytes are read a chunk per event-loop turn and fed
 * to its session, which sends whole commands through the link. As link observer the server tracks
 * the selection and the mirror's held registers and gathers device lines in m_fanout, written once
 * per turn to every client. drop only marks a client and cuts its signals, and reap erases it on a
 * later turn, so every callback finds its client by id through find, which skips dropped ones.
 */
#include "gateway/gateway_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "gateway/client_session.h"

namespace zelvan::gateway {

struct TGatewayServer::Listener {
  QTcpServer* server = nullptr;
  ClientMode mode = ClientMode::Live;
};

// Routes the session's needs back to the server: link state, the tracked selection, mirror answers
// and writes.
struct TGatewayServer::Client final : SessionHost {
  Client(TGatewayServer& s, QTcpSocket* sock, quint64 clientId, ClientMode mode)
      : server(s), socket(sock), id(clientId), session(*this, mode, s.m_limits.garbageBound) {}

  bool linkReady() const override { return server.m_link.Ready(); }
  bool linkConnected() const override { return server.m_link.Connected(); }
  int deviceChannel() const override { return server.m_selection.channel(); }
  int deviceAddressSet() const override { return server.m_selection.addressSet(); }
  void sendToDevice(std::string_view command) override {
    server.m_link.SendRaw(QByteArray(command.data(), qsizetype(command.size())));
  }
  void sendToClient(std::string_view bytes) override {
    // Device lines already received go first, in order.
    server.flushFanout();
    server.writeTo(*this, bytes);
  }
  bool mirrorReport(int index, int channel, int addressSet, std::string& out) const override {
    return server.m_answers.report(index, channel, addressSet, out);
  }
  void mirrorFullState(int channel, int addressSet, std::string& out) const override {
    server.m_answers.fullState(channel, addressSet, out);
  }
  // Tells the session whether this client was dropped, which writeTo can do while the session is
  // still feeding.
  bool clientGone() const override { return dropped; }

  TGatewayServer& server;
  QTcpSocket* socket;
  quint64 id;
  ClientSession session;
  QString address;
  quint16 port = 0;
  QDateTime since;
  // Set while a queued readClient is pending; readyRead is then ignored, so one client never has
  // two reads queued.
  bool readQueued = false;
  bool dropped = false;
};

TGatewayServer::TGatewayServer(TZelvan_d& link, QObject* parent)
    : QObject(parent), m_link(link), m_answers(link), m_backlogRetry(new QTimer(this)) {
  // Single-shot at 5 ms: while the link's backlog is over the bound, waiting clients are retried
  // in 5 ms steps.
  m_backlogRetry->setSingleShot(true);
  m_backlogRetry->setInterval(5);
  connect(m_backlogRetry, &QTimer::timeout, this, &TGatewayServer::readWaitingClients);
  // Removed first in the destructor, so no observer callback arrives during stop.
  m_link.addObserver(this);
}

TGatewayServer::~TGatewayServer() {
  m_link.removeObserver(this);
  stop();
}

bool TGatewayServer::listen(const Endpoint& endpoint, QString* error) {
  auto l = std::make_unique<Listener>();
  l->server = new QTcpServer(this);
  l->mode = endpoint.mode;
  QTcpServer* server = l->server;
  if (!listenOn(
          endpoint, QStringLiteral("the gateway"), error,
          [server](const QHostAddress& a, quint16 port) { return server->listen(a, port); },
          [server] { return server->errorString().isEmpty() ? QStringLiteral("bad address") : server->errorString(); })) {
    // The server never listened, so it is deleted at once rather than kept.
    delete l->server;
    return false;
  }
  Listener* raw = l.get();
  // raw stays valid while the listener is in m_listeners; the connection goes with the QTcpServer.
  connect(l->server, &QTcpServer::newConnection, this, [this, raw] { accept(*raw); });
  m_listeners.push_back(std::move(l));
  return true;
}

void TGatewayServer::stop() {
  for (auto& l : m_listeners) {
    l->server->close();
    l->server->deleteLater();
  }
  m_listeners.clear();
  for (auto& c : m_clients) {
    // A client that drop already aborted is skipped.
    if (c->dropped) continue;
    c->dropped = true;
    // Cutting the signals first keeps the abort below from calling back into drop through
    // disconnected or errorOccurred.
    c->socket->disconnect(this);
    c->socket->abort();
    c->socket->deleteLater();
  }
  const bool had = !m_clients.empty();
  m_clients.clear();
  if (had) emit clientsChanged();
}

QList<Endpoint> TGatewayServer::endpoints() const {
  QList<Endpoint> list;
  for (const auto& l : m_listeners)
    list << Endpoint{l->server->serverAddress().toString(), l->server->serverPort(), l->mode};
  return list;
}

int TGatewayServer::liveClients() const {
  int n = 0;
  for (const auto& c : m_clients) n += c->dropped ? 0 : 1;
  return n;
}

void TGatewayServer::accept(Listener& listener) {
  while (QTcpSocket* socket = listener.server->nextPendingConnection()) {
    // Only live clients count, so dropped ones that wait for reap hold no slot; a connection over
    // the limit is aborted at once and counted.
    if (liveClients() >= m_limits.maxClients) {
      ++m_counters.refusedConnections;
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // Parented to the server, so the socket goes with it at the latest.
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The system holds little of a client's output either, so a client that
    // does not read is found out after a bounded amount.
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(m_limits.socketSendBuffer));
    // A client's bytes wait in the system until they are read, a chunk per
    // turn: the socket itself never holds much more.
    socket->setReadBufferSize(m_limits.readChunk * 2);
    // Ids start at 1 and only grow, so a stale id in a queued call never finds a newer client.
    auto c = std::make_unique<Client>(*this, socket, m_nextId++, listener.mode);
    c->address = socket->peerAddress().toString();
    c->port = socket->peerPort();
    c->since = QDateTime::currentDateTime();
    const quint64 id = c->id;
    // Handlers capture the id, not the Client, and look it up each time; after a drop, find gives
    // null.
    connect(socket, &QTcpSocket::readyRead, this, [this, id] {
      Client* cl = find(id);
      if (cl && !cl->readQueued) readClient(id);
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, id] {
      if (Client* cl = find(id)) drop(*cl, DropReason::Gone);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, id] {
      if (Client* cl = find(id)) drop(*cl, DropReason::Gone);
    });
    m_clients.push_back(std::move(c));
    emit clientsChanged();
  }
}

TGatewayServer::Client* TGatewayServer::find(quint64 id) const {
  for (const auto& c : m_clients)
    if (c->id == id && !c->dropped) return c.get();
  return nullptr;
}

void TGatewayServer::readClient(quint64 id) {
  Client* c = find(id);
  if (!c) return;
  c->readQueued = false;
  // readWaitingClients on the timer later reads every client left waiting, since no further
  // readyRead may come for bytes already there.
  if (m_link.pendingSendBytes() > m_limits.maxLinkBacklog) {
    // The device does not take commands as fast as they come: the clients
    // wait (and the system's flow control holds them back) until it does.
    if (!m_backlogRetry->isActive()) m_backlogRetry->start();
    return;
  }
  char buf[16384];
  // At most readChunk bytes (4096 by default), and never more than the 16 KiB buffer.
  const qint64 n = c->socket->read(buf, std::min<qint64>(qint64(sizeof buf), m_limits.readChunk));
  if (n > 0) {
    const quint64 before = c->session.commands();
    // A false from feed is taken as garbage over the bound.
    if (!c->session.feed(std::string_view(buf, size_t(n)))) {
      drop(*c, DropReason::Garbage);
      return;
    }
    // Emits only when the command count moved; a chunk holding half a command emits nothing.
    if (c->session.commands() != before) emit clientsChanged();
  }
  // feed may have dropped this client through a write over the backlog bound.
  if (c->dropped) return;
  // Bytes left over get another turn through a queued call, so other clients and device lines are
  // served between chunks: 10000 bytes with readChunk 4096 take three turns (4096, 4096, 1808).
  if (c->socket->bytesAvailable() > 0 && !c->readQueued) {
    c->readQueued = true;
    QMetaObject::invokeMethod(
        this, [this, id] { readClient(id); }, Qt::QueuedConnection);
  }
}

void TGatewayServer::readWaitingClients() {
  std::vector<quint64> ids;
  // Collected as ids first: reading one client can write to others and drop them.
  for (const auto& c : m_clients)
    if (!c->dropped && !c->readQueued && c->socket->bytesAvailable() > 0) ids.push_back(c->id);
  for (quint64 id : ids) readClient(id);
}

void TGatewayServer::lineReceived(std::string_view line) {
  // The mirror learns held registers even from lines kept back from clients.
  const LineMatch m = matchReplyLine(line);
  m_answers.lineReceived(m);
  // The answers to the application's own identity polls stay with it, as a
  // client's "?" is answered to that client alone: fanned out, they would
  // reach every client every poll period and keep a client's supervisor
  // from ever seeing the quiet after the full state that makes it Ready.
  if (m.index == Reg::DEV && m_selection.takeIdentityAnswer()) return;
  // With no clients, lines are not kept, so nothing builds up.
  if (m_clients.empty()) return;
  m_fanout.append(line);
  m_fanout.append("\r\n");
  if (!m_flushQueued) {
    // Every line of one read goes out in one write per client.
    m_flushQueued = true;
    QMetaObject::invokeMethod(this, &TGatewayServer::flushFanout, Qt::QueuedConnection);
  }
}

// Called by the queued call and by Client::sendToClient before each reply; after an early flush
// the queued call finds m_fanout empty.
void TGatewayServer::flushFanout() {
  m_flushQueued = false;
  if (m_fanout.empty()) return;
  std::string lines;
  // The batch is taken out before any write, so lines arriving meanwhile start a new batch and
  // none is sent twice.
  lines.swap(m_fanout);
  for (size_t i = 0; i < m_clients.size(); ++i) {
    Client& c = *m_clients[i];
    if (!c.dropped) writeTo(c, lines);
  }
}

void TGatewayServer::writeTo(Client& c, std::string_view bytes) {
  if (c.dropped || bytes.empty()) return;
  c.socket->write(bytes.data(), qint64(bytes.size()));
  // Checked after the write: a client whose unsent output passes maxClientBacklog (256 KiB by
  // default) is dropped, so one that does not read cannot make the server hold unbounded output.
  if (c.socket->bytesToWrite() > m_limits.maxClientBacklog) drop(c, DropReason::Slow);
}

void TGatewayServer::commandSent(std::string_view bytes) {
  m_selection.commandSent(bytes);
}

void TGatewayServer::linkStateChanged() {
  // On disconnect the mirror holds nothing and the selection is unknown until the device reports
  // again; on Ready every register is held.
  if (!m_link.Connected()) {
    m_answers.forget();
    m_selection.forget();
  } else if (m_link.Ready()) {
    m_answers.holdAll();
  }
}

void TGatewayServer::drop(Client& c, DropReason why) {
  if (c.dropped) return;
  c.dropped = true;
  if (why == DropReason::Slow) ++m_counters.droppedSlow;
  if (why == DropReason::Garbage) ++m_counters.droppedGarbage;
  c.socket->disconnect(this);
  c.socket->abort();
  // One queued reap serves every drop of the same turn.
  if (!m_reapQueued) {
    // Removed at the next turn: the client may be in use further up the stack.
    m_reapQueued = true;
    QMetaObject::invokeMethod(this, &TGatewayServer::reap, Qt::QueuedConnection);
  }
  emit clientsChanged();
}

void TGatewayServer::reap() {
  m_reapQueued = false;
  for (auto it = m_clients.begin(); it != m_clients.end();) {
    if ((*it)->dropped) {
      (*it)->socket->deleteLater();
      it = m_clients.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<ClientInfo> TGatewayServer::clients() const {
  std::vector<ClientInfo> list;
  for (const auto& c : m_clients) {
    if (c->dropped) continue;
    list.push_back(ClientInfo{c->id, c->address, c->port, c->session.mode(), c->session.commands(),
                              c->session.refused(), c->since});
  }
  return list;
}

// Unknown or dropped ids give false.
bool TGatewayServer::dropClient(quint64 id) {
  Client* c = find(id);
  if (!c) return false;
  drop(*c, DropReason::Operator);
  return true;
}

bool TGatewayServer::setClientMode(quint64 id, ClientMode mode) {
  Client* c = find(id);
  if (!c) return false;
  c->session.setMode(mode);
  emit clientsChanged();
  return true;
}

}  // namespace zelvan::gateway
