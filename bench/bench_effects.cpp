// The effect animation preview and its picture strip.
//
// BM_AnimationEffectFrame: one run of ANIMATION_EFFECT (frame index, frame
// from the strip, shown on the 32 x 32 preview) and the preview's repaint,
// for a PiP key whose opening
// and closing both move, so every run shows a new picture. Goal: median
// under 0.5 ms (the timer runs every 25 ms). Counter within_budget: 1 when
// the mean of the run is under 0.5 ms.
//
// BM_StripLoad: TAnimationStrip::load of the application's own 795-frame
// strip (one row, 50880 x 64) from a BMP file in a temporary directory.
// Goal: under 150 ms. Counter peak_rss_growth_MB: the growth of the
// process's peak resident size during one load (VmHWM, reset before each
// load through /proc/self/clear_refs); goal under 30 MB.
//
// BM_StripRefuse: files whose header claims more than they hold or more
// than a strip may be (100000 x 64 without pixels, 1000000 x 1000000):
// refused from the header, so in microseconds and without memory.
//
// BM_PanelSlide: the Effect Animation panel unfolded and folded again on its
// own slide timer (29 steps each way, no periodic tick). Goal: each under
// 300 ms (open_ms, close_ms).
//
// BM_PreviewTimerHiddenPage: not timing but counts: with the Effects page
// hidden for 200 ms the preview timer is inactive and no frame runs
// (hidden_timer_active 0, hidden_frames 0); shown for 200 ms it runs about
// eight frames (shown_frames).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "device/catalogue.h"
#include "device/zelvan_d.h"
#include "panel/effects/animation_strip.h"
#include "panel/effects/animation_strip_draw.h"
#include "panel/effects/effect_animation.h"
#include "panel/effects/effect_chooser.h"
#include "panel/effects/effect_memory.h"
#include "panel/effects/effect_names.h"
#include "panel/effects/effect_tables.h"
#include "panel/effects/effects_host.h"
#include "panel/effects/effects_panels.h"
#include "../tests/support/effects_fake_host.h"

namespace {

using namespace zelvan::effects;

using BenchHost = effects_test::FakeHost;

struct Panels {
  Panels() {
    link.SetRanges(zelvan::acceptedRanges());
    panels = std::make_unique<TEffectsPanels>(link, host);
    panels->build();
  }
  TEffectAnimation& animation() { return *panels->animation(); }
  TZelvan_d link;
  BenchHost host;
  std::unique_ptr<TEffectsPanels> panels;
};

// A field of /proc/self/status in kB (-1 when it cannot be read).
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  return -1;
}

// Starts a new peak: freed heap memory goes back to the system (so that a
// load cannot hide in memory an earlier one left resident) and VmHWM falls
// back to the current resident size.
bool resetPeak() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return bool(out);
}

void pumpFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// ------------------------------------------------------------------ frame

void BM_AnimationEffectFrame(benchmark::State& state) {
  Panels p;
  EffectSlot& s = p.host.memory.slot(5);
  s.kind = 4;
  s.EFFOPEN = 2;    // Slide from Left
  s.EFFCLOSE = 14;  // Wipe H && V to Center
  p.host.memory.setButtonEffect(5);
  p.animation().Button_test(5, false);
  // On show, so that every frame is painted as the operator sees it.
  p.host.mainWindow.show();
  p.host.tabs->setCurrentWidget(p.host.page);
  QCoreApplication::processEvents();
  QWidget* preview = p.animation().Image_animation_effect();
  int64_t frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    p.animation().ANIMATION_EFFECT();
    preview->repaint();
    ++frames;
  }
  const double meanMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / double(frames);
  if (p.animation().previewState().shownIndex < 0) state.SkipWithError("the preview showed no frame");
  state.counters["within_budget"] = meanMs < 0.5 ? 1 : 0;
}
BENCHMARK(BM_AnimationEffectFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// ------------------------------------------------------------- strip load

void BM_StripLoad(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("AnimationEffects.bmp"));
  if (!dir.isValid() || !drawAnimationStrip(kStripMinimumFrames).save(path, "BMP")) {
    state.SkipWithError("cannot write the strip");
    return;
  }
  long growthKb = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool peakReset = resetPeak();
    const long before = statusKb(peakReset ? "VmHWM" : "VmRSS");
    state.ResumeTiming();
    const TAnimationStrip strip = TAnimationStrip::load(path);
    benchmark::DoNotOptimize(strip.frame(794).constBits());
    state.PauseTiming();
    frames = strip.count();
    const long after = statusKb("VmHWM");
    if (before >= 0 && after >= 0) growthKb = std::max(growthKb, after - before);
    state.ResumeTiming();
  }
  if (frames != kStripMinimumFrames) state.SkipWithError("the strip was not read whole");
  state.counters["frames"] = frames;
  state.counters["peak_rss_growth_MB"] = double(growthKb) / 1024.0;
}
BENCHMARK(BM_StripLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

QByteArray bmpHeader(int32_t width, int32_t height) {
  QByteArray b;
  QDataStream s(&b, QIODevice::WriteOnly);
  s.setByteOrder(QDataStream::LittleEndian);
  s.writeRawData("BM", 2);
  s << uint32_t(54) << uint32_t(0) << uint32_t(54) << uint32_t(40) << width << height << uint16_t(1) << uint16_t(24)
    << uint32_t(0) << uint32_t(0) << int32_t(2835) << int32_t(2835) << uint32_t(0) << uint32_t(0);
  return b;
}

void BM_StripRefuse(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("hostile.bmp"));
  QFile f(path);
  const bool huge = state.range(0) != 0;
  if (!f.open(QIODevice::WriteOnly) || f.write(huge ? bmpHeader(1000000, 1000000) : bmpHeader(100000, 64)) <= 0) {
    state.SkipWithError("cannot write the file");
    return;
  }
  f.close();
  for (auto _ : state) {
    const TAnimationStrip strip = TAnimationStrip::load(path);
    if (!strip.isEmpty()) state.SkipWithError("a hostile strip was accepted");
  }
}
BENCHMARK(BM_StripRefuse)->ArgName("huge")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------- hidden page, no timer

void BM_PreviewTimerHiddenPage(benchmark::State& state) {
  Panels p;
  TEffectAnimation& a = p.animation();
  int hiddenActive = 0, hiddenFrames = 0, shownFrames = 0;
  for (auto _ : state) {
    p.panels->pageChanged(p.host.inputPage);
    int before = a.previewState().framesShown;
    pumpFor(200);
    hiddenActive = a.Timer_Animation_EFFECTS()->isActive() ? 1 : 0;
    hiddenFrames = a.previewState().framesShown - before;
    p.panels->pageChanged(p.host.page);
    before = a.previewState().framesShown;
    pumpFor(200);
    shownFrames = a.previewState().framesShown - before;
    p.panels->pageChanged(p.host.inputPage);
  }
  if (hiddenActive != 0 || hiddenFrames != 0) state.SkipWithError("the preview ran while the page was hidden");
  state.counters["hidden_timer_active"] = hiddenActive;
  state.counters["hidden_frames"] = hiddenFrames;
  state.counters["shown_frames"] = shownFrames;
}
BENCHMARK(BM_PreviewTimerHiddenPage)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ panel slide

void BM_PanelSlide(benchmark::State& state) {
  Panels p;
  TEffectAnimation& a = p.animation();
  auto slide = [&a](void (TEffectAnimation::*click)()) {
    QElapsedTimer t;
    t.start();
    (a.*click)();
    while (a.animationRequested() && t.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return double(t.nsecsElapsed()) / 1e6;
  };
  double openMs = 0, closeMs = 0;
  for (auto _ : state) {
    openMs = slide(&TEffectAnimation::BitBtn_DOWN_panel_Effect_AnimationClick);
    closeMs = slide(&TEffectAnimation::BitBtn_Up_panel_Effect_AnimationClick);
  }
  if (a.Panel_Animation_Effect()->y() != 32) state.SkipWithError("the panel did not fold back");
  state.counters["open_ms"] = openMs;
  state.counters["close_ms"] = closeMs;
}
BENCHMARK(BM_PanelSlide)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
