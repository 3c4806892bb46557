/*
 * Builds the simulator's command line from one table of options and turns each value into a field
 * of SimSettings, checking its range, with a message naming the option for the first value that
 * fails. simHelpText and parseSimArguments each build their own parser from the same Options and
 * description, so the help text always matches what is parsed. parseSimArguments fills a local
 * SimSettings and copies it to the caller only once every check has passed, so on Help or Error
 * the caller's settings stay as they were. Any of the four schedule options turns the fault
 * configuration into a schedule, and register presets are kept in the order given.
 */
#include "sim/sim_options.h"

#include <QCommandLineParser>

#include "device/catalogue.h"
#include "sim/control_lines.h"

namespace zsim {

namespace {

// Every value option carries its default as text, so a default goes through the same parsing and
// range checks as a value typed by the user. The options without a value name (serial, refuse,
// mute, close-serial, control, help) are flags and are read only with isSet.
struct Options {
  QCommandLineOption tcp{"tcp", "TCP port to listen on (0: any free port, off: no TCP). Default 10500.", "PORT", "10500"};
  QCommandLineOption udp{"udp", "UDP port to answer on (0: any free port, off: no UDP). Default 10500.", "PORT", "10500"};
  QCommandLineOption serial{"serial", "Also open a pseudo-terminal and print its path (line \"serial: PATH\")."};
  QCommandLineOption bind{"bind", "Address to listen on. Default 127.0.0.1.", "ADDR", "127.0.0.1"};
  QCommandLineOption model{"model", "Identity answered to \"?\": 27, 29, 31, 36, 37, 38 or 39 (others never connect). Default 36.", "DEV", "36"};
  // The default is written in decimal: 8191 is 0x1FFF, the value the help text names.
  QCommandLineOption opt{"opt", "Installed-option word, decimal or 0x hex. Default 0x1FFF (every option).", "WORD", "8191"};
  QCommandLineOption seed{"seed", "Seed of the fault injection. Default 1.", "N", "1"};
  QCommandLineOption log{"log", "Write a timestamped transcript of every line in and out to FILE (appended).", "FILE"};
  QCommandLineOption timeScale{"time-scale", "Percent of the device's own timings (settle, take, store, delay, mute): 100 is real time, 5 is twenty times faster. Default 100.", "PERCENT", "100"};
  QCommandLineOption drop{"drop", "Drop each reply line with probability P (0..1).", "P", "0"};
  QCommandLineOption delay{"delay", "Send every reply MS milliseconds late.", "MS", "0"};
  QCommandLineOption garbage{"garbage", "Put random bytes in front of each reply line with probability P (0..1).", "P", "0"};
  QCommandLineOption muteAfter{"mute-after", "After N commands stop answering (once) ...", "N", "0"};
  QCommandLineOption muteFor{"mute-for", "... for S seconds (may be fractional). Default 10.", "S", "10"};
  QCommandLineOption refuse{"refuse", "Close every TCP client as soon as it connects."};
  QCommandLineOption mute{"mute", "Ignore every command and send nothing (with a schedule: inside the fault windows only)."};
  QCommandLineOption closeSerial{"close-serial", "With --serial: close the pseudo-terminal for each fault window and open a new one when it ends, announced again as \"serial: PATH\" (the path may differ)."};
  // This option and the other three schedule options have no default text. The fields they fill
  // keep their values from FaultConfig unless the option is given.
  QCommandLineOption faultFrom{"fault-from", "Schedule: --drop, --garbage, --delay, --refuse, --mute and --close-serial hold only inside fault windows, the first opening S seconds after the start (may be fractional; device time, scaled by --time-scale like every timing). Default 0 once a schedule option is given.", "S"};
  QCommandLineOption faultFor{"fault-for", "Schedule: each fault window lasts S seconds (fractional, scaled). Default: until the end of the run.", "S"};
  QCommandLineOption faultEvery{"fault-every", "Schedule: with --fault-times, a window opens every S seconds (fractional, scaled; more than --fault-for).", "S"};
  QCommandLineOption faultTimes{"fault-times", "Schedule: number of fault windows. Default 1. Each window's start and end are printed on standard output as \"fault: begin N\" and \"fault: end N\".", "N"};
  QCommandLineOption storeSpeed{"store-ms-per-64k", "Logo and frame stores take 400 ms plus MS per 65536 bytes of picture (before the time scale). Default 150; the application's own first estimate assumes 2400.", "MS", "150"};
  QCommandLineOption flashError{"flash-error", "The N-th logo or frame store ends with the flash error status and leaves its memory empty. Default 0: never.", "N", "0"};
  QCommandLineOption set{"set", "Start with register CODE (its command code, e.g. E or eu) at VALUE (decimal or 0x hex) instead of its default; repeatable, applied in order.", "CODE=VALUE"};
  QCommandLineOption control{"control", "Read control lines from standard input while running: \"set CODE=VALUE\" stores VALUE in register CODE as a change of the device's own (read-only registers such as OPT and the status registers too, VALUE within the register's accepted range) and reports it to every peer; \"burst\" sends every peer the full-state burst; \"lut\" writes the current curve number and both curve tables to the transcript (--log); \"dump\" writes every register to standard output between the lines \"dump: begin\" and \"dump: end\", one NAME=VALUE line each by reply name in index order (per-channel registers NAME[1..8], address octets NAME[1..3] by address set, PORT[1] own and PORT[2] remote, NTMK as host bits); \"stats\" writes one line \"stats: tcp-connections=N tcp-refused=N commands=N full-state-requests=N\" (TCP clients accepted, of them closed at once by --refuse or the client limit, commands received, \"#\" requests received). Refused lines are named on standard error; end of input stops reading."};
  QCommandLineOption burstOrder{"burst-order", "Order of the single registers in the full-state burst: index (default) or shuffled (seeded by --seed, a new order each burst).", "ORDER", "index"};
  QCommandLineOption lutEcho{"lut-echo", "Answer to a curve table entry (LUTDATA, command K, reply L): on (default) echoes it, off never echoes it, delay=MS holds its echo alone back MS milliseconds (0..60000; real time, not scaled by --time-scale; on top of --delay), other replies unaffected. Queries and the full-state burst still report L. For the application's one-second fallback of the soft-edge upload. Committed curve tables and swaps are written to the transcript (--log).", "MODE", "on"};
  QCommandLineOption help{QStringList{"h", "help"}, "Show this help."};

  // An option left out of this list is unknown to the parser, so the parser would reject it on the
  // command line and value() on it would return nothing.
  void addTo(QCommandLineParser& p) {
    p.addOptions({tcp, udp, serial, bind, model, opt, seed, log, timeScale, drop, delay, garbage, muteAfter, muteFor,
                  refuse, mute, closeSerial, faultFrom, faultFor, faultEvery, faultTimes, storeSpeed, flashError, set,
                  control, burstOrder, lutEcho, help});
  }
};

const char* kDescription =
    "Zelvan device simulator: answers the Zelvan remote control over TCP, UDP and a\n"
    "pseudo-terminal like the switcher would, so the application can run without the\n"
    "hardware. Once listening it prints \"tcp: PORT\", \"udp: PORT\" and, with --serial,\n"
    "\"serial: PATH\" on standard output. To reach the pseudo-terminal as COM3, put the\n"
    "line COM3=PATH in Option.ini in the application's working directory. Over UDP on\n"
    "one machine, the application's local port must differ from the simulator's port.";

// "off" becomes -1 (no transport of that kind). Anything else must be an unsigned number up to
// 65535, so "-1" and "70000" both fail. 0 is kept as 0, which asks for any free port.
bool parsePort(const QString& text, int* port) {
  if (text == QLatin1String("off")) {
    *port = -1;
    return true;
  }
  bool ok = false;
  const uint v = text.toUInt(&ok);
  if (!ok || v > 65535) return false;
  *port = static_cast<int>(v);
  return true;
}

// Seconds, fractional, 0..86400, as whole milliseconds.
bool parseSeconds(const QString& text, int64_t* ms) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  // The negated form also rejects NaN, because every comparison with NaN is false. Rounding is to
  // the nearest millisecond: "1.2345" gives 1234.5 + 0.5, which truncates to 1235.
  if (!ok || !(v >= 0.0 && v <= 86400.0)) return false;
  *ms = static_cast<int64_t>(v * 1000.0 + 0.5);
  return true;
}

bool parseProbability(const QString& text, double* p) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  // As in parseSeconds, writing the test as !(in range) also turns NaN away.
  if (!ok || !(v >= 0.0 && v <= 1.0)) return false;
  *p = v;
  return true;
}

// on, off or delay=MS (0..60000).
bool parseLutEcho(const QString& text, LutEcho* mode, int64_t* delayMs) {
  if (text == QLatin1String("on") || text == QLatin1String("off")) {
    *mode = text == QLatin1String("on") ? LutEcho::On : LutEcho::Off;
    *delayMs = 0;
    return true;
  }
  static const QLatin1String prefix("delay=");
  if (!text.startsWith(prefix)) return false;
  const QString digits = text.mid(prefix.size());
  // At most five characters, and all of them must be digits, so toInt cannot overflow and signs or
  // spaces that toInt might accept are refused. "delay=250" gives Delay with 250 ms. "delay="
  // fails, "delay=00500" gives 500, and "delay=060000" fails on its length.
  if (digits.isEmpty() || digits.size() > 5) return false;
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  const int ms = digits.toInt();
  if (ms > 60000) return false;
  *mode = LutEcho::Delay;
  *delayMs = ms;
  return true;
}

}  // namespace

// This builds the same parser as parseSimArguments without parsing anything, so the help can be
// printed without a command line.
QString simHelpText() {
  QCommandLineParser p;
  p.setApplicationDescription(QString::fromLatin1(kDescription));
  Options o;
  o.addTo(p);
  return p.helpText();
}

// message may be null. Parser errors (an unknown option, a missing value) and stray positional
// arguments come before --help is looked at, but --help is answered before any value is checked,
// so "--help --tcp x" still shows the help.
ParseOutcome parseSimArguments(const QStringList& args, SimSettings& out, QString* message) {
  QCommandLineParser p;
  p.setApplicationDescription(QString::fromLatin1(kDescription));
  Options o;
  o.addTo(p);
  // This stores the text only when a message pointer was given, and it always yields Error so each
  // check can return it directly.
  auto fail = [&](const QString& text) {
    if (message) *message = text;
    return ParseOutcome::Error;
  };
  // p.parse treats the first entry of args as the program name.
  if (!p.parse(args)) return fail(p.errorText());
  if (!p.positionalArguments().isEmpty())
    return fail(QStringLiteral("unexpected argument: %1").arg(p.positionalArguments().first()));
  if (p.isSet(o.help)) {
    if (message) *message = p.helpText();
    return ParseOutcome::Help;
  }

  SimSettings s;
  if (!parsePort(p.value(o.tcp), &s.tcpPort)) return fail(QStringLiteral("--tcp: not a port: %1").arg(p.value(o.tcp)));
  if (!parsePort(p.value(o.udp), &s.udpPort)) return fail(QStringLiteral("--udp: not a port: %1").arg(p.value(o.udp)));
  s.serial = p.isSet(o.serial);
  // At least one transport must remain. "--tcp off --udp off" without --serial has nothing to
  // answer on.
  if (s.tcpPort < 0 && s.udpPort < 0 && !s.serial) return fail(QStringLiteral("no transport: TCP and UDP are off and --serial is not given"));
  // setAddress accepts IPv4 or IPv6 text. A host name is not an address and fails.
  if (!s.bind.setAddress(p.value(o.bind))) return fail(QStringLiteral("--bind: not an address: %1").arg(p.value(o.bind)));

  bool ok = false;
  // The model number is only required to be an unsigned number here. Its list of accepted values
  // in the help is not checked.
  s.device.model = p.value(o.model).toUInt(&ok);
  if (!ok) return fail(QStringLiteral("--model: not a number: %1").arg(p.value(o.model)));
  const QString optText = p.value(o.opt);
  // A "0x" or "0X" prefix selects hex ("0x1fff" gives 8191), otherwise the value is read as
  // decimal. "0x" alone leaves an empty string, which fails toUInt.
  s.device.options = optText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? optText.mid(2).toUInt(&ok, 16)
                                                                                    : optText.toUInt(&ok);
  if (!ok) return fail(QStringLiteral("--opt: not a number: %1").arg(optText));
  s.seed = p.value(o.seed).toULongLong(&ok);
  if (!ok) return fail(QStringLiteral("--seed: not a number: %1").arg(p.value(o.seed)));
  // The time scale runs from 1 to 10000 percent. 0 is refused, so scaled timings never collapse to
  // zero through the scale.
  s.timeScalePercent = p.value(o.timeScale).toInt(&ok);
  if (!ok || s.timeScalePercent < 1 || s.timeScalePercent > 10000)
    return fail(QStringLiteral("--time-scale: expected 1..10000: %1").arg(p.value(o.timeScale)));
  s.logPath = p.value(o.log);

  if (!parseProbability(p.value(o.drop), &s.faults.dropProbability))
    return fail(QStringLiteral("--drop: expected a probability 0..1: %1").arg(p.value(o.drop)));
  if (!parseProbability(p.value(o.garbage), &s.faults.garbageProbability))
    return fail(QStringLiteral("--garbage: expected a probability 0..1: %1").arg(p.value(o.garbage)));
  // The reply delay is capped at 60000 ms, the same ceiling as the delay in --lut-echo.
  const int delay = p.value(o.delay).toInt(&ok);
  if (!ok || delay < 0 || delay > 60000) return fail(QStringLiteral("--delay: expected 0..60000 ms: %1").arg(p.value(o.delay)));
  s.faults.delayMs = delay;
  // Any unsigned 64-bit count is accepted. 0 is the default.
  s.faults.muteAfter = p.value(o.muteAfter).toULongLong(&ok);
  if (!ok) return fail(QStringLiteral("--mute-after: not a number: %1").arg(p.value(o.muteAfter)));
  const double muteFor = p.value(o.muteFor).toDouble(&ok);
  if (!ok || !(muteFor >= 0 && muteFor <= 86400)) return fail(QStringLiteral("--mute-for: expected 0..86400 s: %1").arg(p.value(o.muteFor)));
  // The same rounding as parseSeconds: 2.5 s becomes 2500 ms, and 0.0004 s becomes 0.
  s.faults.muteForMs = static_cast<int64_t>(muteFor * 1000.0 + 0.5);
  s.faults.refuseTcp = p.isSet(o.refuse);
  s.faults.mute = p.isSet(o.mute);
  s.faults.closeSerial = p.isSet(o.closeSerial);
  // Closing the pseudo-terminal only makes sense when one is opened, so this combination is
  // refused here rather than ignored later.
  if (s.faults.closeSerial && !s.serial) return fail(QStringLiteral("--close-serial needs --serial"));
  // The schedule is switched on only when one of its four options appears. A schedule option given
  // alone turns it on, and the other fields keep their FaultConfig values.
  if (p.isSet(o.faultFrom) || p.isSet(o.faultFor) || p.isSet(o.faultEvery) || p.isSet(o.faultTimes)) {
    s.faults.scheduled = true;
    // This one variable is reused by the three second-valued options. Each one copies it out right
    // after its own successful parse.
    int64_t ms = 0;
    if (p.isSet(o.faultFrom)) {
      if (!parseSeconds(p.value(o.faultFrom), &ms)) return fail(QStringLiteral("--fault-from: expected 0..86400 s: %1").arg(p.value(o.faultFrom)));
      s.faults.fromMs = ms;
    }
    if (p.isSet(o.faultFor)) {
      if (!parseSeconds(p.value(o.faultFor), &ms)) return fail(QStringLiteral("--fault-for: expected 0..86400 s: %1").arg(p.value(o.faultFor)));
      s.faults.forMs = ms;
    }
    if (p.isSet(o.faultEvery)) {
      if (!parseSeconds(p.value(o.faultEvery), &ms)) return fail(QStringLiteral("--fault-every: expected 0..86400 s: %1").arg(p.value(o.faultEvery)));
      s.faults.everyMs = ms;
    }
    if (p.isSet(o.faultTimes)) {
      const qulonglong n = p.value(o.faultTimes).toULongLong(&ok);
      if (!ok || n < 1 || n > 1000000) return fail(QStringLiteral("--fault-times: expected 1..1000000: %1").arg(p.value(o.faultTimes)));
      s.faults.times = n;
    }
    // More than one window needs a non-negative window length and a period longer than it, so
    // windows never overlap. --fault-times 3 --fault-for 2 --fault-every 5 passes. The same with
    // --fault-every 2 fails, and a negative forMs always fails.
    if (s.faults.times > 1 && (s.faults.forMs < 0 || s.faults.everyMs <= s.faults.forMs))
      return fail(QStringLiteral("--fault-times above 1 needs --fault-for and a longer --fault-every"));
  }
  // The range is 0 to 600000 ms per 65536 bytes. 0 leaves only the fixed part of a store's time.
  const qlonglong storeMs = p.value(o.storeSpeed).toLongLong(&ok);
  if (!ok || storeMs < 0 || storeMs > 600000)
    return fail(QStringLiteral("--store-ms-per-64k: expected 0..600000 ms: %1").arg(p.value(o.storeSpeed)));
  s.device.storeMsPer64KiB = storeMs;
  // The store is counted from 1. 0 means no store fails, and negative numbers are refused.
  s.device.flashErrorStore = p.value(o.flashError).toInt(&ok);
  if (!ok || s.device.flashErrorStore < 0)
    return fail(QStringLiteral("--flash-error: expected a store number, 0 for none: %1").arg(p.value(o.flashError)));
  // Each --set goes through parseRegisterAssignment and is appended in command-line order. A later
  // assignment to the same register therefore comes after an earlier one in presets.
  for (const QString& item : p.values(o.set)) {
    int index = -1;
    uint32_t value = 0;
    QString why;
    if (!parseRegisterAssignment(item, &index, &value, &why)) return fail(QStringLiteral("--set: %1").arg(why));
    s.device.presets.emplace_back(index, value);
  }
  s.control = p.isSet(o.control);
  const QString order = p.value(o.burstOrder);
  if (order != QLatin1String("index") && order != QLatin1String("shuffled"))
    return fail(QStringLiteral("--burst-order: expected index or shuffled: %1").arg(order));
  s.device.shuffledBurst = order == QLatin1String("shuffled");
  // The shuffled burst order is seeded with the same --seed as the fault injection.
  s.device.burstSeed = s.seed;
  // This sets both the mode and its delay. on and off store a delay of 0.
  if (!parseLutEcho(p.value(o.lutEcho), &s.device.lutEcho, &s.device.lutEchoDelayMs))
    return fail(QStringLiteral("--lut-echo: expected on, off or delay=MS with MS 0..60000: %1").arg(p.value(o.lutEcho)));
  // The caller's settings are replaced only here, after every check has passed.
  out = s;
  return ParseOutcome::Run;
}

}  // namespace zsim
