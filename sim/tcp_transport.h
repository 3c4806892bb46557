// TCP side of the simulator: a server that accepts several clients at once;
// every client receives every report.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <functional>
#include <map>

#include "sim/transport.h"

class QTcpSocket;

namespace zsim {

class TcpTransport : public Transport {
 public:
  static constexpr int kMaxClients = 32;
  // A client that does not read its reports is dropped before its queue passes this.
  static constexpr qint64 kMaxQueuedBytes = 1 << 20;

  explicit TcpTransport(QObject* parent = nullptr);
  ~TcpTransport() override;

  // Port 0 picks a free port.
  bool listen(const QHostAddress& address, quint16 port, QString* error);
  // Asked at every accepted client: true closes it at once (a refusing
  // device). Without it every client is kept (up to kMaxClients).
  void setRefusal(std::function<bool()> refuse) { m_refuse = std::move(refuse); }
  quint16 port() const { return m_server.serverPort(); }
  int clientCount() const { return static_cast<int>(m_clients.size()); }
  // Clients accepted since the start, and of them those closed at once.
  uint64_t accepted() const { return m_accepted; }
  uint64_t refused() const { return m_refused; }
  void send(const QByteArray& bytes) override;

 private:
  void accept();
  void drop(quint64 id, const QString& why);

  QTcpServer m_server;
  std::function<bool()> m_refuse;
  uint64_t m_accepted = 0;
  uint64_t m_refused = 0;
  quint64 m_nextId = 1;
  std::map<quint64, QTcpSocket*> m_clients;
};

}  // namespace zsim
