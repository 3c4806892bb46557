/*
 * UDP has no connections, so every sender address and port pair counts as a peer, remembered with
 * the time it was last heard from on a monotonic clock. Each incoming datagram first forgets peers
 * quiet for longer than kPeerIdleMs, reporting them as closed. At kMaxPeers the least recently
 * heard peer makes room for a new one. Reports go to every remembered peer, packed at line
 * boundaries into datagrams of about kChunk bytes.
 */
#include "sim/udp_transport.h"

#include <QNetworkDatagram>
#include <algorithm>

namespace zsim {

UdpTransport::UdpTransport(QObject* parent) : Transport(parent) {
  // The clock has to be running before the first datagram, because notePeer reads elapsed() for
  // every peer's lastSeen.
  m_clock.start();
  QObject::connect(&m_socket, &QUdpSocket::readyRead, this, [this] { readPending(); });
}

bool UdpTransport::bind(const QHostAddress& address, quint16 port, QString* error) {
  if (!m_socket.bind(address, port)) {
    if (error) *error = QStringLiteral("UDP port %1: %2").arg(port).arg(m_socket.errorString());
    return false;
  }
  return true;
}

QString UdpTransport::sourceName(const QHostAddress& a, quint16 p) {
  return QStringLiteral("udp:%1:%2").arg(a.toString()).arg(p);
}

// Idle peers are pruned only here, when a datagram arrives. Without incoming traffic, send keeps
// reaching peers that have long gone quiet.
void UdpTransport::notePeer(const QHostAddress& a, quint16 p) {
  const qint64 now = m_clock.elapsed();
  // Forget peers that have gone quiet.
  for (auto it = m_peers.begin(); it != m_peers.end();) {
    if (now - it->lastSeen > kPeerIdleMs) {
      // closed is called before erase, so the hub can drop that peer's parser state while its name
      // is still known.
      closed(sourceName(it->address, it->port));
      it = m_peers.erase(it);
    } else {
      ++it;
    }
  }
  for (Peer& peer : m_peers) {
    // Peers are told apart by address and port together, so two programs on one host are separate
    // peers.
    if (peer.port == p && peer.address.isEqual(a)) {
      peer.lastSeen = now;
      return;
    }
  }
  // This branch is reached only for a sender that is not yet known, so a known peer never evicts
  // another.
  if (static_cast<int>(m_peers.size()) >= kMaxPeers) {
    // The peer heard from longest ago makes room.
    auto oldest = std::min_element(m_peers.begin(), m_peers.end(),
                                   [](const Peer& x, const Peer& y) { return x.lastSeen < y.lastSeen; });
    closed(sourceName(oldest->address, oldest->port));
    m_peers.erase(oldest);
  }
  m_peers.push_back({a, p, now});
  reportEvent(QStringLiteral("UDP peer %1").arg(sourceName(a, p)));
}

void UdpTransport::readPending() {
  while (m_socket.hasPendingDatagrams()) {
    // Reading at most kMaxDatagram bytes cuts a longer datagram short instead of growing the
    // buffer.
    const QNetworkDatagram d = m_socket.receiveDatagram(kMaxDatagram);
    if (!d.isValid()) continue;
    const QHostAddress a = d.senderAddress();
    const quint16 p = static_cast<quint16>(d.senderPort());
    // The peer is noted even for an empty datagram, so an empty datagram is enough to subscribe to
    // reports.
    notePeer(a, p);
    if (!d.data().isEmpty()) received(sourceName(a, p), d.data());
  }
}

// Whole lines are packed into chunks of at most limit bytes, and a single line longer than limit
// becomes a chunk of its own. With limit 10, "abc\n", "defgh\n" and "ij\n" give "abc\ndefgh\n"
// (exactly 10) and "ij\n". A trailing piece without a newline is kept.
std::vector<QByteArray> UdpTransport::splitLines(const QByteArray& bytes, qsizetype limit) {
  std::vector<QByteArray> out;
  QByteArray current;
  qsizetype pos = 0;
  while (pos < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', pos);
    end = end < 0 ? bytes.size() : end + 1;
    const QByteArray line = bytes.mid(pos, end - pos);
    pos = end;
    if (!current.isEmpty() && current.size() + line.size() > limit) {
      out.push_back(current);
      current.clear();
    }
    current += line;
  }
  if (!current.isEmpty()) out.push_back(current);
  return out;
}

void UdpTransport::send(const QByteArray& bytes) {
  if (m_peers.empty()) return;
  const auto chunks = splitLines(bytes, kChunk);
  for (const Peer& peer : m_peers)
    for (const QByteArray& c : chunks) m_socket.writeDatagram(c.left(kMaxDatagram), peer.address, peer.port);
}

}  // namespace zsim
