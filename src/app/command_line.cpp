/*
 * Parses the application's command line into a CommandLine: an action (run, help, version or
 * error), the text to print and the options for this run. Help and version are answered before
 * positional arguments and option values are checked. The first invalid value stops parsing with
 * one message that ends in a pointer to --help. parseLinkChoice validates --connect, while the
 * repeatable gateway, OSC, WebSocket and TSL options go through their own modules' parsers.
 * enterUserWorkingDir creates and enters the "work" directory that --user-dir asks for.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/app_info.h"
#include "device/comports.h"
#include "device/numbers.h"

namespace zelvan::app {

namespace {
const QString kProgram = QStringLiteral("zelvan-remote");

QString linkForms() { return QStringLiteral("tcp://HOST:PORT, udp://HOST:PORT or serial:COMn"); }

QString versionText() {
  const FileVersion v = fileVersion();
  return QStringLiteral("%1 %2.%3.%4.%5").arg(applicationTitle()).arg(v.major).arg(v.minor).arg(v.release).arg(v.build);
}
}  // namespace

std::optional<LinkChoice> parseLinkChoice(const QString& text, QString* error) {
  auto fail = [&](const QString& why) -> std::optional<LinkChoice> {
    if (error) *error = QStringLiteral("--connect \"%1\": %2").arg(text, why);
    return std::nullopt;
  };
  LinkChoice c;
  const QString lower = text.toLower();
  if (lower.startsWith(QStringLiteral("serial:"))) {
    // At most two digits are read, and the result must then fall within 1 to kComPortCount.
    // "serial:com3" gives port 3, while "serial:COM0" and "serial:COM123" fail.
    static const QRegularExpression com(QStringLiteral("^COM([0-9]{1,2})$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(text.mid(7));
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (n < 1 || n > kComPortCount)
      return fail(QStringLiteral("the serial port must be COM1 to COM%1").arg(kComPortCount));
    c.type = CON_RS232;
    c.comPort = n;
    return c;
  }
  if (lower.startsWith(QStringLiteral("tcp://")))
    c.type = CON_TCP;
  else if (lower.startsWith(QStringLiteral("udp://")))
    c.type = CON_UDP;
  else
    return fail(QStringLiteral("expected ") + linkForms());
  const QString rest = text.mid(6);
  const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
  if (colon < 0) return fail(QStringLiteral("the port is missing (HOST:PORT)"));
  const QString host = rest.left(colon);
  const QString portText = rest.mid(colon + 1);
  const auto address = parseDotted(host.toStdString());
  // The host must pass parseDotted and must also be four dot-separated groups of one to three
  // digits.
  static const QRegularExpression dotted(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"));
  if (!address || !dotted.match(host).hasMatch())
    return fail(QStringLiteral("HOST must be an IPv4 address such as 192.168.0.10"));
  bool ok = false;
  const int port = portText.toInt(&ok);
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
  // The digit pattern refuses signs and spaces that toInt might accept. Port 0 is refused too,
  // since the application needs a real port to reach.
  if (!ok || !digits.match(portText).hasMatch() || port < 1 || port > 65535)
    return fail(QStringLiteral("PORT must be a number from 1 to 65535"));
  c.host = QStringLiteral("%1.%2.%3.%4")
               .arg(*address >> 24)
               .arg((*address >> 16) & 0xFF)
               .arg((*address >> 8) & 0xFF)
               .arg(*address & 0xFF);
  c.port = port;
  return c;
}

// arguments starts with the program path, as QCommandLineParser expects.
CommandLine parseCommandLine(const QStringList& arguments) {
  QCommandLineParser p;
  p.setApplicationDescription(applicationTitle() + QStringLiteral(": the remote control of Zelvan video switchers."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the application's version and exit."));
  const QCommandLineOption wireLog(
      QStringLiteral("wire-log"),
      QStringLiteral("Write every command sent to the device and every line received, with millisecond "
                     "timestamps, direction and transport, to FILE (appended). At 8 MB the file is renamed "
                     "FILE.1 (replacing the previous FILE.1) and a new FILE is begun."),
      QStringLiteral("FILE"));
  const QCommandLineOption replay(
      QStringLiteral("replay"),
      QStringLiteral("Play a transcript written by --wire-log back in place of the device: the lines the device "
                     "sent arrive at their recorded times (counted from the application's first command), "
                     "what the application sends goes nowhere."),
      QStringLiteral("FILE"));
  const QCommandLineOption replayFast(QStringLiteral("replay-fast"),
                                      QStringLiteral("With --replay: play the transcript as fast as possible."));
  const QCommandLineOption connect(
      QStringLiteral("connect"),
      QStringLiteral("Use LINK for this run only: tcp://HOST:PORT, udp://HOST:PORT (HOST an IPv4 address) or "
                     "serial:COMn (n 1 to %1). The customization file keeps the link it names.")
          .arg(kComPortCount),
      QStringLiteral("LINK"));
  const QCommandLineOption userDir(
      QStringLiteral("user-dir"),
      QStringLiteral("Run in the per-user working directory (\"work\" in the application's data directory, "
                     "created when missing); the customization and option files live there. Without it the "
                     "current directory is the working directory."));
  const QCommandLineOption gateway(
      QStringLiteral("gateway"),
      QStringLiteral("Let other controllers share the link for this run: listen on [ADDR:]PORT (ADDR an IPv4 "
                     "address, 127.0.0.1 when left out) in the device's protocol, clients in MODE live, safe or "
                     "read (live when left out). Repeatable; replaces the gateway's settings for this run."),
      QStringLiteral("[ADDR:]PORT[/MODE]"));
  const QCommandLineOption headless(
      QStringLiteral("headless"),
      QStringLiteral("Run without any window: the link, its supervisor, the gateway and the wire log only. "
                     "One line per link state change on standard output; SIGINT or SIGTERM ends it."));
  const QCommandLineOption osc(
      QStringLiteral("osc"),
      QStringLiteral("Take named actions and send feedback over OSC (UDP) for this run: listen on [ADDR:]PORT "
                     "(127.0.0.1 when ADDR is left out; port 10601 in the settings), clients in MODE live, safe "
                     "or read. Repeatable; replaces the control settings for this run."),
      QStringLiteral("[ADDR:]PORT[/MODE]"));
  const QCommandLineOption websocket(
      QStringLiteral("websocket"),
      QStringLiteral("The same actions and feedback as JSON over a WebSocket for this run: listen on "
                     "[ADDR:]PORT[/MODE] as --osc (port 10602 in the settings). Repeatable."),
      QStringLiteral("[ADDR:]PORT[/MODE]"));
  const QCommandLineOption tsl(
      QStringLiteral("tsl"),
      QStringLiteral("Send the inputs' tally and labels as TSL UMD 3.1 over UDP to HOST:PORT for this run. "
                     "Repeatable."),
      QStringLiteral("HOST:PORT"));
  p.addOptions({help, version, wireLog, replay, replayFast, connect, userDir, gateway, osc, websocket, tsl, headless});

  CommandLine r;
  // The error always gives back r with Action::Error. unknownOption tells the caller that an
  // unrecognised option caused it.
  auto error = [&](const QString& text, bool unknown = false) {
    r.action = CommandLine::Action::Error;
    r.text = kProgram + QStringLiteral(": ") + text + QStringLiteral("\nTry '") + kProgram +
             QStringLiteral(" --help' for the options.");
    r.unknownOption = unknown;
    return r;
  };
  // Parser errors come first: an unknown option or a missing value ends parsing before --help is
  // looked at.
  if (!p.parse(arguments)) return error(p.errorText(), !p.unknownOptionNames().isEmpty());
  if (p.isSet(help)) {
    r.action = CommandLine::Action::Help;
    QString text = p.helpText();
    // The usage line names the program, not the path it was started by.
    if (!arguments.isEmpty()) text.replace(arguments.first(), kProgram);
    r.text = text;
    return r;
  }
  // Help is checked first, so "--help --version" shows the help.
  if (p.isSet(version)) {
    r.action = CommandLine::Action::Version;
    r.text = versionText() + QLatin1Char('\n');
    return r;
  }
  // Positional arguments are checked only after help and version, so "--help extra" still shows
  // the help.
  if (!p.positionalArguments().isEmpty())
    return error(QStringLiteral("unexpected argument \"%1\"").arg(p.positionalArguments().first()));
  // value() returns only the last of repeated values, so these two options are refused when
  // repeated rather than silently cut to one.
  if (p.values(wireLog).size() > 1 || p.values(connect).size() > 1)
    return error(QStringLiteral("--wire-log and --connect may be given once each"));
  if (p.isSet(wireLog)) {
    r.options.wireLog = p.value(wireLog);
    // This catches an explicitly empty value such as "--wire-log=".
    if (r.options.wireLog.isEmpty()) return error(QStringLiteral("--wire-log needs a file name"));
  }
  if (p.values(replay).size() > 1) return error(QStringLiteral("--replay may be given once"));
  if (p.isSet(replay)) {
    r.options.replay = p.value(replay);
    if (r.options.replay.isEmpty()) return error(QStringLiteral("--replay needs a file name"));
  }
  r.options.replayFast = p.isSet(replayFast);
  // --replay-fast alone is refused rather than ignored.
  if (r.options.replayFast && r.options.replay.isEmpty()) return error(QStringLiteral("--replay-fast needs --replay"));
  if (p.isSet(connect)) {
    QString why;
    r.options.link = parseLinkChoice(p.value(connect), &why);
    if (!r.options.link) return error(why);
  }
  // Every value of each repeatable option is parsed in order, and the first one that fails ends
  // parsing with its message.
  for (const QString& text : p.values(gateway)) {
    QString why;
    const auto e = zelvan::gateway::parseEndpoint(text, &why);
    if (!e) return error(why);
    r.options.gateways << *e;
  }
  for (const QString& text : p.values(osc)) {
    QString why;
    const auto e = zelvan::control::parseEndpointOption(QStringLiteral("--osc"), text, &why);
    if (!e) return error(why);
    r.options.control.osc << *e;
  }
  for (const QString& text : p.values(websocket)) {
    QString why;
    const auto e = zelvan::control::parseEndpointOption(QStringLiteral("--websocket"), text, &why);
    if (!e) return error(why);
    r.options.control.websocket << *e;
  }
  for (const QString& text : p.values(tsl)) {
    QString why;
    const auto e = zelvan::control::parseTslDestination(text, &why);
    if (!e) return error(why);
    r.options.control.tsl << *e;
  }
  r.options.userDir = p.isSet(userDir);
  r.options.headless = p.isSet(headless);
  return r;
}

// base must not be empty. mkpath also succeeds when "work" already exists, and the isDir check
// then rejects a file of that name. On success the process's current directory changes, and dir
// receives the path only then.
bool enterUserWorkingDir(const QString& base, QString* error, QString* dir) {
  if (base.isEmpty()) {
    if (error) *error = QStringLiteral("there is no per-user data directory");
    return false;
  }
  const QString path = QDir(base).filePath(QStringLiteral("work"));
  if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
    if (error) *error = QStringLiteral("cannot create the working directory %1").arg(QDir::toNativeSeparators(path));
    return false;
  }
  if (!QDir::setCurrent(path)) {
    if (error) *error = QStringLiteral("cannot enter the working directory %1").arg(QDir::toNativeSeparators(path));
    return false;
  }
  if (dir) *dir = path;
  return true;
}

}  // namespace zelvan::app
