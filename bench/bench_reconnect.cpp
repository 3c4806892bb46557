// The link reconnecting over TCP to a device that is not there to stay:
// zelvan-sim --refuse accepts every connection and closes it at once. Over
// 15 s of real time each: the connection attempts per second the simulator
// counted, and the share of one core the link's process used. For
// comparison, the same with nothing listening on the port.
//
// On a two-core machine, retrying at once after every failure made about
// 8,200 attempts/s and used 22 % of a core against the refusing device
// (33 % with nothing listening); with the retries backing off to one per
// poll period, 0.8 attempts/s and 0.02 % of a core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>

#include "../sim/announcement.h"
#include "device/catalogue.h"
#include "device/zelvan_d.h"

namespace {

constexpr int kSpellMs = 15000;

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for ms milliseconds, waiting for events (no polling).
void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until done() holds or ms milliseconds have passed.
bool runUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// zelvan-sim --refuse on a free loopback port, reading control lines.
class RefusingSimulator {
 public:
  RefusingSimulator() {
    proc_.setProgram(QStringLiteral(ZELVAN_SIM_PATH));
    proc_.setArguments({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--udp"), QStringLiteral("off"),
                        QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--refuse"),
                        QStringLiteral("--control")});
    proc_.start();
  }
  ~RefusingSimulator() {
    proc_.kill();
    proc_.waitForFinished(3000);
  }
  quint16 waitForPort() {
    if (!proc_.waitForStarted(5000)) return 0;
    quint16 port = 0;
    runUntil(
        [&] {
          out_ += proc_.readAllStandardOutput();
          port = zsim::announced(out_, "tcp").toUShort();
          return port != 0;
        },
        5000);
    return port;
  }
  // The TCP connections the simulator accepted so far; -1 when it does not say.
  long long connections() {
    out_.clear();
    proc_.write("stats\n");
    QByteArray value;
    runUntil(
        [&] {
          out_ += proc_.readAllStandardOutput();
          const qsizetype at = out_.indexOf("tcp-connections=");
          if (at < 0 || out_.indexOf('\n', at) < 0) return false;
          value = out_.mid(at + 16, out_.indexOf(' ', at) - at - 16);
          return true;
        },
        5000);
    bool ok = false;
    const long long n = value.toLongLong(&ok);
    return ok ? n : -1;
  }

 private:
  QProcess proc_;
  QByteArray out_;
};

TZelvan_d* makeLink(quint16 port) {
  auto* link = new TZelvan_d;
  link->SetRanges(zelvan::acceptedRanges());
  link->setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  link->setIpRemotePort(port);
  return link;
}

// The link on TCP for one spell: its length in seconds and the share of a
// core the process used meanwhile.
struct Spell {
  double seconds = 0;
  double cpuPercent = 0;
};
Spell reconnectFor(TZelvan_d& link) {
  const double cpu0 = cpuSeconds();
  QElapsedTimer wall;
  wall.start();
  link.setConType(CON_TCP);
  runFor(kSpellMs);
  link.setConType(CON_NONE);
  Spell s;
  s.seconds = static_cast<double>(wall.elapsed()) / 1000.0;
  s.cpuPercent = 100.0 * (cpuSeconds() - cpu0) / s.seconds;
  return s;
}

void BM_RefusingDevice(benchmark::State& state) {
  double attemptsPerSecond = 0, cpuPercent = 0;
  for (auto _ : state) {
    RefusingSimulator sim;
    const quint16 port = sim.waitForPort();
    if (port == 0) {
      state.SkipWithError("zelvan-sim did not start");
      return;
    }
    const long long before = sim.connections();
    std::unique_ptr<TZelvan_d> link(makeLink(port));
    const Spell spell = reconnectFor(*link);
    const long long after = sim.connections();
    if (before < 0 || after < 0) {
      state.SkipWithError("zelvan-sim gave no counters");
      return;
    }
    attemptsPerSecond = static_cast<double>(after - before) / spell.seconds;
    cpuPercent = spell.cpuPercent;
  }
  state.counters["attempts_per_s"] = attemptsPerSecond;
  state.counters["cpu_percent"] = cpuPercent;
}

void BM_NothingListening(benchmark::State& state) {
  double cpuPercent = 0;
  for (auto _ : state) {
    quint16 port = 0;
    {
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost, 0);
      port = probe.serverPort();
    }
    std::unique_ptr<TZelvan_d> link(makeLink(port));
    cpuPercent = reconnectFor(*link).cpuPercent;
  }
  state.counters["cpu_percent"] = cpuPercent;
}

}  // namespace

BENCHMARK(BM_RefusingDevice)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_NothingListening)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
