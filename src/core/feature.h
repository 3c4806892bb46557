// TFeature: how a feature plugs into the application's shell.
//
// A feature (signal path panels, logos and frames, effects, Matrix
// windows, soft-edge, maintenance tools) is one object that the shell
// creates and initialises in a fixed order:
//   build()        create its controls in the shell's pages and windows
//   addRoutes()    add its routines to the report router at the positions
//                  it declares (report_router.h)
//   addTickSteps() add its steps to the one-second tick (tick_schedule.h)
// and, once every feature is built and routed:
//   connectPeers() reach the features it works with, through the typed
//                  interfaces they declare
// It then hears the shell's moments: start-up, labels, the model layout,
// the operating mode, the option word, the page control and shutdown. Every feature hears
// every moment; one that has nothing to do keeps the empty default.
#pragma once

#include <QString>
#include <cstdint>

#include "core/operating_mode.h"
#include "core/report_router.h"
#include "core/shell.h"
#include "core/tick_schedule.h"

class QWidget;

namespace zelvan::core {

class TFeature {
 public:
  virtual ~TFeature() = default;
  virtual QString featureName() const = 0;

  // ---- initialisation, in this order ----
  virtual void build(IShell& shell) = 0;
  virtual void addRoutes(TReportRouter& router) = 0;
  virtual void addTickSteps(TTickSchedule& tick) { (void)tick; }
  // Every feature is built: wire the peers.
  virtual void connectPeers(IShell& shell) { (void)shell; }

  // ---- moments of the shell ----
  // DEMARRAGE_SOFT, after the customization file and the memory lists.
  virtual void startUp() {}
  // The input, audio and output labels changed (carried to their places).
  virtual void labelsChanged() {}
  // Memory label 1..14 changed.
  virtual void memoryLabelChanged(int index) { (void)index; }
  // The effect memories were loaded or reset.
  virtual void effectMemoriesTakenOver() {}
  // The model layout was applied; `refreshMemories` is false the one time a
  // test-pattern change asked to skip the refresh of selectable memories.
  virtual void modelLayoutApplied(int modelIndex, bool refreshMemories) { (void)modelIndex, (void)refreshMemories; }
  // After the model layout: the embedded soft-edge mode handler runs.
  virtual void modelLayoutDone() {}
  // The operating mode the device reports changed.
  virtual void modeChanged(OperatingMode mode) { (void)mode; }
  // The device's installed-option word OPT was reported: each feature
  // shows, hides or enables its own controls and menu items.
  virtual void optionWordChanged(uint32_t opt) { (void)opt; }
  // The main page control changed page.
  virtual void pageChanged(QWidget* activePage) { (void)activePage; }
  // The main window closes (before the customization is saved).
  virtual void shuttingDown() {}
  // Every block the feature moved to another window goes home (before any
  // window is destroyed).
  virtual void giveBackBlocks() {}
};

}  // namespace zelvan::core
