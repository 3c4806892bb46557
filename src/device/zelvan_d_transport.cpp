// The link's side of its three transports: RS-232, UDP and TCP client, or
// one a caller supplies in their place (setTransport). Exactly one is live,
// chosen by ConType; every chunk it receives goes to
// ProcessReceived on the event thread, in arrival order. Closing a
// transport, and starting one, send the supervisor back to state 0.
#include <QTimer>
#include <algorithm>

#include "device/link_serial.h"
#include "device/link_tcp.h"
#include "device/link_udp.h"
#include "device/wire_log.h"
#include "device/zelvan_d.h"

namespace {
// TCP reconnection (device milliseconds, before the time scale).
constexpr int kTcpRetryFirstMs = 100;  // the wait after the immediate first retry
constexpr int kTcpRetryMaxMs = 2000;   // the supervisor's poll period
constexpr int kTcpHeldMs = 2000;       // a connection up this long has held
}  // namespace

void TZelvan_d::initTransports() {
  m_serial = new TSerialTransport(this);
  m_udp = new TUdpTransport(this);
  m_tcp = new TTcpTransport(this);
  m_udp->setLocalPort(m_ipLocalPort);
  pointTransports(m_ipRemoteAddress, m_ipRemotePort);
  for (TLinkTransport* t : transports()) attachTransport(t);
  // A datagram the socket refuses closes the endpoint and is shown.
  m_udp->onError = [this](const QString& why) {
    CloseUdp();
    if (OnErrorMessage) OnErrorMessage(why);
  };
  m_tcp->onError = [this](const QString&) {
    onTcpError();
    updateLinkStatus();
  };
  m_tcp->onConnected = [this] { m_tcpUpSince.start(); };
  m_tcpRetry = new QTimer(this);
  m_tcpRetry->setSingleShot(true);
  connect(m_tcpRetry, &QTimer::timeout, this, [this] {
    if (m_active == m_tcp) OpenTcp();
  });
  // A serial port that went away is closed; the supervisor opens it again
  // while it searches (see SupervisorTick).
  m_serial->onError = [this](const QString&) {
    if (m_serial->isOpen()) CloseSerial();
    updateLinkStatus();
  };
}

void TZelvan_d::attachTransport(TLinkTransport* t) {
  // A transport that is not selected is still read, and its bytes dropped.
  t->onReceived = [this, t](const char* data, qsizetype size) {
    if (m_active == t) ProcessReceived(data, size);
  };
}

TZelvan_d::~TZelvan_d() {
  m_timer->stop();
  m_tcpRetry->stop();
  m_tcp->onConnected = nullptr;
  for (TLinkTransport* t : transports()) {
    t->onReceived = nullptr;
    t->onError = nullptr;
    t->close();
  }
  if (m_supplied) {
    m_supplied->onReceived = nullptr;
    m_supplied->onError = nullptr;
    m_supplied->close();
  }
}

void TZelvan_d::setTransport(TLinkTransport* transport) {
  if (transport == m_supplied) return;
  if (m_active) closeTransport(*m_active);
  resetTcpBackOff();
  if (m_supplied) {
    m_supplied->onReceived = nullptr;
    m_supplied->onError = nullptr;
    delete m_supplied;
  }
  m_supplied = transport;
  if (transport) {
    transport->setParent(this);
    attachTransport(transport);
    // A supplied transport that fails is closed; the next search opens it again.
    transport->onError = [this, transport](const QString&) {
      if (transport->isOpen()) closeTransport(*transport);
      updateLinkStatus();
    };
  }
  m_active = transportFor(m_conType);
  openSelected();
  if (m_active) updateLinkStatus();
}

std::array<TLinkTransport*, 3> TZelvan_d::transports() const { return {m_serial, m_udp, m_tcp}; }

TLinkTransport* TZelvan_d::transportFor(tConnectionType type) const {
  if (m_supplied) return type == CON_NONE ? nullptr : m_supplied;
  switch (type) {
    case CON_RS232: return m_serial;
    case CON_UDP: return m_udp;
    case CON_TCP: return m_tcp;
    case CON_NONE: break;
  }
  return nullptr;
}

void TZelvan_d::closeTransport(TLinkTransport& transport) {
  m_state = Supervisor::Idle;
  transport.close();
}

// The device's address and port, for the UDP datagrams and the TCP client.
void TZelvan_d::pointTransports(const QString& address, int32_t port) {
  m_udp->setRemote(address, port);
  m_tcp->setRemote(address, port);
}

bool TZelvan_d::SerialOpen() const { return m_serial->isOpen(); }
bool TZelvan_d::UdpActive() const { return m_udp->isOpen(); }
bool TZelvan_d::TcpConnected() const { return m_tcp->isOpen(); }

void TZelvan_d::OpenSerial() {
  if (m_port.isEmpty()) return;
  m_state = Supervisor::Idle;
  m_serial->setPortName(m_port);
  m_serial->open();
}

void TZelvan_d::CloseSerial() { closeTransport(*m_serial); }

void TZelvan_d::OpenUdp() {
  if (m_udp->isOpen()) return;
  m_state = Supervisor::Idle;
  m_udp->open();
}

void TZelvan_d::CloseUdp() { closeTransport(*m_udp); }

void TZelvan_d::OpenTcp() {
  if (!m_tcp->isIdle()) return;
  m_state = Supervisor::Idle;
  m_tcp->open();
}

void TZelvan_d::CloseTcp() { closeTransport(*m_tcp); }

void TZelvan_d::onTcpError() {
  // Refused, lost or unreachable: close, and while TCP stays selected try
  // again. A device that accepts and drops every client (or a port nobody
  // listens on) would otherwise be hammered thousands of times a second:
  // the first retry goes at once, later ones back off, doubling up to the
  // poll period, until a connection holds. The new attempt is started from
  // the event loop so that it never runs inside the socket's own error
  // notification.
  if (m_tcpUpSince.isValid() && m_tcpUpSince.elapsed() >= scaled(kTcpHeldMs)) m_tcpRetryMs = 0;
  m_tcpUpSince.invalidate();
  CloseTcp();
  if (m_active != m_tcp) return;
  const int wait = m_tcpRetryMs;
  m_tcpRetryMs = wait == 0 ? kTcpRetryFirstMs : std::min(wait * 2, kTcpRetryMaxMs);
  m_tcpRetry->start(scaled(wait));
}

void TZelvan_d::resetTcpBackOff() {
  m_tcpRetryMs = 0;
  m_tcpRetry->stop();
}

void TZelvan_d::SendRaw(const QByteArray& text) {
  // Nothing to send (an empty snapshot or script line): over UDP an empty
  // datagram would still go out.
  if (!m_active || text.isEmpty()) return;
  if (m_wireLog) {
    const std::string_view bytes(text.constData(), static_cast<size_t>(text.size()));
    m_wireLog->sent(transportLabel(), bytes, m_active->isOpen() ? std::string_view{} : "not sent, link closed");
  }
  const bool open = m_active->isOpen();
  m_active->send(text);
  if (open)
    for (size_t i = 0; i < m_observers.size(); ++i)
      m_observers[i]->commandSent(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

qint64 TZelvan_d::pendingSendBytes() const { return m_active ? m_active->pendingBytes() : 0; }

QString TZelvan_d::transportLabel() const {
  if (m_active && m_active == m_supplied && !m_supplied->label().isEmpty()) return m_supplied->label();
  switch (m_conType) {
    case CON_TCP: return QStringLiteral("tcp:%1:%2").arg(m_ipRemoteAddress).arg(m_ipRemotePort);
    case CON_UDP: return QStringLiteral("udp:%1:%2").arg(m_ipRemoteAddress).arg(m_ipRemotePort);
    case CON_RS232: return QStringLiteral("serial:") + m_port;
    case CON_NONE: break;
  }
  return QStringLiteral("none");
}

// ---------------------------------------------------------- property writes

void TZelvan_d::setConType(tConnectionType v) {
  if (v == m_conType) {
    fire(OnConTypechange);
    return;
  }
  if (m_active) closeTransport(*m_active);
  resetTcpBackOff();
  m_conType = v;
  m_active = transportFor(v);
  openSelected();
  if (v != CON_NONE)
    m_timer->start(scaled(m_periodMs));  // the period it last had
  else
    m_timer->stop();
  if (!m_forceConn) {
    m_state = Supervisor::Idle;
    clearConnectionState();
  }
  m_lastData.start();
  updateLinkStatus();
  fire(OnConTypechange);
}

void TZelvan_d::openSelected() {
  if (m_supplied) {
    if (m_active && m_active->isIdle()) {
      m_state = Supervisor::Idle;
      m_active->open();
    }
    return;
  }
  switch (m_conType) {
    case CON_NONE:
      CloseSerial();
      CloseUdp();
      CloseTcp();
      break;
    case CON_UDP: OpenUdp(); break;
    case CON_TCP: OpenTcp(); break;
    case CON_RS232: OpenSerial(); break;
  }
}

void TZelvan_d::setPort(const QString& name) {
  if (m_serial->isOpen()) CloseSerial();
  m_port = name;
  if (m_active == m_serial) OpenSerial();
}

void TZelvan_d::setIpLocalPort(int32_t p) {
  if (p != m_ipLocalPort || !UdpActive() || !TcpConnected()) {
    if (m_active == m_udp) CloseUdp();
    m_udp->setLocalPort(p);
    if (m_active == m_udp) OpenUdp();
  }
  m_ipLocalPort = p;
  fire(OnIpLocalPortchange);
}

void TZelvan_d::setIpRemotePort(int32_t p) {
  if (p != m_ipRemotePort) {
    resetTcpBackOff();
    if (m_active == m_udp) {
      CloseUdp();
      OpenUdp();
    }
    if (m_active == m_tcp) CloseTcp();
    pointTransports(m_ipRemoteAddress, p);
    if (m_active == m_tcp) OpenTcp();
  }
  m_ipRemotePort = p;
  fire(OnIpRemotePortchange);
}

void TZelvan_d::setIpRemoteAddress(const QString& a) {
  if (a != m_ipRemoteAddress) {
    resetTcpBackOff();
    if (m_active == m_udp) {
      CloseUdp();
      OpenUdp();
    }
    if (m_active == m_tcp) CloseTcp();
    pointTransports(a, m_ipRemotePort);
    if (m_active == m_tcp) OpenTcp();
  }
  m_ipRemoteAddress = a;
  fire(OnIpRemoteAddresschange);
}
