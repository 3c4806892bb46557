// The embedded soft-edge mode with every window built, offscreen:
//   BM_GatherAndGiveBack   the mode reported on, then off (goal: median
//                          under 50 ms for each of the two)
//   BM_GraphRepaint        the 307 x 307 curve graph repainted after a
//                          pointer move of a dragged point (goal: 5 ms)
//   BM_UploadOverTcp       a 510-entry table uploaded against zelvan-sim,
//                          each entry sent on the echo of the previous one
//                          (time per entry)
//   BM_UploadWithoutEchoes the same with the echoes withheld: the fallback
//                          holds each entry one second (4 entries)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QMouseEvent>
#include <QPushButton>

#include "app/embedded_layout.h"
#include "panel/softedge/softedge_feature.h"
#include "app/tzelvan_main.h"
#include "app/zelvan_application.h"
#include "app_bench_support.h"
#include "device/zelvan_d.h"
#include "panel/softedge/softedge_graph.h"
#include "panel/softedge/softedge_upload.h"
#include "panel/softedge/softedge_window.h"
#include "sim_process.h"

using zelvan::softedge::TForm_Embedded_Softedge;

namespace {

void modeSwitch(benchmark::State& state, bool on) {
  TZelvanApplication app;
  app.start(false);
  TZelvan_main* m = app.main();
  TZelvan_d& link = *m->link();
  m->show();
  link.ProcessReceived(QByteArrayLiteral("DEV36\r\nMTRX0\r\nEDSB0\r\n"));
  QApplication::processEvents();
  const QByteArray there = on ? QByteArrayLiteral("EDSB1\r\n") : QByteArrayLiteral("EDSB0\r\n");
  const QByteArray back = on ? QByteArrayLiteral("EDSB0\r\n") : QByteArrayLiteral("EDSB1\r\n");
  if (!on) {
    link.ProcessReceived(back);
    QApplication::processEvents();
  }
  for (auto _ : state) {
    link.ProcessReceived(there);
    QApplication::processEvents();
    state.PauseTiming();
    link.ProcessReceived(back);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (m->embeddedLayout()->gathered() == on)
    state.SkipWithError("the layout did not follow the reports");
}
void BM_Gather(benchmark::State& state) { modeSwitch(state, true); }
void BM_GiveBack(benchmark::State& state) { modeSwitch(state, false); }
BENCHMARK(BM_Gather)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GiveBack)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GraphRepaint(benchmark::State& state) {
  TZelvanApplication app;
  app.start(false);
  TForm_Embedded_Softedge* se = app.main()->windows().softEdge;
  zelvan::softedge::TSoftEdgeGraph* graph = se->PBx_softedge();
  graph->resize(graph->size());
  // A point held: each move changes the curve, then the box is painted.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(135, 222), QPointF(135, 222), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(graph, &press);
  QPixmap canvas(graph->size());
  int x = 100;
  for (auto _ : state) {
    x = x >= 200 ? 100 : x + 1;
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 150), QPointF(x, 150), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(graph, &move);
    // The box painted as the screen would (the window is not shown offscreen).
    graph->render(&canvas);
  }
  if (graph->dragged() == 0) state.SkipWithError("no point was dragged");
}
BENCHMARK(BM_GraphRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

#ifdef ZELVAN_SIM_PATH
// The application connected to a simulator started with `extra` options,
// in the embedded mode with the overlap size `edgsiz`.
struct Connected {
  explicit Connected(const QStringList& extra) : sim(0, extra) {}
  bool start(benchmark::State& state, uint32_t edgsiz) {
    const quint16 port = sim.waitForPort();
    if (port == 0) {
      state.SkipWithError(sim.error().toStdString().c_str());
      return false;
    }
    app.start(false);
    TZelvan_d& link = *app.main()->link();
    if (!bench_support::connectReady(link, port)) {
      state.SkipWithError("the link never became ready");
      return false;
    }
    link.setEDSEB(true);
    link.setEDGSIZ(edgsiz);
    return bench_support::pumpUntil([&] { return link.EDSEB() && link.EDGSIZ() == edgsiz; }, 5000);
  }
  bench_support::Simulator sim;
  TZelvanApplication app;
};

void BM_UploadOverTcp(benchmark::State& state) {
  Connected c({});
  if (!c.start(state, 255)) return;
  TForm_Embedded_Softedge* se = c.app.main()->windows().softEdge;
  int entries = 0;
  double totalMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    se->BitBtn_envoi()->click();
    entries = se->upload().progressMaximum();
    if (!bench_support::pumpUntil([&] { return !se->upload().sending(); }, 60000)) state.SkipWithError("the upload never ended");
    totalMs += double(t.nsecsElapsed()) / 1e6;
  }
  state.counters["entries"] = entries;
  state.counters["us_per_entry"] = entries > 0 ? 1000.0 * totalMs / double(entries * state.iterations()) : 0;
}
BENCHMARK(BM_UploadOverTcp)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();

void BM_UploadWithoutEchoes(benchmark::State& state) {
  Connected c({QStringLiteral("--lut-echo"), QStringLiteral("off")});
  if (!c.start(state, 2)) return;
  TForm_Embedded_Softedge* se = c.app.main()->windows().softEdge;
  for (auto _ : state) {
    se->BitBtn_envoi()->click();
    if (!bench_support::pumpUntil([&] { return !se->upload().sending(); }, 20000)) state.SkipWithError("the upload never ended");
  }
}
BENCHMARK(BM_UploadWithoutEchoes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2)->UseRealTime();
#endif

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
