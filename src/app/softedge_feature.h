// The embedded soft-edge mode as a feature of the main window: the
// soft-edge window's blending pages and curve editor with their report
// routines, the mode's layout (TEmbeddedLayout) that gathers the panels into
// that window while EDSEB is on, the curve file commands of the Files menu
// and the blinking take frame of the one-second tick.
#pragma once

#include <memory>

#include "app/feature.h"
#include "panel/keying/softedge_window.h"

namespace zelvan::app {

class TEmbeddedLayout;

class TSoftEdgeFeature : public TFeature, public zelvan::softedge::TSoftEdgeHost {
 public:
  TSoftEdgeFeature();
  ~TSoftEdgeFeature() override;

  QString featureName() const override { return QStringLiteral("softedge"); }
  void build(TZelvan_main& shell) override;
  void addRoutes(TReportRouter& router) override;
  void addTickSteps(TTickSchedule& tick) override;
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
