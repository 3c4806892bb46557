// The embedded soft-edge window as a feature of the shell: its blending
// pages and curve editor with their report routines, the window's menus,
// the blinking take frame of the one-second tick, and what the window asks
// of the signal panels (the Main test pattern group, the inputs' Extend).
// Gathering the panels into the window while the device reports the
// embedded mode is the shell's layout's work; the feature declares the
// window as the mode's and what the window does at the mode's steps.
#pragma once

#include <array>

#include "core/feature.h"
#include "panel/softedge/softedge_window.h"
#include "widgets/movable_block.h"

namespace zelvan::signal {
class TSignalPanels;
}

namespace zelvan::softedge {

class TSoftEdgeFeature : public core::TFeature, public TSoftEdgeHost {
 public:
  QString featureName() const override { return QStringLiteral("softedge"); }
  void build(core::IShell& shell) override;
  void addRoutes(core::TReportRouter& router) override;
  void connectPeers(core::IShell& shell) override;
  void addTickSteps(core::TTickSchedule& tick) override;
  void startUp() override;

  // ---- TSoftEdgeHost ----
  QGroupBox* testPatternMain() const override;
  bool inputExtend(int input) const override;
  void closeApplication() override;

 private:
  // Where the embedded mode puts each block in the window, in the order the
  // blocks move.
  void hostBlocks(core::TBlockRoles& roles);
  // What the window does at the embedded mode's steps.
  void modeSteps(core::TBlockRoles& roles);
  // The logo tab shown: output 1's strip labels stand over the strip of the
  // output it shows.
  void PageControl_Embedded_logosChange();
  signal::TSignalPanels* signalPanels() const;
  core::IShell* shell_ = nullptr;
  TForm_Embedded_Softedge* window_ = nullptr;
  std::array<TBlockHome, 2> sharedLabels_{TBlockHome(nullptr), TBlockHome(nullptr)};
};

}  // namespace zelvan::softedge
