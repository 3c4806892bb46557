/*
 * Serves the WebSocket surface. Each listener accepts clients up to m_maxClients, and each
 * client's text or binary messages go to message. message handles auth, runs the request and
 * answers with a JSON reply. feedback sends each model event to the subscribed clients. send drops
 * a client whose unsent bytes exceed kMaxClientBacklog, so no caller may touch the Client after
 * send returns false.
 */
#include "control/websocket_server.h"

#include <QHostAddress>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include "control/json_codec.h"

namespace zelvan::control {

struct TWebSocketServer::Listener {
  QWebSocketServer* server = nullptr;
  gateway::ClientMode mode = gateway::ClientMode::Live;
};

struct TWebSocketServer::Client {
  quint64 id = 0;
  QWebSocket* socket = nullptr;
  gateway::ClientMode mode = gateway::ClientMode::Live;
  bool authorized = false;
  bool subscribed = false;
  int failedAuth = 0;
  QDateTime since;
};

TWebSocketServer::TWebSocketServer(TControlActions& actions, TFeedbackModel& feedback, QObject* parent)
    : QObject(parent), m_actions(actions), m_feedback(feedback) {
  m_feedback.addSink(this);
}

TWebSocketServer::~TWebSocketServer() {
  m_feedback.removeSink(this);
  stop();
}

bool TWebSocketServer::listen(const gateway::Endpoint& endpoint, QString* error) {
  auto l = std::make_unique<Listener>();
  l->server = new QWebSocketServer(QStringLiteral("zelvan-remote"), QWebSocketServer::NonSecureMode, this);
  l->server->setMaxPendingConnections(8);
  l->mode = endpoint.mode;
  QWebSocketServer* server = l->server;
  if (!gateway::listenOn(
          endpoint, QStringLiteral("the WebSocket server"), error,
          [server](const QHostAddress& a, quint16 port) { return server->listen(a, port); },
          [server] { return server->errorString(); })) {
    delete l->server;
    return false;
  }
  Listener* raw = l.get();
  connect(l->server, &QWebSocketServer::newConnection, this, [this, raw] { accept(*raw); });
  m_listeners.push_back(std::move(l));
  return true;
}

void TWebSocketServer::stop() {
  for (auto& l : m_listeners) {
    l->server->close();
    l->server->deleteLater();
  }
  m_listeners.clear();
  for (auto& c : m_clients) {
    c->socket->disconnect(this);
    c->socket->abort();
    c->socket->deleteLater();
  }
  const bool had = !m_clients.empty();
  m_clients.clear();
  if (had) emit clientsChanged();
}

QList<gateway::Endpoint> TWebSocketServer::endpoints() const {
  QList<gateway::Endpoint> list;
  for (const auto& l : m_listeners) list << gateway::Endpoint{l->server->serverAddress().toString(), l->server->serverPort(), l->mode};
  return list;
}

std::vector<WsClientInfo> TWebSocketServer::clients() const {
  std::vector<WsClientInfo> list;
  for (const auto& c : m_clients)
    list.push_back(WsClientInfo{c->id, c->socket->peerAddress().toString(), c->socket->peerPort(), c->mode, c->subscribed, c->since});
  return list;
}

void TWebSocketServer::accept(Listener& l) {
  while (QWebSocket* socket = l.server->nextPendingConnection()) {
    if (int(m_clients.size()) >= m_maxClients) {
      // A connection over the limit is closed and deleted without becoming a client.
      socket->close(QWebSocketProtocol::CloseCodeTooMuchData, QStringLiteral("too many clients"));
      socket->deleteLater();
      continue;
    }
    socket->setParent(this);
    socket->setMaxAllowedIncomingMessageSize(quint64(kMaxJsonMessage));
    socket->setMaxAllowedIncomingFrameSize(quint64(kMaxJsonMessage));
    auto c = std::make_unique<Client>();
    c->id = m_nextId++;
    c->socket = socket;
    c->mode = l.mode;
    c->since = QDateTime::currentDateTime();
    // When a token is set, a client is authorized at connect time by a matching "token" query
    // item, or later by the auth action.
    c->authorized = m_token.isEmpty() ||
                    QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("token")) == m_token;
    const quint64 id = c->id;
    // Handlers look the client up by id on each signal, so a signal that comes after the client
    // was dropped finds nothing.
    auto find = [this, id]() -> Client* {
      for (auto& cl : m_clients)
        if (cl->id == id) return cl.get();
      return nullptr;
    };
    connect(socket, &QWebSocket::textMessageReceived, this, [this, find](const QString& text) {
      if (Client* cl = find()) message(*cl, text);
    });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, find](const QByteArray& bytes) {
      if (Client* cl = find()) message(*cl, QString::fromUtf8(bytes));
    });
    connect(socket, &QWebSocket::disconnected, this, [this, find] {
      if (Client* cl = find()) drop(*cl);
    });
    m_clients.push_back(std::move(c));
    emit clientsChanged();
  }
}

bool TWebSocketServer::send(Client& c, const QByteArray& json) {
  if (c.socket->bytesToWrite() > kMaxClientBacklog) {
    drop(c);
    return false;
  }
  c.socket->sendTextMessage(QString::fromUtf8(json));
  return true;
}

void TWebSocketServer::drop(Client& c) {
  QWebSocket* socket = c.socket;
  // Disconnecting first keeps abort's disconnected signal from reaching drop a second time.
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
  // Erasing the unique_ptr destroys c, so nothing may use it after drop returns.
  std::erase_if(m_clients, [&c](const std::unique_ptr<Client>& p) { return p.get() == &c; });
  emit clientsChanged();
}

void TWebSocketServer::message(Client& c, const QString& text) {
  JsonRequest jr;
  QString why;
  if (!decodeJsonRequest(text.toUtf8(), jr, &why)) {
    // jr.id may already be filled when decoding failed after reading it, so the error reply echoes
    // that id.
    send(c, encodeJsonReply(jr.id, Reply{false, why, {}}));
    return;
  }
  const Request& r = jr.request;
  if (r.action == "auth") {
    const auto* token = r.args.size() == 1 ? std::get_if<std::string>(&r.args[0]) : nullptr;
    c.authorized = m_token.isEmpty() || (token && QString::fromStdString(*token) == m_token);
    // The third failed auth drops the client, and a successful auth does not reset the count.
    if (!c.authorized && ++c.failedAuth >= 3) {
      drop(c);
      return;
    }
    send(c, encodeJsonReply(jr.id, c.authorized ? Reply{} : Reply{false, QStringLiteral("auth: wrong token"), {}}));
    return;
  }
  if (!c.authorized) {
    send(c, encodeJsonReply(jr.id, Reply{false, QStringLiteral("not authorized: send the token first"), {}}));
    return;
  }
  Reply reply = m_actions.run(r, c.mode);
  // The full state goes out only on the first successful subscribe, and a repeated subscribe just
  // gets the reply.
  const bool subscribe = reply.ok && r.action == "subscribe" && !c.subscribed;
  if (reply.ok && r.action == "unsubscribe") c.subscribed = false;
  // The reply goes before the state, and nothing more is sent if that send dropped the client.
  if (!send(c, encodeJsonReply(jr.id, reply)) || !subscribe) return;
  c.subscribed = true;
  emit clientsChanged();
  std::vector<Event> state;
  m_feedback.fullState(state);
  // Sending stops as soon as the backlog bound drops the client partway through the state.
  for (const Event& e : state)
    if (!send(c, encodeJsonEvent(e))) return;
}

void TWebSocketServer::feedback(const Event& e) {
  QByteArray json;
  for (size_t i = 0; i < m_clients.size();) {
    Client& c = *m_clients[i];
    if (!c.subscribed) {
      ++i;
      continue;
    }
    // The event is encoded lazily, once, and only if some client is subscribed.
    if (json.isEmpty()) json = encodeJsonEvent(e);
    // A dropped client is erased from m_clients, so i stays put to reach the element that moved
    // into its place.
    if (send(c, json)) ++i;
  }
}

}  // namespace zelvan::control
