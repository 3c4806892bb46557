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
#include "panel/signal/signal_feature.h"
#include "app/tzelvan_main.h"
#include "device/zelvan_d.h"
#include "panel/signal/input_table.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "panel/signal/optional_output.h"
#include "panel/signal/output_format.h"
#include "panel/signal/output_panel.h"
#include "panel/signal/signal_panels.h"
#include "widgets/named_control.h"
#include "app/shell_order.h"

using zelvan::matrix::TForm_Settings_Matrix;
using zelvan::matrix::TMatrix_Zelvan_main;

namespace zelvan::app {

namespace {
using Settings = TForm_Settings_Matrix;

// Option word bits.
constexpr uint32_t bit(int n) { return 1u << n; }
constexpr uint32_t kOptionalOutputBits = bit(2) | bit(3) | bit(4) | bit(5);

// Output formats that need the SDI output (bit 11): hidden without it; the
// four HD-SDI ones are disabled too.
constexpr const char* kSdiOutputFormats[] = {"N1280x768169", "N1920x1080169", "N1600x1200", "N1080p_B169"};
constexpr const char* kHdSdiFormats[] = {"N720pSDI169", "N1080iSDI169", "N1080sfSDI169", "N1080pSDI169"};
constexpr const char* kWipeItems[] = {"menuitem_HorizontalWipeLefttoRight", "menuitem_HorizontalWipeRighttoLeft",
                                      "menuitem_HorizontalWipetoCenter",    "menuitem_HorizontalWipefromCenter",
                                      "menuitem_VerticalWipeUp",            "menuitem_VerticalWipeDown",
                                      "menuitem_VerticalWipetoCenter",      "menuitem_VerticalWipefromCenter"};
// Signal-type items and the option bit that enables them.
struct SignalTypeOption {
  const char* item;
  int bit;
};
constexpr SignalTypeOption kSignalTypeOptions[] = {
    {"SDTV_SDI_1", 0}, {"HDTV_SDI_1", 0}, {"Computer_DVI", 1}, {"SDTV_SDI_2", 10}, {"HDTV_SDI_2", 10}};

void setTabShown(QTabWidget* tabs, QWidget* page, bool shown) {
  if (!tabs || !page) return;
  const int i = tabs->indexOf(page);
  if (i >= 0) tabs->setTabVisible(i, shown);
}

QAction* childAction(QObject* root, const char* name) {
  return zelvan::ui::namedControl<QAction>(root, QLatin1String(name));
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
  if (built_) return;
  built_ = true;
  declare();
  homes_.clear();
  homes_.reserve(placements_.size());
  for (const Placement& p : placements_) homes_.emplace_back(p.block);
}

void TModeLayout::declare() {
  core::TBlockRoles& roles = shell_.blockRoles();
  for (const auto& [role, place] : roles.places(core::OperatingMode::Matrix))
    if (QWidget* block = roles.block(role)) placements_.push_back(Placement{block->objectName(), role, block, place});
}

// ------------------------------------------------------------ moves

void TModeLayout::enterMatrix() {
  TComboSelections selections;
  for (const Placement& p : placements_)
    if (p.block) selections.save(p.block);
  for (size_t i = 0; i < placements_.size(); ++i) {
    const Placement& p = placements_[i];
    if (!p.block) continue;
    const Target& t = p.matrix;
    if (t.kind == Target::Kind::Layout) {
      homes_[i].moveInto(t.layout, t.index, t.stretch, t.alignment);
    } else {
      QRect r = t.rect;
      const QRect own = p.block->geometry();
      if (r.x() < 0) r.moveLeft(own.x());
      if (r.width() <= 0 || r.height() <= 0) r.setSize(own.size());
      homes_[i].moveTo(t.parent, r);
    }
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
    if (!homes_[i].isAway()) continue;
    homes_[i].restore();
    shell_.blockRoles().adjust(placements_[i].role, core::OperatingMode::Matrix, false);
  }
  selections.restore();
}

void TModeLayout::giveBack() {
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
    TMatrix_Zelvan_main* matrixWindow = shell_.windows().matrix;
    if (matrix) {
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
    shell_.forEachFeature([mode](core::TFeature& f) { f.modeChanged(mode); });
  }
  finish();
}

void TModeLayout::finish() {
  // What the features do after every mode report (the logo transparency
  // sliders hidden, the output rate lists rebuilt for the mode).
  shell_.blockRoles().modeLayoutApplied(mode_);
}

void TModeLayout::tickModeMenu() {
  TMainMenus* m = shell_.menus();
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
  for (QAction* a : {m->CleanCut_Output1, m->FadeFrame_Output1[0], m->FadeFrame_Output1[1]})
    if (a) a->setVisible(true);
  if (!matrix && m->Logofade_Output1 && shell_.link()->LFADEM() == 0) m->Logofade_Output1->setChecked(true);
  if (m->Transition_output2) m->Transition_output2->menuAction()->setVisible(matrix);
  m->Setting1->setVisible(matrix);
}

// ------------------------------------------------------------ OPT

void TModeLayout::Zelvan_d1OPTchange() { applyOptions(shell_.link()->OPT()); }

void TModeLayout::findOptionItems() {
  auto* signal = shell_.feature<signal::TSignalFeature>();
  zelvan::signal::TSignalPanels* panels = signal ? signal->panels() : nullptr;
  if (!panels || options_.found) return;
  options_.found = true;
  for (const SignalTypeOption& o : kSignalTypeOptions)
    if (QAction* a = childAction(panels->inputTable()->PopupMenu_SIGNAL_TYPE(), o.item))
      options_.signalTypes.emplace_back(a, o.bit);
  for (const char* name : kWipeItems)
    if (QAction* a = childAction(shell_.menus()->Effects.PopupMenu_effect, name)) options_.wipes.emplace_back(a);
  for (int o = 1; o <= 2; ++o) {
    QMenu* formats = panels->output()->side(o)->PopupMenu_OFMT();
    for (const char* name : kSdiOutputFormats)
      if (QAction* a = childAction(formats, name)) options_.formats.emplace_back(a, false);
    for (const char* name : kHdSdiFormats)
      if (QAction* a = childAction(formats, name)) options_.formats.emplace_back(a, true);
  }
}

void TModeLayout::applyOptions(uint32_t opt) {
  auto has = [opt](int n) { return (opt & bit(n)) != 0; };
  TMainMenus* m = shell_.menus();
  Settings* settings = shell_.windows().settings;
  auto* signal = shell_.feature<signal::TSignalFeature>();
  zelvan::signal::TSignalPanels* panels = signal ? signal->panels() : nullptr;
  findOptionItems();

  // Signal types of the installed inputs.
  if (panels)
    for (const auto& [a, optionBit] : options_.signalTypes)
      if (a) a->setEnabled(has(optionBit));

  // The optional video output: its tabs, and its SDTV and HDTV pages.
  const bool optional = (opt & kOptionalOutputBits) != 0;
  setTabShown(shell_.PageControl1(), shell_.page(core::ShellPage::OptionalMain), optional);
  if (settings) setTabShown(settings->PageControls(), settings->page(Settings::OptionalOutput1), optional);
  if (panels)
    for (int o = 1; o <= 2; ++o) {
      zelvan::signal::TOptionalOutputPanel* p = panels->optional(o);
      setTabShown(p->pageControl(), p->TabSheet(zelvan::signal::TOptionalOutputPanel::Sdtv), has(2));
      setTabShown(p->pageControl(), p->TabSheet(zelvan::signal::TOptionalOutputPanel::Hdtv), has(4));
    }

  // Audio: the tabs and the Customize items.
  setTabShown(shell_.PageControl1(), shell_.page(core::ShellPage::Audio), has(7));
  if (settings) setTabShown(settings->PageControls(), settings->page(Settings::Audio), has(7));
  for (QAction* a : m->Audio) a->setVisible(has(7));
  m->DefaultAudio1->setVisible(has(7));
  for (QAction* s : {m->N_audio_before, m->N_audio_after}) {
    s->setVisible(has(7));
    s->setText(has(7) ? QStringLiteral("-") : QString());
  }

  // Wipe effects.
  if (options_.found) {
    for (QAction* a : options_.wipes)
      if (a) a->setVisible(has(8));
  } else {
    for (const char* name : kWipeItems)
      if (QAction* a = childAction(m->Effects.PopupMenu_effect, name)) a->setVisible(has(8));
  }

  // Output formats of the SDI output, in both outputs' format menus. The
  // HD-SDI items are out of reach without the option: hidden and disabled.
  if (panels)
    for (const auto& [a, hd] : options_.formats) {
      if (!a) continue;
      a->setVisible(has(11));
      if (hd) a->setEnabled(has(11));
    }
}

}  // namespace zelvan::app
