/*
 * Connects the embedded soft-edge window to the main window as a feature. build() creates the
 * TEmbeddedLayout, makes this object the window's host and wires the load/save menu items and the
 * window's two tab controls. The EDSEB route and the embedded take step both need the layout that
 * build() creates, so build() must run first. Other features reach the window through the signal
 * panels' context, filled in by connectPeers().
 */
#include "app/softedge_feature.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QTabWidget>

#include "app/embedded_layout.h"
#include "app/main_menus.h"
#include "core/report_router.h"
#include "panel/signal/signal_feature.h"
#include "app/tzelvan_main.h"
#include "device/zelvan_d.h"
#include "panel/signal/output_panel.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_panels.h"
#include "panel/softedge/softedge_order.h"

namespace zelvan::app {

TSoftEdgeFeature::TSoftEdgeFeature(TZelvan_main& shell) : shell_(&shell) {}
TSoftEdgeFeature::~TSoftEdgeFeature() = default;

void TSoftEdgeFeature::build(core::IShell& shell) {
  // The layout is created before the window check, so the EDSEB route, modelLayoutDone() and
  // giveBackBlocks() can use it even when the soft-edge window is absent.
  layout_ = std::make_unique<TEmbeddedLayout>(*shell_);
  TForm_Embedded_Softedge* se = shell.window<TForm_Embedded_Softedge>();
  if (!se) return;
  se->setHost(this);
  TMainMenus* m = shell_->menus();
  // The window is the context object, so Qt drops these connections when the window is destroyed.
  QObject::connect(m->MLoadSE, &QAction::triggered, se, [se] { se->MLoadSEClick(); });
  QObject::connect(m->MSaveSE, &QAction::triggered, se, [se] { se->MSaveSEClick(); });
  QObject::connect(se->PageControl_Embedded_logos(), &QTabWidget::currentChanged, se,
                   [this](int) { layout_->PageControl_Embedded_logosChange(); });
  // The main window's sheets shown in the soft-edge window are page changes too.
  QObject::connect(se->PageControl_SE(), &QTabWidget::currentChanged, se, [this, se](int) {
    QWidget* active = se->PageControl_SE()->currentWidget();
    // Each feature is told about the newly shown page, the same as when the main window changes
    // page.
    shell_->forEachFeature([active](core::TFeature& f) { f.pageChanged(active); });
  });
}

void TSoftEdgeFeature::connectPeers(core::IShell& shell) {
  // The output panel presses the window's "Covering pattern" with OPATM.
  if (auto* signal = shell.feature<signal::TSignalFeature>(); signal && signal->panels())
    signal->panels()->context().peers.softEdge = shell.window<TForm_Embedded_Softedge>();
}

void TSoftEdgeFeature::addRoutes(core::TReportRouter& router) {
  if (TForm_Embedded_Softedge* se = shell_->windows().softEdge) se->addRoutes(router);
  // Added even without the window, since it only drives the layout.
  router.add(Reg::EDSEB, zelvan::softedge::kSoftEdgeRoutes, QStringLiteral("TEmbeddedLayout::Zelvan_d1EDSEBchange"),
             [this] { layout_->Zelvan_d1EDSEBchange(); });
}

void TSoftEdgeFeature::addTickSteps(core::TTickSchedule& tick) {
  tick.add(zelvan::softedge::kEmbeddedTakeStep, QStringLiteral("softedge: take frame"), [this] {
    TZelvan_d* link = shell_->link();
    // Nothing happens unless soft-edge mode (EDSEB) is on; then the embedded take button blinks
    // only while both TAKE and TAKEEVA are set.
    if (!link->EDSEB()) return;
    if (TForm_Embedded_Softedge* se = shell_->windows().softEdge) se->ClignoButtonEmbedded(link->TAKE() && link->TAKEEVA());
  });
}

void TSoftEdgeFeature::startUp() {
  // Every menu of the main window, once every feature has added its own.
  if (TForm_Embedded_Softedge* se = shell_->windows().softEdge) se->mergeMenus(shell_->menuBar());
}

void TSoftEdgeFeature::modelLayoutDone() { layout_->modelLayoutApplied(); }
void TSoftEdgeFeature::giveBackBlocks() { layout_->giveBack(); }

QGroupBox* TSoftEdgeFeature::testPatternMain() const {
  auto* signal = shell_->feature<signal::TSignalFeature>();
  // Null when the signal feature or its panels are not there.
  return signal && signal->panels() ? signal->panels()->output()->LMDRadioGroup_test_pattern(1) : nullptr;
}

bool TSoftEdgeFeature::inputExtend(int input) const {
  auto* signal = shell_->feature<signal::TSignalFeature>();
  // Accepts inputs 0 to 8; anything else, or missing panels, reads as not extended.
  if (!signal || !signal->panels() || input < 0 || input > 8) return false;
  return signal->panels()->context().table.extend[size_t(input)];
}

void TSoftEdgeFeature::closeApplication() { shell_->close(); }

}  // namespace zelvan::app
