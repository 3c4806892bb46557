/*
 * Implements the services the shell gives the keying, effects and Matrix features, mostly by
 * forwarding to the main window's state, menus, windows, labels, tick and model table.
 * TKeyingServices also owns two pieces of its own. The first is a Progress adapter that turns the
 * store cycle's progress calls into calls on the status window. The second is a logo timing cache
 * over the timing file in the application's directory, which the estimate and progress routines
 * read and saveTempo invalidates.
 */
#include "app/feature_services.h"

#include <QAction>
#include <QMenu>

#include "app/app_info.h"
#include "app/labels.h"
#include "app/main_menus.h"
#include "app/main_tick.h"
#include "app/memory_lists.h"
#include "app/model_layout.h"
#include "app/model_table.h"
#include "app/settings_files.h"
#include "app/tstatus.h"
#include "app/tzelvan_main.h"
#include "panel/keying/framing_window.h"

namespace zelvan::app {

using zelvan::keying::Framing;
using zelvan::keying::TLogoFramingWindow;

// The store progress window as the store cycle drives it.
class TKeyingServices::Progress : public zelvan::keying::TStoreProgress {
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
  // The status window is looked up on every call, so each Progress method quietly does nothing
  // while the shell has no status window.
  Tstatus* status() const { return shell_.windows().status; }
  TZelvan_main& shell_;
};

TKeyingServices::TKeyingServices(TZelvan_main& shell) : shell_(shell), progress_(std::make_unique<Progress>(shell)) {}
TKeyingServices::~TKeyingServices() = default;

int TKeyingServices::modelIndex(uint32_t dev) const { return modelIndexOf(dev); }

// Positions are mapped through the model table's combo-to-memory mapping. Without a model, the
// first table model lacking frames 3 to 6 stands in. If every model has them, positions 0..10 map
// to themselves and any other position to 0 (for example, position 12 gives 0).
int TKeyingServices::memoryAt(int model, int position) const {
  if (model < 0) {
    // No model identified: the list of a model without frames 3 to 6.
    for (int i = 0; i < kModelCount; ++i)
      if (!modelHasFrames3to6(i)) return comboToMemoryIndex(i, position);
    return position >= 0 && position <= 10 ? position : 0;
  }
  return comboToMemoryIndex(model, position);
}

// A negative index (no model identified) reports no extra frames without consulting the table.
bool TKeyingServices::modelHasExtraFrames(int model) const { return model >= 0 && modelHasFrames3to6(model); }

QString TKeyingServices::memoryLabel(int i) const { return shell_.state().memoryLabel(i); }
bool TKeyingServices::memoryEmpty(int i) const { return shell_.state().memoryEmpty(i); }
void TKeyingServices::setMemoryEmpty(int i, bool empty) { shell_.state().setMemoryEmpty(i, empty); }


// The Input Sync-Loss items are matched on their data as an int; the first match wins, and nullptr
// comes back when no item carries the tag.
QAction* TKeyingServices::syncLossItem(int tag) const {
  for (QAction* a : shell_.menus()->Input_Sync_Loss->actions())
    if (a->data().toInt() == tag) return a;
  return nullptr;
}

void TKeyingServices::forceModelLayout() { shell_.modelLayout().forceModelLayout(false); }

// Output 1 selects the Main framing window and any other output the Preview one. The cast yields
// nullptr when that window is absent or of another type.
TLogoFramingWindow* TKeyingServices::framingWindow(int output, Framing which) const {
  const TZelvan_main::Windows& w = shell_.windows();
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
  return qobject_cast<TLogoFramingWindow*>(win);
}

zelvan::keying::TStoreProgress* TKeyingServices::storeProgress() { return progress_.get(); }
bool TKeyingServices::storeAborted() const { return shell_.state().StoreAborted; }
void TKeyingServices::setStoreAborted(bool aborted) { shell_.state().StoreAborted = aborted; }
bool TKeyingServices::statusBlink() const { return shell_.tick().StatusBlink; }

int64_t TKeyingServices::storeEstimate(uint32_t pixels, uint32_t lines, bool embeddedRecordFrame) {
  // The timing file of the application's directory, written anew when it is missing.
  return logo_settings::estimateSeconds(timing_.file(logoSettingsDir(), embeddedRecordFrame), pixels, lines);
}

int64_t TKeyingServices::progressMaximum(int64_t estimate, bool embeddedRecordFrame, bool embeddedOn) {
  // The comma operator calls timing_.file() first, so the cache has taken the file for this
  // record-frame kind before its doubler flag is read as the last argument.
  return logo_settings::progressMaximum(estimate, embeddedRecordFrame, embeddedOn,
                                        (timing_.file(logoSettingsDir(), embeddedRecordFrame), timing_.doublerFlag()));
}

void TKeyingServices::saveTempo(int64_t tempo, bool embeddedRecordFrame) {
  // A zero or negative tempo is not learned. After a save, the cache is invalidated so the next
  // estimate reads the file again.
  if (tempo <= 0) return;
  logo_settings::saveLearned(logoSettingsDir(), logoSettingsDir(), tempo, embeddedRecordFrame);
  timing_.invalidate();
}

zelvan::effects::EffectKeyMemory& TEffectsServices::effectMemory() { return shell_.state().EffectMemory; }
const zelvan::effects::TEffectNameTable& TEffectsServices::effectNames() const { return shell_.state().EffectNameTable; }
const zelvan::effects::TAnimationStrip& TEffectsServices::animationStrip() const {
  return shell_.state().ImageList_animation_effects;
}
QMenu* TEffectsServices::effectMenu() const { return shell_.menus()->Effects.PopupMenu_effect; }
QAction* TEffectsServices::effectMenuTitle() const { return shell_.menus()->Effects.menuitem_Effect; }
QActionGroup* TEffectsServices::effectMenuGroup() const { return shell_.menus()->Effects.EffectGroup; }
// The effects panels ask for a page change, and the main window's own page control handler runs
// it.
void TEffectsServices::runPageChange() { shell_.PageControl1Change(); }

void TMatrixServices::popupRenameMenu(int input, const QPoint& globalPos) { shell_.labels().popupRename(input, globalPos); }
void TMatrixServices::showSettings() { shell_.Setting1Click(); }
// Labels come from the label customisation by group, so the Matrix windows show the same input and
// output names as the main window.
QString TMatrixServices::inputLabel(int n) const { return shell_.labels().name(TLabelCustomisation::Group::Input, n); }
QString TMatrixServices::outputLabel(int n) const {
  return shell_.labels().name(TLabelCustomisation::Group::Output, n);
}

}  // namespace zelvan::app
