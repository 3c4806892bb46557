#include "app/embedded_layout.h"

#include <QAbstractButton>
#include <algorithm>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "panel/effects/effects_feature.h"
#include "panel/keying/keying_feature.h"
#include "app/main_menus.h"
#include "app/memory_lists.h"
#include "app/model_layout.h"
#include "panel/signal/signal_feature.h"
#include "app/tzelvan_main.h"
#include "device/zelvan_d.h"
#include "panel/effects/effect_animation.h"
#include "panel/effects/effect_keys.h"
#include "panel/effects/effects_page.h"
#include "panel/effects/effects_panels.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/logo_memories.h"
#include "panel/keying/logo_placement.h"
#include "panel/effects/softedge_keys.h"
#include "panel/softedge/softedge_window.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "panel/signal/output_format.h"
#include "panel/signal/output_panel.h"
#include "panel/signal/signal_panels.h"
#include "widgets/tsmallcombo.h"

using zelvan::softedge::TForm_Embedded_Softedge;
using zelvan::matrix::TForm_Settings_Matrix;
using zelvan::matrix::TMatrix_Zelvan_main;

namespace zelvan::app {

namespace {
using SE = TForm_Embedded_Softedge;

// The main window's sheets the soft-edge window takes, in the order they
// become its first pages.
constexpr core::ShellPage kSheets[7] = {core::ShellPage::Input,     core::ShellPage::Output,       core::ShellPage::ImageMain,
    core::ShellPage::ImagePreview, core::ShellPage::LogosMain, core::ShellPage::LogosPreview,
    core::ShellPage::Effects};
}  // namespace

TEmbeddedLayout::TEmbeddedLayout(TZelvan_main& shell) : shell_(shell) {}
TEmbeddedLayout::~TEmbeddedLayout() = default;

// ------------------------------------------------------------ the table

void TEmbeddedLayout::declare() {
  if (declared_) return;
  declared_ = true;
  // The blocks the features published, at the places the soft-edge
  // window declares for the mode.
  core::TBlockRoles& roles = shell_.blockRoles();
  for (const auto& [role, place] : roles.places(core::OperatingMode::EmbeddedSoftEdge))
    if (QWidget* block = roles.block(role)) moved_.push_back(Moved{role, block, place.parent, place.rect, TBlockHome(block)});

  for (core::ShellPage which : kSheets) {
    Sheet s;
    s.page = shell_.page(which);
    sheets_.push_back(s);
  }
}

std::vector<TEmbeddedLayout::Sheet> TEmbeddedLayout::sheetsByTab() const {
  // Given back in the order of their tabs, each lands on its own tab.
  std::vector<Sheet> out;
  for (const Sheet& s : sheets_)
    if (s.page && s.index >= 0) out.push_back(s);
  std::sort(out.begin(), out.end(), [](const Sheet& a, const Sheet& b) { return a.index < b.index; });
  return out;
}

void TEmbeddedLayout::hideEffectsItems(bool hide) {
  auto* effects = shell_.feature<effects::TEffectsFeature>();
  if (!effects || !effects->panels()) return;
  if (hide) {
    hiddenItems_.clear();
    zelvan::effects::TEffectKeys* k = effects->panels()->keys();
    zelvan::effects::TEffectAnimation* a = effects->panels()->animation();
    for (QWidget* w : {static_cast<QWidget*>(k->StaticText_page_effect_n()), static_cast<QWidget*>(k->StaticText_nro_effect()),
                       static_cast<QWidget*>(k->BitBtn_Nom_effect_dynamique()), static_cast<QWidget*>(a->Image_animation_effect()),
                       a->Panel_Animation_Effect()}) {
      if (!w) continue;
      hiddenItems_.emplace_back(w, w->isHidden());
      w->hide();
    }
    // The Background and Inlay panel stands on the Effects page itself.
    QWidget* inlay = a->panel_incrustation_et_choixframe();
    QWidget* container = effects->panels()->container();
    if (inlay && container && !inlay_.isAway()) {
      const QPoint at = inlay->mapTo(inlay->window(), QPoint(0, 0)) - container->mapTo(container->window(), QPoint(0, 0));
      inlay_ = TBlockHome(inlay);
      inlay_.moveTo(container, QRect(230, std::max(at.y(), 0), inlay->width(), inlay->height()));
      inlay->raise();
    }
  } else {
    for (auto& [w, wasHidden] : hiddenItems_)
      if (w) w->setHidden(wasHidden);
    hiddenItems_.clear();
    inlay_.restore();
  }
}

// ------------------------------------------------------------ the handler

void TEmbeddedLayout::Zelvan_d1EDSEBchange() {
  // The forced model layout below runs this handler again from its end:
  // that nested run has nothing to add.
  if (running_) return;
  running_ = true;
  const bool on = shell_.link()->EDSEB();
  bool changed = false;
  if (on && !gathered_) {
    gather();
    changed = true;
  } else if (!on && gathered_) {
    release();
    changed = true;
  }
  // Outside the mode a repeated report has nothing to follow.
  if (on || changed) followUp();
  running_ = false;
}

void TEmbeddedLayout::modelLayoutApplied() {
  if (running_) return;
  const bool on = shell_.link()->EDSEB();
  if (on != gathered_) {
    Zelvan_d1EDSEBchange();
    return;
  }
  // The layout just showed the frames the model offers: the mode's limits again.
  if (gathered_) frameLimits();
}

void TEmbeddedLayout::gather() {
  declare();
  SE* se = shell_.windows().softEdge;
  if (!se) return;
  // What the Matrix layout moved goes home first: the sheets carry their
  // content again.
  shell_.modes().giveBack();
  auto* signal = shell_.feature<signal::TSignalFeature>();
  zelvan::signal::TSignalPanels* panels = signal ? signal->panels() : nullptr;
  TComboSelections selections = movedSelections();
  if (panels) {
    selections.add(panels->output()->side(1)->ComboBox_freq());
    selections.add(panels->output()->side(1)->ComboBox_freq_RACCOURCI());
  }

  // 1, 2. The window, the menu check; the other windows hide.
  TMainMenus* menus = shell_.menus();
  menus->EmbeddedSE->setChecked(true);
  se->GroupBox_Valid_cutting_up_of_screen()->show();
  shell_.hide();
  if (QWidget* w = shell_.windows().matrix) w->hide();
  if (QWidget* w = shell_.windows().settings) w->hide();
  // 3. The Effects page without its name row, preview and animation.
  hideEffectsItems(true);
  // 4, 5. The rows, freezes, TAKE, grid, indication and both strips.
  for (Moved& m : moved_) {
    if (!m.block) continue;
    QRect r = m.rect;
    const QRect own = m.block->geometry();
    if (r.x() < 0) r.moveLeft(own.x());
    if (r.y() < 0) r.moveTop(own.y());
    if (r.width() <= 0 || r.height() <= 0) r.setSize(own.size());
    m.home.moveTo(m.parent, r);
    shell_.blockRoles().adjust(m.role, core::OperatingMode::EmbeddedSoftEdge, true);
  }
  // 6. The seven sheets as the first pages.
  QTabWidget* main = shell_.PageControl1();
  QTabWidget* pages = se->PageControl_SE();
  mainPage_ = main->currentWidget();
  // Every sheet's tab first, then the moves (each removal shifts the tabs after it).
  for (Sheet& s : sheets_) {
    s.index = s.page ? main->indexOf(s.page) : -1;
    s.caption = s.index >= 0 ? main->tabText(s.index) : QString();
  }
  for (size_t i = 0; i < sheets_.size(); ++i) {
    Sheet& s = sheets_[i];
    if (!s.page) continue;
    if (s.index >= 0) main->removeTab(main->indexOf(s.page));
    pages->insertTab(int(i), s.page, s.caption);
  }
  se->setModeActive(true);
  pages->setCurrentIndex(0);
  se->PageControl_SEChange();
  // 7. Keys up, the Preview test pattern away, the logo tab's labels.
  if (auto* effects = shell_.feature<effects::TEffectsFeature>(); effects && effects->softEdgeKeys())
    effects->softEdgeKeys()->releaseAll();
  if (panels) panels->output()->LMDRadioGroup_test_pattern(2)->hide();
  PageControl_Embedded_logosChange();
  // The take frame encloses both rows.
  TMatrix_Zelvan_main* matrix = shell_.windows().matrix;
  if (matrix) {
    const QRect first = matrix->label_input(1, 1)->geometry();
    const QRect last = matrix->label_input(2, 0)->geometry();
    se->setTakeFrame(QRect(first.topLeft() - QPoint(1, 1), last.bottomRight() + QPoint(1, 1)));
  }
  selections.restore();
  se->show();
  se->raise();
  gathered_ = true;
}

void TEmbeddedLayout::release() {
  SE* se = shell_.windows().softEdge;
  auto* signal = shell_.feature<signal::TSignalFeature>();
  zelvan::signal::TSignalPanels* panels = signal ? signal->panels() : nullptr;
  const TComboSelections selections = movedSelections();

  // 1. The window hides; the Effects page is whole again.
  TMainMenus* menus = shell_.menus();
  menus->EmbeddedSE->setChecked(false);
  if (se) {
    se->GroupBox_Valid_cutting_up_of_screen()->hide();
    se->hide();
  }
  // 2. Every block and sheet back where it was.
  returnBlocks(false);
  // 3. The test patterns, the mode items.
  if (panels) panels->output()->LMDRadioGroup_test_pattern(2)->show();
  menus->Mixer1->setEnabled(true);
  menus->Matrix1->setEnabled(true);
  // 4. The soft-edge key that held the device's effect: the main keys up.
  if (auto* effects = shell_.feature<effects::TEffectsFeature>(); effects && effects->panels() && effects->softEdgeKeys())
    if (effects->softEdgeKeys()->keyDown(1)) effects->panels()->keys()->releaseAllKeys();
  selections.restore();
  gathered_ = false;
  // 5. Mixer or Matrix from MTRXMOD.
  shell_.modes().Zelvan_d1MTRXMODchange();
  // 6. The frame lists as the model layout left them.
  const QList<TSmallCombo*> combos = shell_.memoryLists().allFrameCombos();
  const auto& saved = shell_.modelLayout().SavedFrameComboVisible;
  for (int i = 0; i < combos.size() && i < int(saved.size()); ++i)
    for (int p = 0; p < kMemoryPositions; ++p) combos[i]->SetItemVisible(p, saved[size_t(i)][size_t(p)]);
  shell_.modelLayout().setFrameRowsCover(0);
}

void TEmbeddedLayout::followUp() {
  // The curve commands of the mode's menu.
  TMainMenus* menus = shell_.menus();
  for (QAction* a : {menus->N6, menus->SECurves1, menus->MLoadSE, menus->MSaveSE}) a->setVisible(gathered_);
  // The Effects page, the rate lists, the model layout and the logo modes again.
  if (auto* effects = shell_.feature<effects::TEffectsFeature>(); effects && effects->panels() && effects->panels()->page())
    effects->panels()->page()->Gestion_affichage_des_cadrages_et_plus_des_EFFETS();
  if (auto* signal = shell_.feature<signal::TSignalFeature>(); signal && signal->panels())
    signal->panels()->output()->Gestion_ComboBox_freq();
  shell_.modelLayout().forceModelLayout(false);
  if (auto* keying = shell_.feature<keying::TKeyingFeature>(); keying && keying->panels())
    if (keying->panels()->context().rerunModeHandler)
      for (int o = 1; o <= 2; ++o) keying->panels()->context().rerunModeHandler(o);
  // The mode's limits last: everything above may have shown frames again.
  if (gathered_) frameLimits();
}

void TEmbeddedLayout::frameLimits() {
  // The frame lists keep their first half (None and frames 1 to 3).
  for (TSmallCombo* c : shell_.memoryLists().allFrameCombos()) {
    const int count = c->ItemCount();
    for (int p = (count + 1) / 2; p < count; ++p) c->SetItemVisible(p, false);
  }
  // Frame 3 only with the optimized frame quality, frames 4 to 6 never.
  const bool frame3 = shell_.link()->LQTY() == 1;
  TMainMenus* m = shell_.menus();
  for (int k = 3; k <= 6; ++k) {
    const bool shown = k == 3 && frame3;
    QList<QObject*> items = {m->FadeFrame_Output1[size_t(k - 1)], m->FadeFrame_output2[size_t(k - 1)],
                             m->Frame_Alert_Frame[size_t(k - 1)]};
    for (QObject* o : items)
      if (auto* a = qobject_cast<QAction*>(o)) a->setVisible(shown);
    for (QWidget* b : shell_.modelItems().items<QWidget>(core::ModelItem::FrameButton, k)) b->setVisible(shown);
  }
  shell_.modelLayout().setFrameRowsCover(TModelLayout::kFrameRowsCoverHeight);
}

void TEmbeddedLayout::PageControl_Embedded_logosChange() {
  SE* se = shell_.windows().softEdge;
  auto* keying = shell_.feature<keying::TKeyingFeature>();
  auto* signal = shell_.feature<signal::TSignalFeature>();
  if (!se || !keying || !keying->panels() || !signal || !signal->panels()) return;
  QWidget* strip2 = shell_.windows().matrix ? shell_.windows().matrix->new_Panel2() : nullptr;
  // The labels live in the Main strip; while they stand in the Preview
  // strip their homes know them.
  QWidget* labels[2] = {keying->panels()->memoryShared().StaticText1(1), keying->panels()->placement(1).rowCaptions()};
  for (int i = 0; i < 2; ++i)
    if (sharedLabels_[size_t(i)].isAway()) labels[i] = sharedLabels_[size_t(i)].block();
  const bool preview = se->PageControl_Embedded_logos()->currentIndex() == 1;
  for (int i = 0; i < 2; ++i) {
    QWidget* l = labels[i];
    if (!l) continue;
    if (preview && strip2) {
      if (!sharedLabels_[size_t(i)].isAway()) sharedLabels_[size_t(i)] = TBlockHome(l);
      sharedLabels_[size_t(i)].moveTo(strip2, l->geometry());
    } else {
      sharedLabels_[size_t(i)].restore();
    }
  }
  se->LMDTechnicalLine_Embedded_MorP()->setGeometry(SE::kRowLeft - 6, preview ? 54 : 21, 4, preview ? 107 : 140);
  QTabBar* bar = se->PageControl_Embedded_logos()->tabBar();
  for (int i = 0; i < bar->count(); ++i) bar->setTabTextColor(i, i == bar->currentIndex() ? QColor(Qt::blue) : QColor());
}

void TEmbeddedLayout::giveBack() {
  if (!gathered_) return;
  running_ = true;
  returnBlocks(true);
  gathered_ = false;
  running_ = false;
}

TComboSelections TEmbeddedLayout::movedSelections() const {
  TComboSelections selections;
  for (const Moved& m : moved_)
    if (m.block) selections.save(m.block);
  for (const Sheet& s : sheets_)
    if (s.page) selections.save(s.page);
  return selections;
}

void TEmbeddedLayout::returnBlocks(bool shuttingDown) {
  SE* se = shell_.windows().softEdge;
  if (se) se->setModeActive(false);
  hideEffectsItems(false);
  for (auto& label : sharedLabels_) label.restore();
  for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) {
    it->home.restore();
    shell_.blockRoles().adjust(it->role, core::OperatingMode::EmbeddedSoftEdge, false);
  }
  QTabWidget* main = shell_.PageControl1();
  QTabWidget* pages = se ? se->PageControl_SE() : nullptr;
  // The soft-edge pages losing their first sheets is no page change the
  // operator made; while shutting down no page change reaches the panels
  // (nor the device) at all.
  const QSignalBlocker quietPages(pages);
  const QSignalBlocker quietMain(shuttingDown ? main : nullptr);
  for (const Sheet& s : sheetsByTab()) {
    if (pages) pages->removeTab(pages->indexOf(s.page));
    main->insertTab(s.index, s.page, s.caption);
  }
  // The main window opens on the page it showed when the mode began.
  if (mainPage_ && main->indexOf(mainPage_) >= 0) main->setCurrentWidget(mainPage_);
}

}  // namespace zelvan::app
