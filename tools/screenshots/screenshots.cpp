// zelvan-screenshots OUTPUT_DIR
//
// Runs the whole application offscreen against zelvan-sim over loopback TCP
// and saves a PNG of every tab page of the main window, then of the Matrix
// window and the Matrix settings window in Matrix mode, and of the soft-edge
// window in the embedded soft-edge mode. The files are named after the
// window and the tab caption ("main-inputs.png"). Everything the application
// writes goes to a scratch directory; the exit status is 0 only when every
// picture was saved.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "../../bench/sim_process.h"
#include "app/app_info.h"
#include "app/customization_file.h"
#include "app/embedded_layout.h"
#include "app/mode_layout.h"
#include "app/settings_files.h"
#include "panel/softedge/softedge_feature.h"
#include "app/tzelvan_main.h"
#include "app/zelvan_application.h"
#include "device/comports.h"
#include "device/zelvan_d.h"
#include "panel/softedge/softedge_window.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"

namespace {

using bench_support::pumpFor;
using bench_support::pumpUntil;
using zelvan::core::OperatingMode;

// How long the windows get to follow what the device reports after a change.
constexpr int kSettleMs = 400;

bool fail(const QString& what) {
  std::fprintf(stderr, "zelvan-screenshots: %s\n", what.toLocal8Bit().constData());
  return false;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// "&Inputs / Outputs" -> "inputs-outputs".
QString slug(const QString& caption) {
  QString s = caption.toLower();
  s.remove(QLatin1Char('&'));
  s.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
  while (s.startsWith(QLatin1Char('-'))) s.remove(0, 1);
  while (s.endsWith(QLatin1Char('-'))) s.chop(1);
  return s.isEmpty() ? QStringLiteral("page") : s;
}

// The tab widgets of `window` that are not inside another tab widget's page.
std::vector<QTabWidget*> outerTabWidgets(QWidget* window) {
  std::vector<QTabWidget*> outer;
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (tabs->window() != window) continue;
    bool nested = false;
    for (QWidget* p = tabs->parentWidget(); p && p != window; p = p->parentWidget())
      if (qobject_cast<QTabWidget*>(p)) nested = true;
    if (!nested && tabs->isVisibleTo(window)) outer.push_back(tabs);
  }
  return outer;
}

class Pictures {
 public:
  explicit Pictures(const QString& dir) : dir_(dir) {}

  // Saves `window` as "<prefix>-<name>.png" (a second picture of the same
  // name gets "-2").
  bool save(QWidget* window, const QString& prefix, const QString& name) {
    QString base = name.isEmpty() ? prefix : prefix + QLatin1Char('-') + name;
    for (int n = 2; used_.contains(base); ++n) base = (name.isEmpty() ? prefix : prefix + QLatin1Char('-') + name) + QStringLiteral("-%1").arg(n);
    used_.insert(base);
    const QString file = dir_.filePath(base + QStringLiteral(".png"));
    const QImage picture = window->grab().toImage();
    if (picture.isNull() || !picture.save(file, "PNG")) return fail(QStringLiteral("cannot write ") + file);
    std::printf("%s %dx%d\n", file.toLocal8Bit().constData(), picture.width(), picture.height());
    ++count_;
    return true;
  }

  // One picture of `window` per visible tab of each of its outer tab
  // widgets (one picture when it has none); every tab widget is left on the
  // page it showed.
  bool everyTab(QWidget* window, const QString& prefix) {
    window->show();
    pumpFor(kSettleMs);
    const std::vector<QTabWidget*> outer = outerTabWidgets(window);
    if (outer.empty()) return save(window, prefix, {});
    for (QTabWidget* tabs : outer) {
      const int shown = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        tabs->setCurrentIndex(i);
        pumpFor(kSettleMs);
        if (!save(window, prefix, slug(tabs->tabText(i)))) return false;
      }
      tabs->setCurrentIndex(shown);
      pumpFor(kSettleMs);
    }
    return true;
  }

  int count() const { return count_; }

 private:
  QDir dir_;
  QSet<QString> used_;
  int count_ = 0;
};

// A customization that selects TCP to the simulator, with the default labels.
QByteArray customizationFor(quint16 port) {
  zelvan::app::CustomizationState s;
  s.ipEnable = 2;
  s.remoteIp = QStringLiteral("127.0.0.1");
  s.remotePort = port;
  s.localPort = 0;
  for (int n = 1; n <= zelvan::app::kInputCount; ++n) s.inputNames[size_t(n - 1)] = zelvan::app::defaultInputName(n);
  for (int i = 0; i < zelvan::app::kMemoryLabelCount; ++i)
    s.memoryLabels[size_t(i)] = zelvan::app::defaultMemoryLabel(i);
  for (int n = 1; n <= zelvan::app::kAudioCount; ++n) s.audioNames[size_t(n - 1)] = zelvan::app::defaultAudioName(n);
  s.outputNames = {zelvan::app::defaultOutputName(1), zelvan::app::defaultOutputName(2)};
  return zelvan::app::linesToBytes(zelvan::app::customizationLines(s));
}

// "Option.ini" mapping every COM port to a path that does not exist, so the
// run never opens a real serial device.
QByteArray noSerialPorts(const QDir& scratch) {
  QByteArray lines;
  for (int n = 1; n <= zelvan::kComPortCount; ++n)
    lines += "COM" + QByteArray::number(n) + '=' +
             QFile::encodeName(scratch.filePath(QStringLiteral("no-such-port/COM%1").arg(n))) + "\r\n";
  return lines;
}

bool run(const QString& outputDir) {
  QTemporaryDir scratch;
  if (!scratch.isValid() || !QDir::setCurrent(scratch.path())) return fail(QStringLiteral("no scratch directory"));
  const QDir work(scratch.path());
  work.mkpath(QStringLiteral("appdir"));
  work.mkpath(QStringLiteral("config"));
  zelvan::app::setApplicationDirOverride(work.filePath(QStringLiteral("appdir")));
  zelvan::app::setUserConfigDirOverride(work.filePath(QStringLiteral("config")));
  // The effect preview's picture strip, as the installed program has it.
  QFile::copy(QStringLiteral(ZELVAN_STRIP_PATH), work.filePath(QStringLiteral("appdir/AnimationEffects.bmp")));
  if (!writeFile(work.filePath(QStringLiteral("Option.ini")), noSerialPorts(work)))
    return fail(QStringLiteral("cannot write Option.ini"));

  bench_support::Simulator sim(0);
  const quint16 port = sim.waitForPort();
  if (port == 0) return fail(QStringLiteral("zelvan-sim did not start: ") + sim.error());
  if (!writeFile(work.filePath(zelvan::app::kDefaultCustomizationFile), customizationFor(port)))
    return fail(QStringLiteral("cannot write the customization file"));

  if (!QDir().mkpath(outputDir)) return fail(QStringLiteral("cannot create ") + outputDir);
  Pictures pictures(outputDir);

  TZelvanApplication app;
  TZelvan_main* main = app.main();
  app.start(false);
  TZelvan_d* link = main->link();
  if (link->ConType() != CON_TCP) return fail(QStringLiteral("the customization did not select TCP"));
  link->SupervisorTick();
  main->show();
  if (!pumpUntil([&] { return link->Ready(); }, 20000))
    return fail(QStringLiteral("the application never became ready (supervisor state %1)").arg(link->SupervisorState()));
  pumpFor(4 * kSettleMs);

  if (!pictures.everyTab(main, QStringLiteral("main"))) return false;

  // Matrix mode: the Matrix window stands in for the main window, and its
  // settings window holds the main window's panels.
  const auto& windows = main->windows();
  main->Matrix1Click();
  if (!pumpUntil([&] { return main->modes().layoutMode() == OperatingMode::Matrix; }, 5000))
    return fail(QStringLiteral("Matrix mode never began"));
  if (!pictures.everyTab(windows.matrix, QStringLiteral("matrix"))) return false;
  windows.matrix->BitBtn_settings()->click();
  if (!pictures.everyTab(windows.settings, QStringLiteral("matrix-settings"))) return false;
  windows.settings->hide();
  main->Mixer1Click();
  if (!pumpUntil([&] { return main->modes().layoutMode() == OperatingMode::Mixer; }, 5000))
    return fail(QStringLiteral("Mixer mode never came back"));
  pumpFor(kSettleMs);

  // The embedded soft-edge mode.
  zelvan::app::TEmbeddedLayout* softEdge = main->embeddedLayout();
  if (!softEdge) return fail(QStringLiteral("the application has no soft-edge layout"));
  main->EmbeddedSEClick();
  if (!pumpUntil([&] { return softEdge->gathered(); }, 5000))
    return fail(QStringLiteral("the soft-edge mode never began"));
  if (!pictures.everyTab(windows.softEdge, QStringLiteral("softedge"))) return false;
  main->Mixer1Click();
  if (!pumpUntil([&] { return !softEdge->gathered(); }, 5000))
    return fail(QStringLiteral("the soft-edge mode never ended"));
  pumpFor(kSettleMs);

  main->close();
  std::printf("%d pictures\n", pictures.count());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const QStringList args = QApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: zelvan-screenshots OUTPUT_DIR\n");
    return 2;
  }
  const QString output = QDir(args[1]).absolutePath();
  return run(output) ? 0 : 1;
}
