#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <vector>
#include <QTemporaryDir>

#include "device/comports.h"
#include "device/zelvan_d.h"
#include "test_support.h"

using namespace zelvan;
using namespace testing_support;

// ------------------------------------------------------------------- TCP

TEST(TcpTransport, ConnectsSendsAndReceives) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  TZelvan_d link;
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(server.serverPort());
  link.setConType(CON_TCP);
  ASSERT_TRUE(pumpUntil([&] { return server.hasPendingConnections() || link.TcpConnected(); }));
  ASSERT_TRUE(pumpUntil([&] { return link.TcpConnected(); }));
  QTcpSocket* peer = server.nextPendingConnection();
  ASSERT_NE(peer, nullptr);

  link.SendRaw(QByteArray("?"));
  ASSERT_TRUE(pumpUntil([&] { return peer->bytesAvailable() >= 1; }));
  EXPECT_EQ(peer->readAll(), "?");

  // Only the bytes before a zero byte of one read count.
  peer->write(QByteArray("HP5\r\n\0VP9\r\n", 11));
  peer->flush();
  ASSERT_TRUE(pumpUntil([&] { return link.HPOSM() == 5; }));
  pumpFor(50);
  EXPECT_EQ(link.VPOSM(), 0u);
  peer->write("VP7\r\n");
  ASSERT_TRUE(pumpUntil([&] { return link.VPOSM() == 7; }));

  // The device closing the connection makes the link connect again at once.
  peer->close();
  ASSERT_TRUE(pumpUntil([&] { return server.hasPendingConnections(); }));
  ASSERT_TRUE(pumpUntil([&] { return link.TcpConnected(); }));
  QTcpSocket* peer2 = server.nextPendingConnection();
  ASSERT_NE(peer2, nullptr);
  peer2->write("HP6\r\n");
  ASSERT_TRUE(pumpUntil([&] { return link.HPOSM() == 6; })) << "the new connection carries reports";
  // Data sent once another transport is selected is ignored.
  link.setConType(CON_NONE);
  EXPECT_FALSE(link.TcpConnected());
  peer2->write("HP8\r\n");
  peer2->flush();
  pumpFor(50);
  EXPECT_EQ(link.HPOSM(), 6u);
  delete peer2;
}

TEST(TcpTransport, RetriesAfterEveryRefusal) {
  // A server that accepts and drops every client at once stands for a device
  // that refuses: the link must keep trying (backing off) and never become
  // connected.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  int attempts = 0;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = server.nextPendingConnection()) {
      ++attempts;
      s->abort();
      s->deleteLater();
    }
  });
  TZelvan_d link;
  link.setSupervisorTimeScale(5);
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(server.serverPort());
  link.setConType(CON_TCP);
  ASSERT_TRUE(pumpUntil([&] { return attempts >= 5; }, 5000));
  EXPECT_FALSE(link.Connected());
  link.setConType(CON_NONE);
  const int after = attempts;
  pumpFor(100);
  EXPECT_LE(attempts, after + 1) << "no more attempts once TCP is deselected";
}

namespace {

// A TCP device stand-in that closes the first `refusals` clients at once and
// keeps the next one, answering its identity polls; it notes when each
// client arrived.
struct FlakyServer {
  explicit FlakyServer(int refusals) : left(refusals) {
    listening = server.listen(QHostAddress::LocalHost, 0);
    clock.start();
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        arrivals.push_back(clock.elapsed());
        if (left > 0) {
          --left;
          s->abort();
          s->deleteLater();
          continue;
        }
        kept = s;
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          if (s->readAll().contains('?') && answers) s->write("DEV36\r\n");
        });
      }
    });
  }
  QTcpServer server;
  QElapsedTimer clock;
  std::vector<qint64> arrivals;
  QTcpSocket* kept = nullptr;
  bool answers = true;  // whether the kept client's identity polls are answered
  int left;
  bool listening = false;
};

}  // namespace

TEST(TcpTransport, RetriesBackOffAndStartOverOnceAConnectionHolds) {
  // Half the production timing: waits of 50, 100, 200, 400, 800 ms after
  // the immediate first retry, at most 1 s (the poll period).
  FlakyServer dev(6);
  ASSERT_TRUE(dev.listening);
  TZelvan_d link;
  link.setSupervisorTimeScale(50);
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(dev.server.serverPort());
  link.setConType(CON_TCP);
  link.SupervisorTick();
  ASSERT_TRUE(pumpUntil([&] { return dev.kept != nullptr; }, 5000));
  ASSERT_EQ(dev.arrivals.size(), 7u);
  // The first retry follows the refusal at once; then each wait doubles.
  EXPECT_LT(dev.arrivals[1] - dev.arrivals[0], 45);
  for (size_t i = 2; i < dev.arrivals.size(); ++i) {
    const qint64 gap = dev.arrivals[i] - dev.arrivals[i - 1];
    const qint64 wait = 50 << (i - 2);
    // Coarse timers may fire up to 5 % early.
    EXPECT_GE(gap, wait * 9 / 10) << "attempt " << i;
    EXPECT_LT(gap, wait + 100) << "attempt " << i;
  }
  // The device answers as a known one: the connection holds ...
  ASSERT_TRUE(pumpUntil([&] { return link.Connected(); }, 3000));
  // ... so losing it is retried at once again, not after the last wait.
  const size_t before = dev.arrivals.size();
  const qint64 lostAt = dev.clock.elapsed();
  dev.kept->abort();
  ASSERT_TRUE(pumpUntil([&] { return dev.arrivals.size() > before; }, 3000));
  EXPECT_LT(dev.arrivals[before] - lostAt, 300) << "not the 800 ms wait";
  link.setConType(CON_NONE);
}

TEST(TcpTransport, AConnectionUpForAPollPeriodHeldEvenWithoutAnswers) {
  // A fifth of the production timing: the waits grow to the 400 ms poll
  // period; a connection that stays up that long has held.
  FlakyServer dev(6);
  ASSERT_TRUE(dev.listening);
  dev.answers = false;
  TZelvan_d link;
  link.setSupervisorTimeScale(20);
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(dev.server.serverPort());
  link.setConType(CON_TCP);
  ASSERT_TRUE(pumpUntil([&] { return dev.kept != nullptr; }, 5000));
  pumpFor(600);
  ASSERT_TRUE(link.TcpConnected());
  EXPECT_FALSE(link.Connected());
  const size_t before = dev.arrivals.size();
  const qint64 lostAt = dev.clock.elapsed();
  dev.kept->abort();
  ASSERT_TRUE(pumpUntil([&] { return dev.arrivals.size() > before; }, 3000));
  EXPECT_LT(dev.arrivals[before] - lostAt, 150) << "not the 400 ms wait";
  link.setConType(CON_NONE);
}

TEST(TcpTransport, AnotherEndpointStartsTheRetriesOver) {
  FlakyServer a(1000), b(1000);
  ASSERT_TRUE(a.listening && b.listening);
  TZelvan_d link;
  link.setSupervisorTimeScale(25);
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(a.server.serverPort());
  link.setConType(CON_TCP);
  // Long enough for the waits to grow to 200 ms and more.
  ASSERT_TRUE(pumpUntil([&] { return a.arrivals.size() >= 6; }, 3000));
  link.setIpRemotePort(b.server.serverPort());
  // The first attempt and its immediate retry, where the old endpoint's
  // waits would have allowed one attempt only.
  EXPECT_TRUE(pumpUntil([&] { return b.arrivals.size() >= 2; }, 150)) << b.arrivals.size();
  link.setConType(CON_NONE);
}

TEST(TcpTransport, RemotePortChangeReconnectsSameValueOnlyFires) {
  QTcpServer a, b;
  ASSERT_TRUE(a.listen(QHostAddress::LocalHost, 0));
  ASSERT_TRUE(b.listen(QHostAddress::LocalHost, 0));
  TZelvan_d link;
  Counter portEvents;
  link.OnIpRemotePortchange = portEvents.handler();
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(a.serverPort());
  link.setConType(CON_TCP);
  ASSERT_TRUE(pumpUntil([&] { return link.TcpConnected(); }));
  link.setIpRemotePort(a.serverPort());
  EXPECT_TRUE(link.TcpConnected()) << "same value: nothing reopened";
  EXPECT_EQ(portEvents.n, 2);
  link.setIpRemotePort(b.serverPort());
  ASSERT_TRUE(pumpUntil([&] { return b.hasPendingConnections(); }));
  EXPECT_EQ(portEvents.n, 3);
}

// The device's address is taken as a numeric address only: a host name is
// never looked up (it fails at once and nothing connects).
TEST(TcpTransport, HostNamesAreNotResolved) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  TZelvan_d link;
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(server.serverPort());
  link.setIpRemoteAddress(QStringLiteral("localhost"));
  link.setConType(CON_TCP);
  pumpFor(100);
  EXPECT_FALSE(server.hasPendingConnections());
  EXPECT_FALSE(link.TcpConnected());
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  ASSERT_TRUE(pumpUntil([&] { return link.TcpConnected(); }));
  link.setConType(CON_NONE);
}

// ------------------------------------------------------------------- UDP

TEST(UdpTransport, FiltersBySourceAndCutsAtZero) {
  UdpPeer dev;
  UdpPeer stranger;
  TZelvan_d link;
  const quint16 local = attachUdp(link, dev);
  ASSERT_TRUE(link.UdpActive());
  link.SendRaw(QByteArray("5H"));
  ASSERT_TRUE(dev.waitFor("5H"));

  stranger.send("HP1\r\n", local);  // right address, other source port
  dev.send(QByteArray("HP5\r\n\0VP3\r\n", 11), local);
  ASSERT_TRUE(pumpUntil([&] { return link.HPOSM() == 5; }));
  pumpFor(30);
  EXPECT_EQ(link.VPOSM(), 0u);
  EXPECT_EQ(link.HPOSM(), 5u);

  // A datagram longer than 8192 bytes is cut to its first 8192.
  QByteArray big(8190, 'z');
  big += "\r\nVP8\r\n";
  dev.send(big, local);
  dev.send("HP6\r\n", local);
  ASSERT_TRUE(pumpUntil([&] { return link.HPOSM() == 6; }));
  EXPECT_EQ(link.VPOSM(), 0u);
}

// Replies count when they come from the address datagrams are sent to,
// however the address is written (Qt reads "127.1" and " 127.0.0.1" as
// 127.0.0.1); a sender on another port is still refused.
TEST(UdpTransport, AcceptsRepliesFromTheAddressItSendsTo) {
  for (const QString& spelling : {QStringLiteral("127.1"), QStringLiteral(" 127.0.0.1")}) {
    SCOPED_TRACE(spelling.toStdString());
    UdpPeer dev;
    UdpPeer stranger;
    TZelvan_d link;
    const quint16 local = attachUdp(link, dev);
    link.setIpRemoteAddress(spelling);
    ASSERT_TRUE(link.UdpActive());
    link.SendRaw(QByteArray("?"));
    ASSERT_TRUE(dev.waitFor("?"));
    stranger.send("VP2\r\n", local);
    dev.send("HP5\r\n", local);
    ASSERT_TRUE(pumpUntil([&] { return link.HPOSM() == 5; }));
    pumpFor(30);
    EXPECT_EQ(link.VPOSM(), 0u);
  }
}

// An endpoint that is open but not selected by ConType carries nothing:
// sends do not reach it and what it receives is dropped. Selecting it
// keeps the endpoint and routes through it.
TEST(UdpTransport, OnlyTheSelectedTransportCarriesBytes) {
  UdpPeer dev;
  TZelvan_d link;
  const quint16 local = freeUdpPort();
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(dev.port());
  link.setIpLocalPort(local);
  link.OpenUdp();
  ASSERT_TRUE(link.UdpActive());
  EXPECT_EQ(link.ConType(), CON_NONE);
  link.SendRaw(QByteArray("?"));
  dev.send("HP5\r\n", local);
  pumpFor(50);
  EXPECT_TRUE(dev.drain().isEmpty());
  EXPECT_EQ(link.HPOSM(), 0u);

  link.setConType(CON_UDP);
  ASSERT_TRUE(link.UdpActive());
  link.SendRaw(QByteArray("5H"));
  ASSERT_TRUE(dev.waitFor("5H"));
  dev.send("HP6\r\n", local);
  ASSERT_TRUE(pumpUntil([&] { return link.HPOSM() == 6; }));
}

// An empty line (of a snapshot being replayed, of a script) sends nothing,
// not an empty datagram.
TEST(UdpTransport, EmptyLinesSendNoDatagram) {
  UdpPeer dev;
  TZelvan_d link;
  attachUdp(link, dev);
  ASSERT_TRUE(link.UdpActive());
  link.SendRaw(QByteArray());
  link.LoadSnapshotText(QByteArray("\r\n5H\r\n"));
  link.SendRaw(QByteArray("6H"));
  QList<QByteArray> datagrams;
  ASSERT_TRUE(pumpUntil([&] {
    while (dev.sock.hasPendingDatagrams()) datagrams << dev.sock.receiveDatagram().data();
    return datagrams.contains("6H");
  }));
  pumpFor(30);
  while (dev.sock.hasPendingDatagrams()) datagrams << dev.sock.receiveDatagram().data();
  EXPECT_FALSE(datagrams.contains(QByteArray())) << datagrams.size();
}

TEST(UdpTransport, PortInUseStaysInactiveAndSendsNothing) {
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
  UdpPeer dev;
  TZelvan_d link;
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(dev.port());
  link.setIpLocalPort(holder.localPort());
  link.setConType(CON_UDP);
  EXPECT_FALSE(link.UdpActive());
  link.SendRaw(QByteArray("?"));
  pumpFor(30);
  EXPECT_TRUE(dev.drain().isEmpty());
  // Re-selecting a free local port brings it up.
  link.setIpLocalPort(freeUdpPort());
  EXPECT_TRUE(link.UdpActive());
}

TEST(UdpTransport, SerialPortNameWhileOnUdpOpensNothing) {
  UdpPeer dev;
  TZelvan_d link;
  attachUdp(link, dev);
  link.setPort(QStringLiteral("COM3"));
  EXPECT_EQ(link.Port(), "COM3");
  EXPECT_FALSE(link.SerialOpen());
  EXPECT_TRUE(link.UdpActive());
}

// ---------------------------------------------------------------- serial

namespace {
// A pseudo-terminal standing in for the device's serial line.
struct Pty {
  int master = -1;
  QString path;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    path = QString::fromLocal8Bit(ptsname(master));
    termios t{};
    tcgetattr(master, &t);
    cfmakeraw(&t);
    tcsetattr(master, TCSANOW, &t);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() {
    if (master >= 0) close(master);
  }
  QByteArray read() {
    QByteArray out;
    char buf[256];
    ssize_t n;
    while ((n = ::read(master, buf, sizeof buf)) > 0) out.append(buf, n);
    return out;
  }
  void write(const QByteArray& b) { ASSERT_EQ(::write(master, b.constData(), size_t(b.size())), b.size()); }
};
}  // namespace

TEST(SerialTransport, ComNamesAndResolver) {
  EXPECT_EQ(comPortName(3), "COM3");
  EXPECT_EQ(comPortName(12), "\\\\.\\COM12");
  EXPECT_EQ(comPortNumber("COM9"), 9);
  EXPECT_EQ(comPortNumber("\\\\.\\COM16"), 16);
  EXPECT_EQ(comPortNumber("/dev/ttyUSB0"), 0);
  QTemporaryDir dir;
  const QString ini = dir.filePath("Option.ini");
  EXPECT_EQ(resolveComPort("COM1", ini), "/dev/ttyS0");
  EXPECT_EQ(resolveComPort("\\\\.\\COM10", ini), "/dev/ttyS9");
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Something=1\r\nCOM1=/dev/pts/7\r\nCOM10=/dev/ttyUSB1\r\n");
  f.close();
  EXPECT_EQ(resolveComPort("COM1", ini), "/dev/pts/7");
  EXPECT_EQ(resolveComPort("\\\\.\\COM10", ini), "/dev/ttyUSB1");
  EXPECT_EQ(resolveComPort("COM2", ini), "/dev/ttyS1");
  EXPECT_EQ(resolveComPort("/dev/pts/3", ini), "/dev/pts/3");
  // An option file that is a named pipe is not opened (that would wait for a
  // writer): the default path is used.
  const QString fifo = dir.filePath("Fifo.ini");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_EQ(resolveComPort("COM1", fifo), "/dev/ttyS0");
}

TEST(SerialTransport, OpensThroughOptionFileAndTalks) {
  Pty pty;
  ASSERT_FALSE(pty.path.isEmpty());
  QTemporaryDir dir;
  const QString old = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  {
    QFile f("Option.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("COM3=" + pty.path.toLocal8Bit() + "\r\n");
  }
  TZelvan_d link;
  link.setConType(CON_RS232);
  link.setPort(QStringLiteral("COM3"));
  QDir::setCurrent(old);
  ASSERT_TRUE(link.SerialOpen());
  EXPECT_TRUE(probeComPort(QStringLiteral("/dev/nonexistent-zelvan")) == false);

  link.SendRaw(QByteArray("1na10nw"));
  QByteArray got;
  ASSERT_TRUE(pumpUntil([&] { return (got += pty.read()).contains("10nw"); }));
  EXPECT_EQ(got, "1na10nw");
  pty.write("HP4\r\nCH2\r\n");
  ASSERT_TRUE(pumpUntil([&] { return link.ICHM() == 2; }));
  EXPECT_EQ(link.HPOSM(), 4u);

  // Another port name closes the open one; a missing port fails silently.
  link.setPort(QStringLiteral("/dev/nonexistent-zelvan"));
  EXPECT_FALSE(link.SerialOpen());
  link.SendRaw(QByteArray("?"));  // dropped, no crash
}

// The line the link sets up: 9600 baud both ways, 8 data bits, no parity,
// one stop bit, neither hardware nor software handshake. The pseudo-
// terminal starts at another speed, so each setting is the link's own.
TEST(SerialTransport, LineIs9600Baud8N1WithoutHandshake) {
  Pty pty;
  ASSERT_FALSE(pty.path.isEmpty());
  termios before{};
  ASSERT_EQ(tcgetattr(pty.master, &before), 0);
  ASSERT_NE(cfgetospeed(&before), speed_t(B9600));
  TZelvan_d link;
  link.setConType(CON_RS232);
  link.setPort(pty.path);  // a device path is used as it is
  ASSERT_TRUE(link.SerialOpen());
  termios t{};
  ASSERT_EQ(tcgetattr(pty.master, &t), 0);  // a master reads its terminal's settings
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(cfgetispeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
  link.CloseSerial();
  EXPECT_FALSE(link.SerialOpen());
}

TEST(UdpTransport, SendErrorClosesEndpointAndShowsTheSocketText) {
  UdpPeer dev;
  TZelvan_d link;
  attachUdp(link, dev);
  QStringList errors;
  link.OnErrorMessage = [&](const QString& t) { errors << t; };
  link.setIpRemoteAddress(QStringLiteral("::1"));  // IPv6 on an IPv4 endpoint: refused by the socket layer
  ASSERT_TRUE(link.UdpActive());
  link.SendRaw(QByteArray("?"));
  EXPECT_FALSE(link.UdpActive());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_FALSE(errors.front().isEmpty());
  // Closed now: further sends are dropped silently.
  link.SendRaw(QByteArray("?"));
  EXPECT_EQ(errors.size(), 1);
}
