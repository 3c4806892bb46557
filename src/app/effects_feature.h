// The effects as a feature of the main window: the effect keys, the Effects
// page controls and the animation and Double PiP panels (TEffectsPanels)
// built into the Effects page, with their report routines at the router's
// Effects position and the tick's fallback step for the panel slides. It
// answers what the panels ask of the shell, and it is the transition
// panel's effects peer (the duration presets).
#pragma once

#include "core/feature.h"
#include "panel/effects/effects_host.h"

namespace zelvan::effects {
class TEffectsPanels;
class TSoftEdgeKeys;
}
namespace zelvan::signal {
class TSignalPanels;
}

class TZelvan_main;

namespace zelvan::app {

class TEffectsFeature : public core::TFeature, public zelvan::effects::TEffectsHost {
 public:
  explicit TEffectsFeature(TZelvan_main& shell) : shell_(&shell) {}
  QString featureName() const override { return QStringLiteral("effects"); }
  void build(core::IShell& shell) override;
  void addRoutes(core::TReportRouter& router) override;
  void connectPeers(core::IShell& shell) override;
  void addTickSteps(core::TTickSchedule& tick) override;
  void effectMemoriesTakenOver() override;
  void pageChanged(QWidget* activePage) override;

  zelvan::effects::TEffectsPanels* panels() const { return panels_; }
  // The embedded soft-edge window's effect keys (nullptr without that window).
  zelvan::effects::TSoftEdgeKeys* softEdgeKeys() const { return softEdgeKeys_; }
  // The Double PiP background button of frame k (RadioButton_Frame1..6), nullptr otherwise.
  QAbstractButton* frameButton(int k) const;
  // Panel_unvisible_frame_effect_pour_edseb: the blank room of the frame
  // 4 to 6 background rows, whose height the frame layouts set.
  QWidget* frameRowsCover() const;

  // ---- TEffectsHost ----
  zelvan::effects::EffectKeyMemory& effectMemory() override;
  const zelvan::effects::TEffectNameTable& effectNames() const override;
  const zelvan::effects::TAnimationStrip& animationStrip() const override;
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
  zelvan::signal::TSignalPanels* signalPanels() const;
  TZelvan_main* shell_ = nullptr;
  zelvan::effects::TEffectsPanels* panels_ = nullptr;
  zelvan::effects::TSoftEdgeKeys* softEdgeKeys_ = nullptr;
};

}  // namespace zelvan::app
