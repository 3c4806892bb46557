// The device gateway: what it costs a client, the device and the event thread.
//   BM_CommandLatency: a command's round trip (sent until the device's report
//     of it arrived) from a client connected to zelvan-sim directly and from
//     a client going through the gateway, alternately in one run; medians and
//     the gateway's added median in microseconds.
//   BM_BurstFanout: one full-state burst through the link with the gateway
//     on and no client, and with 16 clients (each line to each client, the
//     writes included); medians and the added time in milliseconds.
//   BM_IdleClientMemory: heap in use per connected idle client (200 clients
//     on plain system sockets, so only the gateway's side is counted).
//
// On a loaded two-core machine: median round trip 161 us direct, 202 us
// through the gateway (41 us added; the 90th percentiles, about 48 ms, are
// the same on both paths); a 3 KB full-state burst 0.031 ms with no client,
// 0.057 ms with 16 (0.025 ms added, 0.22 ms until all 16 had read it);
// 2.9 KB of heap per idle client.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>
#include <vector>

#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "gateway/gateway_server.h"
#include "gateway/mirror_answers.h"
#include "sim_process.h"

using namespace zelvan::gateway;
using bench_support::pumpUntil;

namespace {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}
double median(const std::vector<double>& v) {
  return percentile(v, 0.5);
}

quint16 listenAnywhere(TGatewayServer& gateway) {
  QString error;
  if (!gateway.listen(Endpoint{kLoopback, 0, ClientMode::Live}, &error)) return 0;
  return gateway.endpoints().value(0).port;
}

void BM_CommandLatency(benchmark::State& state) {
  bench_support::Simulator sim(0);
  const quint16 simPort = sim.waitForPort();
  if (simPort == 0) return state.SkipWithError(sim.error().toStdString().c_str());
  TZelvan_d link;
  link.SetRanges(zelvan::acceptedRanges());
  if (!bench_support::connectReady(link, simPort)) return state.SkipWithError("the link never became ready");
  TGatewayServer gateway(link);
  const quint16 gatewayPort = listenAnywhere(gateway);
  QTcpSocket direct, through;
  for (QTcpSocket* s : {&direct, &through}) s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  direct.connectToHost(QStringLiteral("127.0.0.1"), simPort);
  through.connectToHost(QStringLiteral("127.0.0.1"), gatewayPort);
  if (!direct.waitForConnected(3000) || !through.waitForConnected(3000))
    return state.SkipWithError("no connection");

  std::vector<double> directUs, throughUs;
  QByteArray gotDirect, gotThrough;
  auto roundTrip = [&](QTcpSocket& s, QByteArray& got, uint32_t value) -> double {
    const QByteArray report = "EFPA" + QByteArray::number(value) + "\r\n";
    got.clear();
    QElapsedTimer t;
    t.start();
    s.write(QByteArray::number(value) + "ea");
    if (!pumpUntil([&] { return (got += s.readAll()).contains(report); }, 2000)) return -1;
    return double(t.nsecsElapsed()) / 1000.0;
  };
  for (auto _ : state) {
    for (uint32_t i = 1; i <= 400; ++i) {
      // The device echoes to every peer: even values go direct, odd ones
      // through the gateway, so every report is told apart (an 8-bit setting).
      const double d = roundTrip(direct, gotDirect, (2 * i) % 250);
      const double g = roundTrip(through, gotThrough, (2 * i) % 250 + 1);
      if (d < 0 || g < 0) return state.SkipWithError("a report never came");
      if (i > 20) {  // the first ones warm the connections up
        directUs.push_back(d);
        throughUs.push_back(g);
      }
    }
  }
  state.counters["direct_median_us"] = median(directUs);
  state.counters["gateway_median_us"] = median(throughUs);
  state.counters["added_median_us"] = median(throughUs) - median(directUs);
  state.counters["direct_p90_us"] = percentile(directUs, 0.9);
  state.counters["gateway_p90_us"] = percentile(throughUs, 0.9);
}

void BM_BurstFanout(benchmark::State& state) {
  TZelvan_d link;  // fed by hand: no device needed
  link.SetRanges(zelvan::acceptedRanges());
  TGatewayServer gateway(link);
  const quint16 port = listenAnywhere(gateway);
  std::string burstText;
  MirrorAnswers(link).fullState(-1, -1, burstText);
  const QByteArray burst = QByteArray::fromStdString(burstText);
  std::vector<std::unique_ptr<QTcpSocket>> clients;
  qint64 received = 0;

  // One burst through the link and the gateway's posted fan-out into the
  // clients' connections, timed; then until every client has read all of
  // it (the clients' reading, in this same process, included).
  std::vector<double> delivered;
  auto once = [&]() -> double {
    QElapsedTimer t;
    t.start();
    link.ProcessReceived(burst);
    QCoreApplication::sendPostedEvents(&gateway);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const qint64 want = received + burst.size() * qint64(clients.size());
    pumpUntil(
        [&] {
          for (auto& c : clients) received += c->readAll().size();
          return received >= want;
        },
        5000);
    if (!clients.empty()) delivered.push_back(double(t.nsecsElapsed()) / 1e6);
    return ms;
  };
  std::vector<double> alone, fanned;
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) alone.push_back(once());
    for (int i = 0; i < 16; ++i) {
      clients.push_back(std::make_unique<QTcpSocket>());
      clients.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
      clients.back()->waitForConnected(3000);
    }
    if (!pumpUntil([&] { return gateway.clients().size() == 16; }, 3000))
      return state.SkipWithError("no clients");
    for (int i = 0; i < 50; ++i) fanned.push_back(once());
  }
  state.counters["burst_bytes"] = double(burst.size());
  state.counters["no_client_ms"] = median(alone);
  state.counters["16_clients_ms"] = median(fanned);
  state.counters["added_ms"] = median(fanned) - median(alone);
  state.counters["all_16_read_ms"] = median(delivered);
}

void BM_IdleClientMemory(benchmark::State& state) {
  TZelvan_d link;
  TGatewayServer gateway(link);
  Limits limits;
  limits.maxClients = 256;
  gateway.setLimits(limits);
  const quint16 port = listenAnywhere(gateway);
  constexpr int kClients = 200;
  std::vector<int> fds;
  double perClient = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < kClients; ++i) {
      // A few at a time, accepted before the next ones: the listen queue is short.
      if (i % 20 == 0 && !pumpUntil([&] { return gateway.clients().size() == size_t(i); }, 5000))
        return state.SkipWithError("the clients were not accepted");
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(port);
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (fd >= 0) ::close(fd);
        return state.SkipWithError("cannot connect");
      }
      fds.push_back(fd);
    }
    if (!pumpUntil([&] { return gateway.clients().size() == size_t(kClients); }, 5000))
      return state.SkipWithError("the clients were not all accepted");
    bench_support::pumpFor(100);
    const size_t after = mallinfo2().uordblks;
    perClient = double(after - before) / kClients;
  }
  for (int fd : fds) ::close(fd);
  state.counters["heap_bytes_per_client"] = perClient;
}

}  // namespace

BENCHMARK(BM_CommandLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BurstFanout)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IdleClientMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
