// TGatewayServer: lets other controllers share the application's one device
// link over TCP, in the device's own protocol. Each client's bytes are cut
// into whole commands (ClientSession) and sent on through the link, so two
// clients' commands never mix; every line the device reports goes to every
// client in the device's order; queries are answered from the link's mirror
// while it is Ready. It watches the link as a TLinkObserver and takes none
// of the link's events, so the application's report router is untouched.
//
// Everything is bounded: the number of clients, each client's unsent output
// (a client that cannot keep up is dropped), the bytes read from a client
// per turn of the event loop, the garbage a client may send, and the link's
// own unsent commands (clients are not read while it is full).
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/zelvan_d.h"
#include "gateway/device_selection.h"
#include "gateway/gateway_config.h"
#include "gateway/mirror_answers.h"

class QTcpServer;
class QTimer;

namespace zelvan::gateway {

struct Limits {
  int maxClients = kDefaultMaxClients;
  qint64 maxClientBacklog = 256 * 1024;  // a client's unsent output before it is dropped
  uint64_t garbageBound = 256;           // bytes that are no commands in a row
  qint64 readChunk = 4096;               // bytes read from one client per turn
  qint64 maxLinkBacklog = 64 * 1024;     // the link's unsent bytes above which no client is read
  qint64 socketSendBuffer = 64 * 1024;   // the system's send buffer of each client's connection
};

struct ClientInfo {
  quint64 id = 0;
  QString address;
  quint16 port = 0;
  ClientMode mode = ClientMode::Live;
  quint64 commands = 0;  // whole commands received
  quint64 refused = 0;   // refused by the mode
  QDateTime since;
};

struct GatewayCounters {
  quint64 refusedConnections = 0;  // over the client limit
  quint64 droppedSlow = 0;         // unsent output over the bound
  quint64 droppedGarbage = 0;      // garbage over the bound
};

class TGatewayServer : public QObject, public TLinkObserver {
  Q_OBJECT

 public:
  explicit TGatewayServer(TZelvan_d& link, QObject* parent = nullptr);
  ~TGatewayServer() override;

  void setLimits(const Limits& limits) { m_limits = limits; }
  const Limits& limits() const { return m_limits; }

  // Starts listening on one more endpoint (port 0: any free port). False,
  // with `error` naming the endpoint and the reason, when it cannot.
  bool listen(const Endpoint& endpoint, QString* error);
  // Stops every listener and drops every client.
  void stop();
  bool isListening() const { return !m_listeners.empty(); }
  // The endpoints listened on, with the port actually bound.
  QList<Endpoint> endpoints() const;

  std::vector<ClientInfo> clients() const;
  bool dropClient(quint64 id);
  bool setClientMode(quint64 id, ClientMode mode);
  const GatewayCounters& counters() const { return m_counters; }

  // TLinkObserver
  void lineReceived(std::string_view line) override;
  void commandSent(std::string_view bytes) override;
  void linkStateChanged() override;

 signals:
  // A client came, went or was dropped, or its mode changed.
  void clientsChanged();

 private:
  struct Client;
  struct Listener;
  enum class DropReason { Gone, Slow, Garbage, Operator };

  void accept(Listener& listener);
  void readClient(quint64 id);
  void readWaitingClients();
  void flushFanout();
  void writeTo(Client& c, std::string_view bytes);
  void drop(Client& c, DropReason why);
  void reap();
  Client* find(quint64 id) const;
  int liveClients() const;

  TZelvan_d& m_link;
  Limits m_limits;
  MirrorAnswers m_answers;
  DeviceSelection m_selection;
  std::vector<std::unique_ptr<Listener>> m_listeners;
  std::vector<std::unique_ptr<Client>> m_clients;
  quint64 m_nextId = 1;
  GatewayCounters m_counters;
  std::string m_fanout;  // device lines not yet written to the clients
  bool m_flushQueued = false;
  bool m_reapQueued = false;
  QTimer* m_backlogRetry = nullptr;  // reads clients again once the link's backlog has gone down
};

}  // namespace zelvan::gateway
