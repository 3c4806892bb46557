// The application left running against zelvan-sim for a long time, every
// window built (offscreen): round after round the simulator sends its
// full-state burst (the control line "burst"), a paced position slider is
// dragged, TAKE is pressed and a snapshot is saved. After a warm-up the
// resident memory is noted; at the end its drift, and every round checks
// that the link's receive buffer, its TCP send queue and the slider pacing
// buffers have drained back to nothing.
//
// ZELVAN_SOAK_SECONDS sets the running time (600 by default). The program
// exits non-zero when the resident memory drifts by more than
// ZELVAN_SOAK_MAX_DRIFT_MB (1 by default) or a queue or buffer failed to
// drain, so a test script can run it as a check. Goal: drift under 1 MB.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QProcess>
#include <QScrollBar>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "../sim/announcement.h"
#include "app/tzelvan_main.h"
#include "app/zelvan_application.h"
#include "app_bench_support.h"
#include "device/zelvan_d.h"
#include "sim_process.h"
#include "widgets/ttamponvar.h"

namespace {

using bench_support::pumpFor;
using bench_support::pumpUntil;

bool g_failed = false;

// Resident memory without the two caches that fill up to their own bound
// over many minutes and so would read as a drift: the style's pixmap cache
// (every button state and size painted once, up to 10 MB) is emptied, and
// the C library hands its free pages back (it keeps freed memory of its
// arenas for later use). The debug console's log is bounded too (5000
// lines); the bursts of the warm-up fill it.
double residentMb() {
  QPixmapCache::clear();
  malloc_trim(0);
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = f.readAll().split(' ');
  return fields.size() > 1 ? double(fields[1].toLongLong()) * 4096.0 / (1024.0 * 1024.0) : 0;
}

// Bytes the application holds on the heap (small blocks and mapped ones).
double heapMb() {
  const struct mallinfo2 mi = mallinfo2();
  return double(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
}

int envInt(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok && v > 0 ? v : fallback;
}

// Values queued in a pacing buffer and not yet sent.
uint32_t pending(const TTamponVar& b) {
  if (b.Vide()) return 0;
  const uint32_t w = b.Pointeur_Write(), r = b.Pointeur_Read();
  return w >= r ? w - r : w + TTamponVar::kSlotCount - 1 - r;
}

template <class T>
T* findIn(const TZelvanApplication& app, const char* name) {
  for (QWidget* w : app.all())
    if (auto* t = w->findChild<T*>(QLatin1String(name))) return t;
  return nullptr;
}

// The floor of the samples of a stretch of the run. Memory held by bounded
// buffers rises and falls in a sawtooth (the debug console's text buffer,
// 5000 lines, is compacted when enough of it is no longer reachable), so a
// sample or a median reads the phase of the tooth; the floor over a stretch
// longer than one tooth only moves when something keeps what it took.
double floorOf(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

#ifdef ZELVAN_SIM_PATH
void BM_Soak(benchmark::State& state) {
  const int seconds = envInt("ZELVAN_SOAK_SECONDS", 600);
  const double maxDriftMb = envInt("ZELVAN_SOAK_MAX_DRIFT_MB", 1);
  // ZELVAN_SOAK_STEPS picks the steps of a round (to find which one holds
  // on to memory): any of burst, drag, take, save; all by default.
  const QByteArray steps = qEnvironmentVariableIsEmpty("ZELVAN_SOAK_STEPS") ? QByteArray("burst,drag,take,save")
                                                                             : qgetenv("ZELVAN_SOAK_STEPS");
  const bool doBurst = steps.contains("burst"), doDrag = steps.contains("drag"), doTake = steps.contains("take"),
             doSave = steps.contains("save");
  // The simulator with control lines on its standard input.
  QProcess sim;
  sim.setProgram(QStringLiteral(ZELVAN_SIM_PATH));
  sim.setArguments({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--udp"), QStringLiteral("off"),
                    QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--control")});
  sim.start();
  QByteArray announcement;
  quint16 port = 0;
  pumpUntil(
      [&] {
        announcement += sim.readAllStandardOutput();
        port = zsim::announced(announcement, "tcp").toUShort();
        return port != 0;
      },
      5000);
  if (port == 0) {
    state.SkipWithError("the simulator announced no port");
    g_failed = true;
    return;
  }
  // Its standard output (dump, stats) is not used: read and dropped.
  QObject::connect(&sim, &QProcess::readyReadStandardOutput, [&] { sim.readAllStandardOutput(); });

  TZelvanApplication app;
  app.start(false);
  TZelvan_main* m = app.main();
  m->show();
  TZelvan_d& link = *m->link();
  if (!bench_support::connectReady(link, port)) {
    state.SkipWithError("the link never became ready");
    g_failed = true;
    return;
  }
  auto* bar = findIn<QScrollBar>(app, "ScrollBar_hpos_logo_1M");
  auto* take = findIn<QAbstractButton>(app, "BitBtn_Take");
  QTcpSocket* socket = link.findChild<QTcpSocket*>();
  std::vector<TTamponVar*> buffers;
  for (QWidget* w : app.all())
    for (TTamponVar* b : w->findChildren<TTamponVar*>()) buffers.push_back(b);
  if (!bar || !take || !socket || buffers.empty()) {
    state.SkipWithError("a control, the socket or the pacing buffers were not found");
    g_failed = true;
    return;
  }
  QTemporaryDir scratch;
  const QString snapshot = QDir(scratch.path()).filePath(QStringLiteral("soak.cfg"));

  int reports = 0, sent = 0;
  const TZelvanNotifyEvent prevRec = link.OnRecString, prevSent = link.OnSentString;
  link.OnRecString = [&](QObject* s, int t) {
    ++reports;
    if (prevRec) prevRec(s, t);
  };
  link.OnSentString = [&](QObject* s, int t) {
    ++sent;
    if (prevSent) prevSent(s, t);
  };

  auto allDrained = [&] {
    if (link.receiveBufferSize() > 10 || socket->bytesToWrite() > 0) return false;
    for (const TTamponVar* b : buffers)
      if (!b->Vide()) return false;
    return true;
  };

  qint64 rounds = 0, undrained = 0, saveFailures = 0;
  qint64 maxSendQueue = 0, maxPending = 0;
  qsizetype maxReceive = 0;
  double rssWarm = 0;
  std::vector<double> early, late, heapEarly, heapLate;
  const qint64 warmupMs = std::clamp<qint64>(seconds * 1000LL / 10, 3000, 30000);
  const qint64 totalMs = std::max<qint64>(seconds * 1000LL, warmupMs + 5000);
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    int direction = 1;
    while (clock.elapsed() < totalMs) {
      // The full state, as after a reconnection.
      if (doBurst) sim.write("burst\n");
      // A paced drag: 40 steps 5 ms apart, back and forth.
      for (int i = 0; i < 40; ++i) {
        if (doDrag)
          bar->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd
                                           : QAbstractSlider::SliderSingleStepSub);
        for (const TTamponVar* b : buffers) maxPending = std::max<qint64>(maxPending, pending(*b));
        maxSendQueue = std::max(maxSendQueue, socket->bytesToWrite());
        maxReceive = std::max(maxReceive, link.receiveBufferSize());
        pumpFor(5);
      }
      direction = -direction;
      if (doTake) take->click();
      if (doSave && !link.setPropertyVarSaveMiniConfigToFile(snapshot)) ++saveFailures;
      if (!pumpUntil(allDrained, 3000)) ++undrained;
      ++rounds;
      const qint64 t = clock.elapsed();
      const double rss = residentMb();
      if (t >= warmupMs && rssWarm == 0) rssWarm = rss;
      // The first and the last fifth after the warm-up are compared.
      const qint64 span = totalMs - warmupMs;
      if (t >= warmupMs && t < warmupMs + span / 5) {
        early.push_back(rss);
        heapEarly.push_back(heapMb());
      }
      if (t >= totalMs - span / 5) {
        late.push_back(rss);
        heapLate.push_back(heapMb());
      }
    }
  }
  link.OnRecString = prevRec;
  link.OnSentString = prevSent;
  const double drift = floorOf(late) - floorOf(early);
  state.counters["rss_after_warmup_MB"] = rssWarm;
  state.counters["rss_drift_MB"] = drift;
  state.counters["heap_drift_MB"] = floorOf(heapLate) - floorOf(heapEarly);
  state.counters["rss_end_MB"] = residentMb();
  state.counters["rounds"] = double(rounds);
  state.counters["reports"] = double(reports);
  state.counters["commands_sent"] = double(sent);
  state.counters["rounds_not_drained"] = double(undrained);
  state.counters["max_send_queue_B"] = double(maxSendQueue);
  state.counters["max_pacing_pending"] = double(maxPending);
  state.counters["max_receive_buffer_B"] = double(maxReceive);
  state.counters["failed_saves"] = double(saveFailures);
  if (drift > maxDriftMb) {
    std::fprintf(stderr, "soak: resident memory drifted by %.2f MB (bound %.0f MB)\n", drift, maxDriftMb);
    g_failed = true;
  }
  if (undrained > 0 || saveFailures > 0 || reports == 0) {
    std::fprintf(stderr, "soak: %lld rounds left a queue or buffer filled, %lld saves failed, %d reports\n",
                 static_cast<long long>(undrained), static_cast<long long>(saveFailures), reports);
    g_failed = true;
  }
  link.setConType(CON_NONE);
  sim.kill();
  sim.waitForFinished(3000);
}
BENCHMARK(BM_Soak)->Unit(benchmark::kSecond)->Iterations(1);
#endif

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv, &g_failed); }
