// zelvan-sim as a child process for the reliability tests: started with
// --control, its standard output read line by line (transport
// announcements, fault windows, dumps, counters), control lines written to
// its standard input; and the comparison of a link's register mirror with
// the simulator's dump.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>

class TZelvan_d;

namespace reliability {

// Runs the event loop (sleeping between events) until cond() holds or
// timeoutMs have passed; cond() is looked at every few milliseconds.
bool pumpUntil(const std::function<bool()>& cond, int timeoutMs);
void pumpFor(int ms);

// One register value per dump key: "NAME" or "NAME[n]".
using Dump = std::map<QString, uint32_t>;

class SimProcess {
 public:
  SimProcess() = default;
  ~SimProcess() { kill(); }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Starts the simulator with `args` and --control, and waits until it has
  // announced every transport it serves. False (and error set) on failure.
  bool start(const QStringList& args, QString* error);
  // Kills it at once (no goodbye on any transport) and waits for its end.
  void kill();
  bool running() const { return m_proc.state() != QProcess::NotRunning; }

  quint16 tcpPort();
  quint16 udpPort();
  // The pseudo-terminal announced last ("serial: PATH").
  QString serialPath();

  // Whether the line has appeared on standard output since the start.
  bool seen(const QString& line);
  bool waitForLine(const QString& line, int timeoutMs);
  // Writes one control line (a line end is added).
  void control(const QByteArray& line);
  // The whole register state ("dump"); empty when it does not come.
  Dump dump(int timeoutMs = 5000);
  // The counters ("stats"), by name; empty when they do not come.
  std::map<QString, uint64_t> stats(int timeoutMs = 5000);
  QString output() { return (read(), m_lines.join('\n')); }

 private:
  void read();
  QString announced(const QString& transport);

  QProcess m_proc;
  QByteArray m_partial;
  QStringList m_lines;
};

// Every register of the link's mirror against the dump, key by key: the
// differences as "KEY: link L, device D" (empty when they are equal).
QStringList mirrorDifferences(const TZelvan_d& link, const Dump& dump);

}  // namespace reliability
