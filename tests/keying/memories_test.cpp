// Logo and frame memories: mode tabs, the store and erase lists, the store
// cycle and its timing, the status text, the assignment combos' rule, the
// empty-memory texts, the frame quality and the sync-loss frame.
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "keying_test_support.h"
#include "panel/keying/logo_memories.h"
#include "widgets/widget_helpers.h"
#include "widgets/uidialogs.h"

using namespace zelvan::ui;

namespace {

using namespace keying_test;
using zelvan::ui::cell;

// Fixture with the shared memory part and one TLogoMemories per output, where output 1 is Main and
// output 2 is Preview. Each registers its routes on the router, so a fed report reaches it the way
// a device line would. Commands the controls send collect in sent, each written as value plus
// register code, for example "2LM".
class MemoriesTest : public KeyingTest {
 protected:
  // The shared part is built and put into ctx before either output is built, so both outputs find
  // it in place. Each output then gets its own bar widget on its page and its own memories object.
  void SetUp() override {
    KeyingTest::SetUp();
    shared = std::make_unique<TLogoMemoryShared>(ctx);
    ctx.memoryShared = shared.get();
    shared->build();
    shared->addRoutes(router);
    for (int o = 1; o <= 2; ++o) {
      QWidget* page = host->pages[size_t(o - 1)];
      auto* bar = new QWidget(page);
      // The bars sit at y 20 on their page. The store list later opens at that same y, and the
      // erase list opens 6 below it.
      bar->setObjectName(o == 1 ? QStringLiteral("Panel2") : QStringLiteral("Panel2_P"));
      bar->setGeometry(0, 20, 740, 60);
      bars[size_t(o - 1)] = bar;
      memories[size_t(o - 1)] = std::make_unique<TLogoMemories>(ctx, o);
      ctx.memories[size_t(o - 1)] = memories[size_t(o - 1)].get();
      mem(o).build(page, bar);
      mem(o).addRoutes(router);
    }
    // Building the controls may send commands, so the log is cleared here and each test sees only
    // what it causes.
    sent.clear();
  }
  // An open popup list is closed and pending events are handled before the base fixture tears the
  // host down.
  void TearDown() override {
    for (int o = 1; o <= 2; ++o)
      if (QComboBox* l = mem(o).storeList()) l->hidePopup();
    QCoreApplication::processEvents();
    KeyingTest::TearDown();
  }

  // Outputs are counted from 1, so output 1 is array slot 0.
  TLogoMemories& mem(int output) { return *memories[size_t(output - 1)]; }
  QComboBox* list(int output) { return mem(output).storeList(); }
  // Texts of the store list in list order, for comparing the whole list at once.
  QStringList entries(int output) {
    QStringList out;
    for (int i = 0; i < list(output)->count(); ++i) out << list(output)->itemText(i);
    return out;
  }
  // The operator picks entry i of the open list.
  void pick(int output, int i) {
    QComboBox* l = list(output);
    l->hidePopup();
    l->setCurrentIndex(i);
    Q_EMIT l->activated(i);
    QCoreApplication::processEvents();
  }
  // The operator closes the open list without a choice.
  void closeWithoutChoice(int output) {
    // Only hides the popup, with no activated signal; in erase mode this alone sends a return to
    // use mode.
    list(output)->hidePopup();
    QCoreApplication::processEvents();
  }
  // Calls storeTick directly n times, so a test sets the measured length of a store exactly.
  void ticks(int output, int n) {
    for (int i = 0; i < n; ++i) mem(output).storeTick();
  }
  // The window must be shown and page 0 current so the tab rectangles have real geometry for mouse
  // clicks.
  void showWindow() {
    host->mainWindow.show();
    host->tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
  }
  // A real mouse click on the tab's centre, so the tab bar's own press handling runs as it does
  // for an operator, unlike setCurrentIndex.
  void clickTab(int output, int tab) {
    QTabBar* t = mem(output).tabControl();
    QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(tab).center());
    QCoreApplication::processEvents();
  }
  // kind runs 0 to 2 and n is the input, 1 to 8; output 1 reads the Main page's combos and output
  // 2 the Preview page's.
  TSmallCombo* combo(int output, int kind, int n) { return host->combos[size_t(output - 1)][size_t(kind)][size_t(n - 1)]; }
  QLabel* statusText(int output) { return shared->StaticText1(output); }
  // True only if all 24 combos of the output, 3 kinds by 8 inputs, are enabled.
  bool allCombosEnabled(int output) {
    for (int kind = 0; kind < 3; ++kind)
      for (int n = 1; n <= 8; ++n)
        if (!combo(output, kind, n)->isEnabled()) return false;
    return true;
  }
  // True only if none of the 24 combos is enabled; a mix of states makes both helpers false.
  bool noComboEnabled(int output) {
    for (int kind = 0; kind < 3; ++kind)
      for (int n = 1; n <= 8; ++n)
        if (combo(output, kind, n)->isEnabled()) return false;
    return true;
  }

  // Confirmations are answered from defaultConfirm or from confirmAnswers in order, and every
  // message shown is recorded.
  zelvan::ui::ScriptedDialogs dialogs;
  std::unique_ptr<TLogoMemoryShared> shared;
  std::array<std::unique_ptr<TLogoMemories>, 2> memories;
  std::array<QWidget*, 2> bars{};
};

// ------------------------------------------------------------ the controls

TEST_F(MemoriesTest, BuildsTheNamedControlsOfBothOutputs) {
  // The suffix M names the Main output's controls and P the Preview's; each set is checked the
  // same way.
  for (const char* sfx : {"M", "P"}) {
    auto* tabs = find<QTabBar>(QStringLiteral("TabControl_logo_%1").arg(sfx));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    // The tab texts keep their padding spaces, which give the tabs their width.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("        Use        "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("        Record frame        "));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("        Record logo        "));
    auto* erase = find<QToolButton>(QStringLiteral("SpeedButton_erase_mode_%1").arg(sfx));
    ASSERT_NE(erase, nullptr);
    EXPECT_EQ(erase->text(), QStringLiteral("Erase"));
    EXPECT_EQ(erase->toolTip(), QStringLiteral("TO ERASE FRAME OR LOGO"));
    EXPECT_TRUE(erase->isCheckable());
    auto* store = find<QToolButton>(QStringLiteral("new_SpeedButton_store_%1").arg(sfx));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->text(), QStringLiteral("STORE"));
    // The store button shares a parent with the tab bar, so it is laid out in the same bar.
    EXPECT_EQ(store->parentWidget(), tabs->parentWidget());
  }
  for (const char* name : {"ComboBox_lstore_main", "ComboBox_lstore_preview"}) {
    auto* l = find<QComboBox>(name);
    ASSERT_NE(l, nullptr);
    // Both store lists start hidden and show at most 18 rows. Their parent is the page, not the
    // bar, so they can hang below it.
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(l->maxVisibleItems(), 18);
  }
  EXPECT_EQ(list(1)->parentWidget(), host->pages[0]);
  EXPECT_EQ(list(2)->parentWidget(), host->pages[1]);

  QLabel* mainText = host->mainWindow.findChild<QLabel*>(QStringLiteral("StaticText1"));
  QLabel* matrixText = host->matrixWindow.findChild<QLabel*>(QStringLiteral("StaticText1"));
  ASSERT_NE(mainText, nullptr);
  ASSERT_NE(matrixText, nullptr);
  EXPECT_EQ(statusText(1), mainText);
  EXPECT_EQ(statusText(2), matrixText);
  // The status labels start hidden and show only once a status report arrives.
  EXPECT_TRUE(mainText->isHidden());
  EXPECT_TRUE(matrixText->isHidden());
  EXPECT_TRUE(zelvan::ui::isBold(mainText));
  EXPECT_EQ(zelvan::ui::captionColor(mainText), QColor(Qt::red));

  auto* menu = find<QMenu>("PopupMenu_Frame_Quality");
  ASSERT_NE(menu, nullptr);
  auto* native = find<QAction>("MenuItem_LQTY_0_native");
  auto* optimized = find<QAction>("MenuItem_LQTY_1_optimized");
  ASSERT_NE(native, nullptr);
  ASSERT_NE(optimized, nullptr);
  EXPECT_EQ(native->text(), QStringLiteral("Native      (4 Frames)"));
  EXPECT_EQ(optimized->text(), QStringLiteral("Optimized (6 Frames)"));
  // The action data 0 and 1 are the values sent with LQ and reported by LQTY. Neither item is
  // checked until the device reports a quality.
  EXPECT_EQ(native->data().toInt(), 0);
  EXPECT_EQ(optimized->data().toInt(), 1);
  EXPECT_FALSE(native->isChecked());
  EXPECT_FALSE(optimized->isChecked());
}

// ---------------------------------------------------------------- mode tabs

TEST_F(MemoriesTest, OperatorTabClicksSetTheModeAndNothingElseSends) {
  // Tab 1, Record frame, asks for mode 2, and tab 2, Record logo, asks for mode 1. Preview writes
  // the same value into the lowercase register, so its tab 2 sends "1lM".
  showWindow();
  clickTab(1, 1);
  clickTab(1, 2);
  clickTab(1, 0);
  clickTab(2, 2);
  EXPECT_EQ(sent, QStringList({"2LM", "1LM", "0LM", "1lM"}));

  // Tabs set by reports or reset by a page change send nothing.
  sent.clear();
  // The report maps back the same way: LMOD1 selects tab 2 and LMOD2 selects tab 1.
  feed({"LMOD1"});
  EXPECT_EQ(mem(1).tabControl()->currentIndex(), 2);
  feed({"LMOD2"});
  EXPECT_EQ(mem(1).tabControl()->currentIndex(), 1);
  feed({"LMOD0"});
  EXPECT_EQ(mem(1).tabControl()->currentIndex(), 0);
  feed({"lmod2"});
  EXPECT_EQ(mem(2).tabControl()->currentIndex(), 1);
  // Tabs moved by code rather than by a click, including those moved by reports, must send
  // nothing, or a report would echo a command back to the device.
  mem(2).tabControl()->setCurrentIndex(0);
  mem(1).tabControl()->setCurrentIndex(2);
  mem(1).tabControl()->setCurrentIndex(0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(sent.isEmpty()) << sent.join(' ').toStdString();
}

TEST_F(MemoriesTest, ModeReportsMoveTabsAndErase) {
  link.SetRangesAcceptAll();
  QAbstractButton* erase = mem(1).eraseButton();
  // Mode 3 is erase. It presses the erase button and opens the erase list at once, without a
  // click.
  feed({"LMOD3"});
  EXPECT_TRUE(erase->isChecked());
  EXPECT_FALSE(list(1)->isHidden()) << "erase mode opens the erase list at once";
  // Closing the erase list without a choice asks for use mode, so the log is cleared after it.
  closeWithoutChoice(1);
  sent.clear();
  feed({"LMOD1"});
  EXPECT_FALSE(erase->isChecked());
  EXPECT_EQ(mem(1).tabControl()->currentIndex(), 2);
  // Mode 4 puts the tabs on Use, releases erase and hides the list, all without sending.
  feed({"LMOD4"});
  EXPECT_EQ(mem(1).tabControl()->currentIndex(), 0);
  EXPECT_FALSE(erase->isChecked());
  EXPECT_TRUE(list(1)->isHidden());
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(MemoriesTest, RecordFrameAndEraseCloseTheLogoFramingWindows) {
  // Window index 0 is the capture window; indices 1 and 2 are the two logo windows.
  for (auto& w : host->framing[0]) w->show();
  // Record frame closes the logo windows of its own output only; the Preview set is checked apart
  // with lmod3.
  feed({"LMOD2"});
  EXPECT_FALSE(host->framing[0][1]->isVisible());
  EXPECT_FALSE(host->framing[0][2]->isVisible());
  EXPECT_TRUE(host->framing[0][0]->isVisible()) << "the capture window is not a logo window";
  for (auto& w : host->framing[1]) w->show();
  feed({"lmod3"});
  EXPECT_FALSE(host->framing[1][1]->isVisible());
  EXPECT_FALSE(host->framing[1][2]->isVisible());
  feed({"LMOD1"});
  host->framing[0][1]->show();
  // Use mode and Record logo leave an open logo window alone.
  feed({"LMOD1", "LMOD0"});
  EXPECT_TRUE(host->framing[0][1]->isVisible()) << "use and record logo leave them";
  // All framing windows are hidden so none stays open into the next test.
  for (auto& o : host->framing)
    for (auto& w : o) w->hide();
}

TEST_F(MemoriesTest, FrameQualityTabOpensTheMenuOnlyInUseMode) {
  QTabBar* tabs = mem(1).tabControl();
  // The fourth tab, index 3, is the frame quality tab.
  tabs->addTab(QStringLiteral("        Frame quality      "));  // as the model layout does
  showWindow();
  QMenu* menu = shared->PopupMenu_Frame_Quality();
  // The mode handler as the owner reruns it (its tab part is ours).
  ctx.rerunModeHandler = [this](int output) {
    modeReruns.push_back(output);
    mem(output).modeTabs();
  };

  feed({"LMOD1"});
  clickTab(1, 3);
  // Outside use mode a click on the quality tab reruns the mode handler of output 1 once; that
  // puts the tabs back on Record logo and opens no menu.
  EXPECT_EQ(modeReruns, std::vector<int>({1}));
  EXPECT_EQ(tabs->currentIndex(), 2) << "back on Record logo after the click is done";
  EXPECT_FALSE(menu->isVisible());
  EXPECT_TRUE(sent.isEmpty());

  modeReruns.clear();
  feed({"LMOD0"});
  // In use mode the same click opens the quality menu and reruns nothing. Neither case sends a
  // command.
  clickTab(1, 3);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_TRUE(modeReruns.empty());
  EXPECT_TRUE(sent.isEmpty());
  menu->hide();
}

TEST_F(MemoriesTest, QualityHintOnlyOverTheQualityTab) {
  QTabBar* tabs = mem(1).tabControl();
  tabs->addTab(QStringLiteral("        Frame quality      "));
  showWindow();
  // Sends a bare mouse move with no button, which is enough to run the tab bar's hover handling.
  auto move = [tabs](const QPoint& p) {
    QMouseEvent e(QEvent::MouseMove, p, tabs->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tabs, &e);
  };
  move(tabs->tabRect(3).center());
  EXPECT_EQ(tabs->toolTip(), QStringLiteral("Mode must be in use."));
  move(tabs->tabRect(1).center());
  EXPECT_TRUE(tabs->toolTip().isEmpty());
  // A point just inside the tab's top-left corner counts as over the tab, the same as its centre.
  move(tabs->tabRect(3).topLeft() + QPoint(1, 1));
  EXPECT_EQ(tabs->toolTip(), QStringLiteral("Mode must be in use."));
  tabs->removeTab(3);  // three tabs: no quality tab anywhere
  // With the quality tab removed, even the rightmost point of the bar gives no hint.
  move(QPoint(tabs->width() - 2, 5));
  EXPECT_TRUE(tabs->toolTip().isEmpty());
}

TEST_F(MemoriesTest, EraseButtonAsksForTheModeAndFollowsTheDevice) {
  QAbstractButton* erase = mem(1).eraseButton();
  // The click only asks for erase mode. The button stays up until LMOD3 comes back, so its state
  // always follows the device.
  erase->click();
  EXPECT_EQ(sent, QStringList({"3LM"}));
  EXPECT_FALSE(erase->isChecked()) << "down only once the device reports erase mode";
  feed({"LMOD3"});
  closeWithoutChoice(1);
  sent.clear();
  // Clicked while in erase mode, it asks for use mode, mode 0, and stays down until that mode is
  // reported.
  erase->click();
  EXPECT_EQ(sent, QStringList({"0LM"}));
  EXPECT_TRUE(erase->isChecked());
  mem(2).eraseButton()->click();
  EXPECT_EQ(sent.last(), QStringLiteral("3lM"));
}

// --------------------------------------------------------------- store list

TEST_F(MemoriesTest, RecordLogoListStoresTheChosenLogo) {
  // host->empty is indexed by memory number, and Logo k is memory k plus 2, so index 4 marks Logo
  // 2.
  host->empty[4] = true;  // Logo 2
  feed({"LMOD1"});
  mem(1).storeButton()->click();
  EXPECT_FALSE(list(1)->isHidden());
  // An empty memory shows as "Empty" in its place, so positions still match memory numbers.
  EXPECT_EQ(entries(1), QStringList({"Logo 1", "Empty", "Logo 3", "Logo 4", "Logo 5", "Logo 6", "Logo 7", "Logo 8"}));
  EXPECT_EQ(list(1)->pos(), QPoint(293, 20));
  // No entry is current, so picking any entry, even the first, is a change that fires activated.
  EXPECT_EQ(list(1)->currentIndex(), -1);
  EXPECT_FALSE(mem(1).storeButton()->isChecked());
  pick(1, 2);
  // Entry 2 is Logo 3, which is memory 5. The memory is written to LC first and then the record
  // command 1 to LR.
  EXPECT_EQ(sent, QStringList({"5LC", "1LR"}));
  EXPECT_TRUE(list(1)->isHidden());

  // Preview: its own list and registers.
  sent.clear();
  feed({"lmod1"});
  mem(2).storeButton()->click();
  pick(2, 7);
  // Entry 7 is Logo 8, memory 10, written into Preview's lowercase registers.
  EXPECT_EQ(sent, QStringList({"10lC", "1lR"}));
}

TEST_F(MemoriesTest, RecordFrameListFollowsModelQualityAndEmbeddedMode) {
  struct Case {
    const char* dev;
    const char* edseb;
    const char* lqty;
    // Number of Frame entries the list should show for that model, embedded mode and quality.
    int frames;
  } cases[] = {
      {"DEV36", "EDSB0", "LQTY0", 4}, {"DEV36", "EDSB0", "LQTY1", 6}, {"DEV36", "EDSB1", "LQTY0", 2},
      {"DEV36", "EDSB1", "LQTY1", 3}, {"DEV27", "EDSB0", "LQTY1", 2}, {"DEV99", "EDSB0", "LQTY1", 2},
  };
  const QStringList all = {"Frame 1", "Frame 2", "Frame 3", "Frame 4", "Frame 5", "Frame 6"};
  // Worked cases: DEV36 gives 4 frames at quality 0 and 6 at quality 1, and embedded mode halves
  // these to 2 and 3. DEV27 and the unknown DEV99 give 2 whatever the quality.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dev) + " " + c.edseb + " " + c.lqty);
    feed({c.dev, c.edseb, c.lqty, "LMOD2"});
    mem(1).storeButton()->click();
    EXPECT_EQ(entries(1), all.mid(0, c.frames));
    closeWithoutChoice(1);
  }
  // Frame 3 is memory 11.
  feed({"DEV36", "EDSB0", "LQTY1", "LMOD2"});
  mem(1).storeButton()->click();
  sent.clear();
  // Frame 1 and Frame 2 are memories 1 and 2, but Frame 3 jumps to memory 11, past the eight logo
  // memories 3 to 10.
  pick(1, 2);
  EXPECT_EQ(sent, QStringList({"11LC", "1LR"}));
}

TEST_F(MemoriesTest, EraseListMapsThroughTheModelRow) {
  dialogs.defaultConfirm = true;
  // A model without frames 3 to 6.
  feed({"DEV27", "LMOD3"});
  // The erase list puts ALL erase first, then the model's frames, then the eight logos.
  EXPECT_EQ(entries(1), QStringList({"ALL erase", "Frame 1", "Frame 2", "Logo 1", "Logo 2", "Logo 3", "Logo 4",
                                     "Logo 5", "Logo 6", "Logo 7", "Logo 8"}));
  const QPoint eraseLeft = host->pages[0]->mapFromGlobal(mem(1).eraseButton()->mapToGlobal(QPoint(0, 0)));
  // The erase list opens at the erase button's left edge in page coordinates, 6 below the bar's
  // top.
  EXPECT_EQ(list(1)->pos(), QPoint(eraseLeft.x(), 20 + 6));
  sent.clear();
  // Entry 0 writes memory 0, and the confirmation text names ALL erase.
  pick(1, 0);
  EXPECT_EQ(sent, QStringList({"0LC", "1LR"}));
  EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Confirm ALL erase"));
  // On a two-frame model, list positions 1 to 3 map straight to memories 1 to 3. Each pick closes
  // the list, so LMOD3 is fed again to reopen it.
  for (auto [entry, memory] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}}) {
    feed({"LMOD3"});
    sent.clear();
    pick(1, entry);
    EXPECT_EQ(sent, QStringList({QString::number(memory) + "LC", "1LR"}));
  }
  EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Confirm erase Logo 1"));

  // A model with frames 3 to 6: Frame 3 is 11, Logo 1 (position 7) is 3.
  feed({"DEV36", "LMOD3"});
  EXPECT_EQ(list(1)->count(), 15);
  EXPECT_EQ(entries(1).mid(3, 5), QStringList({"Frame 3", "Frame 4", "Frame 5", "Frame 6", "Logo 1"}));
  sent.clear();
  pick(1, 3);
  EXPECT_EQ(sent, QStringList({"11LC", "1LR"}));
  feed({"LMOD3"});
  sent.clear();
  pick(1, 7);
  EXPECT_EQ(sent, QStringList({"3LC", "1LR"}));
  EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Confirm erase Logo 1"));
}

TEST_F(MemoriesTest, EraseWithAnUnknownModelNeverErasesEverything) {
  // With no model row, the list and its mapping fall back to the two-frame layout.
  feed({"DEV99", "LMOD3"});  // no model index
  ASSERT_EQ(entries(1), QStringList({"ALL erase", "Frame 1", "Frame 2", "Logo 1", "Logo 2", "Logo 3", "Logo 4",
                                     "Logo 5", "Logo 6", "Logo 7", "Logo 8"}));
  sent.clear();
  pick(1, 3);
  EXPECT_EQ(sent, QStringList({"3LC", "1LR"}));
  feed({"LMOD3"});
  sent.clear();
  // Position 10 is Logo 8, memory 10, the last entry.
  pick(1, 10);
  EXPECT_EQ(sent, QStringList({"10LC", "1LR"}));

  // A list left over from another mode acts on nothing.
  feed({"LMOD3"});
  feed({"LMOD1"});
  sent.clear();
  pick(1, 0);
  EXPECT_TRUE(sent.isEmpty()) << sent.join(' ').toStdString();
}

TEST_F(MemoriesTest, CancelOrAnEmptyCloseReturnsToUseMode) {
  feed({"DEV27", "LMOD3"});
  sent.clear();
  // The single scripted answer refuses the confirmation.
  dialogs.confirmAnswers = {false};
  // Position 4 on a two-frame model is Logo 2. Refusing erases nothing and only asks for use mode.
  pick(1, 4);
  EXPECT_EQ(sent, QStringList({"0LM"}));
  EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Confirm erase Logo 2"));

  feed({"LMOD3"});
  sent.clear();
  closeWithoutChoice(1);
  EXPECT_EQ(sent, QStringList({"0LM"}));
  EXPECT_TRUE(list(1)->isHidden());

  // Preview alike.
  feed({"lmod3"});
  sent.clear();
  closeWithoutChoice(2);
  EXPECT_EQ(sent, QStringList({"0lM"}));

  // In a record mode a close without a choice only hides the list.
  feed({"LMOD1"});
  mem(1).storeButton()->click();
  sent.clear();
  closeWithoutChoice(1);
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_TRUE(list(1)->isHidden());
}

// -------------------------------------------------------------- store cycle

TEST_F(MemoriesTest, StoreCycleEndToEnd) {
  // Tempo is the stored timing value that the estimate scales.
  host->tempo = 240;
  FakeProgress& p = host->progress;
  // The estimate is Tempo times (width times height times 3 div 65536) div 100, plus 1. For
  // 1024x768 that is 2359296 div 65536 = 36, then 240 x 36 div 100 = 86, plus 1 = 87.
  feed({"LMOD1", "LPXA1024", "LLNA768"});
  EXPECT_EQ(p.maximum, 87) << "240 x 36 div 100 + 1";
  // The store start shows the progress once, at position 0, with the estimate as its maximum.
  feed({"LSTO1"});
  EXPECT_EQ(p.shows, 1);
  EXPECT_TRUE(p.showing);
  EXPECT_EQ(p.position, 0);
  EXPECT_EQ(p.maximum, 87);
  QAbstractButton* store = mem(1).storeButton();
  EXPECT_EQ(store->text(), QStringLiteral("STORING"));
  EXPECT_TRUE(store->isChecked());

  // Clicks while storing do nothing, and STORING stays pressed.
  sent.clear();
  // While storing, a click neither opens the list nor sends anything, and the checked look stays.
  store->click();
  EXPECT_TRUE(store->isChecked());
  EXPECT_TRUE(list(1)->isHidden());
  EXPECT_TRUE(sent.isEmpty());
  // A repeated report does not restart the count.
  ticks(1, 30);
  feed({"LSTO1"});
  ticks(1, 30);
  EXPECT_EQ(p.shows, 1);

  // The end report puts the button back to STORE, closes the progress and learns a new Tempo.
  feed({"LSTO0"});
  EXPECT_EQ(store->text(), QStringLiteral("STORE"));
  EXPECT_FALSE(store->isChecked());
  EXPECT_EQ(p.closes, 1);
  // From the 60 ticks, 59 seconds go into the formula: 59 x 6553600 = 386662400, and div 2359296
  // gives 163.
  EXPECT_EQ(host->saved, std::vector<int64_t>({163})) << "59 x 6553600 div (1024 x 768 x 3)";
  EXPECT_FALSE(host->doubled);
  // With Tempo 163 the estimate becomes 163 x 36 div 100 + 1 = 59, and the next size report sets
  // that as the maximum.
  EXPECT_EQ(mem(1).calcul_temps(), 59);
  feed({"LPXA1024"});
  EXPECT_EQ(p.maximum, 59);

  // A second end report learns nothing and closes nothing.
  feed({"LSTO0"});
  EXPECT_EQ(host->saved.size(), 1u);
  EXPECT_EQ(p.closes, 1);
}

TEST_F(MemoriesTest, StoreEndsWithoutLearning) {
  host->tempo = 240;
  link.SetRangesAcceptAll();
  feed({"LMOD1", "LPXA1024", "LLNA768"});

  // Aborted by the operator: nothing learned, the flag is cleared.
  feed({"LSTO1"});
  ticks(1, 20);
  host->aborted = true;
  feed({"LSTO0"});
  EXPECT_TRUE(host->saved.empty());
  EXPECT_FALSE(host->aborted);

  // Aborted on the device.
  feed({"LSTO1"});
  ticks(1, 20);
  // A device abort, LABT1, that is still set when the end arrives also stops the learning.
  feed({"LABT1", "LSTO0", "LABT0"});
  EXPECT_TRUE(host->saved.empty());

  // Too short to measure: a Tempo of 0 or less is never saved.
  for (int n : {0, 1}) {
    feed({"LSTO1"});
    ticks(1, n);
    feed({"LSTO0"});
  }
  EXPECT_TRUE(host->saved.empty());

  // No picture size.
  feed({"LPXA0", "LSTO1"});
  ticks(1, 20);
  feed({"LSTO0"});
  EXPECT_TRUE(host->saved.empty());

  // A store that ends in mode 4 asks for use mode and learns nothing.
  feed({"LPXA1024", "LSTO1", "LMOD4"});
  ticks(1, 20);
  sent.clear();
  feed({"LSTO0"});
  EXPECT_EQ(sent, QStringList({"0LM"}));
  EXPECT_TRUE(host->saved.empty());
}

TEST_F(MemoriesTest, EstimateAndProgressMaximum) {
  host->tempo = 240;
  // 1920x1080 x 3 = 6220800, and div 65536 gives 94. Then 240 x 94 div 100 = 225, plus 1 = 226.
  feed({"LPXA1920", "LLNA1080"});
  EXPECT_EQ(mem(1).calcul_temps(), 226);
  EXPECT_EQ(host->progress.maximum, 226);
  // Embedded soft-edge record frame with an undoubled measurement: x 4.
  feed({"EDSB1", "LMOD2", "LPXA1920"});
  EXPECT_EQ(host->progress.maximum, 904);
  // A doubled measurement without embedded mode: div 4.
  host->doubled = true;
  feed({"EDSB0", "LLNA1080"});
  EXPECT_EQ(host->progress.maximum, 56);
  // The Preview sizes size the Preview estimate.
  host->doubled = false;
  // Preview's own size reports drive Preview's estimate: 1024x768 gives 87, as on Main.
  feed({"lpxa1024", "llna768"});
  EXPECT_EQ(mem(2).calcul_temps(), 87);
  EXPECT_EQ(host->progress.maximum, 87);

  // No timing file yet: written anew with Tempo 240.
  host->tempo.reset();
  EXPECT_EQ(mem(1).calcul_temps(), 226);
  EXPECT_EQ(host->tempo, 240);
}

TEST_F(MemoriesTest, PreviewLearnsOnlyUndoubledLogoStores) {
  host->tempo = 240;
  // Runs a full 60-tick Preview store after the given setup reports.
  auto store = [this](std::initializer_list<const char*> setup) {
    feed(setup);
    feed({"lsto1"});
    ticks(2, 60);
    feed({"lsto0"});
  };
  store({"EDSB0", "lmod1", "lpxa1024", "llna768"});
  EXPECT_EQ(host->saved, std::vector<int64_t>({163}));
  // On Preview, a frame store and a store in embedded mode are both left unlearned.
  store({"EDSB0", "lmod2"});
  store({"EDSB1", "lmod1"});
  EXPECT_EQ(host->saved.size(), 1u) << "frame stores and embedded mode are not learned on Preview";
  host->aborted = true;
  store({"EDSB0", "lmod1"});
  EXPECT_EQ(host->saved.size(), 1u);
  EXPECT_FALSE(host->aborted);

  // Main learns embedded frame stores, as doubled ones.
  feed({"LPXA1024", "LLNA768"});
  // Main does learn an embedded frame store, and marks the saved Tempo as doubled.
  feed({"EDSB1", "LMOD2", "LSTO1"});
  ticks(1, 60);
  feed({"LSTO0"});
  EXPECT_EQ(host->saved, std::vector<int64_t>({163, 163}));
  EXPECT_TRUE(host->doubled);
}

TEST_F(MemoriesTest, OverlappingStoresLearnFromTheirOwnSeconds) {
  host->tempo = 240;
  feed({"LMOD1", "LPXA1024", "LLNA768", "lmod1", "lpxa1024", "llna768"});
  feed({"LSTO1"});
  ticks(1, 30);
  // Each output keeps its own tick count, so starting Preview does not reset Main's.
  feed({"lsto1"});  // the Preview start leaves the Main count alone
  for (int i = 0; i < 30; ++i) {
    mem(1).storeTick();
    mem(2).storeTick();
  }
  feed({"LSTO0"});
  // Main counted 30 ticks alone and 30 shared, 60 in all, and learns 163.
  EXPECT_EQ(host->saved, std::vector<int64_t>({163}));
  // A tick on a stopped output is not counted.
  mem(1).storeTick();  // a stopped output counts nothing
  // Preview counted 30 shared ticks and 30 more, also 60 in all, and learns 163 as well.
  ticks(2, 30);
  feed({"lsto0"});
  EXPECT_EQ(host->saved, std::vector<int64_t>({163, 163}));
}

TEST_F(MemoriesTest, TheOtherOutputsEndLeavesTheProgressOfARunningStore) {
  feed({"LMOD1", "LPXA1024", "LLNA768", "LSTO1"});
  EXPECT_TRUE(host->progress.showing);
  // Preview was not storing, so its end report leaves Main's progress and STORING alone.
  feed({"lsto0"});  // Preview was not storing
  EXPECT_TRUE(host->progress.showing);
  EXPECT_EQ(mem(1).storeButton()->text(), QStringLiteral("STORING"));
  feed({"LSTO0"});
  EXPECT_FALSE(host->progress.showing);
}

// -------------------------------------------------------------- status text

TEST_F(MemoriesTest, StatusTextsBlinkWithTheTick) {
  QTableWidget* grid = host->grids[0];
  // LSTA2 is recording. The Main label stacks the words on lines split by blank lines, the Matrix
  // label shows one line, and grid row 13 spreads the words over three cells.
  feed({"LSTA2"});
  EXPECT_EQ(statusText(1)->text(), QStringLiteral("Frames\r\n\r\nLogos\r\n\r\nRecord"));
  EXPECT_EQ(statusText(2)->text(), QStringLiteral("Recording"));
  EXPECT_FALSE(statusText(1)->isHidden());
  EXPECT_FALSE(statusText(2)->isHidden());
  EXPECT_EQ(cell(grid, 13, 0), QStringLiteral("Recording"));
  EXPECT_EQ(cell(grid, 13, 1), QStringLiteral(" Frame "));
  EXPECT_EQ(cell(grid, 13, 2), QStringLiteral(" Logo "));
  // With the blink flag off, a blink tick hides both labels. The flag is turned back on so the
  // cases below stay visible.
  host->blink = false;
  mem(1).clignotantLSTATUS();
  EXPECT_TRUE(statusText(1)->isHidden());
  EXPECT_TRUE(statusText(2)->isHidden());
  host->blink = true;

  struct Case {
    std::initializer_list<const char*> reports;
    const char* mainText;
    const char* matrixText;
    const char* c0;
    const char* c1;
    const char* c2;
  } cases[] = {
      {{"LSTA1"}, "Frames\r\n\r\nLogos\r\n\r\nRecall", "Recalling", "Recalling", " Frame ", " Logo "},
      {{"LTYA1", "LSTA3"}, "Logo format\r\n\r\nmismatch\r\n\r\noutput format", "Logo format mismatch output format",
       "Logo format", "mismatch", "output format"},
      {{"LTYA0", "LSTA3"}, "Frame format\r\n\r\nmismatch\r\n\r\noutput format", "Frame format mismatch output format",
       "Frame format", "mismatch", "output format"},
      {{"LSTA4"}, "Logo\r\n\r\nis\r\n\r\nerasing", "Logo is erasing", "Logo", " is ", "erasing"},
      {{"LSTA5"}, "Flash Error ", "Flash Error ", "Flash Error", " ", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c0);
    feed(c.reports);
    EXPECT_EQ(statusText(1)->text(), QString::fromLatin1(c.mainText));
    EXPECT_EQ(statusText(2)->text(), QString::fromLatin1(c.matrixText));
    EXPECT_EQ(cell(grid, 13, 0), QString::fromLatin1(c.c0));
    EXPECT_EQ(cell(grid, 13, 1), QString::fromLatin1(c.c1));
    EXPECT_EQ(cell(grid, 13, 2), QString::fromLatin1(c.c2));
    EXPECT_FALSE(statusText(1)->isHidden());
  }
  // Status 0 hides both labels and blanks all three cells of row 13.
  feed({"LSTA0"});
  EXPECT_TRUE(statusText(1)->isHidden());
  EXPECT_TRUE(statusText(2)->isHidden());
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(cell(grid, 13, c).isEmpty());
}

TEST_F(MemoriesTest, FormatMismatchMarksTheMismatchedLogoRows) {
  QTableWidget* grid = host->grids[1];
  // Only row 11 is marked, whose record format 5 differs from the output format 7; row 12, whose
  // format 7 matches, stays blank.
  feed({"oftp7", "lofa5", "lofb7", "ltya1", "lsta3"});
  EXPECT_EQ(cell(grid, 11, 2), QStringLiteral("<--"));
  EXPECT_TRUE(cell(grid, 12, 2).isEmpty());
  EXPECT_EQ(cell(grid, 13, 0), QStringLiteral("Logo format"));
  EXPECT_TRUE(cell(host->grids[0], 11, 2).isEmpty()) << "Preview writes the Matrix window's grid";
}

TEST_F(MemoriesTest, IdleStatusKeepsTheSharedTextWhileTheOtherOutputShowsOne) {
  // Main reports idle while Preview still shows recording, so the shared label stays shown. Main's
  // grid row is cleared all the same.
  feed({"lsta2", "LSTA0"});
  EXPECT_FALSE(statusText(1)->isHidden());
  EXPECT_EQ(statusText(2)->text(), QStringLiteral("Recording"));
  EXPECT_TRUE(cell(host->grids[0], 13, 0).isEmpty());
  EXPECT_EQ(cell(host->grids[1], 13, 0), QStringLiteral("Recording"));
  // The label hides only once both outputs are idle.
  feed({"lsta0"});
  EXPECT_TRUE(statusText(1)->isHidden());
  EXPECT_TRUE(statusText(2)->isHidden());
}

// -------------------------------------------------------- assignment combos

TEST_F(MemoriesTest, MainCombosFollowBothModesInMixerMode) {
  ASSERT_TRUE(allCombosEnabled(1));
  // In Mixer mode, MTRX0, a Preview record mode locks all 24 Main combos, and its return to use
  // releases them.
  feed({"MTRX0", "lmod1"});
  EXPECT_TRUE(noComboEnabled(1)) << "Mixer mode: Preview recording locks the Main lists";
  feed({"lmod0"});
  EXPECT_TRUE(allCombosEnabled(1)) << "and releases them when it returns to use";
  // A recall status on Main locks the combos in the same way.
  feed({"LSTA1"});
  EXPECT_TRUE(noComboEnabled(1));
  feed({"LSTA0"});
  EXPECT_TRUE(allCombosEnabled(1));
  // In Matrix mode a Preview record mode leaves the Main combos enabled.
  feed({"MTRX1", "lmod2"});
  EXPECT_TRUE(allCombosEnabled(1)) << "Matrix mode: the outputs are independent";
  // Main's own record mode locks its combos, and Preview, still in mode 2 from before, is locked
  // too.
  feed({"LMOD1", "LSTA0"});
  EXPECT_TRUE(noComboEnabled(1));
  EXPECT_TRUE(noComboEnabled(2)) << "Preview records a frame";
  // Preview's own mode change runs its rule through the page layout; a
  // change on Main runs it too.
  feed({"lmod0", "LSTA0"});
  EXPECT_TRUE(allCombosEnabled(2));
  EXPECT_TRUE(noComboEnabled(1));

  // Preview's rule reads only its own mode and status.
  feed({"lmod0", "lsta1"});
  EXPECT_TRUE(noComboEnabled(2));
  feed({"lsta0"});
  EXPECT_TRUE(allCombosEnabled(2));
  // The rule can also be run directly, and it switches all 24 combos of the output together.
  mem(2).Combologo_disabled();
  EXPECT_TRUE(noComboEnabled(2));
  mem(2).Combologo_enabled();
  EXPECT_TRUE(allCombosEnabled(2));
}

// ----------------------------------------------------------- empty memories

TEST_F(MemoriesTest, EmptyMemoriesRewriteEveryList) {
  // The store list as start-up fills it (the eight logo labels).
  for (int i = 3; i <= 10; ++i) list(1)->addItem(defaultLabel(i));
  combo(1, 0, 3)->SetItemIndex(1);
  combo(2, 1, 5)->SetItemIndex(2);
  int changes = 0;
  // This counts every change signal of that combo, so the test can show that rewriting item texts
  // fires none.
  combo(1, 0, 3)->OnChange = [&](QObject*) { ++changes; };

  // 16383 sets bits 0 to 13, and bit n minus 1 marks memory n, so all 14 memories are empty.
  feed({"LEMP16383"});
  for (int n = 1; n <= 14; ++n) {
    EXPECT_TRUE(shared->LEMPTY_de_champs_de_bits(n)) << n;
    EXPECT_TRUE(host->empty[size_t(n)]) << n;
  }
  for (int k = 1; k <= 6; ++k) {
    // The transition items of both outputs and the effect frames take the empty text for each of
    // Frames 1 to 6.
    EXPECT_EQ(host->transitions[0][size_t(k - 1)]->text(), QStringLiteral("Fade Frame %1 (Empty)").arg(k));
    EXPECT_EQ(host->transitions[1][size_t(k - 1)]->text(), QStringLiteral("Fade Frame %1 (Empty)").arg(k));
    EXPECT_EQ(host->effectFrames[size_t(k - 1)]->text(), QStringLiteral("Empty"));
    EXPECT_EQ(combo(2, 0, 8)->ItemText(k), QStringLiteral("Empty"));
  }
  // Sync items with tags 1, 2 and 12 to 15 are the six frames, while tag 3 is not a frame and
  // keeps its text.
  for (int tag : {1, 2, 12, 13, 14, 15}) EXPECT_EQ(host->syncItems[size_t(tag)]->text(), QStringLiteral("Empty"));
  EXPECT_EQ(host->syncItems[3]->text(), QStringLiteral("item 3")) << "not a frame";
  for (int p = 1; p <= 8; ++p) EXPECT_EQ(combo(1, 2, 4)->ItemText(p), QStringLiteral("Empty"));
  // Item 0 stays "None" in every combo; only the memory items are rewritten.
  EXPECT_EQ(combo(1, 1, 1)->ItemText(0), QStringLiteral("None"));
  EXPECT_EQ(entries(1), QStringList(8, QStringLiteral("Empty")));
  // Selections stay on the same index and fire no change, so a rewrite never moves a chosen input.
  EXPECT_EQ(combo(1, 0, 3)->ItemIndex(), 1);
  EXPECT_EQ(combo(1, 0, 3)->Text(), QStringLiteral("Empty"));
  EXPECT_EQ(combo(2, 1, 5)->ItemIndex(), 2);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(host->hintRefreshes, 1);

  // With 0, every memory takes back its label.
  feed({"LEMP0"});
  for (int n = 1; n <= 14; ++n) EXPECT_FALSE(host->empty[size_t(n)]) << n;
  EXPECT_EQ(host->transitions[0][2]->text(), QStringLiteral("Fade Frame 3 (Frame 3)"));
  EXPECT_EQ(host->syncItems[12]->text(), QStringLiteral("Frame 3"));
  EXPECT_EQ(host->syncItems[1]->text(), QStringLiteral("Frame 1"));
  EXPECT_EQ(combo(1, 0, 3)->Text(), QStringLiteral("Frame 1"));
  EXPECT_EQ(combo(1, 0, 1)->ItemText(6), QStringLiteral("Frame 6"));
  EXPECT_EQ(combo(2, 2, 8)->ItemText(8), QStringLiteral("Logo 8"));
  EXPECT_EQ(entries(1).first(), QStringLiteral("Logo 1"));

  // Bit 2 alone: Logo 1 (memory 3) only.
  feed({"LEMP4"});
  for (int n = 1; n <= 14; ++n) EXPECT_EQ(host->empty[size_t(n)], n == 3) << n;
  EXPECT_EQ(combo(1, 1, 2)->ItemText(1), QStringLiteral("Empty"));
  EXPECT_EQ(combo(2, 2, 7)->ItemText(1), QStringLiteral("Empty"));
  EXPECT_EQ(combo(1, 1, 2)->ItemText(2), QStringLiteral("Logo 2"));
  EXPECT_EQ(combo(1, 0, 2)->ItemText(1), QStringLiteral("Frame 1"));
  EXPECT_EQ(entries(1).mid(0, 2), QStringList({"Empty", "Logo 2"}));
  EXPECT_EQ(host->transitions[0][0]->text(), QStringLiteral("Fade Frame 1 (Frame 1)"));
  // Hints are refreshed once per LEMP report: once for the first and twice more for the two since.
  EXPECT_EQ(host->hintRefreshes, 3);
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(MemoriesTest, StoreListsOfOtherModesKeepTheirEntries) {
  // A record-frame list open when the empty memories change.
  feed({"DEV36", "EDSB0", "LQTY0", "LMOD2"});
  mem(1).storeButton()->click();
  host->labels[11] = QStringLiteral("Backdrop & Co");
  // 2 is bit 1, memory 2, Frame 2. The open frame list is rewritten with its frame entries and is
  // not replaced by logo labels.
  feed({"LEMP2"});  // Frame 2 empty
  EXPECT_EQ(entries(1), QStringList({"Frame 1", "Empty", "Backdrop & Co", "Frame 4"}));
  // Action and menu texts double the ampersand so that Qt shows it as a plain character, not a
  // shortcut mark. Combo item texts keep it single.
  EXPECT_EQ(host->transitions[0][2]->text(), QStringLiteral("Fade Frame 3 (Backdrop && Co)"));
  EXPECT_EQ(host->syncItems[12]->text(), QStringLiteral("Backdrop && Co"));
  EXPECT_EQ(combo(1, 0, 1)->ItemText(3), QStringLiteral("Backdrop & Co"));
}

// ------------------------------------------------------------ frame quality

TEST_F(MemoriesTest, FrameQualityIsAskedSentAndCheckedFromReports) {
  QAction* native = find<QAction>("MenuItem_LQTY_0_native");
  QAction* optimized = find<QAction>("MenuItem_LQTY_1_optimized");
  // The first confirmation is accepted and the second refused.
  dialogs.confirmAnswers = {true, false};
  // An accepted confirmation sends the quality. The item stays unchecked until LQTY reports it,
  // and both outputs rerun their mode handler.
  optimized->trigger();
  EXPECT_EQ(sent, QStringList({"1LQ"}));
  EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Frame & logos will be erased continue ?"));
  EXPECT_FALSE(optimized->isChecked()) << "checked only when the device reports it";
  EXPECT_EQ(modeReruns, std::vector<int>({1, 2}));
  // A refused confirmation sends nothing, but both outputs still rerun, so the tabs go back either
  // way.
  native->trigger();
  EXPECT_EQ(sent.size(), 1) << "No sends nothing";
  EXPECT_EQ(modeReruns, std::vector<int>({1, 2, 1, 2})) << "the tabs go back in every case";

  // The report checks exactly one item and runs the model layout once.
  feed({"LQTY1"});
  EXPECT_TRUE(optimized->isChecked());
  EXPECT_FALSE(native->isChecked());
  EXPECT_EQ(host->modelLayouts, 1);
  dialogs.confirmAnswers = {false};
  // Refusing while optimized is current leaves the check on optimized.
  native->trigger();
  EXPECT_TRUE(optimized->isChecked());
  EXPECT_FALSE(native->isChecked());
  feed({"LQTY0"});
  EXPECT_TRUE(native->isChecked());
  EXPECT_FALSE(optimized->isChecked());
  EXPECT_EQ(host->modelLayouts, 2);
}

// ---------------------------------------------------------- sync-loss frame

TEST_F(MemoriesTest, SyncLossItemFollowsTheReport) {
  link.SetRangesAcceptAll();
  // Lists the tags, 0 to 15, of the sync items that are checked.
  auto checked = [this] {
    std::vector<int> out;
    for (int t = 0; t <= 15; ++t)
      if (host->syncItems[size_t(t)]->isChecked()) out.push_back(t);
    return out;
  };
  // Each report checks exactly the item with that tag and unchecks the one before.
  feed({"FRAL3"});
  EXPECT_EQ(checked(), std::vector<int>({3}));
  feed({"FRAL15"});
  EXPECT_EQ(checked(), std::vector<int>({15}));
  feed({"FRAL0"});
  EXPECT_EQ(checked(), std::vector<int>({0}));
  // Values past the last tag, 15, leave the current check as it was.
  feed({"FRAL16", "FRAL4294967295"});
  EXPECT_EQ(checked(), std::vector<int>({0})) << "values beyond the menu change nothing";
}

}  // namespace

// With the fourth tab added, each output's tab bar is at least as wide as its size hint, so every
// tab shows whole. The erase and store buttons follow to its right and still end inside the bar.
TEST_F(MemoriesTest, FourTabsEraseAndStoreFitTheBar) {
  for (int o = 1; o <= 2; ++o) {
    QTabBar* tabs = mem(o).tabControl();
    tabs->addTab(QStringLiteral("        Frame quality      "));  // as the model layout does
    // Every tab shows whole, without scroll buttons, and the buttons follow it inside the bar.
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());
    EXPECT_GE(mem(o).eraseButton()->x(), tabs->geometry().right());
    EXPECT_GE(mem(o).storeButton()->x(), mem(o).eraseButton()->geometry().right());
    EXPECT_LE(mem(o).storeButton()->geometry().right(), bars[size_t(o - 1)]->width());
  }
}

// Fixture without the memory controls, so a test can build the shared part alone after placing its
// own widgets.
class MemoriesStatusTextTest : public KeyingTest {};

TEST_F(MemoriesStatusTextTest, StandsOverTheRowCaptionsAndStaysRedInADisabledStrip) {
  // The row captions of the Main strip exist before the status text is built.
  auto* captions = new QLabel(QStringLiteral(":Frames"), host->strips[0]);
  captions->setObjectName(QStringLiteral("new_Label_nmbr_logos"));
  captions->setGeometry(662, 0, 72, 80);
  TLogoMemoryShared shared(ctx);
  shared.build();
  QLabel* text = shared.StaticText1(1);
  ASSERT_TRUE(text);
  // The status text is built into the captions' strip and takes their exact geometry, so it covers
  // them.
  EXPECT_EQ(text->parentWidget(), host->strips[0]);
  EXPECT_EQ(text->geometry(), captions->geometry());
  // A record mode disables the strip. The disabled palette keeps the text red, so it stays
  // readable.
  host->strips[0]->setEnabled(false);  // a record mode runs
  EXPECT_EQ(text->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::red));
}
