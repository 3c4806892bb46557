// The OSC surface: requests in OSC 1.0 datagrams on UDP, replies (reads,
// errors) to the sender, and feedback to every subscriber. A sender
// subscribes with /zelvan/subscribe (it gets the whole state once) and
// stays subscribed until /zelvan/unsubscribe or one minute without
// renewing. Bounded: subscribers, datagrams read per turn of the event
// loop, messages per datagram.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <memory>
#include <vector>

#include "control/control_actions.h"
#include "control/feedback_model.h"
#include "gateway/gateway_config.h"

class QUdpSocket;
class QTimer;

namespace zelvan::control {

struct OscSubscriber {
  QHostAddress address;
  quint16 port = 0;
  qint64 expiresMs = 0;  // on the server's clock
  QUdpSocket* via = nullptr;
};

struct OscCounters {
  quint64 datagrams = 0;
  quint64 malformed = 0;
  quint64 refused = 0;         // requests answered with an error
  quint64 refusedSubscribers = 0;  // over the bound
};

class TOscServer : public QObject, public FeedbackSink {
  Q_OBJECT

 public:
  static constexpr qint64 kSubscriptionMs = 60'000;
  static constexpr int kDatagramsPerTurn = 256;

  TOscServer(TControlActions& actions, TFeedbackModel& feedback, QObject* parent = nullptr);
  ~TOscServer() override;

  void setMaxSubscribers(int n) { m_maxSubscribers = n; }
  bool listen(const gateway::Endpoint& endpoint, QString* error);
  void stop();
  bool isListening() const { return !m_sockets.empty(); }
  QList<gateway::Endpoint> endpoints() const;
  const std::vector<OscSubscriber>& subscribers() const { return m_subscribers; }
  const OscCounters& counters() const { return m_counters; }

  // Handles one datagram as if it came from `from`:`port` to socket `via`.
  void handleDatagram(const QByteArray& bytes, const QHostAddress& from, quint16 port, QUdpSocket* via,
                      gateway::ClientMode mode);

  void feedback(const Event& e) override;

 signals:
  void subscribersChanged();

 private:
  struct Socket;
  void readSocket(Socket& s);
  void expire();
  void subscribe(const QHostAddress& from, quint16 port, QUdpSocket* via);
  void unsubscribe(const QHostAddress& from, quint16 port);

  TControlActions& m_actions;
  TFeedbackModel& m_feedback;
  std::vector<std::unique_ptr<Socket>> m_sockets;
  std::vector<OscSubscriber> m_subscribers;
  int m_maxSubscribers = 32;
  QElapsedTimer m_clock;
  QTimer* m_expiry = nullptr;
  OscCounters m_counters;
  std::vector<Request> m_batch;
};

}  // namespace zelvan::control
