/*
 * Wires the effects panels into the shell and implements TEffectsHost for them. build creates
 * TEffectsPanels with this object as host, declares the model items, builds TSoftEdgeKeys from the
 * embedded soft-edge window's controls when that window exists, and then registers the
 * embedded-mode steps. Entering embedded mode records each hidden widget's previous state and
 * moves the inlay panel; returning restores both. Most host methods forward to the shell services
 * or to the signal feature's panels and return nullptr when those are missing, but effectMemory,
 * effectNames, animationStrip and effectsPage dereference without a check and need build to have
 * run.
 */
#include "panel/effects/effects_feature.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTabWidget>

#include <algorithm>

#include "core/block_roles.h"
#include "core/model_items.h"
#include "panel/effects/effect_animation.h"
#include "panel/effects/effect_keys.h"
#include "panel/effects/effects_page.h"
#include "panel/effects/effects_panels.h"
#include "panel/effects/softedge_keys.h"
#include "panel/signal/input_row.h"
#include "panel/signal/signal_context.h"
#include "panel/signal/signal_feature.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/transition_panel.h"
#include "panel/softedge/softedge_window.h"

namespace zelvan::effects {

using softedge::TForm_Embedded_Softedge;

void TEffectsFeature::build(core::IShell& shell) {
  shell_ = &shell;
  // services_ must be set before the panels are built, because effectMemory, effectNames and
  // animationStrip dereference it with no null check.
  services_ = shell.service<TEffectsShell>();
  panels_ = new TEffectsPanels(*shell.link(), *this, shell.mainWindow());
  panels_->setObjectName(QStringLiteral("EffectsPanels"));
  panels_->build();
  declareModelItems(shell.modelItems());
  // The embedded soft-edge window's own keys use the same memory.
  if (auto* se = shell.window<TForm_Embedded_Softedge>()) {
    TSoftEdgeKeys::Controls c;
    // Soft-edge key numbers 1..6 map to array indices 0..5.
    for (int n = 1; n <= 6; ++n) {
      c.keys[size_t(n - 1)] = se->SpeedButton_Effet(n);
      c.choosers[size_t(n - 1)] = se->BitBtn_effect(n);
    }
    c.menu = se->PopupMenu_effect;
    c.title = se->menuitem_Effect;
    c.pip = se->menuitem_PIP;
    c.doublePip = se->menuitem_DoublePIP;
    softEdgeKeys_ = new TSoftEdgeKeys(panels_->context(), c, panels_);
  }
  // The steps are registered after softEdgeKeys_ may have been created; each callback still checks
  // softEdgeKeys_ for null, because the soft-edge window may not exist.
  stepsOfEmbeddedMode(shell.blockRoles());
}

void TEffectsFeature::stepsOfEmbeddedMode(core::TBlockRoles& roles) {
  using core::ModeStep;
  const auto embedded = core::OperatingMode::EmbeddedSoftEdge;
  roles.onModeStep(embedded, ModeStep::Gathering, [this] { hideForEmbeddedMode(true); });
  roles.onModeStep(embedded, ModeStep::Returning, [this] { hideForEmbeddedMode(false); });
  // The soft-edge window's keys start up; when one of them held the
  // device's effect at the end, the main keys go up too.
  roles.onModeStep(embedded, ModeStep::Gathered, [this] {
    if (softEdgeKeys_) softEdgeKeys_->releaseAll();
  });
  roles.onModeStep(embedded, ModeStep::Returned, [this] {
    // Only soft-edge key 1 is checked: when it is down, every main effect key is released.
    if (softEdgeKeys_ && softEdgeKeys_->keyDown(1)) panels_->keys()->releaseAllKeys();
  });
  roles.onModeStep(embedded, ModeStep::FollowUp, [this] {
    // This step only runs when the page panel exists.
    if (panels_->page()) panels_->page()->Gestion_affichage_des_cadrages_et_plus_des_EFFETS();
  });
}

void TEffectsFeature::hideForEmbeddedMode(bool hide) {
  if (hide) {
    // Each widget is recorded with its prior hidden state before being hidden, so returning
    // restores widgets that were already hidden as hidden.
    hiddenItems_.clear();
    TEffectKeys* k = panels_->keys();
    TEffectAnimation* a = panels_->animation();
    for (QWidget* w : {static_cast<QWidget*>(k->StaticText_page_effect_n()), static_cast<QWidget*>(k->StaticText_nro_effect()),
                       static_cast<QWidget*>(k->BitBtn_Nom_effect_dynamique()), static_cast<QWidget*>(a->Image_animation_effect()),
                       a->Panel_Animation_Effect()}) {
      if (!w) continue;
      hiddenItems_.emplace_back(w, w->isHidden());
      w->hide();
    }
    // The Background and Inlay panel stands on the Effects page itself.
    QWidget* inlay = a->panel_incrustation_et_choixframe();
    QWidget* container = panels_->container();
    // The move is skipped when inlay_ reports the panel already away. The position is the inlay's
    // offset from the container, both mapped into their window coordinates, with y clamped to zero
    // or more and x fixed at 230.
    if (inlay && container && !inlay_.isAway()) {
      const QPoint at = inlay->mapTo(inlay->window(), QPoint(0, 0)) - container->mapTo(container->window(), QPoint(0, 0));
      inlay_ = TBlockHome(inlay);
      inlay_.moveTo(container, QRect(230, std::max(at.y(), 0), inlay->width(), inlay->height()));
      inlay->raise();
    }
  } else {
    // A null entry is skipped. Once every widget is restored, the records are cleared and the
    // inlay goes back to its recorded home.
    for (auto& [w, wasHidden] : hiddenItems_)
      if (w) w->setHidden(wasHidden);
    hiddenItems_.clear();
    inlay_.restore();
  }
}

void TEffectsFeature::connectPeers(core::IShell&) {
  // The duration presets store into the selected effect key.
  if (signal::TSignalPanels* signal = signalPanels()) signal->context().peers.effects = panels_;
}

void TEffectsFeature::addRoutes(core::TReportRouter& router) { panels_->addRoutes(router); }
void TEffectsFeature::addTickSteps(core::TTickSchedule& tick) { panels_->addTickSteps(tick); }
void TEffectsFeature::effectMemoriesTakenOver() { panels_->memoriesTakenOver(); }
void TEffectsFeature::pageChanged(QWidget* activePage) { panels_->pageChanged(activePage); }

signal::TSignalPanels* TEffectsFeature::signalPanels() const {
  auto* signal = shell_ ? shell_->feature<signal::TSignalFeature>() : nullptr;
  return signal ? signal->panels() : nullptr;
}

void TEffectsFeature::declareModelItems(core::TModelItems& items) const {
  // Declared as the page is built, before the other features declare
  // theirs in connectPeers: the model layout reaches this page's frame
  // buttons first.
  for (int k = 3; k <= 6; ++k) items.declare(core::ModelItem::FrameButton, frameButton(k), k);
  items.declare(core::ModelItem::FrameRowsCover, frameRowsCover());
}

QAbstractButton* TEffectsFeature::frameButton(int k) const {
  return panels_ && panels_->animation() ? panels_->animation()->RadioButton_Frame(k) : nullptr;
}

QWidget* TEffectsFeature::frameRowsCover() const {
  return panels_ && panels_->animation() ? panels_->animation()->Panel_unvisible_frame_effect_pour_edseb() : nullptr;
}

// ---- TEffectsHost ----

EffectKeyMemory& TEffectsFeature::effectMemory() { return services_->effectMemory(); }
const TEffectNameTable& TEffectsFeature::effectNames() const { return services_->effectNames(); }
const TAnimationStrip& TEffectsFeature::animationStrip() const { return services_->animationStrip(); }
QMenu* TEffectsFeature::effectMenu() const { return services_ ? services_->effectMenu() : nullptr; }
QAction* TEffectsFeature::effectMenuTitle() const { return services_ ? services_->effectMenuTitle() : nullptr; }
QActionGroup* TEffectsFeature::effectMenuGroup() const { return services_ ? services_->effectMenuGroup() : nullptr; }
QWidget* TEffectsFeature::effectsPage() const { return shell_->page(core::ShellPage::Effects); }

namespace {
// The page control a tab sheet is in: the main window's, or the soft-edge
// window's while the embedded mode has the sheet.
QTabWidget* pageControlOf(QWidget* page) {
  // A QTabWidget keeps its sheets in an internal stacked widget, so the tab widget is the sheet's
  // grandparent.
  QWidget* stack = page ? page->parentWidget() : nullptr;
  return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}
}  // namespace

void TEffectsFeature::showEffectsPage() {
  QWidget* page = effectsPage();
  QTabWidget* tabs = pageControlOf(page);
  if (!tabs) return;
  // setCurrentWidget on the current page emits no change signal, so the page-change action has to
  // be run directly.
  if (tabs->currentWidget() == page)
    services_->runPageChange();  // already there: the page-change action runs all the same
  else
    tabs->setCurrentWidget(page);  // the page control's change runs it
}

bool TEffectsFeature::effectsPageActive() const {
  QWidget* page = effectsPage();
  QTabWidget* tabs = pageControlOf(page);
  return tabs && tabs->currentWidget() == page;
}

QWidget* TEffectsFeature::inputPanel() const { return shell_->inputArea(); }

QAbstractButton* TEffectsFeature::durationPreset(int i) const {
  signal::TSignalPanels* signal = signalPanels();
  // Returns nullptr when the signal panels or their transition panel are absent.
  return signal && signal->context().transition ? signal->context().transition->durationPresetButton(i) : nullptr;
}

// Output 1 is the main PiP switch and output 2 the preview switch; any other output gives nullptr.
QAbstractButton* TEffectsFeature::pipSwitch(int output) const {
  signal::TSignalPanels* signal = signalPanels();
  if (!signal || !signal->inputRow()) return nullptr;
  if (output == 1) return signal->inputRow()->SpeedButton_pippop_main();
  if (output == 2) return signal->inputRow()->SpeedButton_pippop_preview();
  return nullptr;
}

void TEffectsFeature::restartPipSwitchTimer() {
  if (signal::TSignalPanels* signal = signalPanels())
    if (signal->inputRow()) signal->inputRow()->restartPipSwitchTimer();
}

QAbstractButton* TEffectsFeature::softEdgeKey(int n) const {
  // The soft-edge window is looked up on each call, so this gives nullptr whenever that window is
  // absent.
  auto* se = shell_->window<TForm_Embedded_Softedge>();
  return se ? se->SpeedButton_Effet(n) : nullptr;
}

QAbstractButton* TEffectsFeature::softEdgeChooser(int n) const {
  auto* se = shell_->window<TForm_Embedded_Softedge>();
  return se ? se->BitBtn_effect(n) : nullptr;
}

// This does nothing when build found no soft-edge window.
void TEffectsFeature::softEdgeKeyClick(int n) {
  if (softEdgeKeys_) softEdgeKeys_->press(n);
}

}  // namespace zelvan::effects
