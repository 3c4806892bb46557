// The gateway against zelvan-sim (a separate process): the application's
// link owns the device, raw TCP clients and a second link share it through
// the gateway, and the headless program runs it without windows. Each flow
// checks what reached the device in the simulator's own register dump.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

#include "../reliability/sim_process.h"
#include "app/customization_file.h"
#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "gateway/gateway_server.h"

using reliability::pumpFor;
using reliability::pumpUntil;
using reliability::SimProcess;
using namespace zelvan::gateway;

namespace {

constexpr int kScale = 10;

// A controller speaking the device's protocol over a plain TCP connection.
class RawClient {
 public:
  explicit RawClient(quint16 port) {
    m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    m_socket.waitForConnected(3000);
  }
  void send(const QByteArray& bytes) {
    m_socket.write(bytes);
    m_socket.flush();
  }
  // Everything received so far.
  const QByteArray& received() {
    m_got += m_socket.readAll();
    return m_got;
  }
  bool waitFor(const QByteArray& line, int ms = 3000) {
    return pumpUntil([&] { return received().contains(line); }, ms);
  }
  bool closedByPeer(int ms = 3000) {
    return pumpUntil([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, ms);
  }
  void clear() { (void)received(), m_got.clear(); }
  QTcpSocket& socket() { return m_socket; }

 private:
  QTcpSocket m_socket;
  QByteArray m_got;
};

class GatewayFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(sim_.start({"--tcp", "0", "--udp", "off", "--bind", "127.0.0.1", "--time-scale",
                            QString::number(kScale), "--seed", "7"},
                           &error))
        << error.toStdString();
    connectLink(link_, sim_.tcpPort());
    gateway_ = std::make_unique<TGatewayServer>(link_);
    ASSERT_TRUE(gateway_->listen(Endpoint{kLoopback, 0, ClientMode::Live}, &error)) << error.toStdString();
    ASSERT_TRUE(gateway_->listen(Endpoint{kLoopback, 0, ClientMode::Safe}, &error));
    ASSERT_TRUE(gateway_->listen(Endpoint{kLoopback, 0, ClientMode::Read}, &error));
  }
  void TearDown() override {
    gateway_.reset();
    sim_.kill();
  }

  static void connectLink(TZelvan_d& link, quint16 port) {
    link.SetRanges(zelvan::acceptedRanges());
    link.setSupervisorTimeScale(kScale);
    link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
    link.setIpRemotePort(port);
    link.setConType(CON_TCP);
    link.SupervisorTick();
    ASSERT_TRUE(pumpUntil([&] { return link.Ready(); }, 10000));
  }
  quint16 port(ClientMode mode) const {
    for (const Endpoint& e : gateway_->endpoints())
      if (e.mode == mode) return e.port;
    return 0;
  }
  uint32_t device(const QString& key) { return sim_.dump()[key]; }
  uint64_t fullStates() { return sim_.stats()[QStringLiteral("full-state-requests")]; }

  SimProcess sim_;
  TZelvan_d link_;
  std::unique_ptr<TGatewayServer> gateway_;
};

TEST_F(GatewayFlow, TwoClientsAndTheApplicationShareTheDevice) {
  RawClient a(port(ClientMode::Live)), b(port(ClientMode::Live));
  ASSERT_TRUE(pumpUntil([&] { return gateway_->clients().size() == 2; }, 3000));

  // Start-up questions are answered from the mirror: the device never sees them.
  const uint64_t burstsBefore = fullStates();
  a.send("?");
  ASSERT_TRUE(a.waitFor("DEV36\r\n"));
  b.send("#\r\n");
  ASSERT_TRUE(b.waitFor("NTMK"));
  EXPECT_TRUE(b.received().contains("\r\nPCH8\r\n"));
  EXPECT_TRUE(b.received().contains("\r\nALVL"));
  b.clear();
  a.send("E");
  ASSERT_TRUE(a.waitFor("EFF"));
  pumpFor(100);
  EXPECT_FALSE(b.received().contains("EFF")) << "a's answer reached b, or the device was asked";
  EXPECT_EQ(fullStates(), burstsBefore);

  // Each picks its own channel, then both adjust their input's level at once,
  // their commands cut into single bytes and interleaved on the way, while
  // the application sends its own per-channel command.
  a.send("2PC");
  b.send("5PC");
  pumpFor(50);
  const QByteArray fromA = "10RL33RL40RL", fromB = "1RL8RL17RL";
  for (int i = 0; i < std::max(fromA.size(), fromB.size()); ++i) {
    if (i < fromA.size()) a.send(fromA.mid(i, 1));
    if (i < fromB.size()) b.send(fromB.mid(i, 1));
    if (i == 3) link_.setALEV(60);  // the application's own, at the device's selection
    pumpFor(2);
  }
  ASSERT_TRUE(a.waitFor("ALVL17\r\n"));
  ASSERT_TRUE(b.waitFor("ALVL40\r\n"));
  const auto dump = sim_.dump();
  EXPECT_EQ(dump.at("ALVL[2]"), 40u);
  EXPECT_EQ(dump.at("ALVL[5]"), 17u);
  // The mirror followed what the clients changed.
  ASSERT_TRUE(pumpUntil([&] { return link_.channelValue(zelvan::Reg::ALEV, 5) == 17; }, 2000));
  EXPECT_EQ(link_.channelValue(zelvan::Reg::ALEV, 2), 40u);

  // A query of a per-channel register is answered for the client's own channel.
  a.clear();
  a.send("RL");
  ASSERT_TRUE(a.waitFor("ALVL40\r\n"));
  const auto clients = gateway_->clients();
  ASSERT_EQ(clients.size(), 2u);
  EXPECT_EQ(clients[0].commands, 7u);  // ?, E, 2PC, three levels and the query, each counted whole
}

TEST_F(GatewayFlow, ModesAndBoundsHold) {
  gateway_->setLimits(Limits{16, 16 * 1024, 64, 4096, 64 * 1024});
  const auto before = sim_.dump();
  // A take would exchange Main and Preview: they differ, so one would show.
  ASSERT_NE(before.at("CHN"), before.at("chn"));
  RawClient safe(port(ClientMode::Safe)), read(port(ClientMode::Read));
  ASSERT_TRUE(pumpUntil([&] { return gateway_->clients().size() == 2; }, 3000));

  safe.send("1G4cn");  // TAKE changes the Main output: refused; the Preview input goes on
  ASSERT_TRUE(safe.waitFor("chn4\r\n"));
  read.send("5cnG2PCRL");  // READ: the value is refused, the queries answered
  ASSERT_TRUE(read.waitFor("PCH2\r\n"));
  ASSERT_TRUE(read.waitFor("TAKE"));
  ASSERT_TRUE(read.waitFor("ALVL"));
  pumpFor(100);
  EXPECT_EQ(device("chn"), 4u);
  EXPECT_EQ(device("CHN"), before.at("CHN")) << "a SAFE client's TAKE reached the device";
  EXPECT_EQ(device("PCH"), link_.PCHAN()) << "a READ client's selection never reaches the device";
  auto clients = gateway_->clients();
  EXPECT_EQ(clients[0].refused, 1u);
  EXPECT_EQ(clients[1].refused, 1u);

  // Sixteen clients at most: the seventeenth is closed at once.
  std::vector<std::unique_ptr<RawClient>> more;
  for (int i = 0; i < 14; ++i) more.push_back(std::make_unique<RawClient>(port(ClientMode::Live)));
  ASSERT_TRUE(pumpUntil([&] { return gateway_->clients().size() == 16; }, 3000));
  RawClient extra(port(ClientMode::Live));
  EXPECT_TRUE(extra.closedByPeer());
  EXPECT_EQ(gateway_->counters().refusedConnections, 1u);

  // Garbage past the bound drops its sender, and no one else.
  more[0]->send(QByteArray(65, '\x01'));
  EXPECT_TRUE(more[0]->closedByPeer());
  EXPECT_EQ(gateway_->counters().droppedGarbage, 1u);

  // A client that reads nothing is dropped once its output passes the bound;
  // the others still get every report.
  const int slow = ::socket(AF_INET, SOCK_STREAM, 0);
  const int small = 4096;
  ::setsockopt(slow, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port(ClientMode::Live));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(slow, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  ASSERT_TRUE(pumpUntil([&] { return gateway_->clients().size() == 16; }, 3000));
  for (int i = 0; i < 300 && gateway_->counters().droppedSlow == 0; ++i) {
    sim_.control("burst");
    pumpFor(10);
  }
  EXPECT_EQ(gateway_->counters().droppedSlow, 1u);
  EXPECT_EQ(gateway_->clients().size(), 15u);
  ::close(slow);
  safe.clear();
  sim_.control("set cn=7");
  EXPECT_TRUE(safe.waitFor("chn7\r\n"));
}

TEST_F(GatewayFlow, SecondLinkWorksAsAFullSeat) {
  const uint64_t burstsBefore = fullStates();
  TZelvan_d seat;
  connectLink(seat, port(ClientMode::Live));
  EXPECT_EQ(fullStates(), burstsBefore) << "the second seat's start-up reached the device";
  EXPECT_EQ(seat.ICHNP(), link_.ICHNP());
  seat.setICHNP(3);  // input 3 on Preview: "3cn"
  ASSERT_TRUE(pumpUntil([&] { return link_.ICHNP() == 3; }, 3000));
  EXPECT_EQ(device("chn"), 3u);
  EXPECT_EQ(seat.ICHNP(), 3u);

  // The device lost: the seat's supervisor loses it too, since "?" is not answered.
  sim_.kill();
  ASSERT_TRUE(pumpUntil([&] { return !seat.Connected(); }, 10000));
}

#ifdef ZELVAN_REMOTE_BINARY
TEST_F(GatewayFlow, HeadlessRunsTheGatewayUntilTerminated) {
  // The headless program is the device's only peer here: the simulator
  // answers every peer, and the fixture's polls would keep the program's
  // supervisor waiting for a quiet moment.
  link_.setConType(CON_NONE);
  link_.CloseTcp();
  // The link comes from the working directory's customization file.
  QTemporaryDir dir;
  zelvan::app::CustomizationState custom;
  custom.ipEnable = 2;
  custom.remoteIp = QStringLiteral("127.0.0.1");
  custom.remotePort = sim_.tcpPort();
  for (int n = 1; n <= 8; ++n) custom.inputNames[size_t(n - 1)] = zelvan::app::defaultInputName(n);
  for (int i = 0; i < 15; ++i) custom.memoryLabels[size_t(i)] = zelvan::app::defaultMemoryLabel(i);
  ASSERT_TRUE(zelvan::app::writeLinesAtomically(dir.filePath("Zelvan_USR.ini"),
                                                zelvan::app::customizationLines(custom)));
  QTcpServer probe;  // a free port for the gateway
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 gatewayPort = probe.serverPort();
  probe.close();
  auto headless = [&](QProcess& p) {
    p.setWorkingDirectory(dir.path());
    p.setProgram(QStringLiteral(ZELVAN_REMOTE_BINARY));
    p.setArguments(
        {"--headless", "--gateway", QStringLiteral("%1/safe").arg(gatewayPort), "--wire-log", "wire.log"});
    p.start();
  };
  QProcess run;
  headless(run);
  QByteArray out;
  ASSERT_TRUE(pumpUntil([&] { return (out += run.readAllStandardOutput()).contains(": ready"); }, 30000))
      << out.toStdString();

  RawClient panel(gatewayPort);
  panel.send("?");
  ASSERT_TRUE(panel.waitFor("DEV36\r\n"));
  panel.send("6cn1G");
  ASSERT_TRUE(panel.waitFor("chn6\r\n"));
  EXPECT_EQ(device("chn"), 6u);

  // A second one cannot listen on the same port: it says so and fails.
  QProcess second;
  headless(second);
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_TRUE(second.readAllStandardError().contains("cannot listen")) << "no clear message";

  // No customization file and no --connect: no link to run.
  QTemporaryDir empty;
  QProcess noLink;
  noLink.setWorkingDirectory(empty.path());
  noLink.start(QStringLiteral(ZELVAN_REMOTE_BINARY), {"--headless"});
  ASSERT_TRUE(noLink.waitForFinished(10000));
  EXPECT_EQ(noLink.exitCode(), 1);
  EXPECT_TRUE(noLink.readAllStandardError().contains("Zelvan_USR.ini cannot be read"));

  run.terminate();  // SIGTERM
  ASSERT_TRUE(run.waitForFinished(5000));
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_TRUE((out + run.readAllStandardOutput()).contains("stopped"));
  QFile log(dir.filePath("wire.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("> tcp:127.0.0.1:" + QByteArray::number(sim_.tcpPort()) + " 6cn"));
}
#endif

}  // namespace
