// A device that floods the link with hostile bytes over a real TCP
// connection: a hundred megabytes without a line end, a one-megabyte line,
// zero bytes, broken UTF-8, and a burst of 100,000 valid reports. The link
// must survive all of it, keep its receive buffer at the few bytes it holds
// for an unfinished line, and take the valid reports that follow the
// garbage. How long the event thread stalls meanwhile is measured by
// bench/bench_flood, not here.
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "device/zelvan_d.h"
#include "test_support.h"

using namespace testing_support;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Resident memory of this process in bytes (0 when it cannot be read).
qint64 residentBytes() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = f.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

class Flood : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
    link.setIpRemotePort(server.serverPort());
    link.setConType(CON_TCP);
    ASSERT_TRUE(pumpUntil([&] { return server.hasPendingConnections(); }));
    peer.reset(server.nextPendingConnection());
    ASSERT_TRUE(peer);
    ASSERT_TRUE(pumpUntil([&] { return link.TcpConnected(); }));
    link.OnRecString = [this](QObject*, int) { ++lines; };
  }
  void TearDown() override {
    link.OnRecString = nullptr;
    if (peer) peer->abort();
  }

  // Writes `bytes` to the link `times` times, never holding more than a
  // few megabytes unsent, and notes the largest receive buffer the link
  // keeps between two turns of the event loop.
  void feed(const QByteArray& bytes, qint64 times = 1) {
    for (qint64 i = 0; i < times; ++i) {
      peer->write(bytes);
      while (peer->bytesToWrite() > 4 * 1024 * 1024) pump();
    }
    while (peer->bytesToWrite() > 0) pump();
    // Whatever is still in flight on loopback arrives shortly after.
    for (int i = 0; i < 20; ++i) pump();
  }
  void pump() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    maxKept = std::max(maxKept, link.receiveBufferSize());
    ASSERT_TRUE(link.TcpConnected()) << "the link dropped the device";
  }
  // Sends the valid reports until the mirror holds them: a report that
  // shares a read with a zero byte before it is dropped, so it is repeated.
  bool takesReports(uint32_t h, uint32_t v) {
    const QByteArray reports = "\r\nHP" + QByteArray::number(h) + "\r\nVP" + QByteArray::number(v) + "\r\n";
    for (int attempt = 0; attempt < 40; ++attempt) {
      peer->write(reports);
      if (pumpUntil([&] { return link.HPOSM() == h && link.VPOSM() == v; }, 50)) return true;
    }
    return false;
  }

  QTcpServer server;
  TZelvan_d link;
  std::unique_ptr<QTcpSocket> peer;
  int lines = 0;
  qsizetype maxKept = 0;
};

TEST_F(Flood, HundredMegabytesWithoutLineEnd) {
  const QByteArray chunk(64 * 1024, 'A');
  const qint64 before = residentBytes();
  feed(chunk, 1600);  // 100 MiB
  const qint64 growth = residentBytes() - before;
  EXPECT_LE(maxKept, 10) << "only the tail of an unfinished line is kept";
  EXPECT_LE(link.receiveBufferSize(), 10);
  EXPECT_EQ(lines, 0);
  if (!kSanitized) {
    EXPECT_LT(growth, 32 * 1024 * 1024) << "resident memory grew by " << growth << " bytes";
  }
  EXPECT_TRUE(takesReports(5, 7));
}

TEST_F(Flood, OneMegabyteLineThenReports) {
  QByteArray line(1024 * 1024, 'x');
  for (qsizetype i = 0; i < line.size(); i += 97) line[i] = '\r';  // lone CRs are no line ends
  line.append("HP9\r\n");
  feed(line);
  EXPECT_LE(maxKept, 10);
  // The long line is no report, whatever its end looks like.
  EXPECT_EQ(link.HPOSM(), 0u);
  EXPECT_TRUE(takesReports(11, 12));
  // The same long line again, repeated: still nothing kept beyond the tail.
  feed(line, 8);
  EXPECT_LE(maxKept, 10);
  EXPECT_TRUE(takesReports(13, 14));
}

TEST_F(Flood, ZeroBytesAndBrokenUtf8) {
  // Zero bytes everywhere, overlong and truncated UTF-8 sequences, lone
  // continuation bytes and a register name broken by them.
  QByteArray garbage;
  const char* pieces[] = {"\xff\xfe", "HP\xc3\x28\r\n", "VP\xe2\x82\r\n", "\xc0\xaf", "\xed\xa0\x80",
                          "H\x80P7\r\n",  "\xf4\x90\x80\x80", "HP\xff\x35\r\n"};  // \x35: the digit 5
  for (int i = 0; i < 20000; ++i) {
    garbage.append(pieces[i % 8]);
    if (i % 13 == 0) garbage.append('\0');
  }
  feed(garbage, 20);
  EXPECT_LE(maxKept, 10);
  EXPECT_EQ(link.HPOSM(), 0u) << "a broken report stored a value";
  EXPECT_EQ(link.VPOSM(), 0u);
  EXPECT_TRUE(takesReports(21, 22));
  // A stream of nothing but zero bytes: every read is empty, the link stays.
  feed(QByteArray(256 * 1024, '\0'), 16);
  EXPECT_LE(link.receiveBufferSize(), 10);
  EXPECT_TRUE(takesReports(23, 24));
}

TEST_F(Flood, HundredThousandValidReportsAllTaken) {
  QByteArray burst;
  for (int i = 1; i <= 50000; ++i) {
    burst += "HP" + QByteArray::number(i) + "\r\n";
    burst += "VP" + QByteArray::number(i * 2) + "\r\n";
  }
  uint32_t lastH = 0;
  bool inOrder = true;
  link.OnHPOSMchange = [&](QObject*, int) {
    if (link.HPOSM() != lastH + 1) inOrder = false;
    lastH = link.HPOSM();
  };
  feed(burst);
  ASSERT_TRUE(pumpUntil([&] { return lines >= 100000; }, 5000)) << lines << " reports arrived";
  EXPECT_EQ(lines, 100000);
  EXPECT_TRUE(inOrder) << "reports were lost or reordered";
  EXPECT_EQ(link.HPOSM(), 50000u);
  EXPECT_EQ(link.VPOSM(), 100000u);
  EXPECT_LE(maxKept, 10);
  link.OnHPOSMchange = nullptr;
}

TEST_F(Flood, GarbageInterleavedWithReportsKeepsEveryWholeReport) {
  // Each report is preceded by its own garbage line: all of them count.
  QByteArray mixed;
  for (int i = 1; i <= 2000; ++i) {
    mixed += QByteArray(1000 + i % 300, char('a' + i % 26)) + "\r\n";
    mixed += "HP" + QByteArray::number(i) + "\r\n";
  }
  int stored = 0;
  link.OnHPOSMchange = [&](QObject*, int) { ++stored; };
  feed(mixed);
  ASSERT_TRUE(pumpUntil([&] { return link.HPOSM() == 2000; }, 5000));
  EXPECT_EQ(stored, 2000);
  EXPECT_LE(maxKept, 10);
  link.OnHPOSMchange = nullptr;
}


TEST_F(Flood, ABacklogIsTakenAChunkAtATimeWithOtherEventsBetween) {
  // A megabyte and more of short reports is pushed into the connection
  // before the link gets to read any of it. The link may take at most one
  // read (8192 bytes, at most 1639 lines of "HPn" CR LF) per turn of the
  // event loop: a timer that ticks on every turn sees no more between two
  // ticks.
  QByteArray burst;
  for (int i = 1; i <= 200000; ++i) burst += "HP" + QByteArray::number(i % 10) + "\r\n";
  int sinceTick = 0, mostPerTurn = 0;
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    mostPerTurn = std::max(mostPerTurn, sinceTick);
    sinceTick = 0;
  });
  link.OnRecString = [&](QObject*, int) {
    ++lines;
    ++sinceTick;
  };
  peer->write(burst);
  // Into the system's buffers without running the event loop, as far as they take it.
  for (int i = 0; i < 20 && peer->bytesToWrite() > 0; ++i) peer->waitForBytesWritten(20);
  tick.start();
  feed(QByteArray());
  ASSERT_TRUE(pumpUntil([&] { return lines >= 200000; }, 20000)) << lines << " reports arrived";
  tick.stop();
  mostPerTurn = std::max(mostPerTurn, sinceTick);
  EXPECT_EQ(lines, 200000);
  EXPECT_LE(mostPerTurn, 8192 / 5 + 1) << "the link took more than one read in a turn";
  EXPECT_GT(mostPerTurn, 0);
}

}  // namespace
