// The link's wire transcript: its line form (the simulator's --log form),
// escaping, the size bound with rotation, what the link writes to it, and
// how a transcript, however odd, plays back into a link.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

#include "device/replay_transport.h"
#include "device/wire_log.h"
#include "device/zelvan_d.h"
#include "test_support.h"

using namespace zelvan;
using namespace testing_support;

namespace {

QList<QByteArray> fileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lines = f.readAll().split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// "2026-01-31T10:15:02.347 " then the entry.
const QRegularExpression kStamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} (.*)$"));

QByteArray withoutStamp(const QByteArray& line) {
  const auto m = kStamp.match(QString::fromUtf8(line));
  return m.hasMatch() ? m.captured(1).toUtf8() : QByteArray("<no timestamp> " + line);
}

}  // namespace

TEST(WireLog, LineFormMatchesTheSimulatorTranscript) {
  EXPECT_EQ(TWireLog::entry('>', QStringLiteral("tcp:1.2.3.4:5"), "1ICHNP", {}), "> tcp:1.2.3.4:5 1ICHNP\n");
  // The transport column is at least 12 wide; a note follows in parentheses.
  EXPECT_EQ(TWireLog::entry('<', QStringLiteral("none"), "DEV5", {}), "< none         DEV5\n");
  EXPECT_EQ(TWireLog::entry('>', QStringLiteral("serial:COM3"), "?", "not sent, link closed"),
            "> serial:COM3  ?  (not sent, link closed)\n");
  // One event is one line whatever its bytes.
  EXPECT_EQ(TWireLog::escape(std::string_view("a\r\n\\\x7f\x00z", 7)), "a\\x0D\\x0A\\\\\\x7F\\x00z");
}

TEST(WireLog, WritesTimestampedLinesAndAppends) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("wire.log"));
  {
    TWireLog log;
    ASSERT_TRUE(log.open(path, nullptr));
    log.sent(QStringLiteral("udp:10.0.0.2:10500"), "5ICHNP");
    log.received(QStringLiteral("udp:10.0.0.2:10500"), "ICHNP5");
  }
  {
    TWireLog log;
    ASSERT_TRUE(log.open(path, nullptr));
    log.received(QStringLiteral("udp:10.0.0.2:10500"), "TAKE1");
  }
  const auto lines = fileLines(path);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(withoutStamp(lines[0]), "> udp:10.0.0.2:10500 5ICHNP");
  EXPECT_EQ(withoutStamp(lines[1]), "< udp:10.0.0.2:10500 ICHNP5");
  EXPECT_EQ(withoutStamp(lines[2]), "< udp:10.0.0.2:10500 TAKE1");
}

TEST(WireLog, OpenFailureIsReported) {
  QTemporaryDir dir;
  TWireLog log;
  QString why;
  EXPECT_FALSE(log.open(QDir(dir.path()).filePath(QStringLiteral("missing/dir/wire.log")), &why));
  EXPECT_TRUE(why.contains(QStringLiteral("missing/dir/wire.log"))) << why.toStdString();
  EXPECT_FALSE(log.isOpen());
  log.sent(QStringLiteral("tcp"), "x");  // nothing to write to: no crash
}

TEST(WireLog, RotationKeepsEveryFileWithinTheBound) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("wire.log"));
  constexpr qint64 kMax = 4096;
  TWireLog log;
  ASSERT_TRUE(log.open(path, nullptr, kMax, 2));
  const std::string payload(50, 'A');
  int written = 0;
  for (; written < 1000; ++written) log.sent(QStringLiteral("tcp:127.0.0.1:1"), payload + std::to_string(written));
  // A line longer than the whole bound is cut, never spills over.
  log.received(QStringLiteral("tcp:127.0.0.1:1"), std::string(3 * kMax, 'B'));
  log.sent(QStringLiteral("tcp:127.0.0.1:1"), "last");

  for (const QString& f : {path, path + QStringLiteral(".1"), path + QStringLiteral(".2")}) {
    ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_LE(QFileInfo(f).size(), kMax) << f.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".3")));
  // The newest line is in FILE; FILE.2 is older than FILE.1.
  EXPECT_EQ(withoutStamp(fileLines(path).last()), "> tcp:127.0.0.1:1 last");
  const auto older = fileLines(path + QStringLiteral(".2"));
  const auto newer = fileLines(path + QStringLiteral(".1"));
  ASSERT_FALSE(older.isEmpty());
  ASSERT_FALSE(newer.isEmpty());
  EXPECT_TRUE(withoutStamp(older.first()).startsWith("> tcp:127.0.0.1:1 AAAA"));
  EXPECT_TRUE(withoutStamp(newer.last()).startsWith("< tcp:127.0.0.1:1 BBBB"));
  // Every line is whole: no file ends inside a line.
  for (const QString& f : {path, path + QStringLiteral(".1"), path + QStringLiteral(".2")}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith('\n')) << f.toStdString();
  }
}

TEST(WireLog, AnOversizedExistingFileIsRotatedFirst) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("wire.log"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'x'));
  }
  TWireLog log;
  ASSERT_TRUE(log.open(path, nullptr, 4096, 1));
  log.sent(QStringLiteral("tcp"), "?");
  EXPECT_EQ(QFileInfo(path + QStringLiteral(".1")).size(), 5000);
  ASSERT_EQ(fileLines(path).size(), 1);
}

TEST(WireLog, TheLinkLogsCommandsAndReceivedLines) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("wire.log"));
  auto log = std::make_shared<TWireLog>();
  ASSERT_TRUE(log->open(path, nullptr));

  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  TZelvan_d link;
  link.setWireLog(log);
  link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link.setIpRemotePort(server.serverPort());
  link.setConType(CON_TCP);
  const QByteArray tcp = "tcp:127.0.0.1:" + QByteArray::number(server.serverPort());
  ASSERT_TRUE(pumpUntil([&] { return link.TcpConnected(); }));
  ASSERT_TRUE(pumpUntil([&] { return server.hasPendingConnections(); }));
  QTcpSocket* peer = server.nextPendingConnection();
  ASSERT_NE(peer, nullptr);

  link.SendRaw(QByteArray("?"));
  // Reply lines, also ones no register answers to; an unfinished line is
  // not a line yet.
  peer->write(QByteArray("DEV5\r\nnonsense\x01\r\nICH"));
  peer->flush();
  ASSERT_TRUE(pumpUntil([&] { return fileLines(path).size() >= 3; }));
  auto lines = fileLines(path);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(withoutStamp(lines[0]), "> " + tcp + " ?");
  EXPECT_EQ(withoutStamp(lines[1]), "< " + tcp + " DEV5");
  EXPECT_EQ(withoutStamp(lines[2]), "< " + tcp + " nonsense\\x01");

  // No transport selected: nothing goes out, nothing is logged as sent.
  link.setConType(CON_NONE);
  link.SendRaw(QByteArray("1TAKE"));
  EXPECT_EQ(fileLines(path).size(), 3);
  // Without a log the link is as it was.
  link.setWireLog(nullptr);
  link.ProcessReceived(QByteArray("DEV5\r\n"));
  EXPECT_EQ(fileLines(path).size(), 3);
}

TEST(WireLog, ACommandTheClosedTransportDropsIsMarked) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("wire.log"));
  auto log = std::make_shared<TWireLog>();
  ASSERT_TRUE(log->open(path, nullptr));
  TZelvan_d link;
  link.setWireLog(log);
  link.setPort(QDir(dir.path()).filePath(QStringLiteral("no-such-port")));
  link.setConType(CON_RS232);
  ASSERT_FALSE(link.SerialOpen());
  link.SendRaw(QByteArray("?"));
  const auto lines = fileLines(path);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(withoutStamp(lines[0]),
            "> serial:" + QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("no-such-port"))) +
                " ?  (not sent, link closed)");
}

// A transcript cut short, edited or written by anyone: its events play
// (escapes undone, any time stamps), every other line is skipped and
// counted, and nothing stops the replay or grows with a long line.
TEST(WireLog, ReplayPlaysTheEventsAndSkipsEverythingElse) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("field.log"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("2026-01-31T10:15:02.347 > tcp:127.0.0.1:10500 ?\n");
  f.write("2026-01-31T10:15:02.351 < tcp:127.0.0.1:10500 DEV36\n");
  f.write(QByteArray(100000, 'A') + '\n');
  f.write("9999-12-31T23:59:59.999 < none         HP\\x37\\x37\r\n");
  // None of these is an event: were one played, HPOSM would not stay 77.
  f.write("2026-01-31T10:15:02.352 < tcp:1.2.3.4:5 HP\\x3\n");
  f.write("2026-13-31T10:15:02.352 < none         HP5\n");
  f.write(QByteArray("\xff\x00 < HP5\r\n", 10));
  f.write("2026-01-31T10:15:02.352 < none         CH2");
  f.close();

  TZelvan_d link;
  auto* replay = new TReplayTransport(path);
  replay->setAsFastAsPossible(true);
  link.setTransport(replay);
  link.setConType(CON_TCP);
  link.QueryRegister(Reg::DEV);  // the first command starts the playback
  ASSERT_TRUE(pumpUntil([&] { return replay->finished(); }));
  EXPECT_EQ(replay->linesDelivered(), 3);
  EXPECT_EQ(replay->linesSkipped(), 4);
  EXPECT_EQ(replay->commandsIgnored(), 1);
  EXPECT_TRUE(replay->summary().contains(QStringLiteral("first line 3: line too long"))) << replay->summary().toStdString();
  EXPECT_EQ(link.DEV(), 36u);
  EXPECT_EQ(link.HPOSM(), 77u);
  EXPECT_EQ(link.ICHM(), 2u);

  // A transcript that cannot be read leaves the link searching, and says why.
  link.setTransport(new TReplayTransport(dir.filePath(QStringLiteral("missing.log"))));
  EXPECT_FALSE(link.suppliedTransport()->isOpen());
  EXPECT_TRUE(link.LinkStatus().problem.startsWith(QStringLiteral("cannot read the transcript")));
}
