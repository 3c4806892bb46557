#include "device/link_udp.h"

#include <QElapsedTimer>
#include <QUdpSocket>

namespace {
// Event-thread time one read notification may take before it lets timers,
// painting and input run (the rest is read at the next turn of the loop).
constexpr qint64 kReadBudgetNs = 5'000'000;
}  // namespace

TUdpTransport::TUdpTransport(QObject* parent) : TLinkTransport(parent), m_socket(new QUdpSocket(this)) {
  connect(m_socket, &QUdpSocket::readyRead, this, [this] {
    if (!m_readQueued) readPending();
  });
}

bool TUdpTransport::isOpen() const { return m_socket->state() == QAbstractSocket::BoundState; }

void TUdpTransport::open() {
  if (isOpen()) return;
  if (!validPort(m_localPort) || !m_socket->bind(QHostAddress::AnyIPv4, static_cast<quint16>(m_localPort),
                                                 QAbstractSocket::DontShareAddress)) {
    m_socket->close();  // port in use: stay inactive, say nothing
    m_problem = QStringLiteral("port busy");
    return;
  }
  m_problem.clear();
}

void TUdpTransport::close() {
  if (m_socket->state() != QAbstractSocket::UnconnectedState) m_socket->close();
}

void TUdpTransport::send(const QByteArray& bytes) {
  if (!isOpen() || !validPort(m_remotePort) || bytes.isEmpty()) return;
  const qint64 sent =
      m_socket->writeDatagram(bytes.left(kIoBuffer), m_remoteAddress, static_cast<quint16>(m_remotePort));
  if (sent < 0) failed(m_socket->errorString());
}

void TUdpTransport::readPending() {
  m_readQueued = false;
  char buf[kIoBuffer];
  QElapsedTimer spent;
  spent.start();
  while (m_socket->hasPendingDatagrams()) {
    if (spent.nsecsElapsed() >= kReadBudgetNs) {
      m_readQueued = true;
      QMetaObject::invokeMethod(this, &TUdpTransport::readPending, Qt::QueuedConnection);
      return;
    }
    QHostAddress from;
    quint16 fromPort = 0;
    // A longer datagram is cut to its first kIoBuffer bytes.
    const qint64 n = m_socket->readDatagram(buf, kIoBuffer, &from, &fromPort);
    if (n < 0) break;
    // Compared as addresses, not as text: the reply to a datagram sent to
    // an address written in another form ("127.1") still counts.
    if (from != m_remoteAddress || fromPort != m_remotePort) continue;
    received(buf, cutAtZero(buf, static_cast<qsizetype>(n)));
    if (!isOpen()) break;  // a handler closed the endpoint
  }
}
