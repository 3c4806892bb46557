// The embedded soft-edge mode's layout: when the device reports EDSEB on,
// the soft-edge window gathers both input rows, the freezes, TAKE, the
// status grid, the connection indication, the main window's seven first tab
// sheets (as the first pages of its page control) and both logo strips; the
// other windows hide. When the mode ends every block goes back where it
// was and the Mixer or Matrix layout is rebuilt from MTRXMOD.
//
// Gathering and giving back are idempotent: the handler runs again after
// every model layout (a test pattern report forces one), and only what is
// not yet in place moves; the frame limits of the mode are applied last.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

#include "app/mode_layout.h"
#include "core/block_roles.h"
#include "widgets/movable_block.h"

class QTabWidget;
class QWidget;
class TZelvan_main;

namespace zelvan::app {

class TEmbeddedLayout {
 public:
  explicit TEmbeddedLayout(TZelvan_main& shell);
  ~TEmbeddedLayout();

  // EDSEB reported (the mode's handler): gather or give back, then the
  // refreshes that follow.
  void Zelvan_d1EDSEBchange();
  // A model layout was applied: while the mode lasts its frame limits are
  // applied again (the layout undid them); a change of EDSEB the layout
  // found is followed.
  void modelLayoutApplied();
  // Gives every block back at once (shutdown).
  void giveBack();
  // The logo tabs' change: the shared logo labels and the connector line
  // follow the chosen output.

  bool gathered() const { return gathered_; }

 private:
  struct Moved {
    core::TBlockRoles::Slot role;
    QPointer<QWidget> block;
    QWidget* parent = nullptr;  // where it goes in the soft-edge window
    QRect rect;                 // there; a negative x keeps the block's own left, an empty size its own size
    TBlockHome home;
  };
  struct Sheet {
    QPointer<QWidget> page;
    QString caption;
    int index = -1;  // in the main page control
  };
  void declare();
  std::vector<Sheet> sheetsByTab() const;
  // The lists' choices in every moved block and sheet.
  TComboSelections movedSelections() const;
  // Every block and sheet back where it was (the mode ends or the
  // application shuts down).
  void returnBlocks(bool shuttingDown);
  void gather();
  void release();
  void followUp();
  void frameLimits();

  TZelvan_main& shell_;
  bool declared_ = false;
  bool gathered_ = false;
  bool running_ = false;
  std::vector<Moved> moved_;
  std::vector<Sheet> sheets_;
  QPointer<QWidget> mainPage_;  // the main page control's page when the mode began
};

}  // namespace zelvan::app
