// The device link TZelvan_d against zelvan-sim (a separate process) through
// one fault at a time: lost and spoiled replies, late replies, a device that
// falls silent again and again, a TCP device that refuses and then accepts,
// the simulator killed and started again, the pseudo-terminal closed and
// opened again elsewhere, and datagrams from strangers. Every test ends
// with the link Connected and Ready within the supervisor's timing after
// the fault, and its mirror equal to the simulator's dump register by
// register.
//
// The simulator and the link both run at a tenth of the device's timings
// (--time-scale, setSupervisorTimeScale): the 2 s poll period is 200 ms.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <iostream>
#include <memory>

#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "sim_process.h"

using reliability::Dump;
using reliability::pumpFor;
using reliability::pumpUntil;
using reliability::SimProcess;

namespace {

constexpr int kScale = 10;

// Device milliseconds as real ones at the tests' time scale.
constexpr int scaledMs(int deviceMs) { return deviceMs * kScale / 100; }

// From the end of a fault to Ready again: the TCP retry wait (at most a poll
// period), the search poll, Connected, the full-state request and the quiet
// period after its burst are five poll periods; one more for the burst
// itself, and a second of slack for a machine under load.
constexpr int kRecoverMs = scaledMs(6 * 2000) + 1000;

std::string join(const QStringList& l) { return l.join(QStringLiteral("\n")).toStdString(); }

class LinkFaults : public ::testing::Test {
 protected:
  void TearDown() override {
    link_.reset();
    sim_.kill();
  }

  // The simulator on loopback with a fixed seed, only the transports asked for.
  void startSim(const QStringList& transports, const QStringList& extra) {
    QString error;
    ASSERT_TRUE(sim_.start(transports + QStringList{"--bind", "127.0.0.1", "--time-scale", QString::number(kScale),
                                                    "--seed", "7"} + extra,
                           &error))
        << error.toStdString();
  }
  void startTcpSim(const QStringList& extra, const QString& port = QStringLiteral("0")) {
    startSim({"--tcp", port, "--udp", "off"}, extra);
  }

  TZelvan_d& makeLink() {
    link_ = std::make_unique<TZelvan_d>();
    link_->SetRanges(zelvan::acceptedRanges());
    link_->setSupervisorTimeScale(kScale);
    link_->OnConnected = [this](QObject*, int) { (link_->Connected() ? connects_ : drops_) += 1; };
    link_->OnReady = [this](QObject*, int) {
      if (link_->Ready()) ++readies_;
    };
    return *link_;
  }

  // Selecting a transport starts the supervisor with its unscaled creation
  // period; one tick by hand puts it on its scaled rhythm at once.
  void select(tConnectionType type) {
    link_->setConType(type);
    link_->SupervisorTick();
  }

  void connectTcp(quint16 port) {
    makeLink();
    link_->setIpRemoteAddress(QStringLiteral("127.0.0.1"));
    link_->setIpRemotePort(port);
    select(CON_TCP);
  }

  bool ready() const { return link_->Connected() && link_->Ready(); }
  bool waitReady(int ms = kRecoverMs) { return pumpUntil([&] { return ready(); }, ms); }

  // The full-state requests the simulator has received.
  uint64_t resyncs() { return sim_.stats()[QStringLiteral("full-state-requests")]; }

  // The mirror equals the device's state; the dump is taken once the link
  // has had a moment to take in what is still on its way.
  void expectMirrorEqualsDevice() {
    QStringList diffs;
    pumpUntil(
        [&] {
          const Dump d = sim_.dump();
          diffs = d.empty() ? QStringList{QStringLiteral("no dump")} : reliability::mirrorDifferences(*link_, d);
          return diffs.isEmpty();
        },
        scaledMs(2000));
    EXPECT_TRUE(diffs.isEmpty()) << join(diffs);
  }

  // A change of the device's own reaches the mirror: nothing is stuck.
  void expectLinkFollows(uint32_t family) {
    sim_.control("set kM=" + QByteArray::number(family));
    EXPECT_TRUE(pumpUntil([&] { return link_->SCANFAMM() == family; }, scaledMs(4000)))
        << "SFAM " << link_->SCANFAMM() << ", state " << link_->SupervisorState();
  }

  // A resynchronisation through the plug-and-play restart: the link
  // searches, connects, asks for the full state and becomes ready again.
  void replug() {
    const int readies = readies_;
    const uint64_t before = resyncs();
    link_->setTrelo_s_plug_and_play(true);
    ASSERT_TRUE(pumpUntil([&] { return readies_ > readies && ready(); }, kRecoverMs));
    EXPECT_GT(resyncs(), before);
  }

  SimProcess sim_;
  std::unique_ptr<TZelvan_d> link_;
  int connects_ = 0, drops_ = 0, readies_ = 0;
};


}  // namespace

// Faults on the line while the link reads the device's state: a window
// around the first full read (the identity polls before and after it are
// answered, so only the read's own audit can tell), and a long window
// from device second 15 to 55 with the device changing on its own inside
// it. After each window the link ends ready with its mirror equal to the
// simulator's state, register by register, within a bounded time: at the
// latest after the longest wait between reads, a reconnection and one more
// read.
TEST_F(LinkFaults, MirrorEqualsDeviceAfterLossyWindows) {
  struct Scenario {
    const char* name;
    QStringList faults;
    bool duringFirstRead;
  };
  const Scenario scenarios[] = {
      {"drop 30 % during the first read", {"--drop", "0.3"}, true},
      {"drop 30 %, shuffled burst, during the first read", {"--drop", "0.3", "--burst-order", "shuffled"}, true},
      {"garbage 10 % during the first read", {"--garbage", "0.1"}, true},
      {"drop 30 % for 40 s", {"--drop", "0.3"}, false},
      {"garbage 10 % for 40 s", {"--garbage", "0.1"}, false},
      {"drop 30 %, shuffled bursts, for 40 s", {"--drop", "0.3", "--burst-order", "shuffled"}, false},
      {"garbage 10 % and delay 300 ms for 40 s", {"--garbage", "0.1", "--delay", "300"}, false},
  };
  const int bound = scaledMs(16000 + 6 * 2000) + 1000;
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    // The first "#" goes out about 4 device seconds after the start.
    const QStringList window = sc.duringFirstRead ? QStringList{"--fault-from", "3.5", "--fault-for", "2"}
                                                  : QStringList{"--fault-from", "15", "--fault-for", "40"};
    ASSERT_NO_FATAL_FAILURE(startTcpSim(sc.faults + window));
    connectTcp(sim_.tcpPort());
    ASSERT_TRUE(sim_.waitForLine(QStringLiteral("fault: begin 1"), scaledMs(20000)));
    const uint64_t before = sc.duringFirstRead ? 1 : resyncs();
    for (int v = 60; v < 70 && !sc.duringFirstRead; ++v) {
      sim_.control("set kM=" + QByteArray::number(v));
      sim_.control("set E=" + QByteArray::number(v % 8 + 1));
      pumpFor(scaledMs(3000));
    }
    ASSERT_TRUE(sim_.waitForLine(QStringLiteral("fault: end 1"), scaledMs(45000)));
    QElapsedTimer t;
    t.start();
    QStringList diffs;
    const bool equal = pumpUntil(
        [&] {
          if (!ready() || link_->LinkStatus().phase != zelvan::LinkPhase::Ready) return false;
          diffs = reliability::mirrorDifferences(*link_, sim_.dump());
          return diffs.isEmpty();
        },
        bound);
    EXPECT_TRUE(equal) << join(diffs) << "\nstatus " << link_->LinkStatus().text().toStdString();
    EXPECT_GT(resyncs(), before) << "no full read after the losses";
    std::cout << "[ figures  ] " << sc.name << ": mirror equal to the device " << t.elapsed()
              << " ms after the fault window (device time " << t.elapsed() * 100 / kScale << " ms), "
              << resyncs() << " full reads in all\n";
    expectLinkFollows(71);
    TearDown();
    connects_ = drops_ = readies_ = 0;
  }
}

// Without a fault the wire carries what it always did: the identity polls
// and one full-state request, nothing more.
TEST_F(LinkFaults, NoFaultNoExtraQueries) {
  ASSERT_NO_FATAL_FAILURE(startTcpSim({"--burst-order", "shuffled"}));
  connectTcp(sim_.tcpPort());
  int sent = 0;
  link_->OnSentString = [&](QObject*, int) { ++sent; };
  ASSERT_TRUE(waitReady());
  EXPECT_EQ(link_->LinkStatus().phase, zelvan::LinkPhase::Ready);
  sim_.control("set kM=33");
  pumpFor(scaledMs(20000));
  // Every other command was an identity poll the link made (a poll sent
  // just now may still be on its way to the device).
  auto s = sim_.stats();
  pumpUntil([&] {
    s = sim_.stats();
    return s.at(QStringLiteral("commands")) == uint64_t(sent) + 1;
  }, 2000);
  EXPECT_EQ(s.at(QStringLiteral("full-state-requests")), 1u);
  EXPECT_EQ(s.at(QStringLiteral("commands")), uint64_t(sent) + 1);
  EXPECT_TRUE(link_->LinkStatus().text().startsWith(QStringLiteral("Ready on TCP 127.0.0.1:")));
  // "Resync" on demand reads the whole state once more.
  link_->Resync();
  EXPECT_EQ(link_->LinkStatus().phase, zelvan::LinkPhase::Resynchronising);
  EXPECT_TRUE(pumpUntil([&] { return resyncs() == 2u && link_->LinkStatus().phase == zelvan::LinkPhase::Ready; },
                        scaledMs(6000)));
  expectMirrorEqualsDevice();
}

TEST_F(LinkFaults, RepliesDelayed300MsNeverDropTheLink) {
  ASSERT_NO_FATAL_FAILURE(startTcpSim({"--delay", "300", "--fault-from", "15", "--fault-for", "30"}));
  connectTcp(sim_.tcpPort());
  ASSERT_TRUE(waitReady());
  ASSERT_TRUE(sim_.waitForLine(QStringLiteral("fault: begin 1"), scaledMs(20000)));
  // The device's changes and the link's own commands, answered late.
  sim_.control("set kM=42");
  link_->setHPOSM(77);
  EXPECT_TRUE(pumpUntil([&] { return link_->SCANFAMM() == 42 && link_->HPOSM() == 77; }, scaledMs(4000)));
  ASSERT_TRUE(sim_.waitForLine(QStringLiteral("fault: end 1"), scaledMs(35000)));
  EXPECT_TRUE(ready());
  // Late answers are answers: the identity polls held all the way.
  EXPECT_EQ(drops_, 0);
  EXPECT_EQ(connects_, 1);
  EXPECT_EQ(resyncs(), 1u);
  expectMirrorEqualsDevice();
  expectLinkFollows(43);
}

TEST_F(LinkFaults, MuteAndReturnTenTimes) {
  // Ten silences of 4.5 s, one every 12 s from 15 s on: each outlasts an
  // identity poll and its 2 s wait, so the link drops every time, and is
  // ready again (search poll, Connected, full state, quiet period) before
  // the next one.
  ASSERT_NO_FATAL_FAILURE(startTcpSim(
      {"--mute", "--fault-from", "15", "--fault-for", "4.5", "--fault-every", "12", "--fault-times", "10"}));
  connectTcp(sim_.tcpPort());
  ASSERT_TRUE(waitReady());
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(sim_.waitForLine(QStringLiteral("fault: begin %1").arg(k), scaledMs(14000)));
    // The device changes while it says nothing; the resync brings it over.
    sim_.control("set kM=" + QByteArray::number(100 + k));
    ASSERT_TRUE(sim_.waitForLine(QStringLiteral("fault: end %1").arg(k), scaledMs(7000)));
    EXPECT_TRUE(pumpUntil([&] { return ready() && link_->SCANFAMM() == uint32_t(100 + k); }, kRecoverMs))
        << "state " << link_->SupervisorState() << ", SFAM " << link_->SCANFAMM();
  }
  EXPECT_EQ(drops_, 10);
  EXPECT_EQ(connects_, 11);
  EXPECT_EQ(resyncs(), 11u);
  expectMirrorEqualsDevice();
  expectLinkFollows(7);
}

TEST_F(LinkFaults, TcpDeviceRefusesThenAccepts) {
  // Every client is closed at once for the first 30 device seconds.
  ASSERT_NO_FATAL_FAILURE(startTcpSim({"--refuse", "--fault-from", "0", "--fault-for", "30"}));
  connectTcp(sim_.tcpPort());
  ASSERT_TRUE(sim_.waitForLine(QStringLiteral("fault: end 1"), scaledMs(35000)));
  EXPECT_FALSE(link_->Connected());
  std::map<QString, uint64_t> s = sim_.stats();
  // Retries back off to one per poll period: about 2 + 5 + 3000/200 here,
  // where retrying at once would make thousands.
  EXPECT_GE(s[QStringLiteral("tcp-refused")], 5u);
  EXPECT_LE(s[QStringLiteral("tcp-refused")], 30u);
  EXPECT_TRUE(waitReady()) << "state " << link_->SupervisorState();
  s = sim_.stats();
  EXPECT_EQ(s[QStringLiteral("tcp-connections")] - s[QStringLiteral("tcp-refused")], 1u);
  expectMirrorEqualsDevice();
  expectLinkFollows(44);
}

TEST_F(LinkFaults, RefusingTcpDeviceIsTriedAFewTimesNotThousands) {
  // The production timing: over 5 s, the immediate retry and then waits of
  // 0.1, 0.2, 0.4, 0.8, 1.6 and 2 s.
  QString error;
  ASSERT_TRUE(sim_.start({"--tcp", "0", "--udp", "off", "--bind", "127.0.0.1", "--refuse"}, &error))
      << error.toStdString();
  makeLink();
  link_->setSupervisorTimeScale(100);
  link_->setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link_->setIpRemotePort(sim_.tcpPort());
  link_->setConType(CON_TCP);
  pumpFor(5000);
  const uint64_t attempts = sim_.stats()[QStringLiteral("tcp-connections")];
  EXPECT_GE(attempts, 4u);
  EXPECT_LT(attempts, 10u);
  EXPECT_EQ(connects_, 0);
  // Choosing the transport again starts over with an attempt at once.
  link_->setConType(CON_NONE);
  link_->setConType(CON_TCP);
  EXPECT_TRUE(pumpUntil([&] { return sim_.stats()[QStringLiteral("tcp-connections")] >= attempts + 2; }, 500));
}

TEST_F(LinkFaults, SimulatorKilledAndRestartedOverTcp) {
  ASSERT_NO_FATAL_FAILURE(startTcpSim({}));
  const quint16 port = sim_.tcpPort();
  connectTcp(port);
  ASSERT_TRUE(waitReady());
  expectLinkFollows(50);
  sim_.kill();
  // The closed connection drops the link at the next tick.
  EXPECT_TRUE(pumpUntil([&] { return drops_ == 1; }, scaledMs(2000) + 500));
  pumpFor(scaledMs(4000));
  // Back on the same port with its power-on state.
  ASSERT_NO_FATAL_FAILURE(startTcpSim({}, QString::number(port)));
  EXPECT_TRUE(waitReady()) << "state " << link_->SupervisorState();
  EXPECT_EQ(connects_, 2);
  expectMirrorEqualsDevice();
  EXPECT_NE(link_->SCANFAMM(), 50u) << "the value from before the restart is stale";
  expectLinkFollows(51);
}

namespace {

quint16 freeUdpPort() {
  QUdpSocket s;
  s.bind(QHostAddress::LocalHost, 0);
  return s.localPort();
}

}  // namespace

TEST_F(LinkFaults, SimulatorKilledAndRestartedOverUdp) {
  ASSERT_NO_FATAL_FAILURE(startSim({"--tcp", "off", "--udp", "0"}, {}));
  const quint16 port = sim_.udpPort();
  makeLink();
  link_->setIpLocalPort(freeUdpPort());
  link_->setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link_->setIpRemotePort(port);
  select(CON_UDP);
  ASSERT_TRUE(waitReady());
  expectLinkFollows(50);
  sim_.kill();
  // Over UDP only the unanswered identity poll tells: at most a poll period
  // and its wait after the last answer the link drops.
  EXPECT_TRUE(pumpUntil([&] { return drops_ == 1; }, scaledMs(4000) + 1000));
  ASSERT_NO_FATAL_FAILURE(startSim({"--tcp", "off", "--udp", QString::number(port)}, {}));
  EXPECT_TRUE(waitReady()) << "state " << link_->SupervisorState();
  EXPECT_TRUE(link_->UdpActive());
  expectMirrorEqualsDevice();
  EXPECT_NE(link_->SCANFAMM(), 50u);
  expectLinkFollows(51);
}

TEST_F(LinkFaults, UdpDatagramsFromAnotherPortOrHostAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(startSim({"--tcp", "off", "--udp", "0"}, {}));
  const quint16 port = sim_.udpPort(), local = freeUdpPort();
  makeLink();
  link_->setIpLocalPort(local);
  link_->setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link_->setIpRemotePort(port);
  select(CON_UDP);
  ASSERT_TRUE(waitReady());
  const uint32_t hpos = link_->HPOSM();
  QUdpSocket otherPort, otherHost;
  ASSERT_TRUE(otherPort.bind(QHostAddress::LocalHost, 0));
  // The device's own port, on another loopback address.
  ASSERT_TRUE(otherHost.bind(QHostAddress(QStringLiteral("127.0.0.2")), port));
  for (int i = 0; i < 5; ++i) {
    otherPort.writeDatagram("HP999\r\nDEV5\r\n", QHostAddress::LocalHost, local);
    otherHost.writeDatagram("HP998\r\nDEV5\r\n", QHostAddress::LocalHost, local);
    pumpFor(scaledMs(1000));
  }
  EXPECT_EQ(link_->HPOSM(), hpos);
  EXPECT_EQ(link_->DEV(), 36u);
  EXPECT_TRUE(ready());
  EXPECT_EQ(drops_, 0);
  expectMirrorEqualsDevice();
  expectLinkFollows(52);
}

TEST_F(LinkFaults, SerialPseudoTerminalClosedAndReopened) {
  // The port is named as the operator names it, COM3, and Option.ini in the
  // working directory maps it, once, to a stable by-id style link; like
  // the system's /dev/serial/by-id, the link points at whatever device
  // node the adapter has now (the pseudo-terminal's path changes when it
  // comes back).
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString oldCwd = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  struct Back {
    QString path;
    ~Back() { QDir::setCurrent(path); }
  } back{oldCwd};
  const QString byId = dir.filePath(QStringLiteral("usb-Zelvan_adapter-if00-port0"));
  {
    QFile f(dir.filePath(QStringLiteral("Option.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Ports]\r\nCOM3=" + byId.toLocal8Bit() + "\r\n");
  }
  auto mapCom3 = [&](const QString& path) {
    QFile::remove(byId);
    ASSERT_TRUE(QFile::link(path, byId));
  };
  ASSERT_NO_FATAL_FAILURE(startSim({"--tcp", "off", "--udp", "off", "--serial"},
                                   {"--close-serial", "--fault-from", "15", "--fault-for", "6"}));
  const QString first = sim_.serialPath();
  ASSERT_NO_FATAL_FAILURE(mapCom3(first));
  makeLink();
  link_->setPort(QStringLiteral("COM3"));
  select(CON_RS232);
  ASSERT_TRUE(waitReady());
  EXPECT_TRUE(link_->SerialOpen());
  expectLinkFollows(50);

  ASSERT_TRUE(sim_.waitForLine(QStringLiteral("fault: begin 1"), scaledMs(20000)));
  // The port went away under the link: it is closed and the link drops.
  EXPECT_TRUE(pumpUntil([&] { return !link_->SerialOpen() && drops_ == 1; }, scaledMs(6000)));
  EXPECT_TRUE(pumpUntil([&] { return link_->LinkStatus().text() == QStringLiteral("Searching serial COM3: device unplugged"); },
                        scaledMs(4000)))
      << link_->LinkStatus().text().toStdString();
  sim_.control("set kM=61");
  ASSERT_TRUE(sim_.waitForLine(QStringLiteral("fault: end 1"), scaledMs(10000)));
  // The new pseudo-terminal is announced before the end of the window.
  const QString second = sim_.serialPath();
  ASSERT_FALSE(second.isEmpty());
  ASSERT_NO_FATAL_FAILURE(mapCom3(second));
  EXPECT_TRUE(waitReady()) << "state " << link_->SupervisorState();
  EXPECT_TRUE(link_->SerialOpen());
  EXPECT_EQ(link_->Port(), QStringLiteral("COM3"));
  expectMirrorEqualsDevice();
  EXPECT_EQ(link_->SCANFAMM(), 61u);
  expectLinkFollows(62);
}

// Why the link is down, in the operator's words.
TEST_F(LinkFaults, LinkStatusTellsWhyTheLinkIsDown) {
  makeLink();
  EXPECT_EQ(link_->LinkStatus().text(), QStringLiteral("Link off"));
  auto says = [&](const QString& text) {
    return pumpUntil([&] { return link_->LinkStatus().text() == text; }, scaledMs(6000))
               ? testing::AssertionSuccess()
               : testing::AssertionFailure() << link_->LinkStatus().text().toStdString();
  };
  // TCP: nobody listens on the port.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  link_->setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link_->setIpRemotePort(port);
  select(CON_TCP);
  EXPECT_TRUE(says(QStringLiteral("Searching TCP 127.0.0.1:%1: address refused").arg(port)));
  // UDP: another program holds the local port.
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
  link_->setIpLocalPort(holder.localPort());
  select(CON_UDP);
  EXPECT_TRUE(says(QStringLiteral("Searching UDP 127.0.0.1:%1: port busy").arg(port)));
  // UDP with nobody answering: the silence is counted.
  link_->setIpLocalPort(freeUdpPort());
  EXPECT_TRUE(says(QStringLiteral("Searching UDP 127.0.0.1:%1: no answer for 3 s").arg(port)));
  // Serial: the adapter is not there.
  link_->setPort(QStringLiteral("/dev/zelvan-missing-adapter"));
  select(CON_RS232);
  EXPECT_TRUE(says(QStringLiteral("Searching serial /dev/zelvan-missing-adapter: device unplugged")));
}
