#include "app/embedded_layout.h"

#include <QComboBox>
#include <algorithm>
#include <QAction>
#include <QSignalBlocker>
#include <QTabWidget>

#include "app/main_menus.h"
#include "app/memory_lists.h"
#include "app/model_layout.h"
#include "app/tzelvan_main.h"
#include "device/zelvan_d.h"
#include "widgets/tsmallcombo.h"


namespace zelvan::app {

namespace {
constexpr core::OperatingMode kMode = core::OperatingMode::EmbeddedSoftEdge;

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
  for (const auto& [role, place] : roles.places(kMode))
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
  core::TBlockRoles& roles = shell_.blockRoles();
  QWidget* window = roles.modeWindow(kMode);
  QTabWidget* pages = roles.modeSheets(kMode);
  if (!window || !pages) return;
  // What the Matrix layout moved goes home first: the sheets carry their
  // content again.
  shell_.modes().giveBack();
  TComboSelections selections = movedSelections();
  for (QComboBox* list : roles.keptSelections(kMode)) selections.add(list);

  // 1, 2, 3. The menu check, the main window hides; the features' first
  // steps (the screen cutting group shows, the other windows hide, the
  // Effects page without its name row, preview and animation).
  TMainMenus* menus = shell_.menus();
  menus->EmbeddedSE->setChecked(true);
  shell_.hide();
  roles.runModeStep(kMode, core::ModeStep::Gathering);
  // 4, 5. The rows, freezes, TAKE, grid, indication and both strips.
  for (Moved& m : moved_) {
    if (!m.block) continue;
    QRect r = m.rect;
    const QRect own = m.block->geometry();
    if (r.x() < 0) r.moveLeft(own.x());
    if (r.y() < 0) r.moveTop(own.y());
    if (r.width() <= 0 || r.height() <= 0) r.setSize(own.size());
    m.home.moveTo(m.parent, r);
    roles.adjust(m.role, kMode, true);
  }
  // 6. The seven sheets as the first pages; the window opens on the first.
  QTabWidget* main = shell_.PageControl1();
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
  roles.runModeStep(kMode, core::ModeStep::Arranged);
  // 7. The features' steps in the gathered window (the keys up, the
  // Preview test pattern away, the logo tab's labels, the take frame).
  roles.runModeStep(kMode, core::ModeStep::Gathered);
  selections.restore();
  window->show();
  window->raise();
  gathered_ = true;
}

void TEmbeddedLayout::release() {
  const TComboSelections selections = movedSelections();

  // 1. The window hides (the features' last steps in it first).
  TMainMenus* menus = shell_.menus();
  menus->EmbeddedSE->setChecked(false);
  core::TBlockRoles& roles = shell_.blockRoles();
  roles.runModeStep(kMode, core::ModeStep::Ending);
  if (QWidget* window = roles.modeWindow(kMode)) window->hide();
  // 2. Every block and sheet back where it was.
  returnBlocks(false);
  // 3, 4. The features' steps once everything is back (the test patterns;
  // the soft-edge key that held the device's effect: the main keys up), the
  // mode items.
  shell_.blockRoles().runModeStep(kMode, core::ModeStep::Returned);
  menus->Mixer1->setEnabled(true);
  menus->Matrix1->setEnabled(true);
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
  // The features' own displays (the Effects page, the rate lists), the
  // model layout, then what follows it (the logo modes).
  shell_.blockRoles().runModeStep(kMode, core::ModeStep::FollowUp);
  shell_.modelLayout().forceModelLayout(false);
  shell_.blockRoles().runModeStep(kMode, core::ModeStep::AfterModel);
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
  // The features' steps (the Effects page whole again, the window's test
  // pattern and logo labels given back), then every block and sheet.
  shell_.blockRoles().runModeStep(kMode, core::ModeStep::Returning);
  for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) {
    it->home.restore();
    shell_.blockRoles().adjust(it->role, kMode, false);
  }
  QTabWidget* main = shell_.PageControl1();
  QTabWidget* pages = shell_.blockRoles().modeSheets(kMode);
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
