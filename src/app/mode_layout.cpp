/*
 * Moves the blocks that features publish into Matrix mode's windows and back as the device reports
 * its mode, and applies the installed-option word. build runs once: it turns the block roles'
 * Matrix places into placements and creates one TBlockHome per placement at the same index.
 * enterMatrix and leaveMatrix move blocks through those homes, while TComboSelections keeps the
 * list selections across each move. The MTRXMOD handler builds on demand and, unless EDSEB is set,
 * switches windows and menus and tells every feature the mode; it always ends with finish. The OPT
 * handler shows tabs and menu items by option bits, then lets each feature react.
 */
#include "app/mode_layout.h"

#include <QAction>
#include <QBoxLayout>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "app/main_menus.h"
#include "core/report_router.h"
#include "app/tzelvan_main.h"
#include "device/zelvan_d.h"
#include "app/shell_order.h"


namespace zelvan::app {

namespace {
// Option word bits.
constexpr uint32_t bit(int n) { return 1u << n; }
// Any one of bits 2 to 5 shows the optional output tab. An option word of 0x10 (bit 4) shows it;
// 0x80 (bit 7 only) does not.
constexpr uint32_t kOptionalOutputBits = bit(2) | bit(3) | bit(4) | bit(5);

void setTabShown(QTabWidget* tabs, QWidget* page, bool shown) {
  // A missing tab widget or page, or a page not in the tabs (indexOf gives -1), leaves the tabs
  // unchanged.
  if (!tabs || !page) return;
  const int i = tabs->indexOf(page);
  if (i >= 0) tabs->setTabVisible(i, shown);
}
}  // namespace

TModeLayout::TModeLayout(TZelvan_main& shell) : shell_(shell) {}
TModeLayout::~TModeLayout() = default;

void TModeLayout::addRoutes(core::TReportRouter& router) {
  router.add(Reg::MTRXMOD, zelvan::app::kShellRoutes, QStringLiteral("TModeLayout::Zelvan_d1MTRXMODchange"),
             [this] { Zelvan_d1MTRXMODchange(); });
  // After the About window has shown the word.
  router.add(Reg::OPT, zelvan::app::kShellLastRoutes, QStringLiteral("TModeLayout::Zelvan_d1OPTchange"),
             [this] { Zelvan_d1OPTchange(); });
}

// ------------------------------------------------------------ the table

void TModeLayout::build() {
  // built_ lets the build happen once, so later MTRXMOD reports cost nothing and placements_ is
  // never declared twice.
  if (built_) return;
  built_ = true;
  declare();
  // homes_ runs parallel to placements_, one home per placement at the same index; enterMatrix and
  // leaveMatrix index both vectors with the same i.
  homes_.clear();
  homes_.reserve(placements_.size());
  for (const Placement& p : placements_) homes_.emplace_back(p.block);
}

void TModeLayout::declare() {
  core::TBlockRoles& roles = shell_.blockRoles();
  // Only roles whose block exists get a placement; a role without a block is left out.
  for (const auto& [role, place] : roles.places(core::OperatingMode::Matrix))
    if (QWidget* block = roles.block(role)) placements_.push_back(Placement{block->objectName(), role, block, place});
}

// ------------------------------------------------------------ moves

void TModeLayout::enterMatrix() {
  // The selections of every list in the moving blocks are saved before any move and restored after
  // all of them, so the lists' current items are the same after the moves.
  TComboSelections selections;
  for (const Placement& p : placements_)
    if (p.block) selections.save(p.block);
  for (size_t i = 0; i < placements_.size(); ++i) {
    const Placement& p = placements_[i];
    // The block is held by a QPointer, which becomes null once the widget is destroyed, so each
    // pass checks it again.
    if (!p.block) continue;
    const Target& t = p.matrix;
    // A layout target puts the block into a layout at an index with stretch and alignment; any
    // other target places it under a parent at a rectangle.
    if (t.kind == Target::Kind::Layout) {
      homes_[i].moveInto(t.layout, t.index, t.stretch, t.alignment);
    } else {
      QRect r = t.rect;
      const QRect own = p.block->geometry();
      // A negative x keeps the block's own x, and a zero or negative size keeps its own size. For
      // example, a target rect (-1, 50, 0x0) for a block at (12, 8) sized 300x40 becomes (12, 50),
      // 300x40.
      if (r.x() < 0) r.moveLeft(own.x());
      if (r.width() <= 0 || r.height() <= 0) r.setSize(own.size());
      homes_[i].moveTo(t.parent, r);
    }
    // The role's adjustment runs after each block's own move, with true for entering Matrix mode.
    shell_.blockRoles().adjust(p.role, core::OperatingMode::Matrix, true);
  }
  selections.restore();
}

void TModeLayout::leaveMatrix() {
  TComboSelections selections;
  for (const Placement& p : placements_)
    if (p.block) selections.save(p.block);
  // The reverse order: blocks that share a layout come back in any order,
  // this one keeps the stacking as it was.
  for (size_t i = placements_.size(); i-- > 0;) {
    // Homes whose block was never moved away are skipped, so leaving changes nothing when no block
    // was moved.
    if (!homes_[i].isAway()) continue;
    homes_[i].restore();
    shell_.blockRoles().adjust(placements_[i].role, core::OperatingMode::Matrix, false);
  }
  selections.restore();
}

void TModeLayout::giveBack() {
  // Outside Matrix mode this returns at once. Otherwise mode_ becomes Mixer afterwards, so a
  // second call also does nothing.
  if (mode_ != core::OperatingMode::Matrix) return;
  leaveMatrix();
  mode_ = core::OperatingMode::Mixer;
}

// ------------------------------------------------------------ MTRXMOD

void TModeLayout::Zelvan_d1MTRXMODchange() {
  build();
  TZelvan_d* link = shell_.link();
  // The embedded soft-edge mode owns the layout while it lasts.
  if (!link->EDSEB()) {
    const bool matrix = link->MTRXMOD();
    QWidget* matrixWindow = shell_.blockRoles().modeWindow(core::OperatingMode::Matrix);
    if (matrix) {
      // Blocks move only when mode_ actually changes, so repeated reports with the same MTRXMOD
      // value never move them twice.
      if (mode_ != core::OperatingMode::Matrix) enterMatrix();
      mode_ = core::OperatingMode::Matrix;
      shell_.hide();
      if (matrixWindow) matrixWindow->show();
    } else {
      if (mode_ == core::OperatingMode::Matrix) leaveMatrix();
      mode_ = core::OperatingMode::Mixer;
      if (matrixWindow) matrixWindow->hide();
      shell_.show();
    }
    menusFor(matrix);
    const core::OperatingMode mode = mode_;
    // Features hear the new mode only after the blocks and menus are in place, and only while
    // EDSEB is clear.
    shell_.forEachFeature([mode](core::TFeature& f) { f.modeChanged(mode); });
  }
  // finish runs on every report, including while EDSEB keeps the layout as it was.
  finish();
}

void TModeLayout::finish() {
  // What the features do after every mode report (the logo transparency
  // sliders hidden, the output rate lists rebuilt for the mode).
  shell_.blockRoles().modeLayoutApplied(mode_);
}

void TModeLayout::tickModeMenu() {
  TMainMenus* m = shell_.menus();
  // EDSEB takes precedence over the layout mode; Mixer1 is ticked when EDSEB is clear and the
  // layout is not Matrix.
  QAction* reported = m->Mixer1;
  if (shell_.link()->EDSEB())
    reported = m->EmbeddedSE;
  else if (mode_ == core::OperatingMode::Matrix)
    reported = m->Matrix1;
  reported->setChecked(true);
}

void TModeLayout::menusFor(bool matrix) {
  TMainMenus* m = shell_.menus();
  (matrix ? m->Matrix1 : m->Mixer1)->setChecked(true);
  if (m->Transition1) m->Transition1->setTitle(matrix ? QStringLiteral("Transition output 1") : QStringLiteral("Transition"));
  // The output 1 clean cut item and its first two fade-frame items are shown in both modes.
  for (QAction* a : {m->CleanCut_Output1, m->FadeFrame_Output1[0], m->FadeFrame_Output1[1]})
    if (a) a->setVisible(true);
  // In Mixer mode Logofade_Output1 is ticked only when LFADEM reports 0.
  if (!matrix && m->Logofade_Output1 && shell_.link()->LFADEM() == 0) m->Logofade_Output1->setChecked(true);
  // The output 2 transition menu and Setting1 appear only in Matrix mode.
  if (m->Transition_output2) m->Transition_output2->menuAction()->setVisible(matrix);
  m->Setting1->setVisible(matrix);
}

// ------------------------------------------------------------ OPT

void TModeLayout::Zelvan_d1OPTchange() { applyOptions(shell_.link()->OPT()); }

void TModeLayout::applyOptions(uint32_t opt) {
  // has(n) tests bit n of the word. For example, opt 0x180 sets bits 7 and 8, which shows the
  // audio items and the wipes.
  auto has = [opt](int n) { return (opt & bit(n)) != 0; };
  TMainMenus* m = shell_.menus();

  // The optional video output's tab.
  setTabShown(shell_.PageControl1(), shell_.page(core::ShellPage::OptionalMain), (opt & kOptionalOutputBits) != 0);

  // Audio: the tab and the Customize items.
  setTabShown(shell_.PageControl1(), shell_.page(core::ShellPage::Audio), has(7));
  for (QAction* a : m->Audio) a->setVisible(has(7));
  m->DefaultAudio1->setVisible(has(7));
  // The two separators around the audio items show "-" when audio is installed and are given empty
  // text when it is not.
  for (QAction* s : {m->N_audio_before, m->N_audio_after}) {
    s->setVisible(has(7));
    s->setText(has(7) ? QStringLiteral("-") : QString());
  }

  // Wipe effects.
  for (QAction* a : m->Effects.wipes)
    if (a) a->setVisible(has(8));

  // Each feature's own controls and items: signal types, optional output
  // pages, output formats, the Matrix settings window's tabs.
  shell_.forEachFeature([opt](core::TFeature& f) { f.optionWordChanged(opt); });
}

}  // namespace zelvan::app
