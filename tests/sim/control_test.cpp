// The control input (--control): its line syntax and framing, the device's
// changes from outside the protocol, the hub sending their reports to every
// peer, the reader on a file descriptor, and the built program driven
// through its standard input.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

#include "device/catalogue.h"
#include "sim/control_input.h"
#include "sim/control_lines.h"
#include "sim/sim_hub.h"
#include "sim/sim_options.h"
#include "sim_test_support.h"

using simtest::Probe;
using simtest::pumpFor;
using simtest::pumpUntil;
using zsim::ControlAction;
using Kind = zsim::ControlAction::Kind;
using Lines = std::vector<std::string>;
namespace Reg = zelvan::Reg;

// ------------------------------------------------------------------ line syntax

TEST(ControlLines, SetTakesACommandCodeAndAValueInTheRegistersRange) {
  // The command code kM names SCANFAMM, and 50 lies within its range.
  ControlAction a = zsim::parseControlLine("set kM=50");
  ASSERT_EQ(a.kind, Kind::Set) << a.error.toStdString();
  EXPECT_EQ(a.index, int(Reg::SCANFAMM));
  EXPECT_EQ(a.value, 50u);

  // Read-only registers are the point: the option word and the used reference.
  a = zsim::parseControlLine("set yo=4294967295");
  ASSERT_EQ(a.kind, Kind::Set);
  EXPECT_EQ(a.index, int(Reg::OPT));
  EXPECT_EQ(a.value, 4294967295u);
  a = zsim::parseControlLine("set kT=9");
  ASSERT_EQ(a.kind, Kind::Set);
  EXPECT_EQ(a.index, int(Reg::SCANSTAM));
  EXPECT_EQ(a.value, 9u);

  // Hex, and blanks around the words.
  a = zsim::parseControlLine("\t set   yo=0x1FfF  ");
  ASSERT_EQ(a.kind, Kind::Set);
  EXPECT_EQ(a.value, 0x1FFFu);
  // The command code is case sensitive, as on the wire: E is the effect, e is not.
  a = zsim::parseControlLine("set E=14");
  ASSERT_EQ(a.kind, Kind::Set);
  EXPECT_EQ(a.index, int(Reg::EFFECT));
}

// Blank or empty lines are not errors; they yield None and do nothing.
TEST(ControlLines, BurstAndBlankLines) {
  EXPECT_EQ(zsim::parseControlLine("burst").kind, Kind::Burst);
  EXPECT_EQ(zsim::parseControlLine("  burst\t").kind, Kind::Burst);
  EXPECT_EQ(zsim::parseControlLine("").kind, Kind::None);
  EXPECT_EQ(zsim::parseControlLine(" \t ").kind, Kind::None);
}

// dump and stats must stand alone and be lowercase. Every variant is Invalid, and its message
// quotes "dump".
TEST(ControlLines, DumpAndStatsAreWholeWords) {
  EXPECT_EQ(zsim::parseControlLine("dump").kind, Kind::Dump);
  EXPECT_EQ(zsim::parseControlLine(" stats\t").kind, Kind::Stats);
  for (const char* bad : {"dump all", "dumps", "stat", "stats now", "DUMP"}) {
    const ControlAction a = zsim::parseControlLine(bad);
    EXPECT_EQ(a.kind, Kind::Invalid) << bad;
    EXPECT_TRUE(a.error.contains(QStringLiteral("\"dump\""))) << bad;
  }
}

TEST(ControlLines, EverythingElseIsRefusedWithTheLineNamed) {
  // Refused lines include a misspelt or uppercase keyword, missing parts, an unknown code, E=15
  // above its range, a negative value or 4294967296, trailing text, empty or bad hex, blanks
  // around "=", extra words, a bare wire command, control bytes and an embedded NUL. The length 8
  // keeps the NUL inside the string.
  const std::string bad[] = {
      "sett kM=1", "set", "set kM", "set kM=", "set =5", "set zz=1", "set E=15", "set kM=-1",
      "set kM=4294967296", "set kM=5x", "set kM=0x", "set kM=0xG", "set kM=1 2", "set kM = 1", "SET kM=1",
      "burst now", "report SFAM 50", "kM50", std::string("set kM=\x01\xff"), std::string("set\0kM=1", 8),
  };
  for (const std::string& line : bad) {
    const ControlAction a = zsim::parseControlLine(line);
    EXPECT_EQ(a.kind, Kind::Invalid) << line;
    EXPECT_TRUE(a.error.contains(QStringLiteral("control line"))) << line;
  }
  // The message quotes the whole refused line.
  EXPECT_TRUE(zsim::parseControlLine("frobnicate 3").error.contains(QStringLiteral("\"frobnicate 3\"")));
  // Bytes outside printable ASCII are escaped in the message, the reason included.
  EXPECT_TRUE(zsim::parseControlLine(std::string("x\x01y", 3)).error.contains(QStringLiteral("x\\x01y")));
  // An escape byte inside the line must come out escaped, so every character of the message is
  // printable ASCII from 0x20 to 0x7E.
  const QString escaped = zsim::parseControlLine(std::string("set \x1b[2J=1")).error;
  for (const QChar c : escaped) EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F) << escaped.toStdString();
  // The reason names the register's range.
  EXPECT_TRUE(zsim::parseControlLine("set E=15").error.contains(QStringLiteral("0..14")))
      << zsim::parseControlLine("set E=15").error.toStdString();
}

// The same CODE=VALUE parser serves the --set presets: 0x2B gives 43. A missing "=" blames the
// command code, and PC=9 names PC's range 0..8.
TEST(ControlLines, AssignmentIsSharedWithTheStartUpPresets) {
  int index = -1;
  uint32_t value = 0;
  QString why;
  ASSERT_TRUE(zsim::parseRegisterAssignment(QStringLiteral("kM=0x2B"), &index, &value, &why));
  EXPECT_EQ(index, int(Reg::SCANFAMM));
  EXPECT_EQ(value, 43u);
  EXPECT_FALSE(zsim::parseRegisterAssignment(QStringLiteral("kM"), &index, &value, &why));
  EXPECT_TRUE(why.contains(QStringLiteral("command code")));
  EXPECT_FALSE(zsim::parseRegisterAssignment(QStringLiteral("PC=9"), &index, &value, &why));
  EXPECT_TRUE(why.contains(QStringLiteral("0..8")));
}

// ------------------------------------------------------------------ framing

TEST(ControlFraming, LinesEndWithLfOrCrLfAndMaySpanReads) {
  // The framer keeps an unfinished line between feeds. "set kM=5" joins with "0" into "set kM=50",
  // a CR just before LF is dropped, and a CR at the end of one feed waits for the LF of the next.
  // An empty line is passed on as "".
  zsim::ControlLineFramer f;
  Lines lines;
  int overlong = 0;
  f.feed("set kM=5", lines, &overlong);
  EXPECT_TRUE(lines.empty());
  f.feed("0\r\nburst\nset yo", lines, &overlong);
  EXPECT_EQ(lines, (Lines{"set kM=50", "burst"}));
  f.feed("=1\r", lines, &overlong);
  f.feed("\n\n", lines, &overlong);
  EXPECT_EQ(lines, (Lines{"set kM=50", "burst", "set yo=1", ""}));
  EXPECT_EQ(overlong, 0);
  EXPECT_EQ(f.pending(), 0u);
}

// finish hands out the unterminated tail; a second finish has nothing left to add.
TEST(ControlFraming, EndOfInputCompletesTheLastLine) {
  zsim::ControlLineFramer f;
  Lines lines;
  int overlong = 0;
  f.feed("burst\nset kM=7", lines, &overlong);
  f.finish(lines, &overlong);
  EXPECT_EQ(lines, (Lines{"burst", "set kM=7"}));
  f.finish(lines, &overlong);
  EXPECT_EQ(lines.size(), 2u);
}

TEST(ControlFraming, OverlongLinesAreDiscardedWholeWithBoundedMemory) {
  const size_t max = zsim::ControlLineFramer::kMaxLine;
  zsim::ControlLineFramer f;
  Lines lines;
  int overlong = 0;
  // A megabyte without a line end never holds more than one line's worth.
  const std::string chunk(4000, 'x');
  for (int i = 0; i < 256; ++i) {
    f.feed(chunk, lines, &overlong);
    EXPECT_LE(f.pending(), max + 1);
  }
  EXPECT_EQ(overlong, 1);
  EXPECT_TRUE(lines.empty());
  // Its tail ("set kM=1" here) is part of it and is dropped with it.
  f.feed("set kM=1\nburst\n", lines, &overlong);
  EXPECT_EQ(lines, Lines{"burst"});
  EXPECT_EQ(overlong, 1);

  // The limit itself: kMaxLine bytes pass, with LF or CR LF; one more does not.
  lines.clear();
  // The CR of CR LF does not count toward the limit. Two max+1 lines, one ending in LF and one in
  // CR LF, raise overlong from 1 to 3, and the burst after them survives.
  f.feed(std::string(max, 'a') + "\r\n" + std::string(max, 'b') + "\n" + std::string(max + 1, 'c') + "\n" +
             std::string(max + 1, 'd') + "\r\nburst\n",
         lines, &overlong);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(max, 'a'));
  EXPECT_EQ(lines[1], std::string(max, 'b'));
  EXPECT_EQ(lines[2], "burst");
  EXPECT_EQ(overlong, 3);
  // At end of input too.
  lines.clear();
  // An overlong tail at end of input is dropped too and counted, which makes 4.
  f.feed(std::string(max + 1, 'e'), lines, &overlong);
  f.finish(lines, &overlong);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(overlong, 4);
}

// ------------------------------------------------------------------ the device

TEST(ControlDevice, ImposedValuesAreStoredAndReportedReadOnlyOnesToo) {
  // The 50kM command leaves the read-only SCANFAMM at 0, while impose stores 50 and reports it.
  // 0x12345 is reported in decimal as OPT74565, and a yo query returns that imposed value.
  Probe p;
  // A command cannot change a read-only register: the device reports it as it stands.
  EXPECT_EQ(p.send("50kM"), Lines{"SFAM0"});
  p.lines.clear();
  ASSERT_TRUE(p.dev.impose(Reg::SCANFAMM, 50));
  EXPECT_EQ(p.lines, Lines{"SFAM50"});
  EXPECT_EQ(p.dev.value(Reg::SCANFAMM), 50u);
  p.lines.clear();
  ASSERT_TRUE(p.dev.impose(Reg::OPT, 0x12345));
  EXPECT_EQ(p.lines, Lines{"OPT74565"});
  EXPECT_EQ(p.send("yo"), Lines{"OPT74565"});
  // No command logic runs: an imposed input request switches nothing.
  const uint32_t main = p.dev.value(Reg::ICHM);
  p.lines.clear();
  ASSERT_TRUE(p.dev.impose(Reg::ICHNM, 4));
  EXPECT_EQ(p.lines, Lines{"CHN4"});
  EXPECT_TRUE(p.advance(5000).empty());
  EXPECT_EQ(p.dev.value(Reg::ICHM), main);
}

// With PCHAN 3 selected, PENA 0 lands on channel 3 only and channel 2 keeps 1. With PCHAN 0, ALEV
// 40 lands on all eight channels.
TEST(ControlDevice, PerChannelAndAddressRegistersFollowTheirSelection) {
  Probe p;
  ASSERT_TRUE(p.dev.impose(Reg::PCHAN, 3));
  p.lines.clear();
  ASSERT_TRUE(p.dev.impose(Reg::PENA, 0));
  EXPECT_EQ(p.lines, Lines{"PEN0"});
  EXPECT_EQ(p.dev.channelValue(Reg::PENA, 3), 0u);
  EXPECT_EQ(p.dev.channelValue(Reg::PENA, 2), 1u);
  // Addressed to all channels: every channel takes the value.
  ASSERT_TRUE(p.dev.impose(Reg::PCHAN, 0));
  p.lines.clear();
  ASSERT_TRUE(p.dev.impose(Reg::ALEV, 40));
  EXPECT_EQ(p.lines, Lines{"ALVL40"});
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(p.dev.channelValue(Reg::ALEV, c), 40u);

  // The gateway address set has no port: nothing changes, nothing is reported.
  ASSERT_TRUE(p.dev.impose(Reg::PADIP, 3));
  const uint32_t port = p.dev.registers().port(1);
  p.lines.clear();
  EXPECT_FALSE(p.dev.canImpose(Reg::PORT_));
  EXPECT_FALSE(p.dev.impose(Reg::PORT_, 99));
  EXPECT_TRUE(p.lines.empty());
  EXPECT_EQ(p.dev.registers().port(1), port);
  EXPECT_EQ(p.dev.registers().port(2), port);
  ASSERT_TRUE(p.dev.impose(Reg::PADIP, 2));
  EXPECT_TRUE(p.dev.impose(Reg::PORT_, 99));
  EXPECT_EQ(p.dev.registers().port(2), 99u);
  EXPECT_EQ(p.dev.registers().port(1), port);
}

// ------------------------------------------------------------------ the option

TEST(ControlOption, ControlIsOffUnlessAskedForAndDocumented) {
  // Prepends a program name so the arguments look like a real command line.
  auto parse = [](QStringList args, zsim::SimSettings& s, QString* msg) {
    args.prepend(QStringLiteral("zelvan-sim"));
    return zsim::parseSimArguments(args, s, msg);
  };
  zsim::SimSettings s;
  QString msg;
  ASSERT_EQ(parse({}, s, &msg), zsim::ParseOutcome::Run);
  EXPECT_FALSE(s.control);
  // --set kM=0x2B becomes one preset, SCANFAMM = 43. --control takes no value, so --control=yes is
  // an error with a message.
  ASSERT_EQ(parse({"--control", "--set", "kM=0x2B"}, s, &msg), zsim::ParseOutcome::Run) << msg.toStdString();
  EXPECT_TRUE(s.control);
  ASSERT_EQ(s.device.presets.size(), 1u);
  EXPECT_EQ(s.device.presets[0], std::make_pair(int(Reg::SCANFAMM), 43u));
  EXPECT_EQ(parse({"--control=yes"}, s, &msg), zsim::ParseOutcome::Error);
  EXPECT_FALSE(msg.isEmpty());
  const QString help = zsim::simHelpText();
  EXPECT_TRUE(help.contains(QStringLiteral("--control")));
  EXPECT_TRUE(help.contains(QStringLiteral("set CODE=VALUE")));
  EXPECT_TRUE(help.contains(QStringLiteral("burst")));
}

// ------------------------------------------------------------------ the hub

namespace {

// TCP port 0 lets the hub take any free port, which tcpPort() then reports. UDP gets -1.
zsim::SimSettings tcpOnly() {
  zsim::SimSettings s;
  s.tcpPort = 0;
  s.udpPort = -1;
  s.timeScalePercent = 5;
  return s;
}

// A TCP peer of the simulator that collects the lines it receives.
struct Peer {
  // Sends "?" and waits for DEV36, so the hub knows this peer before any test expects a report on
  // it. connected is false if either step fails. lines is then cleared, so tests see only later
  // lines.
  explicit Peer(quint16 port) {
    sock.connectToHost(QHostAddress::LocalHost, port);
    // Wait for an answer, so the simulator knows the peer before a test
    // expects a report on it.
    connected = pumpUntil([&] { return sock.state() == QAbstractSocket::ConnectedState; }) &&
                (sock.write("?"), waitFor("DEV36"));
    lines.clear();
  }
  // Splits the received bytes at CR LF; an unfinished line stays in buffer for the next call.
  void collect() {
    buffer += sock.readAll();
    qsizetype end;
    while ((end = buffer.indexOf("\r\n")) >= 0) {
      lines.push_back(buffer.left(end).toStdString());
      buffer.remove(0, end + 2);
    }
  }
  // Processes events and collects lines until the given line has arrived or timeoutMs has passed;
  // the default is 3000 ms.
  bool waitFor(const std::string& line, int timeoutMs = 3000) {
    return pumpUntil([&] {
      collect();
      return simtest::has(lines, line);
    }, timeoutMs);
  }
  QTcpSocket sock;
  QByteArray buffer;
  Lines lines;
  bool connected = false;
};

// Returns null and records a failure when start fails, which is why the callers assert on the
// result.
std::unique_ptr<zsim::SimHub> startHub(const zsim::SimSettings& s) {
  auto hub = std::make_unique<zsim::SimHub>(s);
  QString error;
  if (!hub->start(&error)) {
    ADD_FAILURE() << error.toStdString();
    return nullptr;
  }
  return hub;
}

// An empty array when the file cannot be opened.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Reports reach every peer: b's own handshake reply DEV36 reached a too. controlInput returns the
// messages for refused lines, so an empty list means every line was taken. yo=0x2000 is reported
// as OPT8192.
TEST(ControlHub, SetReportsToEveryPeerAndIsLoggedAsAControlAction) {
  QTemporaryDir dir;
  zsim::SimSettings s = tcpOnly();
  s.logPath = dir.filePath(QStringLiteral("sim.log"));
  auto hub = startHub(s);
  ASSERT_TRUE(hub);
  Peer a(hub->tcpPort()), b(hub->tcpPort());
  ASSERT_TRUE(a.connected && b.connected);
  // b's own handshake reached a as well.
  ASSERT_TRUE(a.waitFor("DEV36"));
  a.lines.clear();

  EXPECT_TRUE(hub->controlInput("set kM=50\n").isEmpty());
  ASSERT_TRUE(a.waitFor("SFAM50"));
  ASSERT_TRUE(b.waitFor("SFAM50"));
  EXPECT_EQ(hub->device().value(Reg::SCANFAMM), 50u);
  EXPECT_TRUE(hub->controlInput("set yo=0x2000\r\nset kT=9\r\n").isEmpty());
  ASSERT_TRUE(a.waitFor("SSTA9"));
  EXPECT_EQ(a.lines, (Lines{"SFAM50", "OPT8192", "SSTA9"}));

  const QByteArray log = readFile(s.logPath);
  // Control lines are logged from "control" with "(control action)", and their reports are logged
  // as sent to "all".
  EXPECT_TRUE(log.contains("< control      set kM=50  (control action)")) << log.toStdString();
  EXPECT_TRUE(log.contains("> all          SFAM50"));
  EXPECT_TRUE(log.contains("< control      set yo=0x2000  (control action)"));
}

TEST(ControlHub, MalformedLinesAreNamedAndChangeNothing) {
  QTemporaryDir dir;
  zsim::SimSettings s = tcpOnly();
  s.logPath = dir.filePath(QStringLiteral("sim.log"));
  auto hub = startHub(s);
  ASSERT_TRUE(hub);
  Peer a(hub->tcpPort());
  ASSERT_TRUE(a.connected);
  const uint32_t opt = hub->device().value(Reg::OPT);

  // Five lines go in, but the empty one is not an error, so four messages come back. The 5000-byte
  // line's message names 4096. EFFECT keeps 1 and OPT its old value.
  const QStringList messages = hub->controlInput("set yo=banana\nset E=15\nhello\n\n" + std::string(5000, 'z') + "\n");
  ASSERT_EQ(messages.size(), 4) << messages.join('|').toStdString();
  EXPECT_TRUE(messages.join('\n').contains(QStringLiteral("banana")));
  EXPECT_TRUE(messages.join('\n').contains(QStringLiteral("\"hello\"")));
  EXPECT_TRUE(messages.join('\n').contains(QStringLiteral("4096")));
  EXPECT_EQ(hub->device().value(Reg::OPT), opt);
  EXPECT_EQ(hub->device().value(Reg::EFFECT), 1u);
  // Nothing was sent: the next line the peer gets is the next valid change.
  EXPECT_TRUE(hub->controlInput("set kM=51\n").isEmpty());
  ASSERT_TRUE(a.waitFor("SFAM51"));
  EXPECT_EQ(a.lines, Lines{"SFAM51"});
  const QByteArray log = readFile(s.logPath);
  EXPECT_FALSE(log.contains("set yo=banana  (control action)"));
  EXPECT_TRUE(log.contains("banana"));  // noted as an event
  EXPECT_TRUE(log.contains("set kM=51  (control action)"));
}

// burst sends the full state to every peer, ending with PCH0. Mirror rebuilds the registers from
// those lines, so the imposed SCANFAMM 44 shows up in it.
TEST(ControlHub, BurstResynchronisesEveryPeer) {
  auto hub = startHub(tcpOnly());
  ASSERT_TRUE(hub);
  Peer a(hub->tcpPort());
  ASSERT_TRUE(a.connected);
  EXPECT_TRUE(hub->controlInput("set kM=44\nburst\n").isEmpty());
  // The burst ends with the channel selection, after the network block.
  ASSERT_TRUE(pumpUntil([&] {
    a.collect();
    return a.lines.size() > 300 && a.lines.back() == "PCH0";
  }));
  simtest::Mirror m;
  m.apply(a.lines);
  EXPECT_EQ(m.single[Reg::SCANFAMM], 44u);
  EXPECT_EQ(m.single[Reg::DEV], 36u);
  EXPECT_EQ(m.single[Reg::OPT], hub->device().value(Reg::OPT));
  EXPECT_TRUE(m.seen[Reg::SCANSTAM]);
}

// With a drop probability of 1.0 the report is dropped, yet the device still takes 60. The drop is
// counted and logged, and the command counter stays at 0.
TEST(ControlHub, ReportsTakeTheFaultInjectionPath) {
  QTemporaryDir dir;
  zsim::SimSettings s = tcpOnly();
  s.faults.dropProbability = 1.0;
  s.logPath = dir.filePath(QStringLiteral("sim.log"));
  auto hub = startHub(s);
  ASSERT_TRUE(hub);
  hub->controlInput("set kM=60\n");
  EXPECT_EQ(hub->device().value(Reg::SCANFAMM), 60u);
  EXPECT_EQ(hub->faults().dropped(), 1u);
  EXPECT_EQ(hub->faults().commands(), 0u);  // control lines are not peer commands
  EXPECT_TRUE(readFile(s.logPath).contains("SFAM60  (dropped)"));
}

TEST(ControlHub, AFloodOfBurstsCostsABoundedAmountPerRead) {
  auto hub = startHub(tcpOnly());
  ASSERT_TRUE(hub);
  std::string flood;
  while (flood.size() + 6 <= 4096) flood += "burst\n";
  const QStringList messages = hub->controlInput(flood);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().contains(QStringLiteral("flood")));
  // The next read is served again.
  EXPECT_TRUE(hub->controlInput("set kM=3\n").isEmpty());
  EXPECT_EQ(hub->device().value(Reg::SCANFAMM), 3u);
}

// Address set 3 has no port, so np=99 is refused with a message naming PORT and port 1 is
// unchanged.
TEST(ControlHub, GatewayPortIsRefusedWithAReason) {
  auto hub = startHub(tcpOnly());
  ASSERT_TRUE(hub);
  EXPECT_TRUE(hub->controlInput("set na=3\n").isEmpty());
  const uint32_t port = hub->device().registers().port(1);
  const QStringList messages = hub->controlInput("set np=99\n");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().contains(QStringLiteral("PORT")));
  EXPECT_EQ(hub->device().registers().port(1), port);
}

namespace {

// The "NAME=VALUE" lines of a dump as a map.
std::map<QString, QString> dumpMap(const QStringList& lines) {
  std::map<QString, QString> m;
  for (const QString& l : lines) {
    // eq > 0 skips the begin and end markers, which have no "=", and any line that starts with
    // "=".
    const qsizetype eq = l.indexOf('=');
    if (eq > 0) m[l.left(eq)] = l.mid(eq + 1);
  }
  return m;
}

}  // namespace

// dump writes "dump: begin", the lines of dumpLines() and "dump: end" through onOutput, and never
// counts as a peer command.
TEST(ControlHub, DumpWritesEveryRegisterOnceWithItsAddressing) {
  auto hub = startHub(tcpOnly());
  ASSERT_TRUE(hub);
  QStringList out;
  hub->onOutput = [&](const QString& line) { out << line; };
  // A single register, channel 3 of a per-channel one, the remote address set and port.
  EXPECT_TRUE(hub->controlInput("set kM=50\nset PC=3\nset PR=7\nset na=2\nset nz=10\nset np=4321\n").isEmpty());
  EXPECT_TRUE(hub->controlInput("dump\n").isEmpty());
  ASSERT_GE(out.size(), 3);
  EXPECT_EQ(out.front(), QStringLiteral("dump: begin"));
  EXPECT_EQ(out.back(), QStringLiteral("dump: end"));
  const QStringList body = out.mid(1, out.size() - 2);
  EXPECT_EQ(body, hub->dumpLines());
  const auto m = dumpMap(body);
  // Every line is NAME=VALUE and no name comes twice.
  EXPECT_EQ(m.size(), static_cast<size_t>(body.size()));
  EXPECT_EQ(m.at(QStringLiteral("SFAM")), QStringLiteral("50"));
  EXPECT_EQ(m.at(QStringLiteral("PCH")), QStringLiteral("3"));
  EXPECT_EQ(m.at(QStringLiteral("PRGB[3]")), QStringLiteral("7"));
  EXPECT_EQ(m.at(QStringLiteral("PRGB[1]")), QString::number(hub->device().channelValue(Reg::PRGBI, 1)));
  EXPECT_EQ(m.count(QStringLiteral("PRGB")), 0u);
  EXPECT_EQ(m.count(QStringLiteral("PRGB[9]")), 0u);
  EXPECT_EQ(m.at(QStringLiteral("IPA_[2]")), QStringLiteral("10"));
  EXPECT_EQ(m.at(QStringLiteral("PORT[2]")), QStringLiteral("4321"));
  EXPECT_EQ(m.at(QStringLiteral("PORT[1]")), QString::number(hub->device().registers().port(1)));
  EXPECT_EQ(m.at(QStringLiteral("DEV")), QStringLiteral("36"));
  // Every register of the catalogue is there.
  for (int i = 0; i < zelvan::kRegisterCount; ++i) {
    const auto& info = zelvan::registerInfo(i);
    const QString name = QString::fromLatin1(info.name.data(), static_cast<qsizetype>(info.name.size()));
    EXPECT_TRUE(m.count(name) || m.count(name + QStringLiteral("[1]"))) << name.toStdString();
  }
  // Nothing went to the peers' transcript of commands.
  EXPECT_EQ(hub->commandsReceived(), 0u);
}

TEST(ControlHub, StatsCountConnectionsCommandsAndFullStateRequests) {
  zsim::SimSettings s = tcpOnly();
  auto hub = startHub(s);
  ASSERT_TRUE(hub);
  QStringList out;
  hub->onOutput = [&](const QString& line) { out << line; };
  hub->controlInput("stats\n");
  EXPECT_EQ(out, QStringList{QStringLiteral("stats: tcp-connections=0 tcp-refused=0 commands=0 full-state-requests=0")});
  {
    Peer a(hub->tcpPort());  // sends "?" once
    ASSERT_TRUE(a.connected);
    a.sock.write("#\r\n5E#\r\n");
    ASSERT_TRUE(pumpUntil([&] { return hub->fullStateRequests() == 2; }));
  }
  Peer b(hub->tcpPort());
  ASSERT_TRUE(b.connected);
  out.clear();
  hub->controlInput("stats\n");
  EXPECT_EQ(out, QStringList{QStringLiteral("stats: tcp-connections=2 tcp-refused=0 commands=5 full-state-requests=2")});
}

// ------------------------------------------------------------------ the reader

TEST(ControlReader, ReadsLinesFromADescriptorUntilItsEnd) {
  auto hub = startHub(tcpOnly());
  ASSERT_TRUE(hub);
  Peer a(hub->tcpPort());
  ASSERT_TRUE(a.connected);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  QStringList messages;
  // Reads the pipe's read end and passes each message about a refused line to the callback.
  zsim::ControlInput input(fds[0], *hub, [&](const QString& m) { messages << m; });
  QString error;
  ASSERT_TRUE(input.start(&error)) << error.toStdString();
  EXPECT_TRUE(input.reading());

  // The last line has no line end, so it is taken only when the write end is closed.
  const char text[] = "set yo=12345\nnonsense\nset kM=5";
  ASSERT_EQ(::write(fds[1], text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
  ASSERT_TRUE(a.waitFor("OPT12345"));
  ASSERT_TRUE(pumpUntil([&] { return !messages.isEmpty(); }));
  EXPECT_TRUE(messages.front().contains(QStringLiteral("nonsense")));
  // End of input: the unterminated last line counts, and reading stops.
  ::close(fds[1]);
  ASSERT_TRUE(pumpUntil([&] { return !input.reading(); }));
  ASSERT_TRUE(a.waitFor("SFAM5"));
  EXPECT_EQ(a.lines, (Lines{"OPT12345", "SFAM5"}));
  EXPECT_EQ(messages.size(), 1);
  ::close(fds[0]);
}

// Both pipe ends are closed before start, so start fails, gives a reason and never starts reading.
TEST(ControlReader, AClosedDescriptorIsRefusedAtStart) {
  auto hub = startHub(tcpOnly());
  ASSERT_TRUE(hub);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  ::close(fds[1]);
  zsim::ControlInput input(fds[0], *hub, nullptr);
  QString error;
  EXPECT_FALSE(input.start(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(input.reading());
}

// ------------------------------------------------------------------ the program

TEST(ControlEndToEnd, ProgramTakesControlLinesOnItsStandardInput) {
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("sim.log"));
  QProcess proc;
  proc.start(QStringLiteral(ZELVAN_SIM_BINARY), {"--tcp", "0", "--udp", "off", "--control", "--log", log});
  ASSERT_TRUE(proc.waitForStarted(3000));
  QByteArray out;
  ASSERT_TRUE(pumpUntil([&] {
    out += proc.readAllStandardOutput();
    return out.contains('\n');
  }));
  ASSERT_TRUE(out.startsWith("tcp: ")) << out.toStdString();
  // Standard output opens with "tcp: <port>", so mid(5) skips the five-character prefix.
  const quint16 port = static_cast<quint16>(out.mid(5, out.indexOf('\n') - 5).trimmed().toUInt());
  ASSERT_NE(port, 0);
  Peer peer(port);
  ASSERT_TRUE(peer.connected);

  // A signal family past the application's table, then a new option word.
  proc.write("set kM=50\n");
  ASSERT_TRUE(peer.waitFor("SFAM50"));
  // 0x1234 is reported in decimal as OPT4660.
  proc.write("set yo=0x1234\r\n");
  ASSERT_TRUE(peer.waitFor("OPT4660"));
  // A malformed line is named on standard error and changes nothing: the
  // next report is the next valid line's, and a query still gives 50.
  proc.write("set kM=banana\n");
  QByteArray err;
  ASSERT_TRUE(pumpUntil([&] {
    err += proc.readAllStandardError();
    return err.contains("banana");
  }));
  EXPECT_TRUE(err.startsWith("zelvan-sim: control line")) << err.toStdString();
  proc.write("set kT=9\n");
  ASSERT_TRUE(peer.waitFor("SSTA9"));
  // The kM query still answers SFAM50, so the refused banana line changed nothing.
  peer.sock.write("kM");
  ASSERT_TRUE(pumpUntil([&] {
    peer.collect();
    return peer.lines.size() >= 4;
  }));
  EXPECT_EQ(peer.lines, (Lines{"SFAM50", "OPT4660", "SSTA9", "SFAM50"}));

  // The state and the counters on standard output.
  out.clear();
  proc.write("dump\nstats\n");
  ASSERT_TRUE(pumpUntil([&] {
    out += proc.readAllStandardOutput();
    return out.contains("\nstats: ");
  }));
  const qsizetype begin = out.indexOf("dump: begin\n"), end = out.indexOf("dump: end\n");
  ASSERT_GE(begin, 0) << out.toStdString();
  ASSERT_GT(end, begin);
  const QByteArray dump = out.mid(begin, end - begin);
  EXPECT_TRUE(dump.contains("\nSFAM=50\n")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("\nOPT=4660\n"));
  EXPECT_TRUE(dump.contains("\nSSTA=9\n"));
  // commands=2 counts the peer's handshake "?" and its kM query; control lines are not counted.
  EXPECT_TRUE(out.contains("stats: tcp-connections=1 tcp-refused=0 commands=2 full-state-requests=0\n"))
      << out.toStdString();

  // End of input stops reading, not the device.
  proc.closeWriteChannel();
  pumpFor(100);
  EXPECT_EQ(proc.state(), QProcess::Running);
  peer.sock.write("?");
  ASSERT_TRUE(peer.waitFor("DEV36"));

  // terminate ends the program with exit code 0, and the log records that the control input ended
  // but not the refused line as an action.
  proc.terminate();
  ASSERT_TRUE(proc.waitForFinished(3000));
  EXPECT_EQ(proc.exitCode(), 0);
  const QByteArray transcript = readFile(log);
  EXPECT_TRUE(transcript.contains("< control      set kM=50  (control action)")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("> all          OPT4660"));
  EXPECT_TRUE(transcript.contains("control input ended"));
  EXPECT_FALSE(transcript.contains("set kM=banana  (control action)"));
}
