#include "device/link_tcp.h"

#include <QHostAddress>
#include <QTcpSocket>

TTcpTransport::TTcpTransport(QObject* parent) : TLinkTransport(parent), m_socket(new QTcpSocket(this)) {
  // The socket holds a few reads' worth of bytes; the rest waits in the
  // system's own buffer, so a device that sends faster than the reports are
  // handled fills no memory here.
  m_socket->setReadBufferSize(4 * kIoBuffer);
  connect(m_socket, &QTcpSocket::readyRead, this, [this] {
    if (!m_readQueued) readPending();
  });
  // Connected before the failure report below: what the device sent before
  // it closed the connection still reaches the link.
  connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
    while (readChunk()) {
    }
  });
  connect(m_socket, &QTcpSocket::connected, this, [this] {
    m_connecting = false;
    m_problem.clear();
    if (onConnected) onConnected();
  });
  connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
    switch (e) {
      case QAbstractSocket::ConnectionRefusedError: m_problem = QStringLiteral("address refused"); break;
      case QAbstractSocket::RemoteHostClosedError: m_problem = QStringLiteral("connection closed by the device"); break;
      case QAbstractSocket::SocketTimeoutError: m_problem = QStringLiteral("no answer"); break;
      case QAbstractSocket::HostNotFoundError:
      case QAbstractSocket::NetworkError: m_problem = QStringLiteral("address unreachable"); break;
      default: m_problem = m_socket->errorString(); break;
    }
    failed(m_socket->errorString());
  });
}

bool TTcpTransport::isOpen() const { return m_socket->state() == QAbstractSocket::ConnectedState; }

bool TTcpTransport::isIdle() const { return m_socket->state() == QAbstractSocket::UnconnectedState && !m_connecting; }

void TTcpTransport::open() {
  if (!isIdle()) return;
  m_connecting = true;
  QHostAddress address;
  if (!validPort(m_remotePort) || !address.setAddress(m_remoteAddress)) {
    m_problem = QStringLiteral("address invalid");
    m_connecting = false;
    m_socket->abort();
    return;
  }
  m_socket->connectToHost(address, static_cast<quint16>(m_remotePort));
}

void TTcpTransport::close() {
  m_connecting = false;
  m_socket->abort();
}

void TTcpTransport::send(const QByteArray& bytes) {
  if (isOpen()) m_socket->write(bytes.left(kIoBuffer));
}

qint64 TTcpTransport::pendingBytes() const { return m_socket->bytesToWrite(); }

void TTcpTransport::readPending() {
  // One read of at most kIoBuffer bytes per notification. What is left is
  // read at the next turn of the event loop, so a flood of reports is
  // handled a chunk at a time with timers, painting and input in between,
  // instead of all at once.
  m_readQueued = false;
  readChunk();
  if (!m_readQueued && m_socket->bytesAvailable() > 0) {
    m_readQueued = true;
    QMetaObject::invokeMethod(this, &TTcpTransport::readPending, Qt::QueuedConnection);
  }
}

bool TTcpTransport::readChunk() {
  char buf[kIoBuffer];
  const qint64 n = m_socket->read(buf, kIoBuffer);
  if (n <= 0) return false;
  received(buf, cutAtZero(buf, static_cast<qsizetype>(n)));
  return true;
}
