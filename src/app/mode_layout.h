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
// wipe effects and audio items exist (applyOptions).
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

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


// The status grid's columns and rows while it stands in a 185 x 257 place
// (the Matrix window's corner, the soft-edge window): the narrower widths
// and lower rows of the Matrix window's own grid, and back.
class TGridColumns {
 public:
  void narrow(QTableWidget* grid);
  void restore(QTableWidget* grid);

 private:
  std::vector<int> saved_;
  std::vector<int> savedRows_;
};

class TModeLayout {
 public:
  // Where a block goes in Matrix mode.
  struct Target {
    enum class Kind { Geometry, Layout };
    Kind kind = Kind::Geometry;
    // Geometry: a parent and a rectangle in it; a negative x keeps the
    // block's own left, an empty size keeps its own size.
    QWidget* parent = nullptr;
    QRect rect;
    // Layout: a box layout of the settings window and the index in it.
    QBoxLayout* layout = nullptr;
    int index = -1;
    int stretch = 0;
    Qt::Alignment alignment = {};
  };
  struct Placement {
    QString name;  // the block's object name
    QPointer<QWidget> block;
    Target matrix;
    // Runs after the block moved: true when it arrived in Matrix mode,
    // false when it came back.
    std::function<void(bool matrix)> adjust;
  };

  explicit TModeLayout(TZelvan_main& shell);
  ~TModeLayout();

  // Declares the placements from the features' and windows' blocks; run
  // once the features are built and the windows attached.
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
  void captionsFor(bool matrix);
  void layoutStrip(bool matrix);
  void finish();
  // Finds the items applyOptions governs, once the signal panels exist.
  void findOptionItems();

  // The items the option word shows, hides or enables, found by name once:
  // the OPT report looks none up.
  struct OptionItems {
    bool found = false;
    std::vector<std::pair<QPointer<QAction>, int>> signalTypes;  // item, option bit
    std::vector<QPointer<QAction>> wipes;
    std::vector<std::pair<QPointer<QAction>, bool>> formats;  // both outputs' SDI items, true: HD-SDI
  };
  OptionItems options_;

  TZelvan_main& shell_;
  std::vector<Placement> placements_;
  std::vector<TBlockHome> homes_;  // one per placement
  core::OperatingMode mode_ = core::OperatingMode::Mixer;
  bool built_ = false;
  TGridColumns grid_;
};

}  // namespace zelvan::app
