// The effects as a feature of the shell: the effect keys, the Effects page
// controls and the animation and Double PiP panels (TEffectsPanels) built
// into the Effects page, with their report routines at the router's Effects
// position and the tick's fallback step for the panel slides. It answers
// what the panels ask about the other features and windows itself and asks
// the shell the rest through TEffectsShell, a service the shell offers. It
// is the transition panel's effects peer (the duration presets).
#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "core/feature.h"
#include "panel/effects/effects_host.h"
#include "widgets/movable_block.h"

namespace zelvan::core {
class TBlockRoles;
class TModelItems;
}
namespace zelvan::signal {
class TSignalPanels;
}

namespace zelvan::effects {

class TEffectsPanels;
class TSoftEdgeKeys;

// What the effects ask of the shell: the effect key memory, the effect
// name table and the preview's pictures it keeps, the effect chooser menu
// of its menu bar, and its page-change action.
class TEffectsShell {
 public:
  virtual ~TEffectsShell() = default;
  virtual EffectKeyMemory& effectMemory() = 0;
  virtual const TEffectNameTable& effectNames() const = 0;
  virtual const TAnimationStrip& animationStrip() const = 0;
  virtual QMenu* effectMenu() const = 0;
  virtual QAction* effectMenuTitle() const = 0;
  virtual QActionGroup* effectMenuGroup() const = 0;
  // Runs the page-change action for the page already shown.
  virtual void runPageChange() = 0;
};

class TEffectsFeature : public core::TFeature, public TEffectsHost {
 public:
  QString featureName() const override { return QStringLiteral("effects"); }
  void build(core::IShell& shell) override;
  void addRoutes(core::TReportRouter& router) override;
  void connectPeers(core::IShell& shell) override;
  void addTickSteps(core::TTickSchedule& tick) override;
  void effectMemoriesTakenOver() override;
  void pageChanged(QWidget* activePage) override;

  TEffectsPanels* panels() const { return panels_; }
  // The embedded soft-edge window's effect keys (nullptr without that window).
  TSoftEdgeKeys* softEdgeKeys() const { return softEdgeKeys_; }
  // The Double PiP background button of frame k (RadioButton_Frame1..6), nullptr otherwise.
  QAbstractButton* frameButton(int k) const;
  // Panel_unvisible_frame_effect_pour_edseb: the blank room of the frame
  // 4 to 6 background rows, whose height the frame layouts set.
  QWidget* frameRowsCover() const;

  // ---- TEffectsHost ----
  EffectKeyMemory& effectMemory() override;
  const TEffectNameTable& effectNames() const override;
  const TAnimationStrip& animationStrip() const override;
  QMenu* effectMenu() const override;
  QAction* effectMenuTitle() const override;
  QActionGroup* effectMenuGroup() const override;
  QWidget* effectsPage() const override;
  void showEffectsPage() override;
  bool effectsPageActive() const override;
  QWidget* inputPanel() const override;
  QAbstractButton* durationPreset(int i) const override;
  QAbstractButton* pipSwitch(int output) const override;
  void restartPipSwitchTimer() override;
  QAbstractButton* softEdgeKey(int n) const override;
  QAbstractButton* softEdgeChooser(int n) const override;
  void softEdgeKeyClick(int n) override;

 private:
  // The frame buttons and frame rows cover that follow the reported model.
  void declareModelItems(core::TModelItems& items) const;
  signal::TSignalPanels* signalPanels() const;
  // What the feature does at the embedded soft-edge mode's steps.
  void stepsOfEmbeddedMode(core::TBlockRoles& roles);
  // The Effects page without its name row, preview and animation while
  // the mode shows it (the Background and Inlay panel moved beside them),
  // and whole again after.
  void hideForEmbeddedMode(bool hide);
  core::IShell* shell_ = nullptr;
  TEffectsShell* services_ = nullptr;
  TEffectsPanels* panels_ = nullptr;
  TSoftEdgeKeys* softEdgeKeys_ = nullptr;
  std::vector<std::pair<QPointer<QWidget>, bool>> hiddenItems_;
  TBlockHome inlay_{nullptr};
};

}  // namespace zelvan::effects
