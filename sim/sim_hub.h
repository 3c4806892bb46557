// SimHub: one simulator run. It owns the device, the transports, the fault
// injection and the transcript; it parses what each peer sends, runs the
// device's clock from a real one, and sends every report to every peer.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "device/command_parser.h"
#include "sim/control_lines.h"
#include "sim/fault_injector.h"
#include "sim/sim_device.h"
#include "sim/sim_options.h"
#include "sim/transcript_log.h"

namespace zsim {

// The device's command framing, shared with the application's gateway.
using zelvan::Command;
using zelvan::CommandParser;

class TcpTransport;
class UdpTransport;
class PtyTransport;
class Transport;

class SimHub : public QObject {
 public:
  // Replies held back by --delay are capped here; beyond it they are dropped.
  static constexpr qsizetype kMaxDelayedBytes = 1 << 20;
  // Output one received chunk may cause (counting reports that a fault
  // drops); the rest of a flood is ignored so that a chunk of "#" or "?"
  // cannot make the event thread work for minutes.
  static constexpr qsizetype kMaxOutputPerChunk = 256 * 1024;
  // Received bytes are parsed and executed in slices of this size.
  static constexpr qsizetype kParseSlice = 4096;

  explicit SimHub(const SimSettings& settings, QObject* parent = nullptr);
  ~SimHub() override;

  // Opens the transports; on failure nothing stays open and error says why.
  bool start(QString* error);

  quint16 tcpPort() const;
  quint16 udpPort() const;
  QString serialPath() const;
  // The lines a script waits for: "tcp: PORT", "udp: PORT", "serial: PATH".
  QStringList readinessLines() const;

  SimDevice& device() { return m_device; }
  const FaultInjector& faults() const { return m_faults; }
  uint64_t floodIgnored() const { return m_floodIgnored; }
  const SimSettings& settings() const { return m_settings; }
  // Control input (see control_lines.h): applies the lines the bytes
  // complete, sends the reports they cause to every peer like the reports
  // of a command, and returns a message for every line refused. `end`: the
  // input is over, a last unterminated line counts. Control lines are not
  // commands of a peer: they do not count towards --mute-after.
  QStringList controlInput(std::string_view bytes, bool end = false);

  // Milliseconds since the simulator started: the clock of the fault
  // injection (mute windows, fault schedule) and of the delayed replies.
  int64_t now() const { return m_clock.elapsed(); }

  // The whole register state as "NAME=VALUE" lines, by reply name in index
  // order: per-channel registers as NAME[1] .. NAME[8], address octets as
  // NAME[1] .. NAME[3] (own, remote, gateway), the ports as PORT[1] (own)
  // and PORT[2] (remote), the netmask as NTMK with its host bits.
  QStringList dumpLines() const;
  // "stats: tcp-connections=N tcp-refused=N commands=N full-state-requests=N".
  QString statsLine() const;
  // Commands received from every peer (ignored ones included), and of them
  // the full-state requests "#".
  uint64_t commandsReceived() const { return m_commandsReceived; }
  uint64_t fullStateRequests() const { return m_fullStateRequests; }
  // The fault window announced last (0: none open).
  uint64_t faultWindow() const { return m_window; }

  // Lines for standard output beyond the readiness lines: the answers to
  // the "dump" and "stats" control lines, "fault: begin N" and "fault: end N"
  // when a scheduled fault window opens and closes, and "serial: PATH" when
  // a new pseudo-terminal replaces a closed one. Unset: they are dropped.
  std::function<void(const QString& line)> onOutput;

 private:
  void attach(Transport* t);
  void received(const QString& source, const QByteArray& bytes);
  void reply(const std::string& line);
  void pump();
  void flush();
  void broadcast(const QByteArray& bytes);
  void arm();
  void output(const QString& line);
  void faultBoundary();
  void applySerialFault(int64_t t);

  SimSettings m_settings;
  SimDevice m_device;
  FaultInjector m_faults;
  TranscriptLog m_log;
  QElapsedTimer m_clock;
  QTimer m_timer;
  std::map<QString, CommandParser> m_parsers;
  ControlLineFramer m_controlFramer;
  QByteArray m_pending;
  std::deque<std::pair<int64_t, QByteArray>> m_delayed;
  qsizetype m_delayedBytes = 0;
  bool m_delayOverflow = false;
  uint64_t m_floodIgnored = 0;
  uint64_t m_commandsReceived = 0;
  uint64_t m_fullStateRequests = 0;
  // Fault schedule: the window announced last, and the timer that wakes at
  // the next window boundary.
  uint64_t m_window = 0;
  QTimer m_faultTimer;
  // Report bytes produced since the current chunk began, whether they go
  // out, are dropped or are held back by a mute: bounds the work of a chunk.
  qsizetype m_chunkOutput = 0;
  std::unique_ptr<TcpTransport> m_tcp;
  std::unique_ptr<UdpTransport> m_udp;
  std::unique_ptr<PtyTransport> m_pty;
};

}  // namespace zsim
