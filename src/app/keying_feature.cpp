/*
 * Adapts the main window to the keying panels. build creates the store-progress adapter and the
 * TKeyingPanels, and connectPeers gives those panels to the signal panels as their keying peer.
 * The remaining feature hooks forward to the panels. The TKeyingHost answers reach into the
 * shell's state, windows, menus and sibling features, and give null or an empty list when a window
 * or feature is absent. Store timing reads the logo timing file through timing_, which saveTempo
 * invalidates after writing. build must run before any other hook, because each of them
 * dereferences panels_.
 */
#include "app/keying_feature.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QMenu>
#include <QRadioButton>

#include "app/app_info.h"
#include "app/effects_feature.h"
#include "app/main_menus.h"
#include "app/main_tick.h"
#include "app/memory_lists.h"
#include "app/model_layout.h"
#include "app/model_table.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "app/settings_files.h"
#include "panel/signal/signal_feature.h"
#include "app/tstatus.h"
#include "app/tzelvan_main.h"
#include "panel/keying/framing_window.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/logo_placement.h"
#include "device/twins.h"
#include "panel/signal/image_panel.h"
#include "panel/signal/input_row.h"
#include "panel/signal/signal_context.h"
#include "panel/signal/signal_panels.h"

namespace zelvan::app {

using zelvan::keying::Framing;
using zelvan::keying::TKeyingPanels;
using zelvan::keying::TLogoFramingWindow;

// The store progress window as the store cycle drives it.
class TKeyingFeature::Progress : public zelvan::keying::TStoreProgress {
 public:
  explicit Progress(TZelvan_main& shell) : shell_(shell) {}
  void setMaximum(int64_t max) override {
    if (Tstatus* s = status()) s->setMaxValue(max);
  }
  void setPosition(int64_t position) override {
    if (Tstatus* s = status()) s->setProgress(position);
  }
  void showProgress() override {
    if (Tstatus* s = status()) s->show();
  }
  void closeProgress() override {
    if (Tstatus* s = status()) s->close();
  }
  bool isShowing() const override {
    Tstatus* s = status();
    return s && s->isVisible();
  }

 private:
  // Looked up on every call rather than held, so while the shell has no status window each
  // override does nothing and isShowing reports false.
  Tstatus* status() const { return shell_.windows().status; }
  TZelvan_main& shell_;
};

TKeyingFeature::TKeyingFeature(TZelvan_main& shell) : shell_(&shell) {}
TKeyingFeature::~TKeyingFeature() = default;

void TKeyingFeature::build(core::IShell& shell) {
  // Made before the panels are constructed, so storeProgress returns a live object from the
  // panels' construction onwards.
  progress_ = std::make_unique<Progress>(*shell_);
  panels_ = new TKeyingPanels(*shell.link(), *this, shell.mainWindow());
  panels_->setObjectName(QStringLiteral("KeyingPanels"));
  panels_->build();
}

// When the signal feature or its panels are missing, the keying peer stays unset and no picture
// copies are attached.
void TKeyingFeature::connectPeers(core::IShell& shell) {
  // The signal panels call the keying through their peer.
  if (auto* signal = shell.feature<signal::TSignalFeature>())
    if (signal->panels()) {
      signal->panels()->context().peers.keying = panels_;
      attachPictureCopies(*signal->panels());
    }
}

void TKeyingFeature::attachPictureCopies(zelvan::signal::TSignalPanels& signal) {
  // The record frame layout's input picture controls are second views of
  // the image pages' position and size triples: same handlers, same reports.
  using P = zelvan::keying::TLogoPlacement;
  // Outputs 1 and 2 each bind four copies, and an output without an image panel is skipped. For
  // output 1, PictureHPos is bound to regs(1).HPOS, so the image page and the placement's bar and
  // field share one register.
  for (int o = 1; o <= 2; ++o) {
    zelvan::signal::TImagePanel* image = signal.image(o);
    if (!image) continue;
    const zelvan::OutputRegs& r = zelvan::regs(o);
    const P& placement = panels_->placement(o);
    const std::pair<P::PictureCopy, int> copies[] = {
        {P::PictureHPos, r.HPOS}, {P::PictureVPos, r.VPOS}, {P::PictureHSize, r.HSIZ}, {P::PictureVSize, r.VSIZ}};
    for (const auto& [copy, reg] : copies) image->attachCopy(reg, placement.pictureBar(copy), placement.pictureField(copy));
  }
}

void TKeyingFeature::addRoutes(core::TReportRouter& router) { panels_->addRoutes(router); }
void TKeyingFeature::addTickSteps(core::TTickSchedule& tick) { panels_->addTickSteps(tick); }
void TKeyingFeature::startUp() { panels_->startUp(); }
void TKeyingFeature::labelsChanged() { panels_->labelsChanged(); }
// The index is not used: every label is refreshed whatever memory changed.
void TKeyingFeature::memoryLabelChanged(int) { panels_->labelsChanged(); }
// A layout change and a mode change both only re-evaluate which combo entries are enabled.
void TKeyingFeature::modelLayoutApplied(int, bool) { panels_->refreshComboEnabling(); }
void TKeyingFeature::modeChanged(core::OperatingMode) { panels_->refreshComboEnabling(); }
void TKeyingFeature::pageChanged(QWidget*) { panels_->logoTabsReset(); }

// ---- TKeyingHost ----

int TKeyingFeature::modelIndex(uint32_t dev) const { return modelIndexOf(dev); }

int TKeyingFeature::memoryAt(int model, int position) const {
  // Without an identified model, the first model lacking frames 3 to 6 supplies the mapping. Only
  // if every model has them does the position pass through, and then only within 0..10; position
  // 12 gives 0.
  if (model < 0) {
    // No model identified: the list of a model without frames 3 to 6.
    for (int i = 0; i < kModelCount; ++i)
      if (!modelHasFrames3to6(i)) return comboToMemoryIndex(i, position);
    return position >= 0 && position <= 10 ? position : 0;
  }
  return comboToMemoryIndex(model, position);
}

// A negative (unidentified) model never reports extra frames.
bool TKeyingFeature::modelHasExtraFrames(int model) const { return model >= 0 && modelHasFrames3to6(model); }

QString TKeyingFeature::memoryLabel(int i) const { return shell_->state().memoryLabel(i); }
bool TKeyingFeature::memoryEmpty(int i) const { return shell_->state().memoryEmpty(i); }
void TKeyingFeature::setMemoryEmpty(int i, bool empty) { shell_->state().setMemoryEmpty(i, empty); }

QList<QAbstractButton*> TKeyingFeature::transitionFrameButtons(int k) const {
  QList<QAbstractButton*> out;
  // Frames outside 1..6 give an empty list. Otherwise there are up to two buttons: the signal
  // feature's first, then the matrix settings window's. Either is left out when its owner is
  // absent.
  if (k < 1 || k > 6) return out;
  if (auto* signal = shell_->feature<signal::TSignalFeature>())
    if (auto* b = qobject_cast<QAbstractButton*>(signal->transitionFrameButton(k))) out.append(b);
  if (TForm_Settings_Matrix* settings = shell_->windows().settings)
    if (QAbstractButton* b = settings->transitionFrameButton(k)) out.append(b);
  return out;
}

QAbstractButton* TKeyingFeature::effectFrameButton(int k) const {
  auto* effects = shell_->feature<TEffectsFeature>();
  return effects ? effects->frameButton(k) : nullptr;
}

QAction* TKeyingFeature::syncLossItem(int tag) const {
  // Gives the first action of the sync-loss menu whose data equals the tag, or null when none
  // matches.
  for (QAction* a : shell_->menus()->Input_Sync_Loss->actions())
    if (a->data().toInt() == tag) return a;
  return nullptr;
}

void TKeyingFeature::refreshInputHints() {
  // Once per turn of the event loop: a burst of logo reports asks for the
  // hints at every line.
  if (auto* signal = shell_->feature<signal::TSignalFeature>())
    if (signal->panels()) signal->panels()->inputRow()->hintsLater();
  // Output 2's buttons name the memories of the Matrix window's lists.
  if (TMatrix_Zelvan_main* matrix = shell_->windows().matrix) matrix->hintsLater();
}

void TKeyingFeature::forceModelLayout() { shell_->modelLayout().forceModelLayout(false); }

QWidget* TKeyingFeature::logoPage(int output) const {
  // Output 1 maps to the main logo page. Any other number maps to the preview page.
  return shell_->page(output == 1 ? QStringLiteral("new_logos_Main") : QStringLiteral("new_logos_preview"));
}

zelvan::signal::TInputStrip* TKeyingFeature::inputStrip(int output) const {
  // Output 1's strip comes from the signal panels' input row. Any other output uses the Matrix
  // window's strip, or null while that window does not exist.
  if (output == 1) {
    auto* signal = shell_->feature<signal::TSignalFeature>();
    return signal && signal->panels() ? signal->panels()->inputRow()->strip() : nullptr;
  }
  TMatrix_Zelvan_main* matrix = shell_->windows().matrix;
  return matrix ? matrix->inputStrip() : nullptr;
}

QTableWidget* TKeyingFeature::statusGrid(int output) const {
  // Output 2's grid is the signal context's grid 2 rather than a grid of the shell.
  if (output == 1) return shell_->StringGrid1();
  auto* signal = shell_->feature<signal::TSignalFeature>();
  return signal && signal->panels() ? signal->panels()->context().grid(2) : nullptr;
}

QWidget* TKeyingFeature::window(int output) const {
  // Any output other than 1 means the Matrix window, which may be null.
  if (output == 1) return shell_;
  return shell_->windows().matrix;
}

TLogoFramingWindow* TKeyingFeature::framingWindow(int output, Framing which) const {
  const TZelvan_main::Windows& w = shell_->windows();
  QWidget* win = nullptr;
  switch (which) {
    case Framing::Capture:
      win = output == 1 ? w.cadreMemoMain : w.cadreMemoPreview;
      break;
    case Framing::Logo1:
      win = output == 1 ? w.cadre1M : w.cadre1P;
      break;
    case Framing::Logo2:
      win = output == 1 ? w.cadre2M : w.cadre2P;
      break;
  }
  // Null when the chosen window does not exist or is not a TLogoFramingWindow.
  return qobject_cast<TLogoFramingWindow*>(win);
}

zelvan::keying::TStoreProgress* TKeyingFeature::storeProgress() { return progress_.get(); }
bool TKeyingFeature::storeAborted() const { return shell_->state().StoreAborted; }
void TKeyingFeature::setStoreAborted(bool aborted) { shell_->state().StoreAborted = aborted; }
bool TKeyingFeature::statusBlink() const { return shell_->tick().StatusBlink; }

int64_t TKeyingFeature::storeEstimate(uint32_t pixels, uint32_t lines, bool embeddedRecordFrame) {
  // The timing file of the application's directory, written anew when it is missing.
  return logo_settings::estimateSeconds(timing_.file(logoSettingsDir(), embeddedRecordFrame), pixels, lines);
}

int64_t TKeyingFeature::progressMaximum(int64_t estimate, bool embeddedRecordFrame, bool embeddedOn) {
  return logo_settings::progressMaximum(estimate, embeddedRecordFrame, embeddedOn,
                                        (timing_.file(logoSettingsDir(), embeddedRecordFrame), timing_.doublerFlag()));
}

void TKeyingFeature::saveTempo(int64_t tempo, bool embeddedRecordFrame) {
  // A zero or negative tempo is not saved.
  if (tempo <= 0) return;
  logo_settings::saveLearned(logoSettingsDir(), logoSettingsDir(), tempo, embeddedRecordFrame);
  // Forces a reread on the next file call even if the rewrite left the size and timestamp
  // unchanged.
  timing_.invalidate();
}

}  // namespace zelvan::app
