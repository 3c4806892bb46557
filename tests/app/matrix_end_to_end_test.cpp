// Operating modes, Matrix windows, option word and names against the device
// simulator zelvan-sim: the mode and every choice go through the wire, and
// the windows follow what the simulated device reports.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "../support/operator_actions.h"
#include "../support/widget_tree.h"
#include "panel/keying/keying_feature.h"
#include "app/labels.h"
#include "app/main_menus.h"
#include "app/mode_layout.h"
#include "panel/signal/signal_feature.h"
#include "app_test_support.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/logo_memories.h"
#include "panel/keying/logo_placement.h"
#include "panel/signal/input_table.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "panel/signal/optional_output.h"
#include "panel/signal/output_format.h"
#include "panel/signal/output_panel.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/signal_tables.h"
#include "panel/signal/tally_panel.h"
#include "sim_app_support.h"

using zelvan::matrix::TForm_Settings_Matrix;
using zelvan::matrix::TMatrix_Zelvan_main;

#ifdef ZELVAN_SIM_PATH

namespace {

using zelvan::core::OperatingMode;
using zelvan::signal::TOptionalOutputPanel;

// Fixture for sessions against the simulator. windows() lists the three top-level windows whose
// widget trees are compared before and after a trip through Matrix mode.
class MatrixEndToEnd : public SimAppTest {
 protected:
  TMatrix_Zelvan_main* matrix() const { return main()->windows().matrix; }
  TForm_Settings_Matrix* settings() const { return main()->windows().settings; }
  zelvan::signal::TSignalPanels* panels() const { return main()->feature<zelvan::signal::TSignalFeature>()->panels(); }
  std::vector<QWidget*> windows() const { return {main(), matrix(), settings()}; }

  // The mode is taken from what the device reports, not from the click, so this waits up to 5 s
  // for layoutMode. These helpers use ASSERT inside a void function, which only returns from the
  // helper; that is why callers wrap them in ASSERT_NO_FATAL_FAILURE.
  void toMatrix() {
    main()->Matrix1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main()->modes().layoutMode() == OperatingMode::Matrix; }, 5000));
    ASSERT_TRUE(matrix()->isVisible());
  }
  void toMixer() {
    main()->Mixer1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main()->modes().layoutMode() == OperatingMode::Mixer; }, 5000));
  }
};

// Every page of all three windows is visited before the snapshot. A page first shown during the
// round trip then does not differ from the snapshot only because it was shown, and the comparison
// catches only what the mode switch left moved.
TEST_F(MatrixEndToEnd, MatrixAndBackFindsEveryPanelWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(startConnected());
  for (QWidget* w : {static_cast<QWidget*>(matrix()), static_cast<QWidget*>(settings())}) {
    w->show();
    test_support::visitEveryPage({w});
    w->hide();
  }
  test_support::visitEveryPage({main()});
  const test_support::WidgetTree before = test_support::takeWidgetTree(windows());
  ASSERT_NO_FATAL_FAILURE(toMatrix());
  EXPECT_FALSE(main()->isVisible());
  // In Matrix mode, Main's grid is hosted in the Matrix window and the input groups in the
  // settings window. After going back, the tree must equal the earlier one exactly.
  EXPECT_EQ(main()->StringGrid1()->window(), matrix());
  EXPECT_EQ(panels()->blocks().inputGroups[0]->window(), settings());
  ASSERT_NO_FATAL_FAILURE(toMixer());
  EXPECT_TRUE(main()->isVisible());
  EXPECT_FALSE(matrix()->isVisible());
  const test_support::WidgetTree after = test_support::takeWidgetTree(windows());
  EXPECT_TRUE(after == before) << test_support::widgetTreeDifferences(before, after);
}

// The device is in Matrix mode when the application connects: the session
// runs in the Matrix windows, and leaving it brings back nothing that
// changed while away.
TEST_F(MatrixEndToEnd, AMatrixSessionFromTheStartKeepsNoticesMenusAndLogoRulesRight) {
  // With "--set MM=1" the simulator starts in Matrix mode, so the application enters Matrix on its
  // own at connect time. The connecting button must be hidden by then and stay hidden after Mixer.
  ASSERT_NO_FATAL_FAILURE(startConnected({QStringLiteral("--set"), QStringLiteral("MM=1")}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return main()->modes().layoutMode() == OperatingMode::Matrix; }, 5000));
  QWidget* connecting = main()->BitBtn_initial_please();
  ASSERT_TRUE(connecting->isHidden());
  TMainMenus* menus = main()->menus();
  // The Mode menu ticks what the device reports, not what was clicked.
  menus->Mixer1->trigger();
  EXPECT_TRUE(menus->Matrix1->isChecked());
  ASSERT_TRUE(QTest::qWaitFor([&] { return main()->modes().layoutMode() == OperatingMode::Mixer; }, 5000));
  EXPECT_TRUE(menus->Mixer1->isChecked());
  EXPECT_TRUE(connecting->isHidden()) << "the connecting button came back over the pages";
  menus->Matrix1->trigger();
  EXPECT_TRUE(menus->Mixer1->isChecked());
  ASSERT_NO_FATAL_FAILURE(toMatrix());
  EXPECT_TRUE(menus->Matrix1->isChecked());

  // Black on output 1: its logo controls in the settings window are out of
  // use under the notice; an input makes them usable again.
  zelvan::keying::TKeyingPanels& keying = *main()->feature<zelvan::keying::TKeyingFeature>()->panels();
  zelvan::keying::TLogoMemories& memories = keying.memories(1);
  settings()->show();
  settings()->PageControls()->setCurrentWidget(settings()->page(TForm_Settings_Matrix::LogosOutput1));
  // Input 0 of output 1 is Black: the notice shows in the settings window and the memory tabs are
  // disabled until a real input, here 2, is chosen.
  QTest::mouseClick(matrix()->label_input(1, 0), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->ICHM() == 0; }, 5000));
  EXPECT_TRUE(keying.blackNotice(1)->isVisible());
  EXPECT_EQ(keying.blackNotice(1)->window(), settings());
  EXPECT_FALSE(memories.tabControl()->isEnabled());
  QTest::mouseClick(matrix()->label_input(1, 2), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->ICHM() == 2; }, 5000));
  EXPECT_FALSE(keying.blackNotice(1)->isVisible());
  ASSERT_TRUE(memories.tabControl()->isEnabled());

  // The preview logo position controls follow output 2's input: logo 1 on
  // input 4 only.
  test_support::chooseItem(matrix()->memoryCombo(1, 4), 2);
  QTest::mouseClick(matrix()->label_input(2, 4), Qt::LeftButton);
  QWidget* preview = main()->findControl<QWidget>(QStringLiteral("ScrollBar_hpos_logo_1P"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->ICHP() == 4 && preview->isEnabled(); }, 5000));
  QTest::mouseClick(matrix()->label_input(2, 5), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->ICHP() == 5; }, 5000));
  EXPECT_FALSE(preview->isEnabled());

  // STORE opens its list beside the button, in the settings window.
  emit memories.tabControl()->tabBarClicked(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->LMODEM() == 1 && !memories.storeButton()->isHidden(); }, 5000));
  QTest::mouseClick(memories.storeButton(), Qt::LeftButton);
  QComboBox* list = memories.storeList();
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->window(), settings());
  list->hidePopup();
  // Erase asks with a warning box over the settings window; Cancel goes
  // back to use.
  QTest::mouseClick(memories.eraseButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->LMODEM() == 3 && list->isVisible(); }, 5000));
  dialogs_.confirmAnswers = {false};
  emit list->activated(1);
  ASSERT_FALSE(dialogs_.shown.empty());
  EXPECT_EQ(dialogs_.shown.back().kind, zelvan::ui::MessageKind::Warning);
  EXPECT_EQ(dialogs_.shown.back().buttons, zelvan::ui::AnswerButtons::OkCancel);
  EXPECT_EQ(dialogs_.shown.back().parent, settings());
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->LMODEM() == 0; }, 5000));
  // The frame quality question: Yes or No, over the settings window.
  ASSERT_EQ(memories.tabControl()->count(), 4);
  emit memories.tabControl()->tabBarClicked(3);
  QMenu* quality = keying.memoryShared().PopupMenu_Frame_Quality();
  ASSERT_TRUE(QTest::qWaitFor([&] { return quality->isVisible(); }, 2000));
  dialogs_.confirmAnswers = {false};
  quality->actions().at(1)->trigger();
  quality->hide();
  EXPECT_EQ(dialogs_.shown.back().text, QStringLiteral("Frame & logos will be erased continue ?"));
  EXPECT_EQ(dialogs_.shown.back().buttons, zelvan::ui::AnswerButtons::YesNo);
  EXPECT_EQ(dialogs_.shown.back().parent, settings());
}

// A click in a row changes only that row's output: ICHP must keep its value when ICHM changes, and
// the other way round. Each row checks its own input in the Main colour, and freeze is per output.
TEST_F(MatrixEndToEnd, MatrixWindowDrivesBothOutputsIndependently) {
  ASSERT_NO_FATAL_FAILURE(startConnected());
  ASSERT_NO_FATAL_FAILURE(toMatrix());
  const uint32_t output2 = link()->ICHP();
  QTest::mouseClick(matrix()->label_input(1, 2), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->ICHM() == 2; }, 5000)) << "ICHM " << link()->ICHM();
  EXPECT_EQ(link()->ICHP(), output2);
  QTest::mouseClick(matrix()->label_input(2, 5), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->ICHP() == 5; }, 5000)) << "ICHP " << link()->ICHP();
  EXPECT_EQ(link()->ICHM(), 2u);
  // Each row marks its own output's input, in red and bold.
  EXPECT_TRUE(matrix()->label_input(1, 2)->isChecked());
  EXPECT_TRUE(zelvan::ui::isBold(matrix()->label_input(1, 2)));
  EXPECT_EQ(zelvan::ui::captionColor(matrix()->label_input(1, 2)), zelvan::signal::colorMain());
  EXPECT_TRUE(matrix()->label_input(2, 5)->isChecked());
  EXPECT_EQ(zelvan::ui::captionColor(matrix()->label_input(2, 5)), zelvan::signal::colorMain());
  EXPECT_FALSE(matrix()->label_input(2, 2)->isChecked());
  EXPECT_EQ(zelvan::ui::cell(matrix()->StringGrid2(), 1, 1), matrix()->label_input(2, 5)->text());
  // Freeze output 2 alone.
  QTest::mouseClick(matrix()->BitBtn_Freeze(2), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->IFRZP(); }, 5000));
  EXPECT_FALSE(link()->IFRZM());
  EXPECT_TRUE(matrix()->BitBtn_Freeze(2)->isChecked());
  EXPECT_FALSE(matrix()->BitBtn_Freeze(1)->isChecked());
}

// The allowed rates are worked out from the same format/rate table the device model uses.
// ASSERT_LT makes sure at least one rate is forbidden, or the check would prove nothing. The
// shortcut list must hold exactly the allowed rates, in table order.
TEST_F(MatrixEndToEnd, AForbiddenRateIsAbsentFromOutput2Shortcuts) {
  ASSERT_NO_FATAL_FAILURE(startConnected());
  ASSERT_NO_FATAL_FAILURE(toMatrix());
  matrix()->BitBtn_settings()->click();
  zelvan::signal::TOutputFormatSide* side = panels()->output()->side(2);
  // 800x600 (format 1) is offered at 50, 60, 72 and 75 Hz only.
  constexpr int kFormat = 1;
  test_support::chooseItem(side->ComboBox_follow(), kFormat);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return zelvan::signal::formatRateRow(zelvan::signal::modelIndexOfDev(link()->DEV()), int(link()->OFMTP())).format == kFormat; },
      5000))
      << "OFMTP " << link()->OFMTP();
  std::vector<bool> allowed(zelvan::signal::kRateCount, false);
  for (int code = 0; code < zelvan::signal::kFormatRateCodes; ++code) {
    const auto row = zelvan::signal::formatRateRow(zelvan::signal::modelIndexOfDev(link()->DEV()), code);
    if (row.format == kFormat) allowed[size_t(row.rate)] = true;
  }
  QStringList expected;
  for (int r = 0; r < zelvan::signal::kRateCount; ++r)
    if (allowed[size_t(r)]) expected << QString::fromLatin1(zelvan::signal::kRateTexts[size_t(r)]);
  ASSERT_LT(expected.size(), zelvan::signal::kRateCount);
  QComboBox* shortcut = side->ComboBox_freq_RACCOURCI();
  QStringList shown;
  for (int i = 0; i < shortcut->count(); ++i) shown << shortcut->itemText(i);
  EXPECT_EQ(shown, expected);
  // In the full list a forbidden rate says why.
  side->ComboBox_freqDropDown();
  const QString format = QString::fromLatin1(zelvan::signal::kFormatCaptionsPreview[kFormat]);
  for (int r = 0; r < zelvan::signal::kRateCount; ++r) {
    const QString text = side->ComboBox_freq()->itemText(r);
    if (allowed[size_t(r)])
      EXPECT_FALSE(text.contains(QStringLiteral("NOT IN"))) << text.toStdString();
    else
      EXPECT_EQ(text, QString::fromLatin1(zelvan::signal::kRateTexts[size_t(r)]) + QStringLiteral("  NOT IN ") + format);
  }
}

// The same checks run twice, once after the rename and once after restartApp, so the name must
// come back from what the application saved, not from the widgets.
TEST_F(MatrixEndToEnd, RenamedInputThreeIsEverywhereAfterARestartToo) {
  ASSERT_NO_FATAL_FAILURE(startConnected());
  dialogs_.textAnswers = {QStringLiteral("Lectern")};
  main()->menus()->Input[2]->trigger();
  auto check = [this](const char* when) {
    const QString name = QStringLiteral("Lectern");
    const QString rate = name + QStringLiteral(" Rate");
    EXPECT_EQ(control<QAbstractButton>("label_input3")->text(), name) << when;
    EXPECT_EQ(panels()->inputTable()->Label_input_(3)->text(), name) << when;
    EXPECT_EQ(panels()->inputTable()->CheckBox_Input(3)->text(), name) << when;
    EXPECT_EQ(main()->menus()->Switch_voie[2]->text(), name) << when;
    EXPECT_EQ(panels()->tally()->PopupMenu_TALLY()->actions().at(2)->text(), name) << when;
    EXPECT_EQ(panels()->output()->PopupMenu_OUTPUT_RATE()->actions().at(3)->text(), rate) << when;
    for (int o = 1; o <= 2; ++o)
      for (auto p : {TOptionalOutputPanel::Sdtv, TOptionalOutputPanel::Hdtv})
        EXPECT_EQ(panels()->optional(o)->ComboBox_SCANREQ(p)->itemText(3), rate) << when;
    EXPECT_EQ(matrix()->label_input(1, 3)->text(), name) << when;
    EXPECT_EQ(matrix()->label_input(2, 3)->text(), name) << when;
  };
  check("after the rename");
  ASSERT_NO_FATAL_FAILURE(restartApp());
  check("after a restart");
}

// With "--opt 0" no option bit is set: the optional-output and audio tabs, the settings Audio
// page, the wipe effect and Audio[4] must all be hidden, not just disabled.
TEST_F(MatrixEndToEnd, WithoutOptionsTheOptionalAndAudioTabsAndTheWipesAreHidden) {
  ASSERT_NO_FATAL_FAILURE(startConnected({QStringLiteral("--opt"), QStringLiteral("0")}));
  QTabWidget* tabs = main()->PageControl1();
  auto shown = [](QTabWidget* t, QWidget* page) { return t->isTabVisible(t->indexOf(page)); };
  EXPECT_FALSE(shown(tabs, main()->page(QStringLiteral("TabSheet_Optional_video_output_Main"))));
  EXPECT_FALSE(shown(tabs, main()->page(QStringLiteral("TabSheet_audio"))));
  EXPECT_FALSE(shown(settings()->PageControls(), settings()->page(TForm_Settings_Matrix::Audio)));
  QAction* wipe =
      main()->menus()->Effects.PopupMenu_effect->findChild<QAction*>(QStringLiteral("menuitem_HorizontalWipetoCenter"));
  ASSERT_NE(wipe, nullptr);
  EXPECT_FALSE(wipe->isVisible());
  EXPECT_FALSE(main()->menus()->Audio[4]->isVisible());
}

// "--control" lets the test write commands to the simulator while the application runs. Option
// 0x84 sets bits 7 and 2, which shows the audio tab and the SDTV page of optional output 1 while
// the HDTV page stays hidden.
TEST_F(MatrixEndToEnd, TheDeviceChangingItsOptionsAndReportingOddValuesWhileRunning) {
  ASSERT_NO_FATAL_FAILURE(startConnected({QStringLiteral("--opt"), QStringLiteral("0"), QStringLiteral("--control")}));
  QTabWidget* tabs = main()->PageControl1();
  QWidget* audio = main()->page(QStringLiteral("TabSheet_audio"));
  ASSERT_FALSE(tabs->isTabVisible(tabs->indexOf(audio)));
  // Audio (bit 7) and the first SDTV output (bit 2) installed.
  sim_.write("set yo=0x84\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->OPT() == 0x84; }, 5000));
  EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(audio)));
  TOptionalOutputPanel* optional = panels()->optional(1);
  EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(main()->page(QStringLiteral("TabSheet_Optional_video_output_Main")))));
  EXPECT_TRUE(optional->pageControl()->isTabVisible(optional->pageControl()->indexOf(optional->TabSheet(TOptionalOutputPanel::Sdtv))));
  EXPECT_FALSE(optional->pageControl()->isTabVisible(optional->pageControl()->indexOf(optional->TabSheet(TOptionalOutputPanel::Hdtv))));
  // A family beyond the table and a used reference beyond the inputs.
  sim_.write("set kM=50\nset kT=9\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->SCANFAMM() == 50 && link()->SCANSTAM() == 9; }, 5000));
  for (auto p : {TOptionalOutputPanel::Sdtv, TOptionalOutputPanel::Hdtv}) {
    EXPECT_EQ(optional->Label_scanfam(p)->text(), QString());
    EXPECT_EQ(optional->StaticText_SCANREQ(p)->text(), QString());
  }
  // A known family again.
  sim_.write("set kM=3\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->SCANFAMM() == 3; }, 5000));
  EXPECT_EQ(optional->Label_scanfam(TOptionalOutputPanel::Sdtv)->text(), zelvan::signal::familyLongName(3));
}

}  // namespace

#endif
