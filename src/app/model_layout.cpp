// The model layout: the smallest layout first, then what the model's row
// of the model table adds, the titles, and the frames 3 to 6 the model has.
#include "app/model_layout.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>

#include "app/main_menus.h"
#include "app/memory_lists.h"
#include "app/tzelvan_main.h"
#include "core/model_items.h"
#include "device/zelvan_d.h"
#include "tools/tabout_graphic_install.h"
#include "tools/trs232landlg.h"
#include "widgets/tsmallcombo.h"

using zelvan::core::ModelItem;

namespace zelvan::app {

namespace {
// The three titles every logo memory bar keeps. The padding spaces are part of the text that
// applyLogoTabs compares.
const QStringList kThreeTabs = {QStringLiteral("        Use        "), QStringLiteral("        Record frame        "),
                                QStringLiteral("        Record logo        ")};

// Removes extra tabs from the end, renames the tabs that remain and appends any missing ones, so
// the bar ends with exactly the given titles. For example, a four-tab bar given three titles loses
// its last tab and has the first three renamed.
void setTabs(QTabBar* bar, const QStringList& tabs) {
  if (!bar) return;
  while (bar->count() > tabs.size()) bar->removeTab(bar->count() - 1);
  for (int i = 0; i < tabs.size(); ++i) {
    if (i < bar->count())
      bar->setTabText(i, tabs[i]);
    else
      bar->addTab(tabs[i]);
  }
}
}  // namespace

QList<QTabBar*> TModelLayout::logoTabs() const { return shell_.modelItems().items<QTabBar>(ModelItem::LogoMemoryTabs); }

void TModelLayout::setFrameRowsCover(int height) {
  if (auto* cover = shell_.modelItems().first<QWidget>(ModelItem::FrameRowsCover))
    cover->resize(cover->width(), height);
}

QList<QWidget*> TModelLayout::frameButtons(int k) const {
  return shell_.modelItems().items<QWidget>(ModelItem::FrameButton, k);
}

QList<QAction*> TModelLayout::secondSdiItems() const {
  return shell_.modelItems().items<QAction>(ModelItem::SecondSdiItem);
}

void TModelLayout::visible_or_not_visible(uint32_t dev) {
  // Applying the same model again is skipped; forceModelLayout clears LastAppliedModel to get past
  // this check.
  if (dev == LastAppliedModel) return;
  TMainMenus* m = shell_.menus();

  // 1. The smallest layout.
  m->EmbeddedSE->setEnabled(false);
  // Positions 3 to 6 are hidden in every frame list of both windows; unlockFrames shows them again
  // when the model has them.
  for (TSmallCombo* c : shell_.memoryLists().allFrameCombos())
    for (int k = 3; k <= 6; ++k) c->SetItemVisible(k, false);
  for (int k = 3; k <= 6; ++k) {
    // The frame menu arrays are indexed from 0, so frame k sits at k - 1 (frame 3 is Frame[2]).
    QAction* frame = m->Frame[size_t(k - 1)];
    frame->setEnabled(false);
    frame->setText(QStringLiteral(" "));
    m->FadeFrame_Output1[size_t(k - 1)]->setVisible(false);
    m->FadeFrame_output2[size_t(k - 1)]->setVisible(false);
    m->Frame_Alert_Frame[size_t(k - 1)]->setVisible(false);
    for (QWidget* w : frameButtons(k)) w->setVisible(false);
  }
  setFrameRowsCover(kFrameRowsCoverHeight);
  if (shell_.windows().about) shell_.windows().about->SetLinesACVisible(false);
  for (QAction* a : secondSdiItems()) a->setVisible(false);
  // qualityTab_ is reset here and set again only by unlockFrames, when the model unlocks any of
  // frames 3 to 6; applyLogoTabs reads it.
  qualityTab_ = false;
  // The frame quality tab goes now when it is the current one (the current
  // tab moves to Record logo, as the bars' other tabs wait for the end).
  for (QTabBar* tabs : logoTabs())
    if (tabs->count() > 3 && tabs->currentIndex() >= 3) setTabs(tabs, kThreeTabs);
  m->Mixer1->setVisible(true);
  m->Matrix1->setVisible(true);
  m->EmbeddedSE->setVisible(true);

  // 2. and 3. The model row and its frames.
  const int index = modelIndexOf(dev);
  // An index of 0 or below skips the model row and frame unlocking and leaves the smallest layout.
  // Tabs, titles and the saved visibility still follow.
  if (index > 0) {
    applyModelRow(index);
    unlockFrames(index);
  }
  applyLogoTabs();

  // 4. Titles.
  shell_.setWindowTitles(shell_.connectionPart());

  // 5. Remember the frame combos' visible positions, then the soft-edge handler.
  const QList<TSmallCombo*> combos = shell_.memoryLists().allFrameCombos();
  // At most 16 combos are saved, with positions 0 to kMemoryPositions - 1. Visibility is read
  // after unlocking, so it reflects this model.
  for (int i = 0; i < combos.size() && i < 16; ++i)
    for (int p = 0; p < kMemoryPositions; ++p) SavedFrameComboVisible[size_t(i)][size_t(p)] = combos[i]->GetItemVisible(p);
  shell_.modelLayoutDone();

  // 6.
  LastAppliedModel = dev;
}

void TModelLayout::forceModelLayout(bool skipSelectableMemoriesOnce) {
  // Clearing LastAppliedModel makes the early-return check fail, so the saved model is laid out
  // again in full. With model 7 saved, the field is cleared to 0 and visible_or_not_visible(7)
  // sets it back to 7. If nothing was applied yet (saved is 0), the call returns at once.
  const uint32_t saved = LastAppliedModel;
  LastAppliedModel = 0;
  // The flag is cleared only by applyModelRow, so it covers the next model row applied, which may
  // come later if this model has no row.
  if (skipSelectableMemoriesOnce) SkipSelectableMemoriesOnce = true;
  visible_or_not_visible(saved);
}

void TModelLayout::applyModelRow(int index) {
  const ModelRow& row = modelRow(index);
  const QString name = QString::fromLatin1(row.name);
  TMainMenus* m = shell_.menus();
  if (shell_.windows().about) {
    shell_.windows().about->SetModel(row.aboutPicture, name);
    shell_.windows().about->SetVersionLineOrder(int(row.dev));
    shell_.windows().about->SetLinesACVisible(row.aboutLinesAC);
  }
  m->OkrimLANStatus1->setText(name + QStringLiteral(" LAN Setup"));
  m->AboutOkrimLOGO->setText(QStringLiteral("About ") + name + QStringLiteral("..."));
  shell_.BitBtn_initial_please()->setText(QStringLiteral("Connecting to ") + name);
  if (shell_.windows().lanDialog) shell_.windows().lanDialog->setWindowTitle(QString::fromLatin1(row.lanCaption));
  // The flag is read and then cleared, so only one row application skips refreshing the memories.
  const bool refreshMemories = !SkipSelectableMemoriesOnce;
  SkipSelectableMemoriesOnce = false;
  // Features learn the row index and the refresh choice before the title prefixes and the mode
  // menu items change.
  shell_.forEachFeature([index, refreshMemories](core::TFeature& f) { f.modelLayoutApplied(index, refreshMemories); });
  shell_.state().TitlePrefixes[0] = mixerPrefixFor(index);
  shell_.state().TitlePrefixes[1] = matrixPrefixFor(index);
  // Unchanged leaves the item as it was; Shown shows it, and any other value hides it.
  auto show = [](MenuShow s, auto apply) {
    if (s != MenuShow::Unchanged) apply(s == MenuShow::Shown);
  };
  show(row.modeMenu, [m](bool v) { m->Mode1->menuAction()->setVisible(v); });
  show(row.mixerItem, [m](bool v) { m->Mixer1->setVisible(v); });
  show(row.matrixItem, [m](bool v) { m->Matrix1->setVisible(v); });
  show(row.embeddedItem, [m](bool v) { m->EmbeddedSE->setVisible(v); });
  m->EmbeddedSE->setEnabled(row.embeddedEnabled);
}

void TModelLayout::unlockFrames(int index) {
  // In embedded soft-edge mode the frames 3 to 6 are offered only with the
  // optimized frame quality.
  const bool enabled = !shell_.link()->EDSEB() || shell_.link()->LQTY() == 1;
  const QList<TSmallCombo*> combos = shell_.memoryLists().allFrameCombos();
  TMainMenus* m = shell_.menus();
  // any records whether the model unlocks at least one of frames 3 to 6; only then are the About
  // lines, the second SDI items and the quality tab turned on.
  bool any = false;
  for (int k = 3; k <= 6; ++k) {
    if (!modelUnlocksFrame(index, k)) continue;
    any = true;
    for (TSmallCombo* c : combos) {
      // Frames unlocked while enabled is false are shown but disabled in lists, menus and buttons
      // alike. With EDSEB set, LQTY 0 shows them disabled and LQTY 1 enables them.
      c->SetItemVisible(k, true);
      c->SetItemEnabled(k, enabled);
    }
    QAction* frame = m->Frame[size_t(k - 1)];
    frame->setEnabled(true);
    frame->setText(QStringLiteral("Frame %1").arg(k));
    for (QAction* a : {m->FadeFrame_Output1[size_t(k - 1)], m->FadeFrame_output2[size_t(k - 1)],
                       m->Frame_Alert_Frame[size_t(k - 1)]}) {
      a->setVisible(true);
      a->setEnabled(enabled);
    }
    for (QWidget* w : frameButtons(k)) {
      w->setVisible(true);
      w->setEnabled(enabled);
    }
  }
  if (!any) return;
  if (shell_.windows().about) shell_.windows().about->SetLinesACVisible(true);
  for (QAction* a : secondSdiItems()) a->setVisible(true);
  qualityTab_ = true;
}

void TModelLayout::applyLogoTabs() {
  const QStringList fourTabs = kThreeTabs + QStringList{QStringLiteral("        Frame quality      ")};
  const QStringList& wanted = qualityTab_ ? fourTabs : kThreeTabs;
  for (QTabBar* tabs : logoTabs()) {
    // A bar that already has its tabs keeps them: taking the fourth away
    // and adding it back left the bar as it was, at the cost of laying
    // out the bar twice.
    bool same = tabs->count() == wanted.size();
    for (int i = 0; same && i < wanted.size(); ++i) same = tabs->tabText(i) == wanted[i];
    if (same) continue;
    // Resetting to three tabs before adding the fourth keeps the first three titles right and puts
    // Frame quality last.
    setTabs(tabs, kThreeTabs);
    if (qualityTab_) setTabs(tabs, fourTabs);
  }
}

}  // namespace zelvan::app
