/*
 * Runs the simulator binary as a child process with --control appended, and turns its standard
 * output into complete, trimmed lines that every query drains again before it looks. start blocks
 * on the event loop until each expected transport has been announced. Later queries (ports, seen,
 * dump, stats) scan that growing line list. dump and stats only consider lines that appear after
 * their own control request was written. pumpUntil does all the waiting by polling a condition
 * from a 2 ms timer inside a nested event loop, and mirrorDifferences compares a link's register
 * mirror with a parsed dump.
 */
#include "sim_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "device/catalogue.h"
#include "device/numbers.h"
#include "device/zelvan_d.h"

namespace reliability {

// cond is checked once before the loop, so a condition that already holds returns without
// processing events. The final cond() means the result reflects the state at exit, not whether the
// deadline ran out.
bool pumpUntil(const std::function<bool()>& cond, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  QEventLoop loop;
  QTimer tick;
  tick.setInterval(2);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (cond() || deadline.hasExpired()) loop.quit();
  });
  if (cond()) return true;
  tick.start();
  loop.exec();
  return cond();
}

// Keeps the event loop running for the full ms, whatever happens, so queued signals and socket
// events are delivered meanwhile.
void pumpFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool SimProcess::start(const QStringList& args, QString* error) {
  // Lines from an earlier run are dropped so announcements and seen() reflect only this process.
  m_lines.clear();
  m_partial.clear();
  m_proc.setProgram(QStringLiteral(ZELVAN_SIM_BINARY));
  m_proc.setArguments(args + QStringList{QStringLiteral("--control")});
  // Standard error goes straight to the test's own stderr, which leaves standard output as the
  // only channel parsed into lines.
  m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_proc.start();
  if (!m_proc.waitForStarted(5000)) {
    if (error) *error = m_proc.errorString();
    return false;
  }
  // Every transport not switched off is announced ("tcp", "udp", "serial").
  auto value = [&](const char* option) {
    const qsizetype at = args.indexOf(QLatin1String(option));
    return at < 0 ? QString() : args.value(at + 1);
  };
  // A transport is awaited unless its option is followed by "off", so a missing --tcp still waits
  // for TCP. Serial is awaited only when --serial is present.
  const bool tcp = value("--tcp") != QStringLiteral("off");
  const bool udp = value("--udp") != QStringLiteral("off");
  const bool serial = args.contains(QStringLiteral("--serial"));
  const bool ok = pumpUntil(
      [&] {
        read();
        return (!tcp || !announced(QStringLiteral("tcp")).isEmpty()) &&
               (!udp || !announced(QStringLiteral("udp")).isEmpty()) &&
               (!serial || !announced(QStringLiteral("serial")).isEmpty());
      },
      5000);
  // On timeout the error lists everything read so far, joined with '|'.
  if (!ok && error) *error = QStringLiteral("no announcement: ") + m_lines.join('|');
  return ok;
}

void SimProcess::kill() {
  // Returns at once when nothing is running, so the destructor can call it after an earlier kill
  // or a failed start.
  if (m_proc.state() == QProcess::NotRunning) return;
  m_proc.kill();
  m_proc.waitForFinished(3000);
}

void SimProcess::read() {
  // Bytes after the last newline stay in m_partial until a later read completes them: "tcp: 50"
  // then "00\n" becomes one line, "tcp: 5000".
  m_partial += m_proc.readAllStandardOutput();
  qsizetype end;
  while ((end = m_partial.indexOf('\n')) >= 0) {
    m_lines << QString::fromLocal8Bit(m_partial.left(end)).trimmed();
    m_partial.remove(0, end + 1);
  }
}

QString SimProcess::announced(const QString& transport) {
  const QString key = transport + QStringLiteral(": ");
  // Scans newest first, so a repeated announcement yields its latest value; "udp: 4000" gives
  // "4000".
  for (qsizetype i = m_lines.size() - 1; i >= 0; --i)
    if (m_lines[i].startsWith(key)) return m_lines[i].mid(key.size());
  return {};
}

// The comma operator drains output before the lookup; a missing or non-numeric port gives 0 from
// toUShort.
quint16 SimProcess::tcpPort() { return (read(), announced(QStringLiteral("tcp")).toUShort()); }
quint16 SimProcess::udpPort() { return (read(), announced(QStringLiteral("udp")).toUShort()); }
QString SimProcess::serialPath() { return (read(), announced(QStringLiteral("serial"))); }

bool SimProcess::seen(const QString& line) {
  read();
  return m_lines.contains(line);
}

bool SimProcess::waitForLine(const QString& line, int timeoutMs) {
  return pumpUntil([&] { return seen(line); }, timeoutMs);
}

void SimProcess::control(const QByteArray& line) {
  m_proc.write(line + '\n');
  m_proc.waitForBytesWritten(1000);
}

Dump SimProcess::dump(int timeoutMs) {
  read();
  // Counting lines after draining means only a begin marker written after this request counts,
  // never an older dump.
  const qsizetype from = m_lines.size();
  control("dump");
  qsizetype begin = -1, end = -1;
  pumpUntil(
      [&] {
        read();
        begin = m_lines.indexOf(QStringLiteral("dump: begin"), from);
        // end is searched from begin onward, so an end marker before begin cannot finish the wait.
        end = begin < 0 ? -1 : m_lines.indexOf(QStringLiteral("dump: end"), begin);
        return end >= 0;
      },
      timeoutMs);
  Dump d;
  if (end < 0) return d;
  for (qsizetype i = begin + 1; i < end; ++i) {
    const qsizetype eq = m_lines[i].indexOf('=');
    // Lines without '=', or starting with it, are skipped; "NAME[3]=40" stores key "NAME[3]" with
    // 40, and a non-numeric value becomes 0.
    if (eq > 0) d[m_lines[i].left(eq)] = m_lines[i].mid(eq + 1).toUInt();
  }
  return d;
}

std::map<QString, uint64_t> SimProcess::stats(int timeoutMs) {
  read();
  const qsizetype from = m_lines.size();
  control("stats");
  QString line;
  pumpUntil(
      [&] {
        read();
        for (qsizetype i = from; i < m_lines.size(); ++i)
          if (m_lines[i].startsWith(QStringLiteral("stats: "))) line = m_lines[i];
        return !line.isEmpty();
      },
      timeoutMs);
  std::map<QString, uint64_t> counters;
  // mid(7) drops the "stats: " prefix; "stats: rx=12 tx=9" gives rx 12 and tx 9, and an empty line
  // after a timeout gives an empty map.
  for (const QString& item : line.mid(7).split(' ', Qt::SkipEmptyParts)) {
    const qsizetype eq = item.indexOf('=');
    if (eq > 0) counters[item.left(eq)] = item.mid(eq + 1).toULongLong();
  }
  return counters;
}

QStringList mirrorDifferences(const TZelvan_d& link, const Dump& dump) {
  using namespace zelvan;
  QStringList diffs;
  auto compare = [&](const QString& key, uint32_t mirrored) {
    const auto it = dump.find(key);
    if (it == dump.end())
      diffs << key + QStringLiteral(": not in the dump");
    else if (it->second != mirrored)
      diffs << QStringLiteral("%1: link %2, device %3").arg(key).arg(mirrored).arg(it->second);
  };
  for (int i = 0; i < kRegisterCount; ++i) {
    const RegisterInfo& info = registerInfo(i);
    const QString name = QString::fromLatin1(info.name.data(), static_cast<qsizetype>(info.name.size()));
    // Per-channel registers become keys NAME[1] through NAME[kChannels].
    if (isPerChannel(info.type)) {
      for (int c = 1; c <= kChannels; ++c) compare(QStringLiteral("%1[%2]").arg(name).arg(c), link.channelValue(i, c));
    } else if (info.type == RegType::OCTET) {
      for (int set = 1; set <= 3; ++set)
        compare(QStringLiteral("%1[%2]").arg(name).arg(set), static_cast<uint32_t>(link.addressOctet(set, i - Reg::IPA_)));
    } else if (info.type == RegType::PORT) {
      // Port keys are NAME[1] for the local port and NAME[2] for the remote one.
      compare(name + QStringLiteral("[1]"), static_cast<uint32_t>(link.LOCAL_PORT()));
      compare(name + QStringLiteral("[2]"), static_cast<uint32_t>(link.REMOTE_PORT()));
    } else if (info.type == RegType::NTMK) {
      // The link keeps the mask as dotted text, the device its host bits.
      const auto it = dump.find(name);
      const uint32_t m = it == dump.end() ? 0 : netmaskFromHostBits(it->second);
      const QString expected =
          QStringLiteral("%1.%2.%3.%4").arg(m >> 24).arg((m >> 16) & 0xFF).arg((m >> 8) & 0xFF).arg(m & 0xFF);
      if (it == dump.end() || link.NETMASK() != expected)
        diffs << QStringLiteral("%1: link %2, device %3").arg(name, link.NETMASK(), expected);
    } else {
      compare(name, link.registerValue(i));
    }
  }
  return diffs;
}

}  // namespace reliability
