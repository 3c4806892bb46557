// The device's soft-edge curve tables: upload sessions through LUTCTRL and
// LUTDATA, the commit into the current curve, the 512-entry cap, the curve
// swap, the echo modes of --lut-echo, the "lut" control line, and the built
// program's transcript over TCP.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

#include "device/catalogue.h"
#include "sim/control_lines.h"
#include "sim/curve_tables.h"
#include "sim/sim_hub.h"
#include "sim/sim_options.h"
#include "sim_test_support.h"

using simtest::Probe;
using simtest::pumpFor;
using simtest::pumpUntil;
using simtest::valuesOf;
using zsim::CurveTables;
using zsim::LutEcho;
using Lines = std::vector<std::string>;
namespace Reg = zelvan::Reg;

namespace {

// A device whose transcript notes are kept too.
struct LutProbe : Probe {
  explicit LutProbe(const zsim::SimConfig& cfg = {}) : Probe(cfg) {
    dev.setNoteSink([this](const std::string& t) { notes.push_back(t); });
  }
  const CurveTables& curves() const { return dev.curves(); }
  // Notes starting with the prefix.
  Lines notesWith(std::string_view prefix) const {
    Lines out;
    for (const auto& n : notes)
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
  }
  Lines notes;
};

zsim::SimConfig echoConfig(LutEcho mode, int64_t delayMs = 0) {
  zsim::SimConfig cfg;
  cfg.lutEcho = mode;
  cfg.lutEchoDelayMs = delayMs;
  return cfg;
}

// The commands of an upload: 5, 1, 3, the entries, 0.
std::string upload(const std::vector<int>& entries) {
  std::string text = "5LK1LK3LK";
  for (int v : entries) {
    text += std::to_string(v);
    text += 'K';
  }
  return text + "0LK";
}

CurveTables::Table expectedTable(const std::vector<int>& entries) {
  CurveTables::Table t;
  t.fill(255);
  for (size_t i = 0; i < entries.size() && i < t.size(); ++i) t[i] = static_cast<uint8_t>(entries[i]);
  return t;
}

}  // namespace

// ------------------------------------------------------------------ sessions and commits

TEST(CurveTables, StartWithTwoTablesOf255OnCurve0) {
  LutProbe p;
  for (int c = 0; c < 2; ++c)
    for (uint8_t v : p.curves().table(c)) EXPECT_EQ(v, 255);
  EXPECT_EQ(p.curves().current(), 0);
  EXPECT_FALSE(p.curves().sessionOpen());
}

TEST(CurveTables, SessionCommitsIntoTheCurrentCurveAndFillsTheRestWith255) {
  LutProbe p;
  EXPECT_EQ(p.send("5LK1LK3LK"), (Lines{"LUTC5", "LUTC1", "LUTC3"}));
  EXPECT_TRUE(p.curves().sessionOpen());
  // Every entry is echoed as before.
  EXPECT_EQ(p.send("51K102K153K204K"), (Lines{"L51", "L102", "L153", "L204"}));
  EXPECT_EQ(p.curves().sessionEntries(), (std::vector<uint8_t>{51, 102, 153, 204}));
  // Nothing reaches a table before the commit.
  EXPECT_EQ(p.curves().table(0)[0], 255);
  EXPECT_TRUE(p.notes.empty());

  EXPECT_EQ(p.send("0LK"), Lines{"LUTC0"});
  EXPECT_FALSE(p.curves().sessionOpen());
  EXPECT_EQ(p.curves().commits(), 1u);
  EXPECT_EQ(p.curves().table(0), expectedTable({51, 102, 153, 204}));
  EXPECT_EQ(p.curves().table(1), expectedTable({}));
  EXPECT_EQ(p.notes, Lines{"lut commit curve 0 (4 entries): 51,102,153,204"});

  // A shorter upload leaves 255 where the longer one had entries.
  p.notes.clear();
  p.send(upload({7, 8}));
  EXPECT_EQ(p.curves().table(0), expectedTable({7, 8}));
  EXPECT_EQ(p.notes, Lines{"lut commit curve 0 (2 entries): 7,8"});

  // An empty session commits a table of 255.
  p.notes.clear();
  p.send(upload({}));
  EXPECT_EQ(p.curves().table(0), expectedTable({}));
  EXPECT_EQ(p.notes, Lines{"lut commit curve 0 (0 entries):"});
  EXPECT_EQ(p.dev.value(Reg::LUTCTRL), 0u);
}

TEST(CurveTables, CommandsOutsideASessionChangeNoTable) {
  LutProbe p;
  // A commit without a session, 1 and 3 without 5, and entries: only echoed.
  EXPECT_EQ(p.send("0LK"), Lines{"LUTC0"});
  EXPECT_EQ(p.send("1LK3LK10K20K"), (Lines{"LUTC1", "LUTC3", "L10", "L20"}));
  EXPECT_FALSE(p.curves().sessionOpen());
  EXPECT_EQ(p.send("0LK"), Lines{"LUTC0"});
  EXPECT_EQ(p.curves().commits(), 0u);
  EXPECT_EQ(p.curves().table(0), expectedTable({}));
  EXPECT_TRUE(p.notes.empty());
  // The register still takes the entry, as a query shows.
  EXPECT_EQ(p.send("K"), Lines{"L20"});

  // Values without a meaning keep an open session as it is.
  p.send("5LK1K2LK4LK6LK7LK8LK2K");
  EXPECT_EQ(p.curves().sessionEntries(), (std::vector<uint8_t>{1, 2}));
  // Out of range: LUTCTRL is refused (its value comes back), LUTDATA clamps to 255.
  EXPECT_EQ(p.send("11LK"), Lines{"LUTC8"});
  EXPECT_EQ(p.send("300K"), Lines{"L255"});
  p.send("4K0LK");
  EXPECT_EQ(p.curves().table(0), expectedTable({1, 2, 255, 4}));
}

TEST(CurveTables, ANewStartDiscardsTheOpenSession) {
  LutProbe p;
  p.send("5LK1LK3LK1K2K5LK1LK3LK9K0LK");
  EXPECT_EQ(p.curves().table(0), expectedTable({9}));
  EXPECT_EQ(p.notes, (Lines{"lut session discarded (2 entries)", "lut commit curve 0 (1 entries): 9"}));
}

TEST(CurveTables, ASessionKeeps512EntriesAndNotesTheRestOnce) {
  LutProbe p;
  std::vector<int> entries;
  for (int i = 0; i < 600; ++i) entries.push_back(i % 251);
  p.send(upload(entries));
  EXPECT_EQ(p.curves().table(0), expectedTable(entries));  // the first 512
  EXPECT_EQ(p.notesWith("lut session full"), Lines{"lut session full: entries beyond 512 dropped"});
  const Lines commits = p.notesWith("lut commit");
  ASSERT_EQ(commits.size(), 1u);
  std::string listed;
  for (int i = 0; i < 512; ++i) {
    if (i > 0) listed += ',';
    listed += std::to_string(entries[size_t(i)]);
  }
  EXPECT_EQ(commits[0], "lut commit curve 0 (512 entries, 88 dropped): " + listed);
  // Every entry, dropped or kept, is still echoed.
  EXPECT_EQ(valuesOf(p.lines, "L").size(), 600u);

  // The cap is per session: the next one takes 512 again and notes again.
  p.notes.clear();
  std::vector<int> full(513, 3);
  p.send(upload(full));
  EXPECT_EQ(p.notesWith("lut session full").size(), 1u);
  EXPECT_EQ(p.notesWith("lut commit curve 0 (512 entries, 1 dropped): 3,3,").size(), 1u);
}

TEST(CurveTables, FactoryResetEndsTheSessionAndKeepsTheTables) {
  LutProbe p;
  p.send(upload({40, 41}));
  p.send("5LK1LK3LK50K");
  p.send("1Y");
  EXPECT_FALSE(p.curves().sessionOpen());
  EXPECT_EQ(p.curves().table(0), expectedTable({40, 41}));
  EXPECT_EQ(p.notesWith("lut session discarded"), Lines{"lut session discarded (1 entries)"});
  p.send("0LK");
  EXPECT_EQ(p.curves().commits(), 1u);
}

// ------------------------------------------------------------------ swap

TEST(CurveTables, SwapMakesTheOtherTableCurrentAndKeepsBoth) {
  LutProbe p;
  p.send(upload({10, 20}));  // curve A into table 0
  EXPECT_EQ(p.send("9LK0K10LK0K"), (Lines{"LUTC9", "L0", "LUTC10", "L0"}));
  EXPECT_EQ(p.curves().current(), 1);
  EXPECT_EQ(p.curves().swaps(), 1u);
  EXPECT_EQ(p.notesWith("lut swap"), Lines{"lut swap: current curve 0 -> 1 (data 0, 0)"});
  // The swap's data values are not entries of anything.
  EXPECT_EQ(p.curves().table(0), expectedTable({10, 20}));
  EXPECT_EQ(p.curves().table(1), expectedTable({}));

  p.notes.clear();
  p.send(upload({30}));  // curve B into table 1
  EXPECT_EQ(p.notes, Lines{"lut commit curve 1 (1 entries): 30"});
  EXPECT_EQ(p.curves().table(0), expectedTable({10, 20}));
  EXPECT_EQ(p.curves().table(1), expectedTable({30}));

  // Swapping back makes curve A current again; a commit then rewrites it.
  p.notes.clear();
  p.send("9LK1K10LK1K");
  EXPECT_EQ(p.curves().current(), 0);
  EXPECT_EQ(p.notes, Lines{"lut swap: current curve 1 -> 0 (data 1, 1)"});
  p.send(upload({11}));
  EXPECT_EQ(p.curves().table(0), expectedTable({11}));
  EXPECT_EQ(p.curves().table(1), expectedTable({30}));
}

TEST(CurveTables, ASwapDuringAnUploadLeavesItsEntriesAlone) {
  LutProbe p;
  p.send("5LK1LK3LK5K6K9LK0K10LK0K7K0LK");
  EXPECT_EQ(p.curves().current(), 1);
  EXPECT_EQ(p.curves().table(1), expectedTable({5, 6, 7}));
  EXPECT_EQ(p.curves().table(0), expectedTable({}));
}

TEST(CurveTables, OnlyTheWholeSwapSequenceSwaps) {
  LutProbe p;
  p.send("10LK0K");        // 10 without 9
  p.send("9LK10LK0K");     // 10 without 9's data
  p.send("9LK0K3LK10LK0K");  // another control in between
  p.send("9LK0K1K");       // data where 10 was expected
  EXPECT_EQ(p.curves().current(), 0);
  EXPECT_EQ(p.curves().swaps(), 0u);
  EXPECT_TRUE(p.notesWith("lut swap").empty());
  // A data value where 10 was expected is an ordinary entry of a session.
  p.send("5LK1LK3LK9LK4K8K0LK");
  EXPECT_EQ(p.curves().table(0), expectedTable({8}));
  // 9 restarts the sequence.
  p.send("9LK0K9LK1K10LK1K");
  EXPECT_EQ(p.curves().current(), 1);
  EXPECT_EQ(p.notesWith("lut swap"), Lines{"lut swap: current curve 0 -> 1 (data 1, 1)"});
}

TEST(CurveTables, DescribeListsTheCurrentCurveAndBothTables) {
  CurveTables t;
  std::vector<std::string> notes;
  t.setNoteSink([&](const std::string& n) { notes.push_back(n); });
  t.control(CurveTables::Open);
  t.data(1);
  t.data(2);
  t.control(CurveTables::Commit);
  const Lines lines = t.describe();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "lut current curve 0");
  std::string rest;
  for (int i = 0; i < 510; ++i) rest += ",255";
  EXPECT_EQ(lines[1], "lut table curve 0: 1,2" + rest);
  EXPECT_EQ(lines[2], "lut table curve 1: 255" + rest + ",255");
  EXPECT_EQ(notes, Lines{"lut commit curve 0 (2 entries): 1,2"});
}

// ------------------------------------------------------------------ echo modes

TEST(CurveTableEcho, OnEchoesEveryEntryAtOnce) {
  LutProbe p(echoConfig(LutEcho::On));
  EXPECT_EQ(p.send("17K"), Lines{"L17"});
  EXPECT_EQ(p.send("5LK1LK3LK1K2K0LK"), (Lines{"LUTC5", "LUTC1", "LUTC3", "L1", "L2", "LUTC0"}));
}

TEST(CurveTableEcho, OffSendsNoEchoButEverythingElseAnswers) {
  LutProbe p(echoConfig(LutEcho::Off));
  EXPECT_TRUE(p.send("17K").empty());
  EXPECT_EQ(p.notes, Lines{"L17 not echoed (lut-echo off)"});
  EXPECT_TRUE(p.advance(5000).empty());
  // Other replies, the control register, a query of the entry and the burst still answer.
  EXPECT_EQ(p.send("5H"), Lines{"HP5"});
  EXPECT_EQ(p.send("5LK1LK3LK"), (Lines{"LUTC5", "LUTC1", "LUTC3"}));
  EXPECT_EQ(p.send("K"), Lines{"L17"});
  EXPECT_EQ(valuesOf(p.send("#"), "L"), std::vector<uint32_t>{17});
  // The upload works without echoes.
  EXPECT_EQ(p.send("60K70K0LK"), Lines{"LUTC0"});
  EXPECT_EQ(p.curves().table(0), expectedTable({60, 70}));
}

TEST(CurveTableEcho, DelayHoldsTheEchoAloneInRealMilliseconds) {
  LutProbe p(echoConfig(LutEcho::Delay, 300));
  // The time scale of the device's own timings does not shorten the hold.
  p.dev.scheduler().setTimeScale(5);
  EXPECT_EQ(p.send("17K5H"), Lines{"HP5"});
  EXPECT_TRUE(p.advance(299).empty());
  EXPECT_EQ(p.advance(1), Lines{"L17"});

  // Several held echoes leave in order, each its own delay after its command.
  p.send("1K");
  p.advance(100);
  p.send("2K3K");
  EXPECT_EQ(p.dev.heldEchoes(), 3u);
  EXPECT_EQ(p.advance(200), Lines{"L1"});
  EXPECT_EQ(p.advance(100), (Lines{"L2", "L3"}));
  EXPECT_EQ(p.dev.heldEchoes(), 0u);

  // A commit is not delayed, nor noted as held.
  EXPECT_EQ(p.send("5LK1LK3LK9K0LK"), (Lines{"LUTC5", "LUTC1", "LUTC3", "LUTC0"}));
  EXPECT_EQ(p.curves().table(0), expectedTable({9}));
  EXPECT_EQ(p.advance(300), Lines{"L9"});

  // Zero: the echo waits only for the replies of its own command batch.
  LutProbe zero(echoConfig(LutEcho::Delay, 0));
  EXPECT_EQ(zero.send("4K?"), Lines{"DEV36"});
  EXPECT_EQ(zero.advance(0), Lines{"L4"});
}

TEST(CurveTableEcho, HeldEchoesAreBounded) {
  LutProbe p(echoConfig(LutEcho::Delay, 60000));
  std::string flood;
  for (size_t i = 0; i < zsim::SimDevice::kMaxHeldEchoes + 100; ++i) flood += "7K";
  EXPECT_TRUE(p.send(flood).empty());
  EXPECT_EQ(p.dev.heldEchoes(), zsim::SimDevice::kMaxHeldEchoes);
  EXPECT_EQ(p.notesWith("lut-echo:"), Lines{"lut-echo: 1024 echoes held back already, further echoes dropped"});
  EXPECT_EQ(p.advance(60000).size(), zsim::SimDevice::kMaxHeldEchoes);
  EXPECT_EQ(p.dev.heldEchoes(), 0u);
  // Once the queue has room the note can come again.
  p.notes.clear();
  p.send(flood);
  EXPECT_EQ(p.notesWith("lut-echo:").size(), 1u);
}

// ------------------------------------------------------------------ options and control line

TEST(CurveTableOptions, LutEchoIsParsed) {
  auto parse = [](const QString& value, zsim::SimSettings& s, QString* msg) {
    QStringList args{QStringLiteral("zelvan-sim")};
    if (!value.isNull()) args << QStringLiteral("--lut-echo") << value;
    return zsim::parseSimArguments(args, s, msg);
  };
  zsim::SimSettings s;
  QString msg;
  ASSERT_EQ(parse(QString(), s, &msg), zsim::ParseOutcome::Run);
  EXPECT_EQ(s.device.lutEcho, LutEcho::On);
  ASSERT_EQ(parse(QStringLiteral("on"), s, &msg), zsim::ParseOutcome::Run);
  EXPECT_EQ(s.device.lutEcho, LutEcho::On);
  ASSERT_EQ(parse(QStringLiteral("off"), s, &msg), zsim::ParseOutcome::Run);
  EXPECT_EQ(s.device.lutEcho, LutEcho::Off);
  ASSERT_EQ(parse(QStringLiteral("delay=1500"), s, &msg), zsim::ParseOutcome::Run);
  EXPECT_EQ(s.device.lutEcho, LutEcho::Delay);
  EXPECT_EQ(s.device.lutEchoDelayMs, 1500);
  ASSERT_EQ(parse(QStringLiteral("delay=0"), s, &msg), zsim::ParseOutcome::Run);
  EXPECT_EQ(s.device.lutEchoDelayMs, 0);
  ASSERT_EQ(parse(QStringLiteral("delay=60000"), s, &msg), zsim::ParseOutcome::Run);
  EXPECT_EQ(s.device.lutEchoDelayMs, 60000);

  for (const char* bad : {"", "ON", "of", "delay", "delay=", "delay=60001", "delay=-1", "delay=1.5", "delay=1e3",
                          "delay= 5", "delay=0x10", "delay=999999999999", "delay:5"}) {
    zsim::SimSettings b;
    QString why;
    EXPECT_EQ(parse(QString::fromLatin1(bad), b, &why), zsim::ParseOutcome::Error) << bad;
    EXPECT_TRUE(why.contains(QStringLiteral("--lut-echo"))) << why.toStdString();
  }

  const QString help = zsim::simHelpText();
  EXPECT_TRUE(help.contains(QStringLiteral("--lut-echo")));
  EXPECT_TRUE(help.contains(QStringLiteral("delay=MS")));
  EXPECT_TRUE(help.contains(QStringLiteral("\"lut\"")));
}

TEST(CurveTableOptions, LutControlLineWritesBothTablesToTheTranscript) {
  EXPECT_EQ(zsim::parseControlLine("lut").kind, zsim::ControlAction::Kind::Lut);
  EXPECT_EQ(zsim::parseControlLine(" lut\t").kind, zsim::ControlAction::Kind::Lut);
  EXPECT_EQ(zsim::parseControlLine("lut 0").kind, zsim::ControlAction::Kind::Invalid);
  EXPECT_TRUE(zsim::parseControlLine("lutx").error.contains(QStringLiteral("\"lut\"")));

  QTemporaryDir dir;
  zsim::SimSettings s;
  s.tcpPort = 0;
  s.udpPort = -1;
  s.logPath = dir.filePath(QStringLiteral("sim.log"));
  zsim::SimHub hub(s);
  QString error;
  ASSERT_TRUE(hub.start(&error)) << error.toStdString();
  hub.device().receive(upload({3, 2, 1}));
  hub.device().receive("9LK0K10LK0K");
  EXPECT_TRUE(hub.controlInput("lut\n").isEmpty());

  QFile f(s.logPath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray log = f.readAll();
  std::string rest;
  for (int i = 0; i < 509; ++i) rest += ",255";
  EXPECT_TRUE(log.contains("< control      lut  (control action)"));
  EXPECT_TRUE(log.contains("* sim          lut commit curve 0 (3 entries): 3,2,1\n"));
  EXPECT_TRUE(log.contains("* sim          lut swap: current curve 0 -> 1 (data 0, 0)\n"));
  EXPECT_TRUE(log.contains("* sim          lut current curve 1\n"));
  EXPECT_TRUE(log.contains(QByteArray::fromStdString("* sim          lut table curve 0: 3,2,1" + rest + "\n")));
  EXPECT_TRUE(log.contains(QByteArray::fromStdString("* sim          lut table curve 1: 255,255,255" + rest + "\n")));
}

// ------------------------------------------------------------------ over the wire

namespace {

// The built program on a free TCP port, without UDP.
struct SimProcess {
  explicit SimProcess(QStringList extra) {
    QStringList args{"--tcp", "0", "--udp", "off", "--time-scale", "5"};
    args << extra;
    proc.start(QStringLiteral(ZELVAN_SIM_BINARY), args);
  }
  ~SimProcess() {
    if (proc.state() != QProcess::NotRunning) {
      proc.terminate();
      proc.waitForFinished(3000);
    }
  }
  // The port from the readiness line, 0 when none came.
  quint16 port() {
    QByteArray out;
    if (!pumpUntil([&] {
          out += proc.readAllStandardOutput();
          return out.contains('\n');
        }))
      return 0;
    const QString line = QString::fromLocal8Bit(out).split('\n').first();
    return line.startsWith(QStringLiteral("tcp: ")) ? static_cast<quint16>(line.mid(5).toUInt()) : 0;
  }
  QProcess proc;
};

// Sends the bytes and collects replies until `until` has arrived.
bool exchange(QTcpSocket& s, const QByteArray& bytes, const QByteArray& until, QByteArray& got) {
  s.write(bytes);
  return pumpUntil([&] {
    got += s.readAll();
    return got.contains(until);
  });
}

}  // namespace

TEST(CurveTablesOverTcp, ProgramLogsTheCommittedTable) {
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("sim.log"));
  SimProcess sim({"--log", log});
  ASSERT_TRUE(sim.proc.waitForStarted(3000));
  const quint16 port = sim.port();
  ASSERT_NE(port, 0);
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(pumpUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));

  // As the application sends it: the opening, then each entry after the echo of the previous one.
  QByteArray got;
  ASSERT_TRUE(exchange(client, "5LK1LK3LK", "LUTC3\r\n", got));
  for (const char* v : {"51", "102", "153", "204"})
    ASSERT_TRUE(exchange(client, QByteArray(v) + "K", "L" + QByteArray(v) + "\r\n", got)) << v;
  ASSERT_TRUE(exchange(client, "0LK", "LUTC0\r\n", got));
  EXPECT_EQ(got, "LUTC5\r\nLUTC1\r\nLUTC3\r\nL51\r\nL102\r\nL153\r\nL204\r\nLUTC0\r\n");

  QByteArray transcript;
  ASSERT_TRUE(pumpUntil([&] {
    QFile f(log);
    transcript = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return transcript.contains("lut commit");
  }));
  EXPECT_TRUE(transcript.contains("* sim          lut commit curve 0 (4 entries): 51,102,153,204\n"))
      << transcript.toStdString();
  // The commit line follows the commit command in the transcript.
  EXPECT_LT(transcript.indexOf("< tcp#1        0LK"), transcript.indexOf("lut commit curve 0"));
}

TEST(CurveTablesOverTcp, ProgramWithEchoOffAnswersEverythingButTheEntries) {
  SimProcess sim({"--lut-echo", "off"});
  ASSERT_TRUE(sim.proc.waitForStarted(3000));
  const quint16 port = sim.port();
  ASSERT_NE(port, 0);
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(pumpUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));

  // Replies keep their order, so once the identity is back an echo would have come before it.
  QByteArray got;
  ASSERT_TRUE(exchange(client, "17K?", "DEV36\r\n", got));
  EXPECT_EQ(got, "DEV36\r\n");
  got.clear();
  ASSERT_TRUE(exchange(client, "5LK18K9H", "HP9\r\n", got));
  EXPECT_EQ(got, "LUTC5\r\nHP9\r\n");
  pumpFor(200);
  got += client.readAll();
  EXPECT_FALSE(got.contains("L18")) << got.toStdString();
  // A query of the entry register answers.
  got.clear();
  ASSERT_TRUE(exchange(client, "K", "L18\r\n", got));
}

TEST(CurveTablesOverTcp, HubHoldsTheEchoBackWhileOtherRepliesLeave) {
  zsim::SimSettings s;
  s.tcpPort = 0;
  s.udpPort = -1;
  s.timeScalePercent = 5;  // does not shorten the hold
  s.device.lutEcho = LutEcho::Delay;
  s.device.lutEchoDelayMs = 400;
  zsim::SimHub hub(s);
  QString error;
  ASSERT_TRUE(hub.start(&error)) << error.toStdString();
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, hub.tcpPort());
  ASSERT_TRUE(pumpUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));

  QElapsedTimer t;
  t.start();
  QByteArray got;
  ASSERT_TRUE(exchange(client, "23K?", "DEV36\r\n", got));
  EXPECT_FALSE(got.contains("L23"));
  ASSERT_TRUE(pumpUntil([&] {
    got += client.readAll();
    return got.contains("L23\r\n");
  }));
  EXPECT_GE(t.elapsed(), 390);
  EXPECT_EQ(got, "DEV36\r\nL23\r\n");
}
