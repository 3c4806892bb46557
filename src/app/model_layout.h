// The model layout (visible_or_not_visible): which menus, memories, frames
// and captions exist for the model the device reports, applied once per
// model and again when forced.
#pragma once

#include <QList>
#include <array>
#include <cstdint>

#include "app/model_table.h"

class QAction;
class QTabBar;
class QWidget;
class TZelvan_main;

namespace zelvan::app {

class TModelLayout {
 public:
  explicit TModelLayout(TZelvan_main& shell) : shell_(shell) {}

  // Applies the layout of a DEV value unless it is the one applied last.
  void visible_or_not_visible(uint32_t dev);
  // Forced re-application of the current layout (save the last applied
  // model, clear it, apply the saved model). With
  // `skipSelectableMemoriesOnce` the features' refresh of the selectable
  // memories is skipped that once (a test-pattern change asks for that).
  void forceModelLayout(bool skipSelectableMemoriesOnce);

  uint32_t LastAppliedModel = 0;
  bool SkipSelectableMemoriesOnce = false;
  // Visible flags of the 15 positions of the sixteen frame combos (main
  // window's 8, then the matrix window's 8) after the last model layout.
  std::array<std::array<bool, kMemoryPositions>, 16> SavedFrameComboVisible{};

  // The height of Panel_unvisible_frame_effect_pour_edseb, the blank room
  // of the frame 4 to 6 background rows on the Effects page.
  void setFrameRowsCover(int height);
  static constexpr int kFrameRowsCoverHeight = 57;

 private:
  // The items the features declared (core::TModelItems), in declaration
  // order: the logo memory tab bars, the buttons of frame k (3..6) in every
  // window, the second SDI input's signal-type items.
  QList<QTabBar*> logoTabs() const;
  QList<QWidget*> frameButtons(int k) const;
  QList<QAction*> secondSdiItems() const;
  void applyModelRow(int modelIndex);
  void unlockFrames(int modelIndex);
  // The logo tab bars get their three tabs, and the frame quality tab when
  // the model unlocks a frame.
  void applyLogoTabs();

  // Whether the layout being applied gives the logo tab bars their fourth
  // (frame quality) tab; the bars are set once, at the end.
  bool qualityTab_ = false;

  TZelvan_main& shell_;
};

}  // namespace zelvan::app
