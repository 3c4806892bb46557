// The control surfaces against zelvan-sim: what an OSC or WebSocket client
// asks for is checked in the simulator's own transcript and register dump,
// what it is told back in the datagrams and messages it receives.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QWebSocket>
#include <oscpack/osc/OscOutboundPacketStream.h>

#include "app/customization_file.h"
#include "control/control_controller.h"
#include "control/file_control_host.h"
#include "control/osc_codec.h"
#include "../reliability/sim_process.h"

using reliability::pumpFor;
using reliability::pumpUntil;
using reliability::SimProcess;
using namespace zelvan::control;
using zelvan::gateway::ClientMode;
using zelvan::gateway::Endpoint;

namespace {

// The same factor goes to the simulator's --time-scale and to the link's supervisor, so both sides
// agree on timing.
constexpr int kScale = 10;

// An OSC peer: sends messages built with oscpack, keeps every message it
// receives as "path arg arg ..." lines.
class OscPeer {
 public:
  // Port 0 gives each peer its own free loopback port, and the server's replies come back to that
  // address.
  OscPeer() { m_socket.bind(QHostAddress::LocalHost, 0); }
  template <typename... A>
  void send(quint16 port, const char* address, A... args) {
    char buffer[512];
    osc::OutboundPacketStream p(buffer, sizeof buffer);
    p << osc::BeginMessage(address);
    ((p << args), ...);
    p << osc::EndMessage;
    // Data() and Size() cover only the bytes written, not the whole buffer.
    sendRaw(port, QByteArray(p.Data(), qsizetype(p.Size())));
  }
  void sendRaw(quint16 port, const QByteArray& bytes) { m_socket.writeDatagram(bytes, QHostAddress::LocalHost, port); }
  // Each call drains the queued datagrams and decodes them with the server's own codec. It appends
  // one line per message to m_lines, so the list keeps growing until clear(). Integers are written
  // bare and strings in quotes, and other argument types are left out. For example, action tally/3
  // with the string preview becomes tally/3 "preview".
  const QStringList& received() {
    while (m_socket.hasPendingDatagrams()) {
      const QByteArray d = m_socket.receiveDatagram().data();
      std::vector<Request> messages;
      decodeOscPacket(d.constData(), size_t(d.size()), messages, nullptr);
      for (const Request& m : messages) {
        QString line = QString::fromStdString(m.action);
        for (const Arg& a : m.args) {
          if (const auto* i = std::get_if<int64_t>(&a)) line += QStringLiteral(" %1").arg(*i);
          if (const auto* s = std::get_if<std::string>(&a)) line += QStringLiteral(" \"%1\"").arg(QString::fromStdString(*s));
        }
        m_lines << line;
      }
    }
    return m_lines;
  }
  // Matches an exact line among everything received since the last clear(). A line left over from
  // an earlier action can therefore satisfy the wait, which is why the tests clear before checking
  // new feedback.
  bool waitFor(const QString& line, int ms = 5000) {
    return pumpUntil([&] { return received().contains(line); }, ms);
  }
  bool waitForPrefix(const QString& prefix, int ms = 5000) {
    return pumpUntil([&] { return std::any_of(received().begin(), received().end(), [&](const QString& l) { return l.startsWith(prefix); }); }, ms);
  }
  // Draining before clearing also drops datagrams still queued at the socket, so none of them show
  // up after the clear.
  void clear() { (void)received(), m_lines.clear(); }

 private:
  QUdpSocket m_socket;
  QStringList m_lines;
};

// A WebSocket client that keeps every text message it receives, parsed as a JSON object. Text that
// is not a JSON object is kept as an empty object.
class WsPeer {
 public:
  explicit WsPeer(quint16 port) {
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& t) {
      m_messages << QJsonDocument::fromJson(t.toUtf8()).object();
    });
    m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    // The connection result is not checked here; a failed connect shows up later as missing
    // replies.
    pumpUntil([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
  }
  void send(const QByteArray& json) { m_socket.sendTextMessage(QString::fromUtf8(json)); }
  // The reply with this id.
  QJsonObject reply(int id, int ms = 5000) {
    QJsonObject found;
    pumpUntil([&] {
      for (const QJsonObject& o : m_messages)
        if (o.contains(QLatin1String("ok")) && o.value(QLatin1String("id")).toInt(-1) == id) return found = o, true;
      return false;
    }, ms);
    // On timeout the result is an empty object, so a following .value("ok").toBool() is false and
    // the expectation fails without crashing.
    return found;
  }
  // A message matches when every key in subset has an equal value; extra keys are ignored, and a
  // missing key compares unequal.
  bool waitForEvent(const QJsonObject& subset, int ms = 5000) {
    return pumpUntil([&] {
      return std::any_of(m_messages.begin(), m_messages.end(), [&](const QJsonObject& o) {
        for (auto it = subset.begin(); it != subset.end(); ++it)
          if (o.value(it.key()) != it.value()) return false;
        return true;
      });
    }, ms);
  }
  void clear() { m_messages.clear(); }
  QWebSocket& socket() { return m_socket; }

 private:
  QWebSocket m_socket;
  QList<QJsonObject> m_messages;
};

// Each test gets a fresh simulator, a link connected to it, and a controller serving one Live and
// one Safe endpoint for both OSC and WebSocket, plus a TSL feed to tsl_.
class ControlFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The operator's labels, as the customization file holds them.
    zelvan::app::CustomizationState c;
    // inputNames is zero-based, so input n sits at n - 1. Defaults fill every slot, so only input
    // 3 and the two outputs differ from them.
    for (int n = 1; n <= 8; ++n) c.inputNames[size_t(n - 1)] = zelvan::app::defaultInputName(n);
    for (size_t i = 0; i < c.memoryLabels.size(); ++i) c.memoryLabels[i] = zelvan::app::defaultMemoryLabel(int(i));
    // Index 2 is input 3; the tests expect it back as label/input/3 "Cam 3".
    c.inputNames[2] = QStringLiteral("Cam 3");
    c.outputNames = {QStringLiteral("Stage"), QStringLiteral("Stream")};
    QFile f(dir_.filePath(QStringLiteral("Zelvan_USR.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Lines are joined with CRLF, end with a trailing CRLF, and are written as Latin-1.
    f.write((zelvan::app::customizationLines(c).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    f.close();

    QString error;
    // "--tcp 0" lets the simulator choose its port, which sim_.tcpPort() reads back. The fixed
    // seed keeps runs repeatable, and the --log file is the transcript that simSince reads.
    ASSERT_TRUE(sim_.start({"--tcp", "0", "--udp", "off", "--bind", "127.0.0.1", "--time-scale",
                            QString::number(kScale), "--seed", "7", "--log", simLog()},
                           &error))
        << error.toStdString();
    // Ranges are installed before the link connects, so out-of-range reports are dropped from the
    // first reply on.
    link_.SetRanges(zelvan::acceptedRanges());
    link_.setSupervisorTimeScale(kScale);
    link_.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
    link_.setIpRemotePort(sim_.tcpPort());
    link_.setConType(CON_TCP);
    // One tick starts the connection; the wait then allows up to 10 s for the link to report
    // Ready.
    link_.SupervisorTick();
    ASSERT_TRUE(pumpUntil([&] { return link_.Ready(); }, 10000));

    // The host reads the customization file written above; loaded() confirms it was parsed.
    host_ = std::make_unique<FileControlHost>(link_, dir_.filePath(QStringLiteral("Zelvan_USR.ini")));
    ASSERT_TRUE(host_->loaded());
    // tsl_ is bound before the run options are built, so its real port can go into run.tsl.
    tsl_.bind(QHostAddress::LocalHost, 0);
    controls_ = std::make_unique<TControlController>(link_, *host_, dir_.filePath(QStringLiteral("Zelvan_GATEWAY.ini")));
    RunOptions run;
    // Every OSC and WebSocket endpoint asks for port 0. oscPort() and wsPort() later read the
    // bound ports from endpoints().
    for (ClientMode m : {ClientMode::Live, ClientMode::Safe}) {
      run.osc << Endpoint{QStringLiteral("127.0.0.1"), 0, m};
      run.websocket << Endpoint{QStringLiteral("127.0.0.1"), 0, m};
    }
    run.tsl << Endpoint{QStringLiteral("127.0.0.1"), tsl_.localPort(), ClientMode::Live};
    controls_->setRunOptions(run);
    ASSERT_TRUE(controls_->start(&error)) << error.toStdString();
  }
  void TearDown() override {
    // The controller is released before the simulator is killed. Members declared later are
    // destroyed first, so dir_ outlives everything that uses its files.
    controls_.reset();
    sim_.kill();
  }

  QString simLog() const { return dir_.filePath(QStringLiteral("sim.log")); }
  // Commands the simulator has received since the mark.
  QByteArray simSince(qint64 mark) {
    QFile f(simLog());
    if (!f.open(QIODevice::ReadOnly)) return {};
    f.seek(mark);
    return f.readAll();
  }
  // The log's current size serves as a mark, so later reads see only commands logged after it.
  qint64 simMark() { return QFileInfo(simLog()).size(); }
  bool simSees(qint64 mark, const QByteArray& command) {
    return pumpUntil([&] { return simSince(mark).contains(command); }, 5000);
  }
  // Returns the first endpoint in that mode, or 0 when none exists.
  quint16 oscPort(ClientMode m) {
    for (const Endpoint& e : controls_->osc().endpoints())
      if (e.mode == m) return e.port;
    return 0;
  }
  quint16 wsPort(ClientMode m) {
    for (const Endpoint& e : controls_->websocket().endpoints())
      if (e.mode == m) return e.port;
    return 0;
  }
  // Takes a fresh register dump from the simulator on every call.
  uint32_t device(const QString& key) { return sim_.dump()[key]; }

  QTemporaryDir dir_;
  SimProcess sim_;
  TZelvan_d link_;
  std::unique_ptr<FileControlHost> host_;
  std::unique_ptr<TControlController> controls_;
  QUdpSocket tsl_;
};

TEST_F(ControlFlow, OscClientDrivesTheDeviceAndFollowsItsFeedback) {
  OscPeer peer;
  const quint16 live = oscPort(ClientMode::Live);
  // After subscribing, the server sends the whole state once and then pushes changes.
  peer.send(live, "/zelvan/subscribe");
  // The whole state once: link, labels, tally, registers.
  ASSERT_TRUE(peer.waitFor(QStringLiteral("link \"ready\" 36 \"Ready on TCP 127.0.0.1:%1\"").arg(sim_.tcpPort())));
  EXPECT_TRUE(peer.waitFor(QStringLiteral("label/input/3 \"Cam 3\"")));
  EXPECT_TRUE(peer.waitFor(QStringLiteral("label/output/2 \"Stream\"")));
  EXPECT_TRUE(peer.waitForPrefix(QStringLiteral("reg/ALEV 8 ")));
  // Main is read before the take so its tally can later be checked to turn to preview. It must not
  // already be 3, or the take would change nothing.
  const int main = int(link_.ICHM());
  ASSERT_NE(main, 3);

  // Each mark comes right before its action, so simSees only matches commands that this action
  // caused.
  qint64 mark = simMark();
  // Clearing makes reg/ICHP 3 prove new feedback rather than the subscription snapshot.
  peer.clear();
  peer.send(live, "/zelvan/preview/input", osc::int32(3));
  EXPECT_TRUE(simSees(mark, "3cn"));
  EXPECT_TRUE(peer.waitFor(QStringLiteral("reg/ICHP 3")));
  EXPECT_TRUE(peer.waitFor(QStringLiteral("tally/3 \"preview\"")));

  mark = simMark();
  peer.send(live, "/zelvan/take");
  EXPECT_TRUE(simSees(mark, "1G"));
  // The take gets a longer wait than the other steps.
  EXPECT_TRUE(peer.waitFor(QStringLiteral("reg/ICHM 3"), 8000));
  EXPECT_TRUE(peer.waitFor(QStringLiteral("tally/3 \"main\"")));
  EXPECT_TRUE(peer.waitFor(QStringLiteral("tally/%1 \"preview\"").arg(main)));

  // Effect key 2 sends its memory: the device ends up with key 2's effect.
  const zelvan::effects::EffectSlot key2 = zelvan::effects::EffectKeyMemory().slot(2);
  // The effect key is sent before the ALEV write. Once the mirror shows ALEV 3 at 40, the dump is
  // also expected to hold key 2's kind and duration.
  peer.send(live, "/zelvan/effect/key", osc::int32(2));
  peer.send(live, "/zelvan/reg/ALEV", osc::int32(3), osc::int32(40));
  ASSERT_TRUE(pumpUntil([&] { return link_.channelValue(zelvan::Reg::ALEV, 3) == 40; }, 5000));
  EXPECT_EQ(device(QStringLiteral("EFF")), uint32_t(key2.kind));
  EXPECT_EQ(device(QStringLiteral("EFD")), uint32_t(key2.EFFDUR));
  EXPECT_EQ(device(QStringLiteral("ALVL[3]")), 40u);
  EXPECT_TRUE(peer.waitFor(QStringLiteral("reg/ALEV 3 40")));

  // A read is answered from the mirror; errors are named.
  peer.clear();
  peer.send(live, "/zelvan/reg/ICHM");
  EXPECT_TRUE(peer.waitFor(QStringLiteral("reg/ICHM 3")));
  // Only inputs 1 to 8 exist, so 9 is rejected; only the start of the error text is checked.
  peer.send(live, "/zelvan/preview/input", osc::int32(9));
  EXPECT_TRUE(peer.waitForPrefix(QStringLiteral("error \"preview/input: N must be")));
  // The simulator starts in Mixer mode; the WebSocket test switches MTRXMOD to 1 before a matrix
  // action succeeds.
  peer.send(live, "/zelvan/matrix/output/1/input", osc::int32(2));
  EXPECT_TRUE(peer.waitForPrefix(QStringLiteral("error \"matrix/output/1/input: the device is in Mixer mode")));

  // SAFE refuses take and lets Preview through.
  OscPeer safe;
  mark = simMark();
  safe.send(oscPort(ClientMode::Safe), "/zelvan/take");
  EXPECT_TRUE(safe.waitForPrefix(QStringLiteral("error \"take: not allowed in safe mode")));
  // The input is named by a string instead of a number, and a Safe client still reaches the
  // device.
  safe.send(oscPort(ClientMode::Safe), "/zelvan/preview/input", "Input 2");
  EXPECT_TRUE(simSees(mark, "2cn"));
  // No "G\r" in the transcript means no take reached the device through the Safe port. The
  // transcript is printed on failure.
  EXPECT_FALSE(simSince(mark).contains("G\r")) << simSince(mark).toStdString();

  // Garbage gets an error or nothing, and the server carries on.
  peer.clear();
  // The 24 bytes are the address, padded to 16, and a ",iii" type tag, padded to 8, with no
  // argument bytes for the three ints.
  peer.sendRaw(live, QByteArray("/zelvan/take\0\0\0\0,iii\0\0\0\0", 24));
  // Seven bytes are not a multiple of four, so the packet cannot be a well-formed OSC message.
  peer.sendRaw(live, QByteArray(7, '\xff'));
  EXPECT_TRUE(peer.waitForPrefix(QStringLiteral("error \"malformed OSC packet")));
  peer.send(live, "/zelvan/unsubscribe");
  // The device switches Preview once the input has settled.
  ASSERT_TRUE(pumpUntil([&] { return link_.ICHP() == 2; }, 5000));
  // After unsubscribing no changes are pushed, so an explicit read must bring back ICHP 2.
  peer.send(live, "/zelvan/reg/ICHP");
  EXPECT_TRUE(peer.waitFor(QStringLiteral("reg/ICHP 2"))) << peer.received().join('\n').toStdString();
  EXPECT_TRUE(controls_->osc().subscribers().empty());
}

TEST_F(ControlFlow, WebSocketClientWithTokenAndTslTally) {
  // With a token set before the client connects, each command is refused until auth succeeds.
  controls_->websocket().setToken(QStringLiteral("s3cret"));
  WsPeer ws(wsPort(ClientMode::Live));
  ws.send(R"({"id":1,"action":"take","args":[]})");
  EXPECT_EQ(ws.reply(1).value(QLatin1String("error")).toString(), QStringLiteral("not authorized: send the token first"));
  ws.send(R"({"id":2,"action":"auth","args":["s3cret"]})");
  EXPECT_TRUE(ws.reply(2).value(QLatin1String("ok")).toBool());
  ws.send(R"({"id":3,"action":"subscribe","args":[]})");
  EXPECT_TRUE(ws.reply(3).value(QLatin1String("ok")).toBool());
  // A WebSocket subscription yields the same labels as OSC, as JSON events.
  EXPECT_TRUE(ws.waitForEvent({{"event", "label"}, {"kind", "input"}, {"number", 3}, {"text", "Cam 3"}}));
  // The link's state comes with its own words, as the windows show them.
  EXPECT_TRUE(ws.waitForEvent({{"event", "link"}, {"state", "ready"}, {"model", 36},
                               {"detail", QStringLiteral("Ready on TCP 127.0.0.1:%1").arg(sim_.tcpPort())}}));

  // Input 3 by its label.
  qint64 mark = simMark();
  // The lower-case "cam 3" still selects input 3, so label lookup ignores case.
  ws.send(R"({"id":4,"action":"preview/input","args":["cam 3"]})");
  EXPECT_TRUE(ws.reply(4).value(QLatin1String("ok")).toBool());
  EXPECT_TRUE(simSees(mark, "3cn"));
  EXPECT_TRUE(ws.waitForEvent({{"event", "reg"}, {"name", "ICHP"}, {"value", 3}}));
  // The TSL receiver hears input 3 on Preview (tally 2) with its label.
  auto tslHas = [&](const QByteArray& message) {
    return pumpUntil([&] {
      while (tsl_.hasPendingDatagrams())
        if (tsl_.receiveDatagram().data() == message) return true;
      return false;
    }, 6000);
  };
  // 18 bytes: two header bytes, then "Cam 3" padded with spaces to 16 characters. Only the second
  // byte differs between the Preview and Main checks.
  EXPECT_TRUE(tslHas(QByteArray("\x83\x32" "Cam 3           ", 18)));

  mark = simMark();
  // "args" may be left out of a request.
  ws.send(R"({"id":5,"action":"take"})");
  EXPECT_TRUE(ws.reply(5).value(QLatin1String("ok")).toBool());
  EXPECT_TRUE(simSees(mark, "1G"));
  EXPECT_TRUE(ws.waitForEvent({{"event", "tally"}, {"input", 3}, {"state", "main"}}, 8000));
  EXPECT_TRUE(tslHas(QByteArray("\x83\x31" "Cam 3           ", 18)));

  // The effect/key reply is not awaited; its effect is checked in the dump after reply 7.
  ws.send(R"({"id":6,"action":"effect/key","args":[2]})");
  ws.send(R"({"id":7,"action":"reg/ALEV","args":[3,50]})");
  EXPECT_TRUE(ws.reply(7).value(QLatin1String("ok")).toBool());
  EXPECT_TRUE(ws.waitForEvent({{"event", "reg"}, {"name", "ALEV"}, {"input", 3}, {"value", 50}}));
  EXPECT_EQ(device(QStringLiteral("ALVL[3]")), 50u);
  EXPECT_EQ(device(QStringLiteral("EFF")), uint32_t(zelvan::effects::EffectKeyMemory().slot(2).kind));
  ws.send(R"({"id":8,"action":"reg/ICHM"})");
  // A register read answers with a "values" array, which holds one entry for ICHM.
  const QJsonArray values = ws.reply(8).value(QLatin1String("values")).toArray();
  ASSERT_EQ(values.size(), 1);
  EXPECT_EQ(values[0].toObject().value(QLatin1String("value")).toInt(), 3);
  // 99 lies outside the range 0 to 14 installed for EFFECT.
  ws.send(R"({"id":9,"action":"reg/EFFECT","args":[99]})");
  EXPECT_EQ(ws.reply(9).value(QLatin1String("error")).toString(), QStringLiteral("reg/EFFECT: VALUE must be 0 to 14"));

  // Malformed messages get an error reply; the connection carries on.
  ws.send("{\"id\":10,");
  ws.send(R"({"id":11,"action":7})");
  EXPECT_EQ(ws.reply(11).value(QLatin1String("ok")), QJsonValue(false));
  ws.send(R"({"id":12,"action":"dump"})");
  // The dump returns over 300 values, against a catalogue of 316 registers.
  EXPECT_GT(ws.reply(12).value(QLatin1String("values")).toArray().size(), 300);

  // Matrix mode: the mode is pushed and the output actions are allowed.
  ws.send(R"({"id":13,"action":"reg/MTRXMOD","args":[1]})");
  EXPECT_TRUE(ws.waitForEvent({{"event", "mode"}, {"mode", "matrix"}}));
  mark = simMark();
  ws.send(R"({"id":14,"action":"matrix/output/2/input","args":[2]})");
  EXPECT_TRUE(ws.reply(14).value(QLatin1String("ok")).toBool());
  // Routing output 2 to input 2 shows up in the transcript as "2cn", the same command as a preview
  // of input 2.
  EXPECT_TRUE(simSees(mark, "2cn"));
  EXPECT_TRUE(ws.waitForEvent({{"event", "tally"}, {"input", 2}, {"state", "preview"}}));

  // SAFE refuses take.
  WsPeer safe(wsPort(ClientMode::Safe));
  // The auth reply is not awaited; the refusal of take with id 2 is checked instead.
  safe.send(R"({"id":1,"action":"auth","args":["s3cret"]})");
  safe.send(R"({"id":2,"action":"take"})");
  EXPECT_TRUE(safe.reply(2).value(QLatin1String("error")).toString().startsWith(QStringLiteral("take: not allowed in safe mode")));
}

#ifdef ZELVAN_REMOTE_BINARY
// The headless program serves OSC with its labels and effect keys from the
// customization file of its working directory.
TEST_F(ControlFlow, HeadlessProgramTakesOscActions) {
  // The program is the device's only peer: the fixture's link would keep
  // its supervisor waiting for a quiet moment.
  controls_.reset();
  link_.setConType(CON_NONE);
  link_.CloseTcp();
  // Binding to port 0 finds a free UDP port, which is then released and handed to the program's
  // --osc option.
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  const quint16 port = probe.localPort();
  probe.close();
  QProcess app;
  // The program runs in dir_, so it reads the Zelvan_USR.ini written in SetUp and knows input 3 as
  // "Cam 3".
  app.setWorkingDirectory(dir_.path());
  // Merging stdout and stderr lets the ready and listening lines be found in one buffer.
  app.setProcessChannelMode(QProcess::MergedChannels);
  app.start(QStringLiteral(ZELVAN_REMOTE_BINARY),
            {"--headless", "--connect", QStringLiteral("tcp://127.0.0.1:%1").arg(sim_.tcpPort()), "--osc",
             QStringLiteral("%1/live").arg(port)});
  QByteArray out;
  // Output is collected across polls until ": ready" appears, for up to 30 s, and printed on
  // failure.
  ASSERT_TRUE(pumpUntil([&] { return (out += app.readAll()).contains(": ready"); }, 30000)) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("osc: listening on 127.0.0.1:%1/live").arg(port).toLatin1()));
  OscPeer peer;
  const qint64 mark = simMark();
  peer.send(port, "/zelvan/subscribe");
  EXPECT_TRUE(peer.waitFor(QStringLiteral("label/input/3 \"Cam 3\"")));
  // The input is chosen by its label from the customization file.
  peer.send(port, "/zelvan/preview/input", "Cam 3");
  EXPECT_TRUE(simSees(mark, "3cn"));
  EXPECT_TRUE(peer.waitFor(QStringLiteral("tally/3 \"preview\"")));
  app.terminate();
  EXPECT_TRUE(app.waitForFinished(5000));
}
#endif

TEST(ControlReadme, AddressSpaceMatchesTheCommandTable) {
  QFile f(QStringLiteral(ZELVAN_README));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString readme = QString::fromUtf8(f.readAll());
  // The generated markdown must appear word for word in the README; on failure the expected text
  // is printed.
  EXPECT_TRUE(readme.contains(addressSpaceMarkdown()))
      << "README's address space differs from the command table; it should read:\n"
      << addressSpaceMarkdown().toStdString();
}

}  // namespace
