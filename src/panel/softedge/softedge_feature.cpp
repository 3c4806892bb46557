#include "panel/softedge/softedge_feature.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>

#include "core/block_roles.h"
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
  if (window_) {
    window_->setHost(this);
    hostBlocks(shell.blockRoles());
  }
}

void TSoftEdgeFeature::hostBlocks(core::TBlockRoles& roles) {
  using core::BlockRole;
  using core::TBlockPlace;
  using SE = TForm_Embedded_Softedge;
  const core::OperatingMode mode = core::OperatingMode::EmbeddedSoftEdge;
  QWidget* central = window_->centralPanel();
  auto at = [&](BlockRole role, QWidget* parent, QRect rect, int slot = 0) {
    roles.host(mode, role, TBlockPlace::at(parent, rect.x(), rect.y(), rect.width(), rect.height()), slot);
  };
  // Both input rows of the Matrix window, Black at the right end.
  for (int row = 1; row <= 2; ++row) {
    const int top = row == 1 ? SE::kRow1Top : SE::kRow2Top;
    const BlockRole inputs = row == 1 ? BlockRole::MatrixInputRow1 : BlockRole::MatrixInputRow2;
    for (int n = 1; n <= 8; ++n) at(inputs, central, QRect(SE::kRowLeft + SE::kColumnStep * (n - 1), top, 80, 30), n);
    at(inputs, central, QRect(SE::kRowLeft + SE::kColumnStep * 8, top, 40, 30), 0);
  }
  at(BlockRole::Freeze1, central, QRect(SE::kFreezeLeft, SE::kRow1Top, 100, 30));
  at(BlockRole::Freeze2, central, QRect(SE::kFreezeLeft, SE::kRow2Top, 100, 30));
  at(BlockRole::Take, central, QRect(3, 168, 185, 42));
  at(BlockRole::StatusGrid, central, QRect(3, 224, 185, 257));
  // A negative x or y keeps the block's own, an empty size its own size.
  at(BlockRole::ConnectionLabel, central, QRect(-1, 528, 0, 0));
  at(BlockRole::ConnectedPicture, central, QRect(-1, 528, 0, 0));
  at(BlockRole::NotConnectedPicture, central, QRect(-1, 528, 0, 0));
  at(BlockRole::InputStrip1, window_->TabSheet_Main(), QRect(0, 0, 736, 80));
  at(BlockRole::InputStrip2, window_->TabSheet_Preview(), QRect(0, 0, 736, 80));
  at(BlockRole::TransparencySlider1, central, QRect(-1, -1, 0, 0));
  at(BlockRole::TransparencySlider2, central, QRect(-1, -1, 0, 0));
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
