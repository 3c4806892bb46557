// The surroundings of the effect panels for tests and benchmarks: a main
// window with the Input and Effects pages, the input panel, stand-ins for
// the duration presets and the PiP switch buttons of the signal panels, the
// effect chooser menu, the effect key memory and name table, and a drawn
// picture strip.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <vector>

#include "panel/effects/animation_strip.h"
#include "panel/effects/animation_strip_draw.h"
#include "panel/effects/effect_chooser.h"
#include "panel/effects/effect_memory.h"
#include "panel/effects/effect_names.h"
#include "panel/effects/effect_tables.h"
#include "panel/effects/effects_host.h"

namespace effects_test {

using namespace zelvan::effects;

class FakeHost : public TEffectsHost {
 public:
  // The tabs are created before the two pages so each page can be added to them at once. The input
  // panel is parented straight to the main window, outside the tabs. The chooser is built before
  // the name table is filled from it.
  FakeHost() {
    tabs = new QTabWidget(&mainWindow);
    mainWindow.setCentralWidget(tabs);
    inputPage = new QWidget;
    inputPage->setObjectName(QStringLiteral("Input"));
    tabs->addTab(inputPage, QStringLiteral("Input"));
    page = new QWidget;
    page->setObjectName(QStringLiteral("Effects"));
    tabs->addTab(page, QStringLiteral("Effects"));
    ichmp = new QWidget(&mainWindow);
    ichmp->setObjectName(QStringLiteral("Panel_ichmp"));
    for (int i = 0; i < 3; ++i) {
      // Captions and object names follow 2*i+1, so the three presets read 1s, 3s and 5s, all
      // placed on the Effects page.
      presets[size_t(i)] = new QPushButton(QStringLiteral("%1s").arg(2 * i + 1), page);
      presets[size_t(i)]->setObjectName(QStringLiteral("Button_%1s").arg(2 * i + 1));
    }
    for (int o = 0; o < 2; ++o) {
      auto* b = new QToolButton(&mainWindow);
      // Index 0 holds the main output's switch and index 1 the preview's. Both start checkable but
      // disabled, so a test must enable one before clicking it.
      b->setObjectName(o == 0 ? QStringLiteral("SpeedButton_pippop_main") : QStringLiteral("SpeedButton_pippop_preview"));
      b->setCheckable(true);
      b->setEnabled(false);
      pip[size_t(o)] = b;
    }
    chooser.build(&mainWindow);
    names.fillMain(chooser);
    strip = TAnimationStrip::fromImage(drawAnimationStrip(kStripMinimumFrames));
    // pageChanges counts every change of the current tab, whatever caused it. pageShows counts
    // only calls to showEffectsPage. Comparing the two tells whether a call actually switched the
    // tab.
    QObject::connect(tabs, &QTabWidget::currentChanged, [this](int) { ++pageChanges; });
    mainWindow.resize(760, 420);
  }

  EffectKeyMemory& effectMemory() override { return memory; }
  const TEffectNameTable& effectNames() const override { return names; }
  const TAnimationStrip& animationStrip() const override { return strip; }
  QMenu* effectMenu() const override { return chooser.PopupMenu_effect; }
  QAction* effectMenuTitle() const override { return chooser.menuitem_Effect; }
  QActionGroup* effectMenuGroup() const override { return chooser.EffectGroup; }
  QWidget* effectsPage() const override { return page; }
  void showEffectsPage() override {
    ++pageShows;
    tabs->setCurrentWidget(page);
  }
  bool effectsPageActive() const override { return tabs->currentWidget() == page; }
  QWidget* inputPanel() const override { return ichmp; }
  // An index outside 0..2 gives nullptr instead of reading past the array; durationPreset(3) is
  // nullptr.
  QAbstractButton* durationPreset(int i) const override { return i >= 0 && i < 3 ? presets[size_t(i)] : nullptr; }
  QAbstractButton* pipSwitch(int output) const override {
    // Output numbers start at 1: output 2 maps to pip[1], while 0 or 3 give nullptr.
    return output == 1 || output == 2 ? pip[size_t(output - 1)] : nullptr;
  }
  void restartPipSwitchTimer() override { ++pipTimerRestarts; }
  // Neither soft edge keys nor choosers exist here, so both return nullptr. Key clicks are only
  // recorded, in call order, in softEdgeClicks.
  QAbstractButton* softEdgeKey(int) const override { return nullptr; }
  QAbstractButton* softEdgeChooser(int) const override { return nullptr; }
  void softEdgeKeyClick(int n) override { softEdgeClicks.push_back(n); }

  // Chooser item of a kind (the first with that data, wipes before slides).
  QAction* item(const char* name) const { return mainWindow.findChild<QAction*>(QLatin1String(name)); }

  // Every raw widget pointer below points to a child of mainWindow, directly or through the tabs.
  // mainWindow deletes them, and because it is declared first it is destroyed last.
  QMainWindow mainWindow;
  QTabWidget* tabs = nullptr;
  QWidget* inputPage = nullptr;
  QWidget* page = nullptr;
  QWidget* ichmp = nullptr;
  std::array<QPushButton*, 3> presets{};
  std::array<QToolButton*, 2> pip{};
  TEffectChooser chooser;
  EffectKeyMemory memory;
  TEffectNameTable names;
  TAnimationStrip strip;
  int pageShows = 0;
  int pageChanges = 0;
  int pipTimerRestarts = 0;
  std::vector<int> softEdgeClicks;
};

}  // namespace effects_test
