// A hostile device flooding the link over a real loopback TCP connection,
// from its own thread: a hundred megabytes without a line end, a
// one-megabyte line, zero bytes and broken UTF-8, then a burst of 100,000
// valid reports. Measured on the event thread: the longest gap between two
// ticks of a 1 ms timer (the longest stall), the growth of the resident
// memory peak, and how many reports per second the burst delivers. Once
// with the bare link, once with every window of the application built
// (offscreen) so every change handler runs. Goal: longest stall under 50 ms.
// The same stall is measured against a UDP peer that sends full datagrams
// of reports without any pause for three seconds.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>
#include <thread>

#include "app/tzelvan_main.h"
#include "app/zelvan_application.h"
#include "app_bench_support.h"
#include "device/zelvan_d.h"
#include "sim_process.h"

namespace {
// The event thread's pauses: the gaps between the ticks of a 1 ms timer,
// the longest one and how many passed 50 ms.
struct StallProbe {
  StallProbe() {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      const qint64 g = gap.nsecsElapsed();
      gap.restart();
      longest = std::max(longest, g);
      if (g > 50000000LL) ++over50;
    });
  }
  void start() {
    gap.start();
    timer.start();
  }
  void stop() { timer.stop(); }

  QElapsedTimer gap;
  QTimer timer;
  qint64 longest = 0;
  int over50 = 0;
};


constexpr int kReports = 100000;

qint64 statusKb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qsizetype(strlen(key))).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

// Resets the kernel's resident peak to the current resident size.
void resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The device: listens on a loopback port and, once the link has connected,
// writes the whole flood with blocking sends (paced by the link's reads).
class FloodDevice {
 public:
  FloodDevice() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 1) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
  }
  ~FloodDevice() {
    if (thread_.joinable()) thread_.join();
    if (client_ >= 0) ::close(client_);
    ::close(fd_);
  }
  quint16 port() const { return port_; }

  // Accepts the link and writes the flood on a thread of its own.
  void start(const QByteArray& prologue) {
    thread_ = std::thread([this, prologue] {
      client_ = ::accept(fd_, nullptr, nullptr);
      if (client_ < 0) return;
      send(prologue);
      const QByteArray chunk(64 * 1024, 'A');
      for (int i = 0; i < 1600; ++i) send(chunk);  // 100 MiB, no line end
      send("\r\n");
      QByteArray line(1024 * 1024, 'x');
      line.append("\r\n");
      send(line);
      QByteArray garbage;
      for (int i = 0; i < 20000; ++i) garbage.append(i % 7 == 0 ? QByteArray(1, '\0') : QByteArray("\xff\xc3\x28\xe2\x82"));
      // Empty lines after the last zero byte, more than one read long: the
      // bytes after a zero byte of the same read are dropped by the link,
      // and the reports below must all count.
      for (int i = 0; i < 16384; ++i) garbage.append("\r\n");
      send(garbage);
      QByteArray burst;
      for (int i = 1; i <= kReports / 2; ++i) burst += "HP" + QByteArray::number(i % 200) + "\r\nVP" + QByteArray::number(i % 150) + "\r\n";
      send(burst);
      sent_ = true;
    });
  }
  bool sent() const { return sent_; }

 private:
  void send(const QByteArray& b) {
    qsizetype done = 0;
    while (done < b.size()) {
      const ssize_t n = ::send(client_, b.constData() + done, size_t(b.size() - done), MSG_NOSIGNAL);
      if (n <= 0) return;
      done += n;
    }
  }
  int fd_ = -1;
  int client_ = -1;
  quint16 port_ = 0;
  std::thread thread_;
  std::atomic<bool> sent_{false};
};

// Runs one flood against `link` and reports the figures on `state`.
void runFlood(benchmark::State& state, TZelvan_d& link) {
  double worstStall = 0, worstGrowth = 0, rate = 0, stalls = 0;
  for (auto _ : state) {
    FloodDevice device;
    if (device.port() == 0) {
      state.SkipWithError("no loopback port");
      return;
    }
    int reports = 0;
    QElapsedTimer burstClock;
    const TZelvanNotifyEvent previous = link.OnRecString;
    link.OnRecString = [&](QObject* s, int t) {
      if (link.receivedString().startsWith(QLatin1String("HP")) || link.receivedString().startsWith(QLatin1String("VP"))) {
        if (reports++ == 0) burstClock.start();
      }
      if (previous) previous(s, t);
    };
    const qint64 rssBefore = statusKb("VmRSS:");
    resetPeak();

    StallProbe probe;

    link.setConType(CON_NONE);
    link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
    link.setIpRemotePort(device.port());
    device.start(QByteArrayLiteral("DEV36\r\n"));
    link.setConType(CON_TCP);
    probe.start();
    const bool done = bench_support::pumpUntil([&] { return device.sent() && reports >= kReports; }, 120000);
    const double burstSeconds = double(burstClock.nsecsElapsed()) / 1e9;
    probe.stop();
    link.OnRecString = previous;
    link.setConType(CON_NONE);
    if (!done) {
      state.SkipWithError("the flood's reports did not all arrive");
      return;
    }
    if (link.receiveBufferSize() > 10) state.SkipWithError("the receive buffer kept more than an unfinished line");
    worstStall = std::max(worstStall, double(probe.longest) / 1e6);
    worstGrowth = std::max(worstGrowth, double(statusKb("VmHWM:") - rssBefore) / 1024.0);
    rate = kReports / std::max(burstSeconds, 1e-6);
    stalls += probe.over50;
  }
  state.counters["longest_stall_ms"] = worstStall;
  state.counters["peak_rss_growth_MB"] = worstGrowth;
  state.counters["reports_per_s"] = rate;
  // Stalls over 50 ms per flood, on average.
  state.counters["stalls_over_50ms"] = stalls / double(state.iterations());
}


void BM_FloodBareLink(benchmark::State& state) {
  TZelvan_d link;
  link.setSupervisorTimeScale(100000);  // no identity queries in the way
  runFlood(state, link);
}
BENCHMARK(BM_FloodBareLink)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FloodWithWindows(benchmark::State& state) {
  TZelvanApplication app;
  app.start(false);
  TZelvan_main* m = app.main();
  m->show();
  QApplication::processEvents();
  runFlood(state, *m->link());
}
BENCHMARK(BM_FloodWithWindows)->Unit(benchmark::kMillisecond)->Iterations(3);

// A UDP peer on its own thread: from a loopback port of its own it sends
// datagrams of valid reports to `linkPort` without pause until stopped.
class UdpFloodPeer {
 public:
  UdpFloodPeer() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
  }
  ~UdpFloodPeer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  quint16 port() const { return port_; }
  uint64_t datagrams() const { return sent_; }

  void start(quint16 linkPort) {
    thread_ = std::thread([this, linkPort] {
      QByteArray d;
      for (int i = 0; d.size() < 8000; ++i) d += "HP" + QByteArray::number(i % 200) + "\r\nVP" + QByteArray::number(i % 150) + "\r\n";
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      to.sin_port = htons(linkPort);
      while (!stop_) {
        if (::sendto(fd_, d.constData(), size_t(d.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) > 0) ++sent_;
      }
    });
  }
  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  int fd_ = -1;
  quint16 port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> sent_{0};
};

quint16 freeUdpPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  quint16 port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// Three seconds of a UDP peer that never pauses: the longest gap between
// two ticks of a 1 ms timer on the event thread. With `intoLink` false the
// peer floods a port nobody reads instead: the stall the sender alone
// causes on this machine (it shares the processors), for comparison.
void runUdpFlood(benchmark::State& state, TZelvan_d& link, bool intoLink = true) {
  double worstStall = 0, reports = 0, stalls = 0;
  for (auto _ : state) {
    UdpFloodPeer peer;
    const quint16 local = freeUdpPort();
    if (peer.port() == 0 || local == 0) {
      state.SkipWithError("no loopback port");
      return;
    }
    link.setConType(CON_NONE);
    link.setIpLocalPort(local);
    link.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
    link.setIpRemotePort(peer.port());
    int taken = 0;
    const TZelvanNotifyEvent previous = link.OnRecString;
    link.OnRecString = [&](QObject* s, int t) {
      ++taken;
      if (previous) previous(s, t);
    };
    link.setConType(CON_UDP);
    if (!link.UdpActive()) {
      state.SkipWithError("the link's UDP port did not open");
      return;
    }
    StallProbe probe;
    QUdpSocket sink;  // bound and never read: the system drops what overflows
    if (!intoLink) sink.bind(QHostAddress::LocalHost, 0);
    peer.start(intoLink ? local : sink.localPort());
    probe.start();
    bench_support::pumpUntil([] { return false; }, 3000);
    probe.stop();
    peer.stop();
    link.OnRecString = previous;
    link.setConType(CON_NONE);
    if (intoLink && taken == 0) state.SkipWithError("no report of the flood arrived");
    worstStall = std::max(worstStall, double(probe.longest) / 1e6);
    reports += taken;
    stalls += probe.over50;
  }
  state.counters["longest_stall_ms"] = worstStall;
  state.counters["reports_taken"] = reports / double(state.iterations());
  state.counters["stalls_over_50ms"] = stalls / double(state.iterations());
}

void BM_UdpFloodBareLink(benchmark::State& state) {
  TZelvan_d link;
  link.setSupervisorTimeScale(100000);
  runUdpFlood(state, link);
}
BENCHMARK(BM_UdpFloodBareLink)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UdpFloodElsewhere(benchmark::State& state) {
  TZelvan_d link;
  link.setSupervisorTimeScale(100000);
  runUdpFlood(state, link, false);
}
BENCHMARK(BM_UdpFloodElsewhere)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UdpFloodWithWindows(benchmark::State& state) {
  TZelvanApplication app;
  app.start(false);
  TZelvan_main* m = app.main();
  m->show();
  QApplication::processEvents();
  runUdpFlood(state, *m->link());
}
BENCHMARK(BM_UdpFloodWithWindows)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
