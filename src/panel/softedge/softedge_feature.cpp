/*
 * Connects the embedded soft-edge window to the shell. build stores the shell, fetches the window
 * and, only when one exists, registers where shared blocks sit in this mode and what each mode
 * step does; modeSteps and the lambdas it registers rely on window_ being set. The remaining hooks
 * add the window's report routes, a tick step that drives its take frame, the output panel's link
 * to the window, and the merging of the main window's menus at start-up. Switching the logo tabs
 * moves the two logo strip labels between the Main and Preview strips through sharedLabels_, which
 * also brings them back when the mode is left.
 */
#include "panel/softedge/softedge_feature.h"

#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>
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

// shell_ is stored before the window check, so signalPanels and the tick step can reach the shell
// even when this window is absent.
void TSoftEdgeFeature::build(core::IShell& shell) {
  shell_ = &shell;
  window_ = shell.window<TForm_Embedded_Softedge>();
  if (window_) {
    window_->setHost(this);
    hostBlocks(shell.blockRoles());
    modeSteps(shell.blockRoles());
  }
}

void TSoftEdgeFeature::modeSteps(core::TBlockRoles& roles) {
  using core::ModeStep;
  const auto mode = core::OperatingMode::EmbeddedSoftEdge;
  roles.setModeWindow(mode, window_, window_->PageControl_SE());
  // The screen cutting group shows while the mode lasts.
  roles.onModeStep(mode, ModeStep::Gathering, [this] { window_->GroupBox_Valid_cutting_up_of_screen()->show(); });
  roles.onModeStep(mode, ModeStep::Ending, [this] { window_->GroupBox_Valid_cutting_up_of_screen()->hide(); });
  // With the sheets in place the window opens on its first page.
  roles.onModeStep(mode, ModeStep::Arranged, [this] {
    window_->setModeActive(true);
    window_->PageControl_SE()->setCurrentIndex(0);
    window_->PageControl_SEChange();
  });
  // The logo tab's labels, then the take frame around both input rows.
  roles.onModeStep(mode, ModeStep::Gathered, [this] {
    PageControl_Embedded_logosChange();
    const core::TBlockRoles& r = shell_->blockRoles();
    // Slot 1 is input 1 of the first row and slot 0 is Black, the right end of the second row, so
    // the frame spans both rows and grows by one pixel on every side.
    QWidget* first = r.block({core::BlockRole::MatrixInputRow1, 1});
    QWidget* last = r.block({core::BlockRole::MatrixInputRow2, 0});
    if (first && last)
      window_->setTakeFrame(QRect(first->geometry().topLeft() - QPoint(1, 1), last->geometry().bottomRight() + QPoint(1, 1)));
  });
  roles.onModeStep(mode, ModeStep::Returning, [this] {
    window_->setModeActive(false);
    // Puts the labels back in the Main strip so that other modes find them at home.
    for (auto& label : sharedLabels_) label.restore();
  });
  QObject::connect(window_->PageControl_Embedded_logos(), &QTabWidget::currentChanged, window_,
          [this](int) { PageControl_Embedded_logosChange(); });
}

void TSoftEdgeFeature::PageControl_Embedded_logosChange() {
  using SE = TForm_Embedded_Softedge;
  const core::TBlockRoles& roles = shell_->blockRoles();
  QWidget* labels[2] = {roles.block({core::BlockRole::LogoStripLabels, 0}),
                        roles.block({core::BlockRole::LogoStripLabels, 1})};
  // Nothing to move when neither label block is present.
  if (!labels[0] && !labels[1]) return;
  QWidget* strip2 = roles.block({core::BlockRole::InputStrip2, 0});
  // The labels live in the Main strip; while they stand in the Preview
  // strip their homes know them.
  for (int i = 0; i < 2; ++i)
    if (sharedLabels_[size_t(i)].isAway()) labels[i] = sharedLabels_[size_t(i)].block();
  const bool preview = window_->PageControl_Embedded_logos()->currentIndex() == 1;
  for (int i = 0; i < 2; ++i) {
    QWidget* l = labels[i];
    if (!l) continue;
    if (preview && strip2) {
      // The home is recorded only on the first move, so choosing Preview again does not overwrite
      // it with the label's place in the Preview strip.
      if (!sharedLabels_[size_t(i)].isAway()) sharedLabels_[size_t(i)] = TBlockHome(l);
      // The label keeps the same geometry, now inside the Preview strip.
      sharedLabels_[size_t(i)].moveTo(strip2, l->geometry());
    } else {
      sharedLabels_[size_t(i)].restore();
    }
  }
  // Both cases end at the same bottom edge: Preview gives 54 + 107 = 161 and Main gives 21 + 140 =
  // 161.
  window_->LMDTechnicalLine_Embedded_MorP()->setGeometry(SE::kRowLeft - 6, preview ? 54 : 21, 4, preview ? 107 : 140);
  QTabBar* bar = window_->PageControl_Embedded_logos()->tabBar();
  // The current tab's text is blue; the others get an empty QColor.
  for (int i = 0; i < bar->count(); ++i) bar->setTabTextColor(i, i == bar->currentIndex() ? QColor(Qt::blue) : QColor());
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
    // Input n sits at kRowLeft + kColumnStep * (n - 1) in slot n; Black takes the ninth column, 40
    // wide, in slot 0.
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
  // The sliders keep both their own position and their own size.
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
    // Outside the embedded soft-edge state (EDSEB) the take frame is left as it is.
    if (!link->EDSEB()) return;
    // Passes true only when TAKE and TAKEEVA are both reported.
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
  // The test pattern group of output 1 (Main), or nullptr when there are no signal panels.
  return signal ? signal->output()->LMDRadioGroup_test_pattern(1) : nullptr;
}

bool TSoftEdgeFeature::inputExtend(int input) const {
  signal::TSignalPanels* signal = signalPanels();
  // Inputs 0..8 map to the extend table; any other number, or missing panels, gives false.
  if (!signal || input < 0 || input > 8) return false;
  return signal->context().table.extend[size_t(input)];
}

void TSoftEdgeFeature::closeApplication() { shell_->mainWindow()->close(); }

}  // namespace zelvan::softedge
