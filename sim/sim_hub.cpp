/*
 * Runs one simulator session around a SimDevice. Bytes from each transport reach received, which
 * advances the device scheduler to the real clock, frames them with a parser kept per source and
 * executes the commands the fault injector admits; control lines take a parallel path through
 * controlInput. Every device reply returns through the reply sink into reply, which applies mute
 * and shaping faults and appends to m_pending. flush then sends the pending bytes to every
 * transport or queues them behind a delay. arm keeps one timer set for the next task or delayed
 * reply, and a second timer walks the fault windows.
 */
#include "sim/sim_hub.h"

#include <algorithm>

#include "device/catalogue.h"
#include "sim/announcement.h"
#include "sim/pty_transport.h"
#include "sim/tcp_transport.h"
#include "sim/udp_transport.h"

namespace zsim {

SimHub::SimHub(const SimSettings& settings, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_device(settings.device),
      m_faults(settings.faults, settings.seed, settings.timeScalePercent) {
  m_device.scheduler().setTimeScale(settings.timeScalePercent);
  m_device.setReplySink([this](const std::string& line) { reply(line); });
  m_device.setNoteSink([this](const std::string& text) {
    // Notes (a curve table commit is about 2 KB) count towards the work of a chunk.
    m_chunkOutput += static_cast<qsizetype>(text.size());
    m_log.event(QString::fromStdString(text));
  });
  // Single-shot: arm restarts it with a freshly computed delay each time, so pump runs only when
  // something falls due.
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, [this] { pump(); });
  m_faultTimer.setSingleShot(true);
  m_faultTimer.setTimerType(Qt::PreciseTimer);
  connect(&m_faultTimer, &QTimer::timeout, this, [this] { faultBoundary(); });
  m_clock.start();
}

// Members are destroyed after this body, m_log before m_device. Clearing the sinks, whose lambdas
// capture this, keeps a reply or note during the device's teardown from reaching a destroyed log
// or hub.
SimHub::~SimHub() {
  m_device.setReplySink(nullptr);
  m_device.setNoteSink(nullptr);
}

// The lambdas capture this. onClosed drops the source's parser, so a later peer under the same
// source name starts framing afresh and any partial command is discarded.
void SimHub::attach(Transport* t) {
  t->onReceived = [this](const QString& source, const QByteArray& bytes) { received(source, bytes); };
  t->onClosed = [this](const QString& source) { m_parsers.erase(source); };
  t->onEvent = [this](const QString& text) { m_log.event(text); };
}

// Opens the log, then TCP, UDP and serial in that order, each only when configured. A negative
// port or serial off skips that transport. A failing transport resets every transport opened
// before it and returns false, with error set by the failing call.
bool SimHub::start(QString* error) {
  if (!m_settings.logPath.isEmpty() && !m_log.open(m_settings.logPath, error)) return false;
  if (m_settings.tcpPort >= 0) {
    m_tcp = std::make_unique<TcpTransport>();
    attach(m_tcp.get());
    m_tcp->setRefusal([this] { return m_faults.refusesTcp(now()); });
    if (!m_tcp->listen(m_settings.bind, static_cast<quint16>(m_settings.tcpPort), error)) {
      m_tcp.reset();
      return false;
    }
  }
  if (m_settings.udpPort >= 0) {
    m_udp = std::make_unique<UdpTransport>();
    attach(m_udp.get());
    if (!m_udp->bind(m_settings.bind, static_cast<quint16>(m_settings.udpPort), error)) {
      m_udp.reset();
      m_tcp.reset();
      return false;
    }
  }
  if (m_settings.serial) {
    m_pty = std::make_unique<PtyTransport>();
    attach(m_pty.get());
    if (!m_pty->open(error)) {
      m_pty.reset();
      m_udp.reset();
      m_tcp.reset();
      return false;
    }
  }
  m_log.event(QStringLiteral("started: model %1, options 0x%2, %3").arg(m_settings.device.model)
                  .arg(m_settings.device.options, 4, 16, QLatin1Char('0'))
                  .arg(readinessLines().join(QStringLiteral(", "))));
  // The fault schedule is looked at once the event loop runs, so that its
  // first announcement follows the readiness lines.
  if (m_settings.faults.scheduled) m_faultTimer.start(0);
  return true;
}

void SimHub::output(const QString& line) {
  if (onOutput) onOutput(line);
}

// Wakes at fault window boundaries. An old window's end is logged and announced before a new one
// begins, so "fault: end N" comes before the next "fault: begin". The second applySerialFault call
// is harmless because it does nothing once the terminal matches the schedule. The wait is clamped
// to 0..2^30 ms to fit QTimer's int; a negative boundary leaves the timer stopped.
void SimHub::faultBoundary() {
  const int64_t t = now();
  const uint64_t w = m_faults.windowAt(t);
  if (w != m_window) {
    if (m_window > 0) {
      m_log.event(QStringLiteral("fault window %1 ends").arg(m_window));
      // The pseudo-terminal comes back before the end is announced, so that
      // its new path is known when the end is seen.
      applySerialFault(t);
      output(QStringLiteral("fault: end %1").arg(m_window));
    }
    if (w > 0) {
      m_log.event(QStringLiteral("fault window %1 begins").arg(w));
      output(QStringLiteral("fault: begin %1").arg(w));
    }
    m_window = w;
  }
  applySerialFault(t);
  const int64_t next = m_faults.nextBoundary(t);
  if (next >= 0) m_faultTimer.start(static_cast<int>(std::min<int64_t>(std::max<int64_t>(next - now(), 0), 1 << 30)));
}

// Makes the pseudo-terminal follow the schedule at time t: closed while serialClosed holds,
// reopened under a new path otherwise. A new terminal replaces m_pty only if it opened; after a
// failure serial stays down until the next call.
void SimHub::applySerialFault(int64_t t) {
  if (!m_settings.serial) return;
  if (m_faults.serialClosed(t)) {
    if (!m_pty) return;
    m_pty.reset();
    m_parsers.erase(QStringLiteral("serial"));
    m_log.event(QStringLiteral("serial: pseudo-terminal closed"));
    return;
  }
  if (m_pty) return;
  auto pty = std::make_unique<PtyTransport>();
  attach(pty.get());
  QString error;
  if (!pty->open(&error)) {
    m_log.event(QStringLiteral("serial: no new pseudo-terminal: %1").arg(error));
    return;
  }
  m_pty = std::move(pty);
  m_log.event(QStringLiteral("serial: new pseudo-terminal %1").arg(m_pty->path()));
  output(announcement("serial", m_pty->path()));
}

QStringList SimHub::dumpLines() const {
  using namespace zelvan;
  const RegisterFile& r = m_device.registers();
  QStringList lines;
  for (int i = 0; i < kRegisterCount; ++i) {
    const RegisterInfo& info = registerInfo(i);
    const QString name = QString::fromLatin1(info.name.data(), static_cast<qsizetype>(info.name.size()));
    if (isPerChannel(info.type)) {
      for (int c = 1; c <= kChannels; ++c) lines << QStringLiteral("%1[%2]=%3").arg(name).arg(c).arg(r.channel(i, c));
    } else if (info.type == RegType::OCTET) {
      // The octet registers run consecutively from IPA_, so i - IPA_ is the octet index 0..3
      // within each address set.
      for (int set = 1; set <= 3; ++set)
        lines << QStringLiteral("%1[%2]=%3").arg(name).arg(set).arg(r.octet(set, i - Reg::IPA_));
    } else if (info.type == RegType::PORT) {
      for (int which = 1; which <= 2; ++which) lines << QStringLiteral("%1[%2]=%3").arg(name).arg(which).arg(r.port(which));
    } else {
      lines << QStringLiteral("%1=%2").arg(name).arg(r.get(i));
    }
  }
  return lines;
}

QString SimHub::statsLine() const {
  return QStringLiteral("stats: tcp-connections=%1 tcp-refused=%2 commands=%3 full-state-requests=%4")
      .arg(m_tcp ? m_tcp->accepted() : 0)
      .arg(m_tcp ? m_tcp->refused() : 0)
      .arg(m_commandsReceived)
      .arg(m_fullStateRequests);
}

quint16 SimHub::tcpPort() const { return m_tcp ? m_tcp->port() : 0; }
quint16 SimHub::udpPort() const { return m_udp ? m_udp->port() : 0; }
QString SimHub::serialPath() const { return m_pty ? m_pty->path() : QString(); }

QStringList SimHub::readinessLines() const {
  QStringList lines;
  if (m_tcp) lines << announcement("tcp", QString::number(tcpPort()));
  if (m_udp) lines << announcement("udp", QString::number(udpPort()));
  if (m_pty) lines << announcement("serial", serialPath());
  return lines;
}

void SimHub::received(const QString& source, const QByteArray& bytes) {
  // Tasks that fell due before these bytes arrived run first.
  m_device.scheduler().advanceTo(now());
  // operator[] creates an empty parser on a source's first bytes. Keeping one per source means
  // partial lines from different peers never join.
  CommandParser& parser = m_parsers[source];
  std::vector<Command> cmds;
  uint64_t ignored = 0;
  m_chunkOutput = 0;
  // Parsing continues to the end even past the output bound, so the parser stays in step with the
  // byte stream. Commands past the bound are only counted as ignored.
  for (qsizetype pos = 0; pos < bytes.size(); pos += kParseSlice) {
    const qsizetype n = std::min(kParseSlice, bytes.size() - pos);
    cmds.clear();
    parser.feed(std::string_view(bytes.constData() + pos, static_cast<size_t>(n)), cmds);
    for (const Command& c : cmds) {
      if (m_chunkOutput >= kMaxOutputPerChunk) {
        ++ignored;
        continue;
      }
      ++m_commandsReceived;
      if (c.kind == Command::Kind::FullState) ++m_fullStateRequests;
      const bool admitted = m_faults.admitCommand(now());
      m_log.received(source, c.text, !admitted);
      if (admitted) m_device.execute(c);
    }
  }
  if (ignored > 0) {
    m_floodIgnored += ignored;
    m_log.event(QStringLiteral("%1: flood, %2 commands ignored").arg(source).arg(ignored));
  }
  // flush sends what this chunk produced; arm schedules whatever the commands set in motion.
  flush();
  arm();
}

QStringList SimHub::controlInput(std::string_view bytes, bool end) {
  m_device.scheduler().advanceTo(now());
  QStringList messages;
  std::vector<std::string> lines;
  int overlong = 0;
  m_controlFramer.feed(bytes, lines, &overlong);
  if (end) m_controlFramer.finish(lines, &overlong);
  if (overlong > 0) {
    const QString text = QStringLiteral("control input: %1 line(s) longer than %2 bytes discarded")
                             .arg(overlong).arg(ControlLineFramer::kMaxLine);
    messages << text;
    m_log.event(text);
  }
  m_chunkOutput = 0;
  qsizetype ignored = 0;
  for (const std::string& line : lines) {
    // Same bound on the work of one chunk as for a peer's bytes.
    if (m_chunkOutput >= kMaxOutputPerChunk) {
      ++ignored;
      continue;
    }
    const ControlAction a = parseControlLine(line);
    switch (a.kind) {
      case ControlAction::Kind::None:
        break;
      case ControlAction::Kind::Invalid:
        messages << a.error;
        m_log.event(a.error + QStringLiteral(": ignored"));
        break;
      case ControlAction::Kind::Burst:
        m_log.control(line);
        m_device.reportFullState();
        break;
      case ControlAction::Kind::Dump:
        m_log.control(line);
        output(QStringLiteral("dump: begin"));
        for (const QString& l : dumpLines()) output(l);
        output(QStringLiteral("dump: end"));
        break;
      case ControlAction::Kind::Stats:
        m_log.control(line);
        output(statsLine());
        break;
      case ControlAction::Kind::Lut:
        m_log.control(line);
        for (const std::string& text : m_device.curves().describe()) m_log.event(QString::fromStdString(text));
        break;
      case ControlAction::Kind::Set:
        // Refused when the address set PADIP currently selects lacks this register (for example a
        // port on the gateway set). Nothing is imposed in that case.
        if (!m_device.canImpose(a.index)) {
          const QString text = QStringLiteral("control line \"%1\": the address set PADIP selects has no %2; nothing changed")
                                   .arg(QString::fromStdString(TranscriptLog::escape(line)),
                                        QString::fromLatin1(zelvan::registerInfo(a.index).name.data(),
                                                            static_cast<qsizetype>(zelvan::registerInfo(a.index).name.size())));
          messages << text;
          m_log.event(text);
          break;
        }
        m_log.control(line);
        m_device.impose(a.index, a.value);
        break;
    }
  }
  if (ignored > 0) {
    const QString text = QStringLiteral("control input: flood, %1 line(s) ignored").arg(ignored);
    messages << text;
    m_log.event(text);
  }
  if (end) m_log.event(QStringLiteral("control input ended"));
  flush();
  arm();
  return messages;
}

void SimHub::reply(const std::string& line) {
  // The + 2 counts the line terminator, which shaped replies carry. Output is counted before mute
  // or drop, so the flood bound holds whatever faults do. An unchanged reply is line.size() + 2
  // bytes; any other size means garbage was added, and the log shows it without its last two
  // bytes.
  m_chunkOutput += static_cast<qsizetype>(line.size()) + 2;
  if (m_faults.muted(now())) {
    m_log.sent(line, "not sent, mute");
    return;
  }
  const auto shaped = m_faults.shapeReply(line, now());
  if (!shaped) {
    m_log.sent(line, "dropped");
    return;
  }
  if (shaped->size() != line.size() + 2) m_log.sent(std::string_view(*shaped).substr(0, shaped->size() - 2), "garbage added");
  else m_log.sent(line);
  m_pending.append(shaped->data(), static_cast<qsizetype>(shaped->size()));
}

void SimHub::pump() {
  m_device.scheduler().advanceTo(now());
  flush();
  arm();
}

// Pending bytes go out at once only when there is no delay and nothing is queued. Otherwise they
// get a due time no earlier than the last queued one: if the delay has ended at t=600 while
// replies wait until 900, new ones are due at max(600, 900) = 900. Past kMaxDelayedBytes they are
// dropped and logged once until a chunk fits again.
void SimHub::flush() {
  if (!m_pending.isEmpty()) {
    const int64_t delay = m_faults.delayAt(now());
    if (delay <= 0 && m_delayed.empty()) {
      broadcast(m_pending);
    } else if (m_delayedBytes + m_pending.size() <= kMaxDelayedBytes) {
      // Replies keep their order: once a delay ends, the new ones still
      // wait behind those held back before.
      int64_t due = now() + std::max<int64_t>(delay, 0);
      if (!m_delayed.empty()) due = std::max(due, m_delayed.back().first);
      m_delayedBytes += m_pending.size();
      m_delayed.emplace_back(due, m_pending);
      m_delayOverflow = false;
    } else if (!m_delayOverflow) {
      m_delayOverflow = true;
      m_log.event(QStringLiteral("delayed replies exceed %1 bytes: replies dropped").arg(kMaxDelayedBytes));
    }
    m_pending.clear();
  }
  while (!m_delayed.empty() && m_delayed.front().first <= now()) {
    m_delayedBytes -= m_delayed.front().second.size();
    broadcast(m_delayed.front().second);
    m_delayed.pop_front();
  }
}

void SimHub::broadcast(const QByteArray& bytes) {
  if (m_tcp) m_tcp->send(bytes);
  if (m_udp) m_udp->send(bytes);
  if (m_pty) m_pty->send(bytes);
}

// Sets the single timer for the earlier of the scheduler's next task and the oldest delayed reply.
// A negative untilNext means no task is scheduled; if no reply waits either, the timer stops. The
// wait is clamped at 2^30 ms for the int cast.
void SimHub::arm() {
  int64_t next = m_device.scheduler().untilNext();
  if (!m_delayed.empty()) {
    const int64_t d = std::max<int64_t>(0, m_delayed.front().first - now());
    next = next < 0 ? d : std::min(next, d);
  }
  if (next < 0) {
    m_timer.stop();
    return;
  }
  m_timer.start(static_cast<int>(std::min<int64_t>(next, 1 << 30)));
}

}  // namespace zsim
