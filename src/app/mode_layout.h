// The operating modes' layout: which window shows which panel in Mixer and
// Matrix mode, and what the device's installed-option word shows.
//
// The device reports the mode (MTRXMOD, EDSEB); the layout follows it. In
// Matrix mode the main window is hidden and its panels are moved, not
// copied, into the Matrix window and the Matrix settings window; in Mixer
// mode every moved block is given back to its recorded parent, place among
// its siblings and layout slot. Where each block goes is one declared
// table (placements()): the block, the window and the place it takes in
// Matrix mode, and an adjustment that runs after each move (the strip's
// columns, the grid's column widths). The lists' selections survive every
// move.
//
// The option word OPT decides which tabs, signal types, output formats,
// wipe effects and audio items exist (applyOptions): the shell applies it
// to its own tabs and menus, each feature to its own controls.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/block_roles.h"
#include "core/feature.h"
#include "widgets/movable_block.h"

class QAction;
class QBoxLayout;
class QTableWidget;
class QWidget;
class TZelvan_main;

namespace zelvan::core {
class TReportRouter;
}

namespace zelvan::app {


class TModeLayout {
 public:
  // Where a block goes in Matrix mode.
  using Target = core::TBlockPlace;
  struct Placement {
    QString name;  // the block's object name
    core::TBlockRoles::Slot role;
    QPointer<QWidget> block;
    Target matrix;
  };

  explicit TModeLayout(TZelvan_main& shell);
  ~TModeLayout();

  // Joins the blocks the features published to the places Matrix mode's
  // host declared; run once the features are built and the windows attached.
  void build();
  void addRoutes(core::TReportRouter& router);

  // ---- handlers ----
  // MTRXMOD reported (also run by the output label commands and when the
  // embedded soft-edge mode ends).
  void Zelvan_d1MTRXMODchange();
  // OPT reported: tabs, items and formats follow the option word.
  void Zelvan_d1OPTchange();
  void applyOptions(uint32_t opt);

  // Ticks the Mode menu item of the mode the device reported last (the
  // embedded soft-edge mode while EDSEB is set, else the layout applied).
  void tickModeMenu();

  // Gives every block moved for Matrix mode back (before any window goes).
  void giveBack();

  // The layout applied last.
  core::OperatingMode layoutMode() const { return mode_; }
  const std::vector<Placement>& placements() const { return placements_; }

 private:
  void declare();
  void enterMatrix();
  void leaveMatrix();
  void menusFor(bool matrix);
  void finish();

  TZelvan_main& shell_;
  std::vector<Placement> placements_;
  std::vector<TBlockHome> homes_;  // one per placement
  core::OperatingMode mode_ = core::OperatingMode::Mixer;
  bool built_ = false;
};

}  // namespace zelvan::app
