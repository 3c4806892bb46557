/*
 * Runs the OSC surface over one or more UDP sockets. Each readable socket feeds handleDatagram,
 * which decodes the datagram, runs each request through the control actions, answers the sender
 * and keeps the subscriber list. feedback sends each model event to the subscribers whose time has
 * not run out. A one-second timer removes subscriptions whose expiry on m_clock has passed. A
 * renewing subscribe moves a subscription's expiry a minute ahead.
 */
#include "control/osc_server.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include "control/osc_codec.h"

namespace zelvan::control {

struct TOscServer::Socket {
  QUdpSocket* socket = nullptr;
  gateway::ClientMode mode = gateway::ClientMode::Live;
  // Set while a zero-delay read is pending, so readyRead does not read the same socket again in
  // the meantime.
  bool readQueued = false;
};

TOscServer::TOscServer(TControlActions& actions, TFeedbackModel& feedback, QObject* parent)
    : QObject(parent), m_actions(actions), m_feedback(feedback), m_expiry(new QTimer(this)) {
  m_clock.start();
  m_expiry->setInterval(1000);
  connect(m_expiry, &QTimer::timeout, this, &TOscServer::expire);
  m_feedback.addSink(this);
}

TOscServer::~TOscServer() {
  m_feedback.removeSink(this);
  stop();
}

bool TOscServer::listen(const gateway::Endpoint& endpoint, QString* error) {
  auto s = std::make_unique<Socket>();
  s->socket = new QUdpSocket(this);
  s->mode = endpoint.mode;
  QUdpSocket* socket = s->socket;
  if (!gateway::listenOn(
          endpoint, QStringLiteral("OSC"), error,
          [socket](const QHostAddress& a, quint16 port) { return socket->bind(a, port); },
          [socket] { return socket->errorString(); })) {
    delete s->socket;
    return false;
  }
  Socket* raw = s.get();
  connect(s->socket, &QUdpSocket::readyRead, this, [this, raw] {
    if (!raw->readQueued) readSocket(*raw);
  });
  m_sockets.push_back(std::move(s));
  m_expiry->start();
  return true;
}

void TOscServer::stop() {
  for (auto& s : m_sockets) {
    s->socket->close();
    s->socket->deleteLater();
  }
  m_sockets.clear();
  m_expiry->stop();
  const bool had = !m_subscribers.empty();
  m_subscribers.clear();
  // subscribersChanged is emitted only when there were subscribers to clear.
  if (had) emit subscribersChanged();
}

QList<gateway::Endpoint> TOscServer::endpoints() const {
  QList<gateway::Endpoint> list;
  for (const auto& s : m_sockets) list << gateway::Endpoint{s->socket->localAddress().toString(), s->socket->localPort(), s->mode};
  return list;
}

void TOscServer::readSocket(Socket& s) {
  s.readQueued = false;
  // A bounded number per turn: a flood of datagrams waits in the system
  // (which drops what it cannot hold) and the event loop goes on.
  for (int n = 0; n < kDatagramsPerTurn && s.socket->hasPendingDatagrams(); ++n) {
    const QNetworkDatagram d = s.socket->receiveDatagram(65536);
    handleDatagram(d.data(), d.senderAddress(), quint16(d.senderPort()), s.socket, s.mode);
  }
  if (s.socket->hasPendingDatagrams()) {
    s.readQueued = true;
    Socket* raw = &s;
    // The continuation reads only if the socket is still owned, because stop() may have cleared
    // m_sockets before the zero timer fires.
    QTimer::singleShot(0, this, [this, raw] {
      for (auto& own : m_sockets)
        if (own.get() == raw) readSocket(*raw);
    });
  }
}

void TOscServer::handleDatagram(const QByteArray& bytes, const QHostAddress& from, quint16 port, QUdpSocket* via,
                                gateway::ClientMode mode) {
  ++m_counters.datagrams;
  m_batch.clear();
  QString why;
  auto answer = [&](const QByteArray& reply) {
    if (via && !reply.isEmpty()) via->writeDatagram(reply, from, port);
  };
  // A decode failure sends an error but still runs the requests decoded before the fault, which
  // m_batch keeps.
  if (!decodeOscPacket(bytes.constData(), size_t(bytes.size()), m_batch, &why)) {
    ++m_counters.malformed;
    answer(encodeOscError(why));
  }
  for (const Request& r : m_batch) {
    // The action runs first. The optional port argument is checked only after it succeeds, so a
    // bad PORT is refused after the action has already run.
    const Reply reply = m_actions.run(r, mode);
    if (!reply.ok) {
      ++m_counters.refused;
      answer(encodeOscError(reply.error));
      continue;
    }
    if (r.action == "subscribe" || r.action == "unsubscribe") {
      // Feedback goes to the sender's port, or to the one it names (a
      // program that listens on another port than it sends from).
      quint16 to = port;
      if (!r.args.empty()) {
        const auto* p = std::get_if<int64_t>(&r.args[0]);
        // Exactly one integer in 1..65535 names the port. For example, subscribe 9000 sent from
        // port 53000 directs feedback to 9000.
        if (r.args.size() > 1 || !p || *p < 1 || *p > 65535) {
          ++m_counters.refused;
          answer(encodeOscError(QStringLiteral("%1: PORT must be 1 to 65535").arg(QString::fromStdString(r.action))));
          continue;
        }
        to = quint16(*p);
      }
      if (r.action == "subscribe")
        subscribe(from, to, via);
      else
        unsubscribe(from, to);
    }
    // A single value goes back as one message, and several go back as bundles.
    if (reply.values.size() == 1) {
      answer(encodeOscEvent(reply.values.front()));
    } else if (!reply.values.empty()) {
      std::vector<QByteArray> bundles;
      encodeOscBundles(reply.values, bundles);
      for (const QByteArray& b : bundles) answer(b);
    }
  }
}

void TOscServer::subscribe(const QHostAddress& from, quint16 port, QUdpSocket* via) {
  if (!via) return;  // nothing to send the feedback through
  const qint64 until = m_clock.elapsed() + kSubscriptionMs;
  // Matching uses both address and port, so the same host on another port is a separate
  // subscriber.
  for (OscSubscriber& s : m_subscribers)
    if (s.port == port && s.address.isEqual(from)) {
      s.expiresMs = until;  // a renewal: no second full state
      s.via = via;
      return;
    }
  if (int(m_subscribers.size()) >= m_maxSubscribers) {
    ++m_counters.refusedSubscribers;
    via->writeDatagram(encodeOscError(QStringLiteral("subscribe: too many subscribers")), from, port);
    return;
  }
  // A new subscriber gets the whole state at once, in bundles, before the change is signalled.
  m_subscribers.push_back(OscSubscriber{from, port, until, via});
  std::vector<Event> state;
  m_feedback.fullState(state);
  std::vector<QByteArray> bundles;
  encodeOscBundles(state, bundles);
  for (const QByteArray& b : bundles) via->writeDatagram(b, from, port);
  emit subscribersChanged();
}

void TOscServer::unsubscribe(const QHostAddress& from, quint16 port) {
  const auto n = std::erase_if(m_subscribers, [&](const OscSubscriber& s) { return s.port == port && s.address.isEqual(from); });
  if (n) emit subscribersChanged();
}

void TOscServer::expire() {
  const qint64 now = m_clock.elapsed();
  const auto n = std::erase_if(m_subscribers, [now](const OscSubscriber& s) { return s.expiresMs <= now; });
  if (n) emit subscribersChanged();
}

void TOscServer::feedback(const Event& e) {
  // The event is encoded only when there is a subscriber, and then only once for all of them.
  if (m_subscribers.empty()) return;
  const QByteArray bytes = encodeOscEvent(e);
  const qint64 now = m_clock.elapsed();
  for (const OscSubscriber& s : m_subscribers)
    if (s.expiresMs > now && s.via) s.via->writeDatagram(bytes, s.address, s.port);
}

}  // namespace zelvan::control
