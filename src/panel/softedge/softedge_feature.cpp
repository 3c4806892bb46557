#include "panel/softedge/softedge_feature.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>

#include "core/report_router.h"
#include "device/zelvan_d.h"
#include "panel/signal/output_panel.h"
#include "panel/signal/signal_context.h"
#include "panel/signal/signal_feature.h"
#include "panel/signal/signal_panels.h"
#include "panel/softedge/softedge_order.h"

namespace zelvan::softedge {

void TSoftEdgeFeature::build(core::IShell& shell) {
  shell_ = &shell;
  window_ = shell.window<TForm_Embedded_Softedge>();
  if (window_) window_->setHost(this);
}

void TSoftEdgeFeature::connectPeers(core::IShell&) {
  // The output panel presses the window's "Covering pattern" with OPATM.
  if (signal::TSignalPanels* signal = signalPanels()) signal->context().peers.softEdge = window_;
}

void TSoftEdgeFeature::addRoutes(core::TReportRouter& router) {
  if (window_) window_->addRoutes(router);
}

void TSoftEdgeFeature::addTickSteps(core::TTickSchedule& tick) {
  tick.add(kEmbeddedTakeStep, QStringLiteral("softedge: take frame"), [this] {
    TZelvan_d* link = shell_->link();
    if (!link->EDSEB()) return;
    if (window_) window_->ClignoButtonEmbedded(link->TAKE() && link->TAKEEVA());
  });
}

void TSoftEdgeFeature::startUp() {
  // Every menu of the main window, once every feature has added its own.
  if (window_) window_->mergeMenus(shell_->mainWindow()->menuBar());
}

signal::TSignalPanels* TSoftEdgeFeature::signalPanels() const {
  auto* signal = shell_ ? shell_->feature<signal::TSignalFeature>() : nullptr;
  return signal ? signal->panels() : nullptr;
}

QGroupBox* TSoftEdgeFeature::testPatternMain() const {
  signal::TSignalPanels* signal = signalPanels();
  return signal ? signal->output()->LMDRadioGroup_test_pattern(1) : nullptr;
}

bool TSoftEdgeFeature::inputExtend(int input) const {
  signal::TSignalPanels* signal = signalPanels();
  if (!signal || input < 0 || input > 8) return false;
  return signal->context().table.extend[size_t(input)];
}

void TSoftEdgeFeature::closeApplication() { shell_->mainWindow()->close(); }

}  // namespace zelvan::softedge
