// Fault injection: reproducible with a seed, bounded, the mute spell, and
// the fault schedule (windows, their announcements, and what each fault
// does to the hub's peers inside and outside them).
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpSocket>
#include <memory>
#include <string>
#include <vector>

#include "sim/fault_injector.h"
#include "sim/sim_hub.h"
#include "sim_test_support.h"

using zsim::FaultConfig;
using zsim::FaultInjector;

namespace {

std::vector<std::string> shapeMany(FaultInjector& f, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    const auto s = f.shapeReply("HP" + std::to_string(i));
    out.push_back(s ? *s : std::string("<dropped>"));
  }
  return out;
}

FaultConfig noisy() {
  FaultConfig c;
  c.dropProbability = 0.3;
  c.garbageProbability = 0.3;
  return c;
}

}  // namespace

TEST(FaultInjector, SameSeedSameFaultsOtherSeedOtherFaults) {
  FaultInjector a(noisy(), 42), b(noisy(), 42), c(noisy(), 43);
  const auto ra = shapeMany(a, 300), rb = shapeMany(b, 300), rc = shapeMany(c, 300);
  EXPECT_EQ(ra, rb);
  EXPECT_NE(ra, rc);
  // Both kinds of fault happened, in about the configured share.
  EXPECT_GT(a.dropped(), 50u);
  EXPECT_LT(a.dropped(), 130u);
  EXPECT_GT(a.garbled(), 30u);
}

TEST(FaultInjector, CleanConfigurationPassesEveryLineWithItsLineEnd) {
  FaultInjector f(FaultConfig{}, 1);
  EXPECT_EQ(f.shapeReply("DEV36"), std::optional<std::string>("DEV36\r\n"));
  FaultConfig all;
  all.dropProbability = 1.0;
  FaultInjector g(all, 1);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(g.shapeReply("DEV36").has_value());
}

TEST(FaultInjector, GarbageSticksToTheLineAndNeverEndsIt) {
  FaultConfig c;
  c.garbageProbability = 1.0;
  FaultInjector f(c, 9);
  for (int i = 0; i < 200; ++i) {
    const auto s = f.shapeReply("CH3");
    ASSERT_TRUE(s.has_value());
    ASSERT_GE(s->size(), 6u);
    ASSERT_LE(s->size(), 5u + FaultInjector::kMaxGarbageBytes);
    EXPECT_EQ(s->substr(s->size() - 5), "CH3\r\n");
    for (size_t k = 0; k + 5 < s->size(); ++k) {
      EXPECT_NE((*s)[k], '\r');
      EXPECT_NE((*s)[k], '\n');
      EXPECT_NE((*s)[k], '\0');
    }
  }
}

TEST(FaultInjector, MutesOnceAfterTheCountForTheScaledTime) {
  FaultConfig c;
  c.muteAfter = 3;
  c.muteForMs = 1000;
  FaultInjector f(c, 1, 10);  // a tenth of the real timings: 100 ms of silence
  EXPECT_TRUE(f.admitCommand(0));
  EXPECT_TRUE(f.admitCommand(0));
  EXPECT_TRUE(f.admitCommand(0));
  EXPECT_FALSE(f.admitCommand(5));  // the fourth command starts the silence
  EXPECT_TRUE(f.muted(50));
  EXPECT_FALSE(f.admitCommand(104));
  EXPECT_FALSE(f.muted(105));
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(f.admitCommand(200 + i));  // only once
  EXPECT_EQ(f.muteEndsAt(), 105);
}

TEST(FaultInjector, DelayIsScaledLikeEveryDeviceTiming) {
  FaultConfig c;
  c.delayMs = 400;
  EXPECT_EQ(FaultInjector(c, 1, 100).scaledDelayMs(), 400);
  EXPECT_EQ(FaultInjector(c, 1, 5).scaledDelayMs(), 20);
}

// ------------------------------------------------------------ fault schedule

namespace {

FaultConfig scheduled(int64_t fromMs, int64_t forMs, int64_t everyMs, uint64_t times) {
  FaultConfig c;
  c.scheduled = true;
  c.fromMs = fromMs;
  c.forMs = forMs;
  c.everyMs = everyMs;
  c.times = times;
  return c;
}

}  // namespace

TEST(FaultSchedule, WindowsOpenAndCloseOnTheirBoundariesAndAreNumbered) {
  // Three windows of 100 ms, one every 250 ms from 1 s on.
  const FaultInjector f(scheduled(1000, 100, 250, 3), 1);
  EXPECT_EQ(f.windowAt(0), 0u);
  EXPECT_EQ(f.windowAt(999), 0u);
  EXPECT_EQ(f.windowAt(1000), 1u);
  EXPECT_EQ(f.windowAt(1099), 1u);
  EXPECT_EQ(f.windowAt(1100), 0u);
  EXPECT_EQ(f.windowAt(1250), 2u);
  EXPECT_EQ(f.windowAt(1349), 2u);
  EXPECT_EQ(f.windowAt(1350), 0u);
  EXPECT_EQ(f.windowAt(1500), 3u);
  EXPECT_EQ(f.windowAt(1600), 0u);
  // No fourth window, however long the run.
  EXPECT_EQ(f.windowAt(1750), 0u);
  EXPECT_EQ(f.windowAt(100000000), 0u);

  // Each boundary leads to the next, and the last one to none.
  std::vector<int64_t> boundaries;
  for (int64_t t = 0; t >= 0 && boundaries.size() < 10; t = f.nextBoundary(t)) boundaries.push_back(t);
  EXPECT_EQ(boundaries, (std::vector<int64_t>{0, 1000, 1100, 1250, 1350, 1500, 1600}));
}

TEST(FaultSchedule, OpenEndedWindowAndNoScheduleAtAll) {
  const FaultInjector open(scheduled(500, -1, 0, 1), 1);
  EXPECT_FALSE(open.windowOpen(499));
  EXPECT_EQ(open.windowAt(500), 1u);
  EXPECT_EQ(open.windowAt(1000000), 1u);
  EXPECT_EQ(open.nextBoundary(10), 500);
  EXPECT_EQ(open.nextBoundary(500), -1);

  // Without a schedule the faults hold all the time and nothing is announced.
  const FaultInjector always(FaultConfig{}, 1);
  EXPECT_TRUE(always.windowOpen(0));
  EXPECT_TRUE(always.windowOpen(1 << 30));
  EXPECT_EQ(always.nextBoundary(0), -1);
}

TEST(FaultSchedule, TheTimeScaleShortensTheWholeSchedule) {
  // A twentieth of the device's timings: 1 s becomes 50 ms.
  const FaultInjector f(scheduled(1000, 2000, 3000, 2), 1, 5);
  EXPECT_FALSE(f.windowOpen(49));
  EXPECT_EQ(f.windowAt(50), 1u);
  EXPECT_EQ(f.windowAt(149), 1u);
  EXPECT_EQ(f.windowAt(150), 0u);
  EXPECT_EQ(f.windowAt(200), 2u);
  EXPECT_EQ(f.windowAt(300), 0u);
}

TEST(FaultSchedule, EveryFaultHoldsInsideTheWindowsOnly) {
  FaultConfig c = scheduled(100, 100, 0, 1);
  c.dropProbability = 1.0;
  c.delayMs = 400;
  c.refuseTcp = true;
  c.mute = true;
  c.closeSerial = true;
  FaultInjector f(c, 3);
  for (int64_t t : {0, 99, 200, 5000}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(f.shapeReply("DEV36", t), std::optional<std::string>("DEV36\r\n"));
    EXPECT_EQ(f.delayAt(t), 0);
    EXPECT_FALSE(f.refusesTcp(t));
    EXPECT_FALSE(f.muted(t));
    EXPECT_FALSE(f.serialClosed(t));
    EXPECT_TRUE(f.admitCommand(t));
  }
  for (int64_t t : {100, 150, 199}) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(f.shapeReply("DEV36", t).has_value());
    EXPECT_EQ(f.delayAt(t), 400);
    EXPECT_TRUE(f.refusesTcp(t));
    EXPECT_TRUE(f.muted(t));
    EXPECT_TRUE(f.serialClosed(t));
    EXPECT_FALSE(f.admitCommand(t));
  }
  EXPECT_EQ(f.dropped(), 3u);
}

TEST(FaultSchedule, GarbleWithinAWindowKeepsTheSameSeededSequence) {
  // Lines outside the windows take no random numbers: the faults inside are
  // the same whatever passed before.
  FaultConfig c = scheduled(100, 100, 0, 1);
  c.garbageProbability = 0.5;
  FaultInjector a(c, 11), b(c, 11);
  for (int i = 0; i < 50; ++i) (void)a.shapeReply("CH1", 10);
  std::vector<std::string> ra, rb;
  for (int i = 0; i < 100; ++i) {
    ra.push_back(a.shapeReply("CH1", 150).value_or("<dropped>"));
    rb.push_back(b.shapeReply("CH1", 150).value_or("<dropped>"));
  }
  EXPECT_EQ(ra, rb);
  EXPECT_GT(a.garbled(), 20u);
}

// ------------------------------------------------------- the schedule in the hub

namespace {

// A hub at a twentieth of the device's timings whose standard output lines
// are collected.
struct ScheduledHub {
  explicit ScheduledHub(zsim::SimSettings s) : hub(s) {
    hub.onOutput = [this](const QString& line) { output << line; };
    QString error;
    started = hub.start(&error);
    EXPECT_TRUE(started) << error.toStdString();
  }
  bool saw(const QString& line, int timeoutMs = 3000) {
    return simtest::pumpUntil([&] { return output.contains(line); }, timeoutMs);
  }
  zsim::SimHub hub;
  QStringList output;
  bool started = false;
};

zsim::SimSettings fastTcp() {
  zsim::SimSettings s;
  s.tcpPort = 0;
  s.udpPort = -1;
  s.timeScalePercent = 5;
  s.faults.scheduled = true;
  return s;
}

// Whether the TCP peer gets a reply to "?" within timeoutMs.
bool answersIdentity(QTcpSocket& sock, int timeoutMs) {
  sock.readAll();
  sock.write("?");
  QByteArray got;
  simtest::pumpUntil([&] {
    got += sock.readAll();
    return got.contains("DEV36\r\n");
  }, timeoutMs);
  return got.contains("DEV36\r\n");
}

}  // namespace

TEST(FaultScheduleHub, WindowsAreAnnouncedInOrderAndMuteOnlyInsideThem) {
  zsim::SimSettings s = fastTcp();
  s.faults.mute = true;
  // Device time: from 1 s, 3 s long, twice, 6 s apart (50, 150, 300, 450 ms here).
  s.faults.fromMs = 1000;
  s.faults.forMs = 3000;
  s.faults.everyMs = 6000;
  s.faults.times = 2;
  ScheduledHub h(s);
  ASSERT_TRUE(h.started);
  QTcpSocket peer;
  peer.connectToHost(QHostAddress::LocalHost, h.hub.tcpPort());
  ASSERT_TRUE(simtest::pumpUntil([&] { return peer.state() == QAbstractSocket::ConnectedState; }));

  ASSERT_TRUE(h.saw(QStringLiteral("fault: begin 1")));
  EXPECT_EQ(h.hub.faultWindow(), 1u);
  EXPECT_FALSE(answersIdentity(peer, 40));
  ASSERT_TRUE(h.saw(QStringLiteral("fault: end 1")));
  EXPECT_TRUE(answersIdentity(peer, 1000));
  ASSERT_TRUE(h.saw(QStringLiteral("fault: begin 2")));
  ASSERT_TRUE(h.saw(QStringLiteral("fault: end 2")));
  EXPECT_TRUE(answersIdentity(peer, 1000));
  EXPECT_EQ(h.output, (QStringList{"fault: begin 1", "fault: end 1", "fault: begin 2", "fault: end 2"}));
  EXPECT_EQ(h.hub.faultWindow(), 0u);
  // The commands ignored in the window are counted all the same.
  EXPECT_GE(h.hub.commandsReceived(), 3u);
}

TEST(FaultScheduleHub, RefusesTcpClientsInsideTheWindowAndCountsThem) {
  zsim::SimSettings s = fastTcp();
  s.faults.refuseTcp = true;
  s.faults.fromMs = 0;
  s.faults.forMs = 4000;  // 200 ms here
  ScheduledHub h(s);
  ASSERT_TRUE(h.started);
  ASSERT_TRUE(h.saw(QStringLiteral("fault: begin 1")));
  for (int i = 0; i < 3; ++i) {
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, h.hub.tcpPort());
    // Accepted by the system, then closed by the device at once.
    ASSERT_TRUE(simtest::pumpUntil([&] { return refused.state() == QAbstractSocket::UnconnectedState; }));
  }
  EXPECT_TRUE(simtest::pumpUntil([&] { return h.hub.statsLine().contains(QStringLiteral("tcp-refused=3")); }));
  ASSERT_TRUE(h.saw(QStringLiteral("fault: end 1")));
  QTcpSocket kept;
  kept.connectToHost(QHostAddress::LocalHost, h.hub.tcpPort());
  ASSERT_TRUE(simtest::pumpUntil([&] { return kept.state() == QAbstractSocket::ConnectedState; }));
  EXPECT_TRUE(answersIdentity(kept, 1000));
  EXPECT_EQ(h.hub.statsLine(),
            QStringLiteral("stats: tcp-connections=4 tcp-refused=3 commands=1 full-state-requests=0"));
}

TEST(FaultScheduleHub, ClosedPseudoTerminalComesBackAnnouncedBeforeTheWindowEnds) {
  zsim::SimSettings s = fastTcp();
  s.tcpPort = -1;
  s.serial = true;
  s.faults.closeSerial = true;
  s.faults.fromMs = 1000;
  s.faults.forMs = 2000;
  ScheduledHub h(s);
  ASSERT_TRUE(h.started);
  const QString first = h.hub.serialPath();
  ASSERT_FALSE(first.isEmpty());
  ASSERT_TRUE(h.saw(QStringLiteral("fault: begin 1")));
  EXPECT_TRUE(h.hub.serialPath().isEmpty());
  ASSERT_TRUE(h.saw(QStringLiteral("fault: end 1")));
  const QString second = h.hub.serialPath();
  ASSERT_FALSE(second.isEmpty());
  EXPECT_TRUE(QFile::exists(second));
  EXPECT_EQ(h.output, (QStringList{"fault: begin 1", "serial: " + second, "fault: end 1"}));
}
