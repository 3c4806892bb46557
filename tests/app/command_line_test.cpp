// The command line: the --connect forms, usage errors, --help and --version
// of the real program, the per-user working directory, and a link chosen
// for one run that never reaches the customization file.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "app/link_override.h"
#include "app_test_support.h"
#include "tools/serialportmenu.h"

using zelvan::app::CommandLine;
using zelvan::app::LinkChoice;
using zelvan::app::parseCommandLine;
using zelvan::app::parseLinkChoice;

namespace {

// The first element stands in for the program path that QCoreApplication::arguments() puts first,
// so each test lists only the options that follow it.
CommandLine parse(QStringList args) {
  args.prepend(QStringLiteral("/opt/zelvan/bin/zelvan-remote"));
  return parseCommandLine(args);
}

TEST(CommandLine, ValidLinkForms) {
  const auto tcp = parseLinkChoice(QStringLiteral("tcp://192.168.0.10:10500"), nullptr);
  ASSERT_TRUE(tcp);
  EXPECT_EQ(*tcp, (LinkChoice{CON_TCP, QStringLiteral("192.168.0.10"), 10500, 0}));
  const auto udp = parseLinkChoice(QStringLiteral("UDP://10.0.0.1:1"), nullptr);
  ASSERT_TRUE(udp);
  EXPECT_EQ(*udp, (LinkChoice{CON_UDP, QStringLiteral("10.0.0.1"), 1, 0}));
  // Leading zeros of an octet are not kept: the address is written plainly.
  const auto zeros = parseLinkChoice(QStringLiteral("tcp://010.000.0.9:65535"), nullptr);
  ASSERT_TRUE(zeros);
  EXPECT_EQ(zeros->host, QStringLiteral("10.0.0.9"));
  EXPECT_EQ(zeros->port, 65535);
  // COM1, a middle value and COM16 are accepted; the next test rejects COM0 and COM17, so these
  // are the range ends.
  for (int n : {1, 3, 16}) {
    const auto serial = parseLinkChoice(QStringLiteral("serial:COM%1").arg(n), nullptr);
    ASSERT_TRUE(serial) << n;
    EXPECT_EQ(*serial, (LinkChoice{CON_RS232, {}, 0, n}));
  }
  // The "com" prefix is matched without regard to case, as the scheme is.
  EXPECT_EQ(parseLinkChoice(QStringLiteral("serial:com2"), nullptr)->comPort, 2);

  // This mixes the two option forms, a value in the next argument ("--connect x") and a value
  // after '=' ("--wire-log=w.log"). --replay-fast is accepted here only because --replay is given
  // with it; on its own it is an error (see OtherUsageErrors).
  const CommandLine cl = parse({QStringLiteral("--connect"), QStringLiteral("udp://127.0.0.1:9000"),
                                QStringLiteral("--wire-log=w.log"), QStringLiteral("--user-dir"),
                                QStringLiteral("--replay=field.log"), QStringLiteral("--replay-fast")});
  ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.text.toStdString();
  EXPECT_EQ(cl.options.link, (LinkChoice{CON_UDP, QStringLiteral("127.0.0.1"), 9000, 0}));
  EXPECT_EQ(cl.options.wireLog, QStringLiteral("w.log"));
  EXPECT_TRUE(cl.options.userDir);
  EXPECT_EQ(cl.options.replay, QStringLiteral("field.log"));
  EXPECT_TRUE(cl.options.replayFast);
  // With no options the action is still Run. Every option is left unset, so the link choice tests
  // false and the strings are empty.
  const CommandLine plain = parse({});
  EXPECT_EQ(plain.action, CommandLine::Action::Run);
  EXPECT_FALSE(plain.options.link);
  EXPECT_TRUE(plain.options.wireLog.isEmpty());
  EXPECT_FALSE(plain.options.userDir);
  EXPECT_TRUE(plain.options.replay.isEmpty());
}

// Each value must fail in both layers. parseLinkChoice returns nothing and gives a reason naming
// --connect. parseCommandLine turns that into Error with the "zelvan-remote: --connect" prefix,
// and not into an unknown option. The list covers: host names (only dotted quads pass), octets
// over 255, too few or too many octets, ports outside 1..65535, signs, letters or spaces in the
// port, a missing "://", other schemes, serial names other than COM1..COM16, and a bare "COM3"
// without "serial:".
TEST(CommandLine, EachMalformedLinkIsAUsageErrorNamingIt) {
  for (const char* bad :
       {"", "tcp://", "tcp://1.2.3.4", "tcp://1.2.3.4:", "tcp://host.example:10500", "tcp://1.2.3.256:5",
        "tcp://1.2.3:5", "tcp://1.2.3.4.5:5", "tcp://1.2.3.4:0", "tcp://1.2.3.4:65536", "tcp://1.2.3.4:-1",
        "tcp://1.2.3.4:+5", "udp://1.2.3.4:12a", "udp://1.2.3.4: 80", "tcp//1.2.3.4:5", "http://1.2.3.4:5",
        "serial:", "serial:COM0", "serial:COM17", "serial:COM", "serial:ttyS0", "serial:/dev/ttyS0", "COM3"}) {
    QString why;
    EXPECT_FALSE(parseLinkChoice(QString::fromLatin1(bad), &why)) << bad;
    EXPECT_TRUE(why.contains(QStringLiteral("--connect"))) << bad << ": " << why.toStdString();
    const CommandLine cl = parse({QStringLiteral("--connect"), QString::fromLatin1(bad)});
    EXPECT_EQ(cl.action, CommandLine::Action::Error) << bad;
    EXPECT_FALSE(cl.unknownOption) << bad;
    EXPECT_TRUE(cl.text.startsWith(QStringLiteral("zelvan-remote: --connect"))) << cl.text.toStdString();
  }
}

TEST(CommandLine, OtherUsageErrors) {
  // An option whose value is missing is a plain usage error, not an unknown option.
  const CommandLine missing = parse({QStringLiteral("--connect")});
  EXPECT_EQ(missing.action, CommandLine::Action::Error);
  EXPECT_FALSE(missing.unknownOption);
  // The '=' form with nothing after it counts as missing, for both --wire-log and --replay.
  const CommandLine emptyLog = parse({QStringLiteral("--wire-log=")});
  EXPECT_EQ(emptyLog.action, CommandLine::Action::Error);
  EXPECT_EQ(parse({QStringLiteral("--replay=")}).action, CommandLine::Action::Error);
  EXPECT_EQ(parse({QStringLiteral("--replay-fast")}).action, CommandLine::Action::Error);
  // Giving a second --connect is refused rather than letting one of them win, even when both
  // values are valid.
  const CommandLine twice =
      parse({QStringLiteral("--connect=serial:COM1"), QStringLiteral("--connect=serial:COM2")});
  EXPECT_EQ(twice.action, CommandLine::Action::Error);
  // A bare argument is refused, and the message quotes it so the user sees which word was not
  // understood.
  const CommandLine stray = parse({QStringLiteral("file.usr")});
  EXPECT_EQ(stray.action, CommandLine::Action::Error);
  EXPECT_TRUE(stray.text.contains(QStringLiteral("file.usr")));
  // An option the program does not know may be the toolkit's own.
  const CommandLine unknown = parse({QStringLiteral("--bogus")});
  EXPECT_EQ(unknown.action, CommandLine::Action::Error);
  EXPECT_TRUE(unknown.unknownOption);
}

TEST(CommandLine, GatewayEndpointsAndHeadless) {
  using zelvan::gateway::ClientMode;
  using zelvan::gateway::Endpoint;
  const CommandLine cl = parse({QStringLiteral("--gateway=10600"), QStringLiteral("--gateway"),
                                QStringLiteral("0.0.0.0:10601/read"), QStringLiteral("--gateway=127.0.0.1:9/SAFE"),
                                QStringLiteral("--headless")});
  ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.text.toStdString();
  EXPECT_TRUE(cl.options.headless);
  ASSERT_EQ(cl.options.gateways.size(), 3);
  EXPECT_EQ(cl.options.gateways[0], (Endpoint{QStringLiteral("127.0.0.1"), 10600, ClientMode::Live}));
  EXPECT_EQ(cl.options.gateways[1], (Endpoint{QStringLiteral("0.0.0.0"), 10601, ClientMode::Read}));
  EXPECT_EQ(cl.options.gateways[2], (Endpoint{QStringLiteral("127.0.0.1"), 9, ClientMode::Safe}));
  EXPECT_FALSE(parse({}).options.headless);
  // Each of these is refused with a message starting "zelvan-remote: --gateway". They are an empty
  // value, port 0 or 65536, a host name, three octets, an unknown mode, an empty mode after the
  // slash, a colon with no address, and a trailing space.
  for (const char* bad : {"", "0", "65536", "host:10600", "1.2.3:5", "10600/write", "10600/", ":10600", "10600 "}) {
    const CommandLine e = parse({QStringLiteral("--gateway"), QString::fromLatin1(bad)});
    EXPECT_EQ(e.action, CommandLine::Action::Error) << bad;
    EXPECT_TRUE(e.text.startsWith(QStringLiteral("zelvan-remote: --gateway"))) << bad << e.text.toStdString();
  }
}

TEST(CommandLine, ControlSurfaces) {
  using zelvan::gateway::ClientMode;
  using zelvan::gateway::Endpoint;
  const CommandLine cl = parse({QStringLiteral("--osc=10601/safe"), QStringLiteral("--websocket=0.0.0.0:10602"),
                                QStringLiteral("--tsl=192.0.2.7:8900"), QStringLiteral("--tsl=8901")});
  ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.text.toStdString();
  EXPECT_EQ(cl.options.control.osc, QList<Endpoint>{(Endpoint{QStringLiteral("127.0.0.1"), 10601, ClientMode::Safe})});
  EXPECT_EQ(cl.options.control.websocket, QList<Endpoint>{(Endpoint{QStringLiteral("0.0.0.0"), 10602, ClientMode::Live})});
  ASSERT_EQ(cl.options.control.tsl.size(), 2);
  EXPECT_EQ(cl.options.control.tsl[0].address, QStringLiteral("192.0.2.7"));
  EXPECT_EQ(cl.options.control.tsl[1].port, 8901);
  for (const char* option : {"--osc", "--websocket", "--tsl"}) {
    // The expected prefix ends with a space after the option name, so each message must name its
    // own option exactly.
    const CommandLine e = parse({QString::fromLatin1(option), QStringLiteral("host:1/write")});
    EXPECT_TRUE(e.text.startsWith(QStringLiteral("zelvan-remote: %1 ").arg(QLatin1String(option)))) << e.text.toStdString();
  }
  // --tsl accepts no mode suffix at all, not even a valid one such as "live".
  EXPECT_EQ(parse({QStringLiteral("--tsl=1.2.3.4:5/live")}).action, CommandLine::Action::Error);
}

TEST(CommandLine, HelpAndVersion) {
  // The help text must mention every option listed below.
  const CommandLine help = parse({QStringLiteral("--help")});
  ASSERT_EQ(help.action, CommandLine::Action::Help);
  for (const char* option : {"--wire-log", "--replay", "--connect", "--user-dir", "--gateway", "--headless", "--version", "--help"})
    EXPECT_TRUE(help.text.contains(QLatin1String(option))) << option;
  EXPECT_EQ(parse({QStringLiteral("-h")}).action, CommandLine::Action::Help);
  // Help wins over the rest of the line, malformed or not.
  EXPECT_EQ(parse({QStringLiteral("--connect=x"), QStringLiteral("--help")}).action, CommandLine::Action::Help);
  // The version text must contain all four parts of fileVersion(), joined by dots.
  const CommandLine version = parse({QStringLiteral("--version")});
  ASSERT_EQ(version.action, CommandLine::Action::Version);
  const zelvan::app::FileVersion v = zelvan::app::fileVersion();
  ASSERT_TRUE(v.valid);
  EXPECT_TRUE(version.text.contains(QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build)))
      << version.text.toStdString();
}

TEST(CommandLine, UserWorkingDirectoryIsCreatedAndEntered) {
  // The base path lies three levels below the temporary directory and does not exist yet.
  // enterUserWorkingDir must therefore create the missing directories, then "work" beneath them,
  // and make that the current directory.
  QTemporaryDir tmp;
  const QString previous = QDir::currentPath();
  const QString base = QDir(tmp.path()).filePath(QStringLiteral("data/Zelvan/Zelvan remote control"));
  QString why;
  QString dir;
  ASSERT_TRUE(zelvan::app::enterUserWorkingDir(base, &why, &dir)) << why.toStdString();
  // Paths are compared in canonical form, so a temporary directory reached through a symbolic link
  // still matches.
  EXPECT_EQ(QFileInfo(dir).canonicalFilePath(), QFileInfo(QDir(base).filePath(QStringLiteral("work"))).canonicalFilePath());
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(dir).canonicalFilePath());
  // Again: the directory is there already.
  ASSERT_TRUE(zelvan::app::enterUserWorkingDir(base, &why));
  // A file in the way, or no data directory at all, is a clear failure.
  QDir::setCurrent(previous);
  // The base is a regular file, so no "work" directory can be made under it. The reason must name
  // the path.
  const QString blocked = QDir(tmp.path()).filePath(QStringLiteral("blocked"));
  {
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_FALSE(zelvan::app::enterUserWorkingDir(blocked, &why));
  EXPECT_TRUE(why.contains(QStringLiteral("blocked"))) << why.toStdString();
  // An empty base, meaning no data directory, also fails.
  EXPECT_FALSE(zelvan::app::enterUserWorkingDir(QString(), &why));
  EXPECT_EQ(QDir::currentPath(), previous);
}

// The real program answers --help and --version and refuses a malformed
// value with status 2, without opening a window.
struct ProgramRun {
  // -1 means the run timed out and was killed; -2 means the process did not exit normally;
  // otherwise this holds the exit code.
  int status = -1;
  QByteArray out, err;
};
// The "offscreen" platform lets the program run with no display. The run gets 20 seconds, and the
// output is read only after the process has finished.
ProgramRun runProgram(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZELVAN_REMOTE_PATH), args);
  ProgramRun r;
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

// --help and --version write to standard output and exit with status 0. Each usage error exits
// with kUsageExitStatus and a "zelvan-remote: " message on standard error, and writes nothing to
// standard output. The bad values are a port that is missing, COM99 out of range, and an unknown
// option.
TEST(CommandLineProgram, HelpVersionAndUsageErrors) {
  const ProgramRun help = runProgram({QStringLiteral("--help")});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--wire-log", "--connect", "--user-dir", "--version"})
    EXPECT_TRUE(help.out.contains(option)) << option << "\n" << help.out.toStdString();

  const ProgramRun version = runProgram({QStringLiteral("--version")});
  EXPECT_EQ(version.status, 0);
  const zelvan::app::FileVersion v = zelvan::app::fileVersion();
  EXPECT_TRUE(version.out.contains(QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build).toUtf8()))
      << version.out.toStdString();

  for (const QStringList& bad : {QStringList{QStringLiteral("--connect"), QStringLiteral("tcp://1.2.3.4")},
                                 QStringList{QStringLiteral("--connect=serial:COM99")},
                                 QStringList{QStringLiteral("--bogus")}}) {
    const ProgramRun r = runProgram(bad);
    EXPECT_EQ(r.status, zelvan::app::kUsageExitStatus) << bad.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains("zelvan-remote: ")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
}

// The real program in its per-user working directory, with its wire
// transcript, until the transcript shows the device's first reply (or the
// time runs out); then it is stopped. Returns the transcript.
QByteArray runUntilLogged(const QString& home, const QStringList& args, const QString& log, const QByteArray& expected,
                          QString* problem) {
  // HOME and the XDG data and config directories all point into the temporary home. The per-user
  // working directory then resolves under home/data, and nothing of the real user is read or
  // written.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral("config")));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(home);
  p.start(QStringLiteral(ZELVAN_REMOTE_PATH), args);
  if (!p.waitForStarted()) {
    *problem = QStringLiteral("not started");
    return {};
  }
  QByteArray text;
  QElapsedTimer clock;
  clock.start();
  // The loop ends on the first of these: the expected line appears in the transcript, the program
  // exits, or 20 seconds pass. The whole transcript is read again on each pass.
  while (clock.elapsed() < 20000 && p.state() == QProcess::Running) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QFile f(log);
    if (f.open(QIODevice::ReadOnly)) text = f.readAll();
    if (text.contains(expected)) break;
  }
  // A program that exited early is a failure, and its standard error explains why. Either way the
  // program is then killed, because a running program is the expected end.
  if (p.state() != QProcess::Running) *problem = QStringLiteral("ended: ") + QString::fromLocal8Bit(p.readAllStandardError());
  p.kill();
  p.waitForFinished();
  return text;
}

// A device stand-in that answers every client with its identity.
struct IdentityServer {
  // Listening on port 0 lets the system pick a free loopback port. serverPort() then gives the
  // chosen port.
  QTcpServer server;
  IdentityServer() {
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server.nextPendingConnection()) s->write("DEV36\r\n");
    });
  }
  QByteArray reply() const { return "< tcp:127.0.0.1:" + QByteArray::number(server.serverPort()) + " DEV36"; }
};

TEST(CommandLineProgram, UserDirWireLogAndConnect) {
  QTemporaryDir home;
  // Two servers are needed because each answers with the same identity. Only the port in the
  // transcript line tells which link the program used.
  IdentityServer device, other;
  ASSERT_TRUE(device.server.isListening() && other.server.isListening());
  // The per-user working directory holds a customization that selects TCP
  // to `device`, and serial port names that open nothing.
  const QString work = QDir(home.path()).filePath(QStringLiteral("data/Zelvan/Zelvan remote control/work"));
  ASSERT_TRUE(QDir().mkpath(work));
  {
    QFile f(QDir(work).filePath(QStringLiteral("Zelvan_USR.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(joinLines(tcpCustomizationLines(device.server.serverPort())));
    QFile o(QDir(work).filePath(QStringLiteral("Option.ini")));
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    // Every COM entry names a file that does not exist under the temporary home. A serial open
    // then fails instead of reaching a real port.
    for (int n = 1; n <= zelvan::kComPortCount; ++n)
      o.write("COM" + QByteArray::number(n) + '=' + QFile::encodeName(QDir(home.path()).filePath(QStringLiteral("none"))) + "\r\n");
  }
  const QString log = QDir(home.path()).filePath(QStringLiteral("wire.log"));
  QString problem;
  // The customization of the working directory is the one read.
  QByteArray text = runUntilLogged(home.path(), {QStringLiteral("--user-dir"), QStringLiteral("--wire-log"), log}, log,
                                   device.reply(), &problem);
  EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
  EXPECT_TRUE(text.contains(device.reply())) << text.toStdString();
  // --connect wins over it.
  text = runUntilLogged(home.path(),
                        {QStringLiteral("--user-dir"), QStringLiteral("--wire-log=") + log,
                         QStringLiteral("--connect=tcp://127.0.0.1:%1").arg(other.server.serverPort())},
                        log, other.reply(), &problem);
  EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
  EXPECT_TRUE(text.contains(other.reply())) << text.toStdString();
  // Nothing was written into the shell's own directory.
  EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("Zelvan_USR.ini"))));
}

// ------------------------------------------------ a link for one run only

class LinkOverrideTest : public ShellTest {
 protected:
  // Starts with the customization file `lines` and the command line's link.
  void startWith(const QStringList& lines, const LinkChoice& choice) {
    // The link override is set after the application is created but before start(), so the link
    // opened at start is the command line's.
    writeFile(path(QStringLiteral("Zelvan_USR.ini")), joinLines(lines));
    app_ = std::make_unique<TZelvanApplication>();
    app_->setLinkOverride(choice);
    app_->start(false);
  }
  QString savedValue(const QString& key) const {
    // The file is split on CRLF, and the value after "key=" on the first matching line is
    // returned. "<missing>" makes an absent key fail any comparison instead of matching an empty
    // expected value.
    const QStringList lines = QString::fromLatin1(readFile(path(QStringLiteral("Zelvan_USR.ini")))).split(QStringLiteral("\r\n"));
    for (const QString& l : lines)
      if (l.startsWith(key + QLatin1Char('='))) return l.mid(key.size() + 1);
    return QStringLiteral("<missing>");
  }
};

TEST_F(LinkOverrideTest, TheCommandLinesLinkWinsButTheFileKeepsTheOperatorsOwn) {
  // The operator's file: serial COM3, the network settings of another device.
  startWith(validCustomizationLines(), LinkChoice{CON_TCP, QStringLiteral("127.0.0.1"), 9, 0});
  EXPECT_EQ(link()->ConType(), CON_TCP);
  EXPECT_EQ(link()->IpRemoteAddress(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(link()->IpRemotePort(), 9);
  // The connection part of the main window shows the link in use, not the one in the file.
  EXPECT_EQ(main()->connectionPart(), QStringLiteral("TCP"));
  // Save during the run, and the save on exit.
  main()->files().save();
  // Even a save during the run keeps the file's own IP_ENABLE value rather than the overriding TCP
  // link.
  EXPECT_EQ(savedValue(QStringLiteral("IP_ENABLE")), QStringLiteral("0"));
  // Closing saves again. The checks below show that the port, link kind and network settings are
  // still the operator's, untouched by the override.
  main()->close();
  EXPECT_EQ(savedValue(QStringLiteral("Port")), QStringLiteral("COM3"));
  EXPECT_EQ(savedValue(QStringLiteral("IP_ENABLE")), QStringLiteral("0"));
  EXPECT_EQ(savedValue(QStringLiteral("REMOTE_IP")), QStringLiteral("10.1.2.3"));
  EXPECT_EQ(savedValue(QStringLiteral("REMOTE_PORT_ENTRY")), QStringLiteral("1234"));
  EXPECT_EQ(savedValue(QStringLiteral("LOCAL_PORT_ENTRY")), QStringLiteral("4321"));
  // The rest of the customization is written as always.
  EXPECT_EQ(savedValue(QStringLiteral("CallNameInput2")), QStringLiteral("Cam 2"));
}

TEST_F(LinkOverrideTest, SerialForOneRunOverATcpFile) {
  startWith(tcpCustomizationLines(10500), LinkChoice{CON_RS232, {}, 0, 2});
  EXPECT_EQ(link()->ConType(), CON_RS232);
  EXPECT_EQ(link()->Port(), zelvan::comPortName(2));
  main()->close();
  // After close, the file keeps its TCP selection and address, exactly as
  // tcpCustomizationLines(10500) wrote them.
  EXPECT_EQ(savedValue(QStringLiteral("IP_ENABLE")), QStringLiteral("2"));
  EXPECT_EQ(savedValue(QStringLiteral("REMOTE_IP")), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(savedValue(QStringLiteral("REMOTE_PORT_ENTRY")), QStringLiteral("10500"));
}

TEST_F(LinkOverrideTest, ALinkTheOperatorPicksDuringTheRunIsTheirsAndIsWritten) {
  startWith(validCustomizationLines(), LinkChoice{CON_UDP, QStringLiteral("127.0.0.1"), 9, 0});
  EXPECT_EQ(link()->ConType(), CON_UDP);
  // Choosing COM5 from the serial port menu is the operator's own choice of link. Unlike the
  // override, it is saved.
  main()->serialPorts()->comClick(5);
  main()->close();
  EXPECT_EQ(savedValue(QStringLiteral("Port")), QStringLiteral("COM5"));
  // The saved link kind follows the operator's menu pick, not the UDP link given on the command
  // line.
  EXPECT_EQ(savedValue(QStringLiteral("IP_ENABLE")), QStringLiteral("0"));
  // The address given for the run is still not the operator's.
  EXPECT_EQ(savedValue(QStringLiteral("REMOTE_IP")), QStringLiteral("10.1.2.3"));
  EXPECT_EQ(savedValue(QStringLiteral("REMOTE_PORT_ENTRY")), QStringLiteral("1234"));
}

}  // namespace
