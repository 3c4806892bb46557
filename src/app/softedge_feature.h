// The embedded soft-edge mode as a feature of the main window: the
// soft-edge window's blending pages and curve editor with their report
// routines, the mode's layout (TEmbeddedLayout) that gathers the panels into
// that window while EDSEB is on, the curve file commands of the Files menu
// and the blinking take frame of the one-second tick.
#pragma once

#include <memory>

#include "core/feature.h"
#include "panel/softedge/softedge_window.h"

class TZelvan_main;

namespace zelvan::app {

class TEmbeddedLayout;

class TSoftEdgeFeature : public core::TFeature, public zelvan::softedge::TSoftEdgeHost {
 public:
  explicit TSoftEdgeFeature(TZelvan_main& shell);
  ~TSoftEdgeFeature() override;

  QString featureName() const override { return QStringLiteral("softedge"); }
  void build(core::IShell& shell) override;
  void addRoutes(core::TReportRouter& router) override;
  void connectPeers(core::IShell& shell) override;
  void addTickSteps(core::TTickSchedule& tick) override;
  void startUp() override;
  void modelLayoutDone() override;
  void giveBackBlocks() override;

  TEmbeddedLayout& layout() const { return *layout_; }

  // ---- TSoftEdgeHost ----
  QGroupBox* testPatternMain() const override;
  bool inputExtend(int input) const override;
  void closeApplication() override;

 private:
  TZelvan_main* shell_ = nullptr;
  std::unique_ptr<TEmbeddedLayout> layout_;
};

}  // namespace zelvan::app
