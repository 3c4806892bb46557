// The soft-edge window and the embedded soft-edge mode in the application's
// real windows without a device: reports are fed to the link, commands read
// from what it sends.
#include <QCheckBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "../support/widget_tree.h"
#include "panel/effects/effects_feature.h"
#include "app/embedded_layout.h"
#include "panel/keying/keying_feature.h"
#include "app/main_menus.h"
#include "app/memory_lists.h"
#include "app/mode_layout.h"
#include "panel/signal/signal_feature.h"
#include "panel/softedge/softedge_feature.h"
#include "app_test_support.h"
#include "panel/effects/effect_animation.h"
#include "panel/effects/effect_keys.h"
#include "panel/effects/effect_tables.h"
#include "panel/effects/effects_panels.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/logo_placement.h"
#include "panel/softedge/softedge_file.h"
#include "panel/softedge/softedge_graph.h"
#include "panel/effects/softedge_keys.h"
#include "panel/softedge/softedge_upload.h"
#include "panel/softedge/softedge_window.h"
#include "panel/signal/input_row.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "panel/signal/output_panel.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/transition_panel.h"

using zelvan::softedge::TForm_Embedded_Softedge;
using zelvan::matrix::TMatrix_Zelvan_main;

namespace {

using zelvan::softedge::CurveType;
using zelvan::softedge::TCurvePoint;
using zelvan::softedge::TSoftEdgeCurves;

// Fixture for the soft-edge window without a device: device reports are pushed in with report(),
// and every string the link sends is collected in sent_ so a test can compare exact command lists.
class SoftEdgeTest : public ShellTest {
 protected:
  // Builds a fresh application and link on each call; a test may call it twice, and each call
  // installs its own send callback on the new link.
  void start() {
    createApp();
    connectLink();
    // Installed only after connectLink(), so whatever the connection itself sends is not recorded;
    // each notification appends the link's current sentString().
    link()->OnSentString = [this](QObject*, int) {
      // The app_ check stops recording once the application is torn down, as when a test resets
      // app_ while the link can still report a send.
      if (app_) sent_ << link()->sentString();
    };
  }
  // The four windows whose combined widget tree is snapshotted before and after the embedded mode.
  TForm_Embedded_Softedge* se() const { return main()->windows().softEdge; }
  zelvan::signal::TSignalPanels* panels() const { return main()->feature<zelvan::signal::TSignalFeature>()->panels(); }
  zelvan::app::TEmbeddedLayout& embedded() const { return *main()->embeddedLayout(); }
  std::vector<QWidget*> windows() const {
    return {main(), main()->windows().matrix, main()->windows().settings, se()};
  }
  // One step of a bar as the keyboard gives it: the step, then the end of the scroll.
  static void step(QScrollBar* bar) {
    // The single step alone gives one scroll notification; the key release that follows gives a
    // second one, the end of the scroll. A step therefore produces two sends, as the black-zone
    // checks expect.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
  }
  // The commands sent since the last call.
  QStringList take() {
    // Copy-then-clear: a bare take() before an action throws away the commands that earlier
    // reports caused, so the next take() holds only that action's output.
    QStringList out = sent_;
    sent_.clear();
    return out;
  }
  // Sent commands in send order; emptied only by take().
  QStringList sent_;
};

// ---------------------------------------------------------------- upload

TEST_F(SoftEdgeTest, WithoutOverlapTheUploadSendsOne255AndEndsOnItsEcho) {
  start();
  // Overlap 0 leaves a single table entry, 255, sent after the three fixed opening commands.
  report("EDGS0\r\n");
  take();
  se()->BitBtn_envoi()->click();
  EXPECT_EQ(take(), QStringList({"5LK", "1LK", "3LK", "255K"}));
  // While an upload is in flight both the send and the swap buttons are disabled.
  EXPECT_FALSE(se()->BitBtn_envoi()->isEnabled());
  EXPECT_FALSE(se()->BSwapCurves()->isEnabled());
  // The echo of the entry in flight ends the upload: the closing "0LK" goes out, both buttons come
  // back and the progress bar resets to 0.
  report("L255\r\n");
  EXPECT_EQ(take(), QStringList({"0LK"}));
  EXPECT_TRUE(se()->BitBtn_envoi()->isEnabled());
  EXPECT_TRUE(se()->BSwapCurves()->isEnabled());
  EXPECT_EQ(se()->ProgressSendSE()->value(), 0);
}

TEST_F(SoftEdgeTest, EachEntryWaitsForTheEchoOfThePreviousOne) {
  start();
  // Overlap size 2 on the linear curve: entries 51, 102, 153, 204, then 255.
  report("EDGS2\r\n");
  take();
  se()->BitBtn_envoi()->click();
  EXPECT_EQ(take(), QStringList({"5LK", "1LK", "3LK", "51K"}));
  // Four entries, 51 apart, give a progress maximum of 4; the bar then advances by one per echoed
  // entry.
  EXPECT_EQ(se()->ProgressSendSE()->maximum(), 4);
  report("L50\r\n");  // not the entry in flight: nothing moves
  EXPECT_TRUE(take().isEmpty());
  report("L51\r\n");
  EXPECT_EQ(take(), QStringList({"102K"}));
  EXPECT_EQ(se()->ProgressSendSE()->value(), 1);
  // Two echoes in one report advance the upload twice, each sending the next entry.
  report("L102\r\nL153\r\n");
  EXPECT_EQ(take(), QStringList({"153K", "204K"}));
  // Swapping now would mix its table commands into the upload.
  se()->SwapCurvesClick();
  EXPECT_TRUE(take().isEmpty());
  report("L204\r\n");
  EXPECT_EQ(take(), QStringList({"0LK"}));
  // The fourth echo sends the closing command instead of a fifth entry, and sending() turns false.
  EXPECT_FALSE(se()->upload().sending());
}

TEST_F(SoftEdgeTest, WithoutEchoesTheUploadGoesOnAfterEachTimeout) {
  start();
  report("EDGS2\r\n");
  // A short echo timeout lets the upload advance with no reports at all; the three-second wait
  // only bounds the test.
  se()->upload().setEchoTimeout(15);
  take();
  se()->BitBtn_envoi()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !se()->upload().sending(); }, 3000));
  // Timeouts produce the same sequence as echoes: opening commands, every entry in order, then the
  // closing command.
  EXPECT_EQ(take(), QStringList({"5LK", "1LK", "3LK", "51K", "102K", "153K", "204K", "0LK"}));
}

TEST_F(SoftEdgeTest, ALostConnectionStopsTheUploadAndSaysSo) {
  start();
  // Overlap 40 makes a long table, so the upload is still running when the connection drops.
  report("EDGS40\r\n");
  se()->BitBtn_envoi()->click();
  // An echo that does not match the entry in flight leaves the upload running.
  report("L1\r\n");
  ASSERT_TRUE(se()->upload().sending());
  // Clearing the forced connection and running one supervisor tick is what makes the link report
  // disconnected here.
  link()->setForceConn(false);
  link()->SupervisorTick();
  ASSERT_FALSE(link()->Connected());
  EXPECT_FALSE(se()->upload().sending());
  // The echo timer is stopped too, so no later timeout can resume a dead upload.
  EXPECT_FALSE(se()->upload().timer()->isActive());
  EXPECT_TRUE(se()->BitBtn_envoi()->isEnabled());
  // Exactly one message is shown for the interrupted upload.
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_TRUE(dialogs_.messages().first().contains(QStringLiteral("not sent completely")));
}

TEST_F(SoftEdgeTest, SwapSendsBothCommandsWithTheCurrentCurveNumberThenSwaps) {
  start();
  TSoftEdgeCurves& curves = se()->curves();
  // The curve is altered first so that equality with first after the swap proves the curves really
  // moved.
  curves.current().bezier[0] = TCurvePoint{10, 200};
  const zelvan::softedge::TCurve first = curves.current();
  take();
  se()->BSwapCurves()->click();
  // Each swap sends 9LK and 10LK, each followed by the current curve number from before the swap:
  // 0 here, 1 after the first swap.
  EXPECT_EQ(take(), QStringList({"9LK", "0K", "10LK", "0K"}));
  EXPECT_EQ(curves.currentNumber(), 1);
  EXPECT_EQ(curves.other(), first);
  se()->BSwapCurves()->click();
  EXPECT_EQ(take(), QStringList({"9LK", "1K", "10LK", "1K"}));
  EXPECT_EQ(curves.current(), first);
}

// ---------------------------------------------------------------- registers

TEST_F(SoftEdgeTest, ScreenCoveringAndBlackControlsSendTheirRegisters) {
  start();
  take();
  // The orientation command goes out and the zone labels change at once, but the button's checked
  // state waits for the device's EDGT report.
  se()->SBScreenTypeV()->click();
  EXPECT_EQ(take(), QStringList({"1eT"}));
  EXPECT_EQ(se()->LBZStart()->text(), QStringLiteral("Top"));
  EXPECT_EQ(se()->LBZEnd()->text(), QStringLiteral("Bottom"));
  EXPECT_FALSE(se()->SBScreenTypeV()->isChecked());  // until the device says so
  report("EDGT1\r\n");
  EXPECT_TRUE(se()->SBScreenTypeV()->isChecked());
  EXPECT_FALSE(se()->SBScreenTypeH()->isChecked());
  report("EDGT0\r\n");
  EXPECT_EQ(se()->LBZStart()->text(), QStringLiteral("Right"));

  // Covering size: sent when the operator lets go, shown doubled.
  QScrollBar* covering = se()->SBCovering();
  // One step from 0 gives covering 1, shown doubled as "2".
  covering->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(se()->ECovering()->text(), QStringLiteral("2"));
  take();
  // While the slider is held down its value is not sent; the report that follows decides the final
  // position.
  covering->setSliderDown(true);
  covering->setSliderPosition(30);
  EXPECT_TRUE(take().isEmpty() || !take().contains(QStringLiteral("30eS")));
  covering->setSliderDown(false);
  report("EDGS7\r\n");
  EXPECT_EQ(covering->value(), 7);
  // A reported covering of 7 moves the bar to 7 and shows 14.
  EXPECT_EQ(se()->ECovering()->text(), QStringLiteral("14"));

  // The end of the black zone counts from the far edge.
  QScrollBar* end = se()->SBBZEnd();
  // The end-zone bar and its register add up to 255: a step from 199 to 200 sends 55, and a report
  // of 100 puts the bar at 155.
  end->setValue(199);
  take();
  step(end);
  // Every scroll notification sends: the step and its end.
  EXPECT_EQ(take(), QStringList({"55eI", "55eI"}));
  EXPECT_EQ(se()->EBZEnd()->text(), QStringLiteral("55"));
  report("EDGI100\r\n");
  EXPECT_EQ(end->value(), 155);
  // The start bar is not mirrored: one step from 0 sends 1, twice for the step and its end.
  step(se()->SBBZStart());
  EXPECT_EQ(take(), QStringList({"1em", "1em"}));

  // Linked black levels send all three colours.
  se()->CBBlackLvlLink(2)->setChecked(true);
  se()->blackLevelBar(2, 1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(take(), QStringList({"1ep", "1eo", "1eq"}));
  se()->blackLevelBar(1, 0)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(take(), QStringList({"1eJ"}));
  // While the operator holds a bar, reports leave it alone.
  report("EDGR5\r\n");
  EXPECT_EQ(se()->blackLevelBar(1, 0)->value(), 1);
  report("EDGG9\r\n");
  EXPECT_EQ(se()->blackLevelBar(1, 1)->value(), 9);
  EXPECT_EQ(se()->blackLevelEdit(1, 1)->text(), QStringLiteral("9"));
}

TEST_F(SoftEdgeTest, EnableExtendAndCoveringFollowTheDevice) {
  start();
  take();
  // As with orientation, the enable button stays unchecked until the device echoes EDGV1.
  se()->SBEnableSE()->click();
  EXPECT_EQ(take(), QStringList({"1eV"}));
  EXPECT_FALSE(se()->SBEnableSE()->isChecked());
  report("EDGV1\r\n");
  EXPECT_TRUE(se()->SBEnableSE()->isChecked());
  // Extend acts on the input on Main, from that input's own value.
  report("CH3\r\nPCH3\r\nPEDG1\r\nPCH5\r\n");
  ASSERT_TRUE(se()->SBEnableCut()->isChecked());
  take();
  // The click first addresses input 3, then sends the inverse of that input's value, 0.
  se()->SBEnableCut()->click();
  EXPECT_EQ(take(), QStringList({"3PC", "0eC"}));
  // The button shows what the device reported, not the click.
  EXPECT_TRUE(se()->SBEnableCut()->isChecked());
  report("PCH3\r\nPEDG0\r\n");
  EXPECT_FALSE(se()->SBEnableCut()->isChecked());
  // Black on Main: nothing to extend, nothing shown.
  report("CH0\r\n");
  take();
  se()->SBEnableCut()->click();
  EXPECT_TRUE(take().isEmpty());
  EXPECT_FALSE(se()->SBEnableCut()->isChecked());
}

TEST_F(SoftEdgeTest, CoveringPatternSendsTestPattern5OrOff) {
  start();
  take();
  // Only the leading digit of the pattern command is checked: 5 to show the covering pattern, 0 to
  // turn it off.
  se()->SpeedButton_covering()->click();
  const QStringList first = take();
  ASSERT_EQ(first.size(), 1);
  EXPECT_TRUE(first[0].startsWith(QStringLiteral("5")));
  // Checked state again comes only from the PAT5 report, not from the click.
  EXPECT_FALSE(se()->SpeedButton_covering()->isChecked());
  report("PAT5\r\n");
  EXPECT_TRUE(se()->SpeedButton_covering()->isChecked());
  se()->SpeedButton_covering()->click();
  const QStringList second = take();
  ASSERT_EQ(second.size(), 1);
  EXPECT_TRUE(second[0].startsWith(QStringLiteral("0")));
}

// ---------------------------------------------------------------- curves

TEST_F(SoftEdgeTest, DraggingArrowsLinearAndToPolyLine) {
  start();
  TSoftEdgeCurves& curves = se()->curves();
  zelvan::softedge::TSoftEdgeGraph* graph = se()->PBx_softedge();
  // Bezier point 2 at (170, 170) is drawn at pixel (220, 137).
  QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(221, 138));
  EXPECT_EQ(graph->dragged(), 2);
  QTest::mouseMove(graph, QPoint(250, 100));
  QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(250, 100));
  // Graph x equals pixel x minus 50 and graph y equals 307 minus pixel y: pixel (250, 100) gives
  // (200, 207).
  EXPECT_EQ(curves.current().bezier[1], (TCurvePoint{200, 207}));
  EXPECT_EQ(se()->Lbl_Pt(2)->text(), QStringLiteral("200:207"));
  EXPECT_EQ(graph->dragged(), 0);
  // Arrows: up adds to y, left takes from x, for the bar's own point.
  se()->SBBezV(1)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  se()->SBBezH(1)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(curves.current().bezier[0], (TCurvePoint{84, 86}));
  EXPECT_EQ(se()->Lbl_Pt(1)->text(), QStringLiteral("84:86"));
  EXPECT_EQ(graph->selectedBezier(), 1);
  // The linear button puts point 1 back on the diagonal at (85, 85).
  se()->BBezLin()->click();
  EXPECT_EQ(curves.current().bezier[0], (TCurvePoint{85, 85}));
  // To PolyLine on the linear curve: points on the diagonal, the polyline tab.
  se()->BToPolyLine()->click();
  EXPECT_EQ(curves.type(), CurveType::PolyLine);
  EXPECT_EQ(se()->PgCtrl_type_SE()->currentIndex(), 1);
  // Each x is 255 × k / 11 rounded, for k = 1 to 10: 23.2 gives 23, 69.5 gives 70, 231.8 gives
  // 232.
  const int xs[10] = {23, 46, 70, 93, 116, 139, 162, 185, 209, 232};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(curves.current().poly[size_t(i)].x, xs[i]);
    EXPECT_NEAR(curves.current().poly[size_t(i)].y, xs[i], 1) << i;
  }
  // The spin box counts points from 1, so value 4 selects poly[3]; one step moves its x from 93 to
  // 94.
  se()->SECtrlPoint()->setValue(4);
  se()->SBPolyH()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(curves.current().poly[3].x, 94);
  EXPECT_EQ(se()->Lbl_Pt(3)->text().section(QLatin1Char(':'), 0, 0), QStringLiteral("94"));
  // The polyline linear button places the selected point on the diagonal at (92, 92).
  se()->BPolyLin()->click();
  EXPECT_EQ(curves.current().poly[3], (TCurvePoint{92, 92}));
}

TEST_F(SoftEdgeTest, CurveFilesRoundTripAndBadFilesChangeNothing) {
  start();
  TSoftEdgeCurves& curves = se()->curves();
  // Values outside 0..255 are stored on purpose to show the file keeps them unchanged.
  curves.current().poly[2] = TCurvePoint{-40, 300};
  curves.other().bezier[1] = TCurvePoint{1, 2};
  const TSoftEdgeCurves saved = curves;
  dialogs_.fileAnswers = {path(QStringLiteral("a.se"))};
  main()->menus()->MSaveSE->trigger();
  ASSERT_TRUE(QFile::exists(path(QStringLiteral("a.se"))));
  EXPECT_EQ(dialogs_.shown.back().text, QStringLiteral("Softedge File (*.se);;All Files (*.*)"));
  // The curves are reset before loading, so matching values can only have come from the file.
  curves = TSoftEdgeCurves();
  dialogs_.fileAnswers = {path(QStringLiteral("a.se"))};
  main()->menus()->MLoadSE->trigger();
  EXPECT_EQ(curves.current(), saved.current());
  EXPECT_EQ(curves.other(), saved.other());

  // A file of another kind: the message with OK and Cancel, nothing changes.
  writeFile(path(QStringLiteral("b.se")), "Version=Other\r\n");
  dialogs_.fileAnswers = {path(QStringLiteral("b.se"))};
  main()->menus()->MLoadSE->trigger();
  EXPECT_EQ(dialogs_.shown.back().what, QStringLiteral("confirm"));
  EXPECT_EQ(dialogs_.shown.back().text, path(QStringLiteral("b.se")) + QStringLiteral(" is not a SoftEdge File"));
  EXPECT_EQ(curves.current(), saved.current());
  // A file cut short after a few values: an error, still nothing changes.
  writeFile(path(QStringLiteral("c.se")), "Version=ZelvanSWM_1_0\n1\n2\nthree\n");
  dialogs_.fileAnswers = {path(QStringLiteral("c.se"))};
  main()->menus()->MLoadSE->trigger();
  EXPECT_EQ(dialogs_.shown.back().what, QStringLiteral("message"));
  EXPECT_EQ(curves.current(), saved.current());
  EXPECT_EQ(curves.other(), saved.other());
  // A save that cannot be written says so.
  QDir().mkpath(path(QStringLiteral("dir.se")));
  dialogs_.fileAnswers = {path(QStringLiteral("dir.se"))};
  main()->menus()->MSaveSE->trigger();
  EXPECT_EQ(dialogs_.shown.back().what, QStringLiteral("message"));
  EXPECT_TRUE(dialogs_.shown.back().text.startsWith(QStringLiteral("Could not save")));
}

TEST_F(SoftEdgeTest, ControlsPageBorrowsTheMainTestPatternOnSoftEdgePagesOnly) {
  start();
  QGroupBox* pattern = panels()->output()->LMDRadioGroup_test_pattern(1);
  QWidget* home = pattern->parentWidget();
  QTabWidget* pages = se()->PageControl_SE();
  // Outside the mode the window leaves the main window's group alone.
  pages->setCurrentWidget(se()->sePage(TForm_Embedded_Softedge::Black));
  pages->setCurrentWidget(se()->sePage(TForm_Embedded_Softedge::Curves));
  EXPECT_EQ(pattern->parentWidget(), home);
  report("EDSB1\r\n");
  pages->setCurrentWidget(se()->sePage(TForm_Embedded_Softedge::Black));
  // In the mode, the option controls and the borrowed test-pattern group follow whichever
  // soft-edge page is shown, the group retitled and placed at (4, 192).
  EXPECT_EQ(se()->PageControl_SE_Option()->parentWidget(), se()->sePage(TForm_Embedded_Softedge::Black));
  EXPECT_EQ(pattern->title(), QStringLiteral("Test pattern Main:"));
  EXPECT_EQ(pattern->pos(), QPoint(4, 192));
  EXPECT_NE(pattern->parentWidget(), home);
  pages->setCurrentWidget(se()->sePage(TForm_Embedded_Softedge::Curves));
  EXPECT_EQ(se()->PageControl_SE_Option()->parentWidget(), se()->sePage(TForm_Embedded_Softedge::Curves));
  EXPECT_EQ(pattern->title(), QStringLiteral("Test pattern Main:"));
  // A sheet of the main window: the group goes home.
  pages->setCurrentIndex(0);
  EXPECT_EQ(pattern->parentWidget(), home);
  EXPECT_EQ(pattern->title(), QStringLiteral("Main:"));
  pages->setCurrentWidget(se()->sePage(TForm_Embedded_Softedge::Black));
  ASSERT_NE(pattern->parentWidget(), home);
  // The mode ends: home again.
  report("EDSB0\r\n");
  EXPECT_EQ(pattern->parentWidget(), home);
  EXPECT_EQ(pattern->title(), QStringLiteral("Main:"));
}

// ---------------------------------------------------------------- embedded mode

TEST_F(SoftEdgeTest, TheModeGathersEverythingAndGivesItBackTwentyTimesFromMixerAndFromMatrix) {
  start();
  // The memory-list selection set next is part of the snapshot, so a layout that lost it would
  // fail the comparison.
  report("DEV36\r\nLQTY1\r\nLMOD0\r\nlmod0\r\nMTRX0\r\nEDSB0\r\n");
  main()->memoryLists().list(0, 2)->SetItemIndex(1);
  // Every window and page shown once, as the operator does: a page never
  // shown has no geometry of its own yet.
  auto settle = [this] {
    for (QWidget* w : windows()) {
      const bool shown = w->isVisible();
      w->show();
      test_support::visitEveryPage({w});
      if (!shown) w->hide();
    }
  };
  // The moved blocks and the sheets: where they stand in Mixer mode.
  std::vector<QWidget*> blocks;
  // The blocks the mode moves: seven sheets, both rows of matrix input labels (0 to 8), the grid,
  // two panels, the take button and the connection widget.
  for (const char* n : {"Input", "Output", "Image_Main", "Image_Preview", "new_logos_Main", "new_logos_preview", "Effects"})
    blocks.push_back(main()->page(QLatin1String(n)));
  TMatrix_Zelvan_main* matrix = main()->windows().matrix;
  for (int row = 1; row <= 2; ++row)
    for (int n = 0; n <= 8; ++n) blocks.push_back(matrix->label_input(row, n));
  for (QWidget* w : {static_cast<QWidget*>(main()->StringGrid1()), static_cast<QWidget*>(panels()->inputRow()->new_Panel1()),
                     static_cast<QWidget*>(matrix->new_Panel2()), static_cast<QWidget*>(panels()->transition()->BitBtn_Take()),
                     static_cast<QWidget*>(main()->connection())})
    blocks.push_back(w);
  auto places = [&blocks] {
    std::vector<std::tuple<QWidget*, int, QRect>> out;
    // A place is the parent, the index among its siblings and the geometry; all three must survive
    // a round trip.
    for (QWidget* b : blocks) out.emplace_back(b->parentWidget(), test_support::childWidgetIndex(b), b->geometry());
    return out;
  };
  settle();
  const auto mixerPlaces = places();
  // One round trip before the reference snapshot, so the first-time layout of moved pages does not
  // count as a difference.
  report("EDSB1\r\n");
  report("EDSB0\r\n");
  settle();
  EXPECT_TRUE(places() == mixerPlaces);
  const test_support::WidgetTree before = test_support::takeWidgetTree(windows());
  // Over 60 selections ensures the snapshot holds real state rather than an almost empty tree.
  ASSERT_GT(before.selections.size(), 60u);
  for (int i = 0; i < 20; ++i) {
    report("EDSB1\r\n");
    // Gathering happens on the report alone: the soft-edge window shows and the main window hides.
    ASSERT_TRUE(embedded().gathered());
    ASSERT_TRUE(se()->isVisible());
    ASSERT_FALSE(main()->isVisible());
    report("EDSB0\r\n");
    settle();
    const test_support::WidgetTree after = test_support::takeWidgetTree(windows());
    ASSERT_TRUE(after == before) << "from Mixer, round " << i << ":\n" << test_support::widgetTreeDifferences(before, after);
  }
  // From Matrix: the Matrix layout's blocks go home first, and come back
  // to the Matrix windows when the mode ends.
  report("MTRX1\r\n");
  // The settings window, shown with its Matrix content for the first time,
  // takes that content's size once laid out.
  settle();
  settle();
  const test_support::WidgetTree matrixBefore = test_support::takeWidgetTree(windows());
  for (int i = 0; i < 20; ++i) {
    report("EDSB1\r\n");
    ASSERT_EQ(main()->page(QStringLiteral("Input"))->window(), static_cast<QWidget*>(se()));
    ASSERT_EQ(panels()->blocks().inputGroups[0]->window(), static_cast<QWidget*>(se()));
    report("EDSB0\r\n");
    settle();
    const test_support::WidgetTree after = test_support::takeWidgetTree(windows());
    ASSERT_TRUE(after == matrixBefore) << "from Matrix, round " << i << ":\n"
                                       << test_support::widgetTreeDifferences(matrixBefore, after);
  }
  EXPECT_TRUE(matrix->isVisible());
}

TEST_F(SoftEdgeTest, TheModesPlacesSheetsAndMenus) {
  start();
  // Frame quality 0 is reported before the mode so that the gathered layout is built with it.
  report("DEV36\r\nLQTY0\r\nEDSB1\r\n");
  QTabWidget* pages = se()->PageControl_SE();
  const QStringList names = {"Input", "Output", "Image_Main", "Image_Preview", "new_logos_Main", "new_logos_preview", "Effects"};
  for (int i = 0; i < names.size(); ++i) EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
  // Eleven tabs: the seven borrowed sheets first, in this order, then the soft-edge pages.
  EXPECT_EQ(pages->count(), 11);
  EXPECT_EQ(pages->height(), 388);
  TMatrix_Zelvan_main* matrix = main()->windows().matrix;
  // Matrix input labels move into the central panel; the expected coordinates are the gathered
  // layout's fixed pixel positions.
  EXPECT_EQ(matrix->label_input(1, 1)->parentWidget(), se()->centralPanel());
  EXPECT_EQ(matrix->label_input(1, 2)->geometry().topLeft(), QPoint(199 + 83, 5));
  EXPECT_EQ(matrix->label_input(2, 1)->y(), 38);
  EXPECT_EQ(panels()->transition()->BitBtn_Take()->geometry(), QRect(3, 168, 185, 42));
  EXPECT_EQ(main()->StringGrid1()->geometry(), QRect(3, 224, 185, 257));
  EXPECT_EQ(main()->connection()->y(), 528);
  EXPECT_EQ(panels()->inputRow()->new_Panel1()->parentWidget(), se()->TabSheet_Main());
  EXPECT_EQ(matrix->new_Panel2()->parentWidget(), se()->TabSheet_Preview());
  EXPECT_EQ(matrix->memoryCombo(1, 2)->x(), 85);
  TMainMenus* m = main()->menus();
  EXPECT_TRUE(m->EmbeddedSE->isChecked());
  // The soft-edge menu entries are visible only in the mode, and the second test-pattern group is
  // hidden.
  for (QAction* a : {m->N6, m->SECurves1, m->MLoadSE, m->MSaveSE}) EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(panels()->output()->LMDRadioGroup_test_pattern(2)->isHidden());
  // The logo tabs carry the shared labels and the connector line.
  se()->PageControl_Embedded_logos()->setCurrentIndex(1);
  // One caption widget is shared: on logo tab 1 it is a child of the preview panel, and on tab 0
  // it goes back to the main panel, the connector line moving from 54 to 21.
  QWidget* captions = matrix->new_Panel2()->findChild<QWidget*>(QStringLiteral("new_Label_nmbr_logos"));
  EXPECT_NE(captions, nullptr);
  EXPECT_EQ(se()->LMDTechnicalLine_Embedded_MorP()->geometry().top(), 54);
  se()->PageControl_Embedded_logos()->setCurrentIndex(0);
  EXPECT_EQ(se()->LMDTechnicalLine_Embedded_MorP()->geometry().top(), 21);
  EXPECT_EQ(captions->parentWidget(), panels()->inputRow()->new_Panel1());
  report("EDSB0\r\n");
  for (QAction* a : {m->N6, m->SECurves1, m->MLoadSE, m->MSaveSE}) EXPECT_FALSE(a->isVisible());
  EXPECT_FALSE(m->EmbeddedSE->isChecked());
  EXPECT_FALSE(panels()->output()->LMDRadioGroup_test_pattern(2)->isHidden());
}

TEST_F(SoftEdgeTest, FrameLimitsFollowTheFrameQualityAndSurviveModelLayouts) {
  start();
  report("DEV36\r\nLQTY0\r\nEDSB1\r\n");
  auto* effects = main()->feature<zelvan::effects::TEffectsFeature>();
  for (TSmallCombo* c : main()->memoryLists().allFrameCombos()) {
    // At quality 0 each frame combo keeps its seven items but shows only the first four.
    ASSERT_EQ(c->ItemCount(), 7);
    for (int p = 0; p < 7; ++p) EXPECT_EQ(c->GetItemVisible(p), p < 4) << p;
  }
  EXPECT_FALSE(main()->menus()->FadeFrame_Output1[2]->isVisible());
  EXPECT_FALSE(effects->frameButton(3)->isVisibleTo(effects->frameButton(3)->parentWidget()));
  // A test pattern report forces a model layout: the limits stay.
  report("PAT1\r\n");
  EXPECT_FALSE(main()->memoryLists().allFrameCombos().first()->GetItemVisible(5));
  EXPECT_FALSE(main()->menus()->FadeFrame_output2[3]->isVisible());
  // Optimized quality: frame 3 items come back, 4 to 6 stay away.
  report("LQTY1\r\nEDSB1\r\n");
  EXPECT_TRUE(main()->menus()->FadeFrame_Output1[2]->isVisible());
  EXPECT_FALSE(main()->menus()->FadeFrame_Output1[3]->isVisible());
  // Out of the mode the model's frames are back.
  report("EDSB0\r\n");
  // Leaving the mode shows all seven frames again.
  for (int p = 0; p < 7; ++p) EXPECT_TRUE(main()->memoryLists().allFrameCombos().first()->GetItemVisible(p)) << p;
  EXPECT_TRUE(main()->menus()->FadeFrame_Output1[5]->isVisible());
}

TEST_F(SoftEdgeTest, RepeatedReportsKeepThePageAndTheKeys) {
  start();
  report("DEV36\r\nEDSB1\r\n");
  QTabWidget* pages = se()->PageControl_SE();
  pages->setCurrentWidget(se()->sePage(TForm_Embedded_Softedge::Curves));
  se()->SpeedButton_Effet(2)->click();
  ASSERT_TRUE(se()->SpeedButton_Effet(2)->isChecked());
  // Repeated mode, pattern and matrix reports keep the current page and the pressed key, and the
  // layout stays Mixer while the mode lasts.
  report("EDSB1\r\nPAT0\r\nMTRX1\r\n");
  EXPECT_EQ(pages->currentWidget(), se()->sePage(TForm_Embedded_Softedge::Curves));
  EXPECT_TRUE(se()->SpeedButton_Effet(2)->isChecked());
  EXPECT_EQ(main()->modes().layoutMode(), zelvan::core::OperatingMode::Mixer);
  // Leaving with MTRXMOD set rebuilds the Matrix layout.
  report("EDSB0\r\n");
  // The matrix flag reported during the mode takes effect only on leaving it.
  EXPECT_EQ(main()->modes().layoutMode(), zelvan::core::OperatingMode::Matrix);
  EXPECT_TRUE(main()->windows().matrix->isVisible());
  EXPECT_FALSE(se()->isVisible());
}

TEST_F(SoftEdgeTest, SoftEdgeKeysSendTheirOwnSetAndOfferPipAndDoublePip) {
  start();
  report("EDSB1\r\n");
  auto& memory = main()->state().EffectMemory;
  // Key 2 maps to effect memory 102; its address is set so the last command can be checked for it.
  memory.slot(102).EFFADR = 77;
  take();
  se()->SpeedButton_Effet(2)->click();
  EXPECT_EQ(memory.ButtonEffect(), 102);
  const QStringList sent = take();
  // Pressing the key sends its whole set of 26 commands, the effect command first and the address
  // last.
  ASSERT_EQ(sent.size(), 26);
  EXPECT_TRUE(sent.first().endsWith(QStringLiteral("E")));  // EFFECT first
  EXPECT_EQ(sent.last(), QStringLiteral("77") + QString::fromLatin1(zelvan::registerInfo(zelvan::Reg::EFFADR).code.data(),
                                                                    qsizetype(zelvan::registerInfo(zelvan::Reg::EFFADR).code.size())));
  // EFFPS is not part of a soft-edge key's set.
  for (const QString& c : sent) EXPECT_FALSE(c.endsWith(QStringLiteral("us"))) << c.toStdString();
  // Up does nothing.
  se()->SpeedButton_Effet(2)->click();
  EXPECT_TRUE(take().isEmpty());
  // The chooser names its key and checks the key's kind.
  se()->BitBtn_effect(2)->click();
  // The chooser's title names the key, and the key's current kind is checked.
  EXPECT_EQ(se()->menuitem_Effect->text(), QStringLiteral("Key n°2"));
  EXPECT_TRUE(se()->menuitem_PIP->isChecked());
  se()->PopupMenu_effect->hide();
  // Double PiP chosen for the selected key: its caption, its whole set sent.
  se()->SpeedButton_Effet(2)->click();
  take();
  se()->BitBtn_effect(2)->click();
  se()->menuitem_DoublePIP->trigger();
  se()->PopupMenu_effect->hide();
  // Choosing Double PiP stores kind 14 in the slot and updates the key caption.
  EXPECT_EQ(memory.slot(102).kind, 14);
  EXPECT_EQ(se()->SpeedButton_Effet(2)->text(), QStringLiteral("Double PiP"));
  // The page shows the new kind (its default opening goes out), then the
  // key's whole set, EFFECT first.
  const QStringList doublePip = take();
  // The new kind's default opening may come first, so the set is looked for from its "14E" onward,
  // at least 26 commands.
  const qsizetype first = doublePip.indexOf(QStringLiteral("14E"));
  ASSERT_GE(first, 0) << doublePip.join(QLatin1Char(' ')).toStdString();
  EXPECT_GE(doublePip.size() - first, 26);
}

TEST_F(SoftEdgeTest, TakeFrameBlinksWhileATakeIsPending) {
  start();
  report("EDSB1\r\nTAKE1\r\nTKEV1\r\n");
  // With a take pending, each tick toggles the take frame.
  main()->Timer1Timer();
  EXPECT_TRUE(se()->takeFrameShown());
  main()->Timer1Timer();
  EXPECT_FALSE(se()->takeFrameShown());
  main()->Timer1Timer();
  EXPECT_TRUE(se()->takeFrameShown());
  // Once TAKE0 arrives the frame is hidden on every later tick.
  report("TAKE0\r\n");
  main()->Timer1Timer();
  EXPECT_FALSE(se()->takeFrameShown());
  main()->Timer1Timer();
  EXPECT_FALSE(se()->takeFrameShown());
}

TEST_F(SoftEdgeTest, ClosingOrDestroyingInTheModeIsClean) {
  start();
  report("EDSB1\r\n");
  // QPointer turns the grid into null if closing destroyed it, instead of leaving a dangling
  // pointer.
  QPointer<QWidget> grid = main()->StringGrid1();
  // Closing the soft-edge window in the mode gives the grid back to the main window.
  se()->close();
  EXPECT_EQ(grid->window(), static_cast<QWidget*>(main()));
  start();
  // The second application enters the mode from Matrix, then is destroyed while still in it; the
  // test passes if teardown completes.
  report("MTRX1\r\nEDSB1\r\n");
  app_.reset();
}

}  // namespace
