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

#include "app/frame_indicators.h"
#include "panel/keying/keying_feature.h"
#include "app/main_menus.h"
#include "app/memory_lists.h"
#include "core/report_router.h"
#include "panel/signal/signal_feature.h"
#include "app/tzelvan_main.h"
#include "device/zelvan_d.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/logo_placement.h"
#include "panel/signal/image_panel.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_table.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "panel/signal/optional_output.h"
#include "panel/signal/output_format.h"
#include "panel/signal/status_grid.h"
#include "panel/signal/output_panel.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/signal_tables.h"
#include "panel/signal/transition_panel.h"
#include "widgets/named_control.h"
#include "widgets/tsmallcombo.h"
#include "app/shell_order.h"

using zelvan::matrix::TForm_Settings_Matrix;
using zelvan::matrix::TMatrix_Zelvan_main;

namespace zelvan::app {

namespace {
using Settings = TForm_Settings_Matrix;

// The output status grid's column widths in the Matrix window (the
// narrower columns of the Matrix window's own grid).
constexpr int kMatrixGridWidths[3] = {83, 65, 32};
constexpr int kMatrixGridRowHeight = 15;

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

void TGridColumns::narrow(QTableWidget* g) {
  if (!saved_.empty()) return;
  for (int c = 0; c < g->columnCount(); ++c) saved_.push_back(g->columnWidth(c));
  for (int r = 0; r < g->rowCount(); ++r) savedRows_.push_back(g->rowHeight(r));
  for (int c = 0; c < 3 && c < g->columnCount(); ++c) g->setColumnWidth(c, kMatrixGridWidths[c]);
  // The 257-pixel place holds sixteen rows only at the Matrix window's
  // row height: at the main window's the last row would be cut.
  for (int r = 0; r < g->rowCount(); ++r) g->setRowHeight(r, kMatrixGridRowHeight);
  zelvan::signal::fitStatusGrid(g);
}

void TGridColumns::restore(QTableWidget* g) {
  for (int c = 0; c < int(saved_.size()) && c < g->columnCount(); ++c) g->setColumnWidth(c, saved_[size_t(c)]);
  for (int r = 0; r < int(savedRows_.size()) && r < g->rowCount(); ++r) g->setRowHeight(r, savedRows_[size_t(r)]);
  saved_.clear();
  savedRows_.clear();
  zelvan::signal::fitStatusGrid(g);
}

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
  TMatrix_Zelvan_main* matrix = shell_.windows().matrix;
  Settings* settings = shell_.windows().settings;
  auto* signal = shell_.feature<signal::TSignalFeature>();
  if (!matrix || !settings || !signal || !signal->panels()) return;
  QWidget* central = matrix->centralPanel();
  const zelvan::signal::TSignalBlocks b = signal->panels()->blocks();

  auto at = [central](int x, int y, int w = 0, int h = 0) {
    Target t;
    t.parent = central;
    t.rect = QRect(x, y, w, h);
    return t;
  };
  auto into = [](QBoxLayout* layout, int index, int stretch = 0, Qt::Alignment alignment = {}) {
    Target t;
    t.kind = Target::Kind::Layout;
    t.layout = layout;
    t.index = index;
    t.stretch = stretch;
    t.alignment = alignment;
    return t;
  };
  auto add = [this](QWidget* block, Target target, std::function<void(bool)> adjust = {}) {
    if (!block) return;
    placements_.push_back(Placement{block->objectName(), block, target, std::move(adjust)});
  };

  // ---- to the Matrix window ----
  add(b.statusGrid, at(0, 0, 185, 257), [this](bool m) {
    if (m)
      grid_.narrow(shell_.StringGrid1());
    else
      grid_.restore(shell_.StringGrid1());
  });
  add(b.strip, at(TMatrix_Zelvan_main::kRowLeft, 82, 636, 80), [this](bool m) { layoutStrip(m); });
  if (auto* keying = shell_.feature<keying::TKeyingFeature>(); keying && keying->panels())
    add(keying->panels()->placement(1).transparencySlider(), at(-1, 161));
  add(shell_.connection(), at(-1, 492));
  add(shell_.Image_connected(), at(-1, 487));
  add(shell_.Image_not_connected(), at(-1, 487));
  add(shell_.Label_Wait_storing_setting(), at(-1, 500));
  add(shell_.Panel_updater(), at(-1, 240, 473, 57));
  add(shell_.BitBtn_initial_please(), at(-1, 255, 625, 73));

  // ---- to the settings window ----
  for (size_t i = 0; i < b.inputGroups.size(); ++i)
    add(b.inputGroups[i], into(settings->pageLayout(Settings::Input), int(i)));
  add(b.imagePages[0], into(settings->pageLayout(Settings::ImageMain), 0, 1));
  add(b.imagePages[1], into(settings->pageLayout(Settings::ImagePreview), 0, 1));
  if (auto* keying = shell_.feature<keying::TKeyingFeature>(); keying && keying->panels()) {
    add(keying->panels()->logoPanel(1), into(settings->pageLayout(Settings::LogosOutput1), 0, 1));
    add(keying->panels()->logoPanel(2), into(settings->pageLayout(Settings::LogosOutput2), 0, 1));
  }
  add(b.audio, into(settings->pageLayout(Settings::Audio), 0, 1));
  add(b.optionalPages[0], into(settings->pageLayout(Settings::OptionalOutput1), 0, 1));
  add(b.optionalPages[1], into(settings->pageLayout(Settings::OptionalOutput2), 0, 1));
  add(b.transitionKinds, into(settings->pageLayout(Settings::Transition), 0));
  add(b.outputGroup, into(settings->outputRow(Settings::OutputGroups), 0, 3, Qt::AlignTop));
  add(b.outputSync[0], into(settings->outputRow(Settings::OutputSyncRow), 0));
  add(b.outputSync[1], into(settings->outputRow(Settings::OutputSyncRow), 1));
  add(b.typeOfScreen, into(settings->outputRow(Settings::OutputSyncRow), 2));
  add(b.testPattern[0], into(settings->outputRow(Settings::OutputPatternRow), 0));
  add(b.testPattern[1], into(settings->outputRow(Settings::OutputPatternRow), 1));
}

void TModeLayout::layoutStrip(bool matrix) {
  auto* signal = shell_.feature<signal::TSignalFeature>();
  if (!signal || !signal->panels()) return;
  zelvan::signal::TInputRow* row = signal->panels()->inputRow();
  QFrame* strip = row->new_Panel1();
  strip->setFrameShape(matrix ? QFrame::Panel : QFrame::NoFrame);
  strip->setFrameShadow(matrix ? QFrame::Sunken : QFrame::Plain);
  const auto& columns = matrix ? zelvan::signal::kStripColumnsMatrix : zelvan::signal::kStripColumnsMixer;
  const auto& pictures = matrix ? zelvan::signal::kTransparencyColumnsMatrix : zelvan::signal::kTransparencyColumnsMixer;
  zelvan::keying::TLogoPlacement* placement = nullptr;
  if (auto* keying = shell_.feature<keying::TKeyingFeature>(); keying && keying->panels()) placement = &keying->panels()->placement(1);
  constexpr int kTops[3] = {1, 20, 39};
  for (int n = 1; n <= 8; ++n) {
    const int left = columns[size_t(n - 1)];
    for (int kind = 0; kind < 3; ++kind)
      if (TSmallCombo* c = shell_.memoryLists().list(kind, n)) c->setGeometry(left, kTops[kind], 76, 20);
    if (QPushButton* d = row->displayButton(n)) {
      d->setProperty("Tag", n);
      d->setGeometry(left, 59, 56, 20);
      zelvan::ui::setFontStyle(d, matrix);
    }
    if (placement)
      if (QLabel* pic = placement->Image_Transparence(n)) {
        pic->setProperty("Tag", n);
        pic->setGeometry(pictures[size_t(n - 1)], 59, 20, 20);
      }
  }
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
    if (p.adjust) p.adjust(true);
  }
  selections.restore();
  // The seamless-mode covers stay over the image controls moved under them.
  if (Settings* settings = shell_.windows().settings)
    for (int o = 1; o <= 2; ++o)
      if (!settings->Panel_notavailble(o)->isHidden()) settings->Panel_notavailble(o)->raise();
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
    if (placements_[i].adjust) placements_[i].adjust(false);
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
    captionsFor(matrix);
    const core::OperatingMode mode = mode_;
    shell_.forEachFeature([mode](core::TFeature& f) { f.modeChanged(mode); });
  }
  finish();
}

void TModeLayout::finish() {
  // Both logo transparency sliders hidden, the output rate lists rebuilt
  // for the mode.
  if (auto* keying = shell_.feature<keying::TKeyingFeature>(); keying && keying->panels())
    for (int o = 1; o <= 2; ++o)
      if (QScrollBar* s = keying->panels()->placement(o).transparencySlider()) s->hide();
  if (auto* signal = shell_.feature<signal::TSignalFeature>(); signal && signal->panels())
    for (int o = 1; o <= 2; ++o) signal->panels()->output()->side(o)->formatReported(true);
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

void TModeLayout::captionsFor(bool matrix) {
  auto* signal = shell_.feature<signal::TSignalFeature>();
  if (!signal || !signal->panels()) return;
  zelvan::signal::TOutputPanel* out = signal->panels()->output();
  const auto& labels = shell_.state().OutputLabels;
  if (matrix) {
    out->GroupBox_Output()->setTitle(labels[0]);
    out->Label_Output_format()->setText(labels[0] + QStringLiteral(" format:"));
    out->Label_Output_rate()->setText(labels[0] + QStringLiteral(" Rate:"));
    out->LMDRadioGroup_osyn(1)->setTitle(labels[0]);
    out->LMDRadioGroup_osyn(2)->setTitle(labels[1]);
    out->LMDRadioGroup_test_pattern(1)->setTitle(labels[0]);
    out->LMDRadioGroup_test_pattern(2)->setTitle(labels[1]);
    out->LMDRadioGroup_typeofscreen()->setTitle(labels[0]);
  } else {
    out->GroupBox_Output()->setTitle(QStringLiteral("Output"));
    out->Label_Output_format()->setText(QStringLiteral("Output format:"));
    out->Label_Output_rate()->setText(QStringLiteral("Output Rate:"));
    out->LMDRadioGroup_osyn(1)->setTitle(QStringLiteral("Main:"));
    out->LMDRadioGroup_osyn(2)->setTitle(QStringLiteral("Preview:"));
    out->LMDRadioGroup_test_pattern(1)->setTitle(QStringLiteral("Main:"));
    out->LMDRadioGroup_test_pattern(2)->setTitle(QStringLiteral("Preview:"));
    out->LMDRadioGroup_typeofscreen()->setTitle(QStringLiteral("Main && Preview"));
  }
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
