// The control surfaces against the gateway, in one run each:
//   BM_ActionToWire: an OSC action (/zelvan/reg/EFFPA N from a UDP client)
//     until the link hands its command to the transport towards zelvan-sim,
//     against the same command sent by a gateway client over TCP;
//     medians and 90th percentiles in microseconds.
//   BM_ReportToFeedback: one report received by the link until each of 8
//     OSC subscribers has its /zelvan/reg/EFFPA datagram, against the time
//     until each of 8 gateway clients has the report's line; medians and
//     90th percentiles in microseconds (the clients' reading, in this same
//     process, included).
//
// On a loaded two-core machine (load average 7), one run: an action to the
// wire 58 us median (99 us p90) over OSC, 53 us (83 us) through the gateway;
// a report to 8 OSC subscribers 50 us median (70 us p90), to 8 gateway
// clients 158 us (214 us).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <algorithm>
#include <memory>
#include <oscpack/osc/OscOutboundPacketStream.h>
#include <vector>

#include "control/control_actions.h"
#include "control/feedback_model.h"
#include "control/file_control_host.h"
#include "control/osc_server.h"
#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "gateway/gateway_server.h"
#include "sim_process.h"

using namespace zelvan::control;
using bench_support::pumpUntil;
using zelvan::gateway::ClientMode;
using zelvan::gateway::Endpoint;
using zelvan::gateway::TGatewayServer;

namespace {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// Notes when the link hands a command containing `want` to its transport.
struct WireWatch : TLinkObserver {
  QByteArray want;
  bool seen = false;
  void commandSent(std::string_view bytes) override {
    if (!want.isEmpty() && QByteArray(bytes.data(), qsizetype(bytes.size())).contains(want)) seen = true;
  }
};

QByteArray oscMessage(const char* address, int a) {
  char buffer[128];
  osc::OutboundPacketStream p(buffer, sizeof buffer);
  p << osc::BeginMessage(address) << osc::int32(a) << osc::EndMessage;
  return QByteArray(p.Data(), qsizetype(p.Size()));
}

// The surfaces on one link: the OSC server (live, loopback) and the gateway.
struct Surfaces {
  explicit Surfaces(TZelvan_d& link)
      : host(link, QString()), feedback(link, host), actions(link, host, feedback), osc(actions, feedback), gateway(link) {
    QString error;
    osc.listen(Endpoint{QStringLiteral("127.0.0.1"), 0, ClientMode::Live}, &error);
    gateway.listen(Endpoint{QStringLiteral("127.0.0.1"), 0, ClientMode::Live}, &error);
  }
  quint16 oscPort() const { return osc.endpoints().value(0).port; }
  quint16 gatewayPort() const { return gateway.endpoints().value(0).port; }
  FileControlHost host;
  TFeedbackModel feedback;
  TControlActions actions;
  TOscServer osc;
  TGatewayServer gateway;
};

void BM_ActionToWire(benchmark::State& state) {
  bench_support::Simulator sim(0);
  const quint16 simPort = sim.waitForPort();
  if (simPort == 0) return state.SkipWithError(sim.error().toStdString().c_str());
  TZelvan_d link;
  link.SetRanges(zelvan::acceptedRanges());
  if (!bench_support::connectReady(link, simPort)) return state.SkipWithError("the link never became ready");
  Surfaces s(link);
  WireWatch watch;
  link.addObserver(&watch);
  QUdpSocket oscClient;
  QTcpSocket gatewayClient;
  gatewayClient.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  gatewayClient.connectToHost(QStringLiteral("127.0.0.1"), s.gatewayPort());
  if (!gatewayClient.waitForConnected(3000)) return state.SkipWithError("no gateway connection");

  std::vector<double> oscUs, gatewayUs;
  auto toWire = [&](uint32_t value, bool viaOsc) -> double {
    watch.want = QByteArray::number(value) + "ea";
    watch.seen = false;
    QElapsedTimer t;
    t.start();
    if (viaOsc)
      oscClient.writeDatagram(oscMessage("/zelvan/reg/EFFPA", int(value)), QHostAddress::LocalHost, s.oscPort());
    else
      gatewayClient.write(watch.want), gatewayClient.flush();
    if (!pumpUntil([&] { return watch.seen; }, 2000)) return -1;
    const double us = double(t.nsecsElapsed()) / 1000.0;
    // The device's report before the next one, out of the measurement.
    pumpUntil([&] { return link.EFFPA() == value; }, 2000);
    gatewayClient.readAll();
    return us;
  };
  for (auto _ : state) {
    for (uint32_t i = 1; i <= 300; ++i) {
      const double o = toWire((2 * i) % 250, true);
      const double g = toWire((2 * i) % 250 + 1, false);
      if (o < 0 || g < 0) return state.SkipWithError("a command never reached the wire");
      if (i > 20) {
        oscUs.push_back(o);
        gatewayUs.push_back(g);
      }
    }
  }
  link.removeObserver(&watch);
  state.counters["osc_median_us"] = percentile(oscUs, 0.5);
  state.counters["osc_p90_us"] = percentile(oscUs, 0.9);
  state.counters["gateway_median_us"] = percentile(gatewayUs, 0.5);
  state.counters["gateway_p90_us"] = percentile(gatewayUs, 0.9);
}

void BM_ReportToFeedback(benchmark::State& state) {
  TZelvan_d link;  // fed by hand: no device needed
  link.SetRanges(zelvan::acceptedRanges());
  Surfaces s(link);
  constexpr int kClients = 8;
  std::vector<std::unique_ptr<QUdpSocket>> subscribers;
  std::vector<std::unique_ptr<QTcpSocket>> gatewayClients;
  for (int i = 0; i < kClients; ++i) {
    subscribers.push_back(std::make_unique<QUdpSocket>());
    subscribers.back()->bind(QHostAddress::LocalHost, 0);
    char buffer[64];
    osc::OutboundPacketStream p(buffer, sizeof buffer);
    p << osc::BeginMessage("/zelvan/subscribe") << osc::EndMessage;
    subscribers.back()->writeDatagram(QByteArray(p.Data(), qsizetype(p.Size())), QHostAddress::LocalHost, s.oscPort());
    gatewayClients.push_back(std::make_unique<QTcpSocket>());
    gatewayClients.back()->connectToHost(QStringLiteral("127.0.0.1"), s.gatewayPort());
  }
  if (!pumpUntil([&] { return s.osc.subscribers().size() == kClients && s.gateway.clients().size() == kClients; }, 5000))
    return state.SkipWithError("the clients never all came");
  bench_support::pumpFor(200);
  for (auto& u : subscribers)
    while (u->hasPendingDatagrams()) u->receiveDatagram();  // the full state

  std::vector<double> oscUs, gatewayUs;
  for (auto _ : state) {
    for (uint32_t i = 1; i <= 300; ++i) {
      const QByteArray report = "EFPA" + QByteArray::number(i % 250) + "\r\n";
      std::vector<bool> oscGot(kClients, false), tcpGot(kClients, false);
      std::vector<QByteArray> tcpText(kClients);
      double oscDone = -1, tcpDone = -1;
      QElapsedTimer t;
      t.start();
      link.ProcessReceived(report);
      pumpUntil(
          [&] {
            for (int c = 0; c < kClients; ++c) {
              while (subscribers[c]->hasPendingDatagrams())
                if (subscribers[c]->receiveDatagram().data().startsWith("/zelvan/reg/EFFPA")) oscGot[c] = true;
              tcpText[c] += gatewayClients[c]->readAll();
              if (tcpText[c].contains(report)) tcpGot[c] = true;
            }
            const double now = double(t.nsecsElapsed()) / 1000.0;
            if (oscDone < 0 && std::all_of(oscGot.begin(), oscGot.end(), [](bool b) { return b; })) oscDone = now;
            if (tcpDone < 0 && std::all_of(tcpGot.begin(), tcpGot.end(), [](bool b) { return b; })) tcpDone = now;
            return oscDone >= 0 && tcpDone >= 0;
          },
          2000);
      if (oscDone < 0 || tcpDone < 0) return state.SkipWithError("a client never had the report");
      if (i > 20) {
        oscUs.push_back(oscDone);
        gatewayUs.push_back(tcpDone);
      }
    }
  }
  state.counters["osc_8_subscribers_median_us"] = percentile(oscUs, 0.5);
  state.counters["osc_8_subscribers_p90_us"] = percentile(oscUs, 0.9);
  state.counters["gateway_8_clients_median_us"] = percentile(gatewayUs, 0.5);
  state.counters["gateway_8_clients_p90_us"] = percentile(gatewayUs, 0.9);
}

}  // namespace

BENCHMARK(BM_ActionToWire)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportToFeedback)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
