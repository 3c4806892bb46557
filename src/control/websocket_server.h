// The WebSocket surface: JSON requests, replies and events (json_codec.h)
// through Qt WebSockets. With an access token set, a client is served once
// it has given it, in the connection's query (?token=...) or by the action
// "auth" with the token as its argument. Bounded: clients, the size of a
// message, a client's unsent output (a client that does not read is
// dropped).
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <memory>
#include <vector>

#include "control/control_actions.h"
#include "control/feedback_model.h"
#include "gateway/gateway_config.h"

class QWebSocket;
class QWebSocketServer;

namespace zelvan::control {

struct WsClientInfo {
  quint64 id = 0;
  QString address;
  quint16 port = 0;
  gateway::ClientMode mode = gateway::ClientMode::Live;
  bool subscribed = false;
  QDateTime since;
};

class TWebSocketServer : public QObject, public FeedbackSink {
  Q_OBJECT

 public:
  static constexpr qint64 kMaxClientBacklog = 1024 * 1024;

  TWebSocketServer(TControlActions& actions, TFeedbackModel& feedback, QObject* parent = nullptr);
  ~TWebSocketServer() override;

  void setMaxClients(int n) { m_maxClients = n; }
  void setToken(const QString& token) { m_token = token; }
  bool listen(const gateway::Endpoint& endpoint, QString* error);
  void stop();
  bool isListening() const { return !m_listeners.empty(); }
  QList<gateway::Endpoint> endpoints() const;
  std::vector<WsClientInfo> clients() const;

  void feedback(const Event& e) override;

 signals:
  void clientsChanged();

 private:
  struct Client;
  struct Listener;
  void accept(Listener& l);
  void message(Client& c, const QString& text);
  // False when the client was dropped for its backlog (`c` is gone).
  bool send(Client& c, const QByteArray& json);
  void drop(Client& c);

  TControlActions& m_actions;
  TFeedbackModel& m_feedback;
  std::vector<std::unique_ptr<Listener>> m_listeners;
  std::vector<std::unique_ptr<Client>> m_clients;
  int m_maxClients = 16;
  QString m_token;
  quint64 m_nextId = 1;
};

}  // namespace zelvan::control
