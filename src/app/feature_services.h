// What the shell offers the keying, effects and Matrix features (the
// services they declare): the shell's own data and windows, and nothing a
// feature can ask another feature or the shell's pages for.
#pragma once

#include <memory>

#include "app/logo_timing_cache.h"
#include "panel/effects/effects_feature.h"
#include "panel/keying/keying_feature.h"
#include "panel/matrix/matrix_feature.h"

class TZelvan_main;

namespace zelvan::app {

// TKeyingShell: the model table, the memory names and MemoryEmpty, the
// main window's memory lists, the Input Sync-Loss menu, the model layout,
// the framing windows, the store progress window, the tick's blink and the
// logo timing file of the application's directory.
class TKeyingServices : public zelvan::keying::TKeyingShell {
 public:
  explicit TKeyingServices(TZelvan_main& shell);
  ~TKeyingServices() override;

  int modelIndex(uint32_t dev) const override;
  int memoryAt(int modelIndex, int position) const override;
  bool modelHasExtraFrames(int modelIndex) const override;
  QString memoryLabel(int memoryIndex) const override;
  bool memoryEmpty(int memoryIndex) const override;
  void setMemoryEmpty(int memoryIndex, bool empty) override;
  QAction* syncLossItem(int tag) const override;
  void forceModelLayout() override;
  zelvan::keying::TLogoFramingWindow* framingWindow(int output, zelvan::keying::Framing which) const override;
  zelvan::keying::TStoreProgress* storeProgress() override;
  bool storeAborted() const override;
  void setStoreAborted(bool aborted) override;
  bool statusBlink() const override;
  int64_t storeEstimate(uint32_t pixels, uint32_t lines, bool embeddedRecordFrame) override;
  int64_t progressMaximum(int64_t estimate, bool embeddedRecordFrame, bool embeddedOn) override;
  void saveTempo(int64_t tempo, bool embeddedRecordFrame) override;

  const TLogoTimingCache& timingCache() const { return timing_; }

 private:
  class Progress;
  TZelvan_main& shell_;
  std::unique_ptr<Progress> progress_;
  TLogoTimingCache timing_;
};

// TEffectsShell: the effect key memory, the name table and the preview's
// pictures of the shell's state, the effect chooser menu, the page change.
class TEffectsServices : public zelvan::effects::TEffectsShell {
 public:
  explicit TEffectsServices(TZelvan_main& shell) : shell_(shell) {}
  zelvan::effects::EffectKeyMemory& effectMemory() override;
  const zelvan::effects::TEffectNameTable& effectNames() const override;
  const zelvan::effects::TAnimationStrip& animationStrip() const override;
  QMenu* effectMenu() const override;
  QAction* effectMenuTitle() const override;
  QActionGroup* effectMenuGroup() const override;
  void runPageChange() override;

 private:
  TZelvan_main& shell_;
};

// TMatrixShell: the labels' rename menu and the settings window.
class TMatrixServices : public zelvan::matrix::TMatrixShell {
 public:
  explicit TMatrixServices(TZelvan_main& shell) : shell_(shell) {}
  void popupRenameMenu(int input, const QPoint& globalPos) override;
  void showSettings() override;
  QString inputLabel(int n) const override;
  QString outputLabel(int n) const override;

 private:
  TZelvan_main& shell_;
};

}  // namespace zelvan::app
