// TBlockRoles: the blocks the operating modes move, joined to their places
// by role.
//
// A feature publishes each block it owns under a role (the widget and what
// must follow a move: a grid's column widths, a strip's columns), and a
// feature that hosts blocks in its windows declares, for an operating mode,
// which role goes to which place there. The shell's layout engines join the
// two: they move whatever block has the role into the place the mode
// declares, in the order the host declared, and give it back afterwards.
// Neither side names the other; the engine names neither.
//
// Features also add what they do once a mode's layout has been applied
// (their captions, hiding what the mode leaves hidden): the engine runs
// those contributions in the order they were added.
#pragma once

#include <QRect>
#include <Qt>
#include <functional>
#include <map>
#include <vector>

#include "core/operating_mode.h"

class QBoxLayout;
class QComboBox;
class QTabWidget;
class QWidget;

namespace zelvan::core {

enum class BlockRole {
  // The main window's frame.
  StatusGrid,
  ConnectionLabel,
  ConnectedPicture,
  NotConnectedPicture,
  StoringNotice,
  UpdateNotice,
  InitialRequest,
  // The input row: its buttons and output 1's memory strip.
  InputButtons,
  InputStrip1,
  // The Matrix window: the input buttons of output 1 and output 2 (slot =
  // input 0..8) and output 2's memory strip.
  MatrixInputRow1,
  MatrixInputRow2,
  InputStrip2,
  // Logo placement: the transparency sliders of output 1 and output 2.
  TransparencySlider1,
  TransparencySlider2,
  // Labels of output 1's logo strip that stand over whichever strip the
  // embedded soft-edge window's logo tab shows (slot 0 the memory status
  // text, slot 1 the row captions).
  LogoStripLabels,
  // The Input tab's groups: used, signal type, standard, VCR, H. sync load,
  // vertical input switching.
  InputGroup1,
  InputGroup2,
  InputGroup3,
  InputGroup4,
  InputGroup5,
  InputGroup6,
  ImagePage1,
  ImagePage2,
  LogoPanel1,
  LogoPanel2,
  AudioPanel,
  OptionalPage1,
  OptionalPage2,
  TransitionKinds,
  OutputGroup,
  OutputSync1,
  OutputSync2,
  TypeOfScreen,
  TestPattern1,
  TestPattern2,
  Take,
  Freeze1,
  Freeze2,
};

// Where a block goes: a rectangle in a parent (a negative x keeps the
// block's own left, an empty size its own size), or an index in a box
// layout.
struct TBlockPlace {
  enum class Kind { Geometry, Layout };
  Kind kind = Kind::Geometry;
  QWidget* parent = nullptr;
  QRect rect;
  QBoxLayout* layout = nullptr;
  int index = -1;
  int stretch = 0;
  Qt::Alignment alignment = {};

  static TBlockPlace at(QWidget* parent, int x, int y, int w = 0, int h = 0);
  static TBlockPlace into(QBoxLayout* layout, int index, int stretch = 0, Qt::Alignment alignment = {});
};

// The moments of a mode's gathering into its window, and of its end, at
// which features act on their own controls, in the order the engine
// reaches them.
enum class ModeStep {
  Gathering,   // the mode begins: before any block moves
  Arranged,    // every block and sheet moved: the window arranges its pages
  Gathered,    // every block and sheet stands in the mode's window
  Ending,      // the mode ends: before its window hides
  Returning,   // the mode ends, or the application closes: before the blocks go back
  Returned,    // the mode ended and every block is back (not when closing)
  FollowUp,    // after each report of the mode and after its end, before the model layout again
  AfterModel,  // after that model layout
};

class TBlockRoles {
 public:
  // Runs after the block moved: true when it went to the place of `mode`,
  // false when it came back from there.
  using Adjust = std::function<void(OperatingMode mode, bool away)>;
  using ModeContribution = std::function<void(OperatingMode mode)>;

  // ---- the owners ----
  // Publishes the block of a role (nullptr is ignored); `adjust` follows
  // every move of it. A role of several blocks tells them by slot.
  void publish(BlockRole role, QWidget* block, Adjust adjust = {}, int slot = 0);
  // Adds what follows every move of a role's block, for an owner of
  // controls inside another feature's block.
  void addAdjust(BlockRole role, Adjust adjust, int slot = 0);
  // Adds what a feature does once the layout of a reported mode is applied.
  void onModeLayout(ModeContribution contribution);
  // Adds what a feature does at a step of a mode (in the order added).
  void onModeStep(OperatingMode mode, ModeStep step, std::function<void()> action);
  // The window a mode gathers its blocks in, and the page control that
  // takes the main window's sheets as its first pages (none: no sheets).
  void setModeWindow(OperatingMode mode, QWidget* window, QTabWidget* sheets = nullptr);
  QWidget* modeWindow(OperatingMode mode) const;
  QTabWidget* modeSheets(OperatingMode mode) const;
  // A list of the feature's whose choice the mode's moves must not change
  // (its items are taken away and put back with the blocks around it).
  void keepSelection(OperatingMode mode, QComboBox* list);

  // ---- the hosts ----
  void host(OperatingMode mode, BlockRole role, const TBlockPlace& place, int slot = 0);

  // ---- the engines ----
  struct Slot {
    BlockRole role;
    int slot = 0;
    bool operator<(const Slot& o) const { return role != o.role ? role < o.role : slot < o.slot; }
  };
  QWidget* block(Slot which) const;
  void adjust(Slot which, OperatingMode mode, bool away) const;
  // The places of a mode, in the order the host declared them.
  const std::vector<std::pair<Slot, TBlockPlace>>& places(OperatingMode mode) const;
  void modeLayoutApplied(OperatingMode mode) const;
  void runModeStep(OperatingMode mode, ModeStep step) const;
  const std::vector<QComboBox*>& keptSelections(OperatingMode mode) const;

 private:
  struct Published {
    QWidget* block = nullptr;
    std::vector<Adjust> adjusts;
  };
  std::map<Slot, Published> blocks_;
  std::map<OperatingMode, std::vector<std::pair<Slot, TBlockPlace>>> places_;
  std::vector<ModeContribution> contributions_;
  std::map<std::pair<OperatingMode, ModeStep>, std::vector<std::function<void()>>> steps_;
  std::map<OperatingMode, std::vector<QComboBox*>> kept_;
  std::map<OperatingMode, std::pair<QWidget*, QTabWidget*>> windows_;
};

}  // namespace zelvan::core
