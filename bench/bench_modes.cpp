// The operating modes with every window built, offscreen: the device
// reports Matrix mode, every block moves to the Matrix and settings
// windows and the windows are laid out; then Mixer mode gives everything
// back. Goal: median under 50 ms for each relayout. Beside it, the names
// carried to every place (rename and the memory lists' refresh).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>

#include "app/labels.h"
#include "app/mode_layout.h"
#include "app/tzelvan_main.h"
#include "app/zelvan_application.h"
#include "app_bench_support.h"
#include "device/zelvan_d.h"

namespace {

void relayout(benchmark::State& state, bool toMatrix) {
  TZelvanApplication app;
  app.start(false);
  TZelvan_main* m = app.main();
  TZelvan_d& link = *m->link();
  m->show();
  link.ProcessReceived(QByteArrayLiteral("DEV36\r\nMTRX0\r\n"));
  QApplication::processEvents();
  const QByteArray there = toMatrix ? QByteArrayLiteral("MTRX1\r\n") : QByteArrayLiteral("MTRX0\r\n");
  const QByteArray back = toMatrix ? QByteArrayLiteral("MTRX0\r\n") : QByteArrayLiteral("MTRX1\r\n");
  if (!toMatrix) {
    link.ProcessReceived(back);
    QApplication::processEvents();
  }
  for (auto _ : state) {
    link.ProcessReceived(there);
    QApplication::processEvents();  // the moved windows laid out and shown
    state.PauseTiming();
    link.ProcessReceived(back);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  const auto expected = toMatrix ? zelvan::core::OperatingMode::Mixer : zelvan::core::OperatingMode::Matrix;
  if (m->modes().layoutMode() != expected) state.SkipWithError("the layout did not follow the reports");
}

void BM_MixerToMatrix(benchmark::State& state) { relayout(state, true); }
void BM_MatrixToMixer(benchmark::State& state) { relayout(state, false); }
BENCHMARK(BM_MixerToMatrix)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MatrixToMixer)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RenameEverywhere(benchmark::State& state) {
  TZelvanApplication app;
  app.start(false);
  TZelvan_main* m = app.main();
  for (auto _ : state) {
    m->labels().rename();
    for (int i = 1; i <= 14; ++i) m->labels().logorename(i);
  }
}
BENCHMARK(BM_RenameEverywhere)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
