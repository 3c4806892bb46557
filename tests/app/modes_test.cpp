// Mixer and Matrix layouts, the option word, the Matrix window and the
// Matrix settings window, in the application's real windows without a
// device: reports are fed to the link, commands read from what it sends.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "../support/widget_tree.h"
#include "panel/keying/keying_feature.h"
#include "app/main_menus.h"
#include "app/memory_lists.h"
#include "app/mode_layout.h"
#include "panel/signal/signal_feature.h"
#include "app_test_support.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/logo_placement.h"
#include "panel/softedge/softedge_window.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_table.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "panel/signal/optional_output.h"
#include "panel/signal/output_format.h"
#include "panel/signal/output_panel.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/signal_tables.h"
#include "panel/signal/transition_panel.h"

using zelvan::matrix::TForm_Settings_Matrix;
using zelvan::matrix::TMatrix_Zelvan_main;

namespace {

using test_support::takeWidgetTree;
using test_support::widgetTreeDifferences;

// Each test calls start() first, then feeds device reports with report() and checks either widget
// state or the strings collected in sent_. Tests clear sent_ just before the actions whose
// commands they compare.
class ModesTest : public ShellTest {
 protected:
  // The send handler is attached only after connectLink(), so anything sent while the application
  // connects never reaches sent_.
  void start() {
    createApp();
    connectLink();
    // On every send notification the handler appends the link's current sentString() to sent_. The
    // QObject and int arguments are ignored.
    link()->OnSentString = [this](QObject*, int) { sent_ << link()->sentString(); };
  }
  // The Matrix and settings windows are read from main()->windows() on each call rather than
  // cached, so a test always sees the instances the application currently holds.
  TMatrix_Zelvan_main* matrix() const { return main()->windows().matrix; }
  TForm_Settings_Matrix* settings() const { return main()->windows().settings; }
  // Panels are reached through the feature registered on the main window. keying() works the same
  // way for the keying feature.
  zelvan::signal::TSignalPanels* panels() const { return main()->feature<zelvan::signal::TSignalFeature>()->panels(); }
  zelvan::keying::TKeyingPanels* keying() const { return main()->feature<zelvan::keying::TKeyingFeature>()->panels(); }
  // These three top-level windows are the scope of every widget-tree snapshot. Main comes first,
  // then Matrix, then settings.
  std::vector<QWidget*> windows() const { return {main(), matrix(), settings()}; }
  // This asks the tab bar whether the page's tab is shown. That is a separate question from
  // whether the page widget itself is hidden, which is why the option-word test uses it.
  static bool tabShown(QTabWidget* tabs, QWidget* page) { return tabs->isTabVisible(tabs->indexOf(page)); }

  // This holds every string sent since the last clear(), in send order.
  QStringList sent_;
};

// ---------------------------------------------------------------- layouts

TEST_F(ModesTest, MixerMatrixMixerTwentyTimesGivesEveryPanelBackWithItsSelections) {
  // After start() the layout is Mixer. The reports below set output formats, a reference and Mixer
  // mode before the snapshot is taken.
  start();
  // A state the lists show: formats, references, memories chosen.
  report("OFTM17\r\noftp9\r\nREFR2\r\nMTRX0\r\n");
  // Choosing entries other than the defaults makes a round trip that lost or reset a selection
  // show up in the snapshot comparison.
  main()->memoryLists().list(0, 3)->SetItemIndex(2);
  main()->memoryLists().list(1, 5)->SetItemIndex(4);
  // This is a Matrix-only combo, so selections held by the Matrix window are covered as well.
  matrix()->memoryCombo(2, 7)->SetItemIndex(3);
  // Every window and page laid out once, as it is when first shown.
  for (QWidget* w : {static_cast<QWidget*>(matrix()), static_cast<QWidget*>(settings())}) {
    // Each extra window is shown, every page is visited, and the window is hidden again. The
    // baseline therefore reflects first-shown layouts while the starting state stays Mixer with
    // both extra windows hidden.
    w->show();
    test_support::visitEveryPage({w});
    w->hide();
  }
  test_support::visitEveryPage({main()});
  // This baseline covers all three windows, so a widget moved to the wrong window also counts as a
  // difference.
  const test_support::WidgetTree before = takeWidgetTree(windows());
  // This guards against an empty or tiny snapshot, which would make the equality checks below pass
  // without proving anything.
  ASSERT_GT(before.selections.size(), 60u);
  // Each round must really enter Matrix layout before returning to Mixer. After every return the
  // whole tree must equal the baseline; a failure names the round and lists the differing widgets.
  for (int i = 0; i < 20; ++i) {
    report("MTRX1\r\n");
    ASSERT_EQ(main()->modes().layoutMode(), zelvan::core::OperatingMode::Matrix);
    report("MTRX0\r\n");
    const test_support::WidgetTree after = takeWidgetTree(windows());
    ASSERT_TRUE(after == before) << "round " << i << ":\n" << widgetTreeDifferences(before, after);
  }
  // After the final MTRX0 the main window is shown again and the Matrix window is hidden.
  EXPECT_TRUE(main()->isVisible());
  EXPECT_FALSE(matrix()->isVisible());
}

TEST_F(ModesTest, MatrixLayoutPutsEveryBlockInItsPlace) {
  start();
  report("MTRX0\r\n");
  QTableWidget* grid = main()->StringGrid1();
  // Mixer values are recorded here so the return to Mixer can be compared against them, not
  // against fixed numbers.
  const int mixerWidth = grid->columnWidth(0);
  const QPoint connectionHome = main()->connection()->pos();
  const QPoint pictureHome = main()->Image_connected()->pos();
  report("MTRX1\r\n");
  EXPECT_FALSE(main()->isVisible());
  EXPECT_TRUE(matrix()->isVisible());
  QWidget* central = matrix()->centralPanel();
  // The Matrix window: grid, strip, indication and notices.
  EXPECT_EQ(grid->parentWidget(), central);
  // In Matrix layout the grid is reparented into the Matrix window's central panel at a fixed 185
  // by 257.
  EXPECT_EQ(grid->geometry(), QRect(0, 0, 185, 257));
  // The three columns are resized to fill the grid's inner width. With a frame width of 1, for
  // example, they sum to 183.
  EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2), 185 - 2 * grid->frameWidth());
  QFrame* strip = panels()->inputRow()->new_Panel1();
  EXPECT_EQ(strip->parentWidget(), central);
  EXPECT_EQ(strip->geometry(), QRect(188, 82, 636, 80));
  EXPECT_EQ(strip->frameShadow(), QFrame::Sunken);
  for (int n = 1; n <= 8; ++n) {
    QPushButton* d = panels()->inputRow()->displayButton(n);
    // Display buttons sit on an 80-pixel pitch at y 59. Button 3, for example, lands at x 160 with
    // size 56 by 20.
    EXPECT_EQ(d->geometry(), QRect(80 * (n - 1), 59, 56, 20)) << n;
    EXPECT_TRUE(d->font().bold()) << n;
    // The output 1 memory lists use the same pitch above the buttons: list n starts at 80*(n-1), y
    // 20, width 76.
    EXPECT_EQ(main()->memoryLists().list(1, n)->geometry(), QRect(80 * (n - 1), 20, 76, 20)) << n;
    // Each transparency picture starts right after its 56-wide display button. For input 2 that is
    // 56 + 80 = 136.
    EXPECT_EQ(keying()->placement(1).Image_Transparence(n)->geometry().x(), 56 + 80 * (n - 1)) << n;
  }
  EXPECT_EQ(main()->connection()->parentWidget(), central);
  EXPECT_EQ(main()->connection()->y(), 492);
  EXPECT_EQ(main()->Image_connected()->y(), 487);
  EXPECT_EQ(main()->Label_Wait_storing_setting()->y(), 500);
  EXPECT_EQ(main()->Panel_updater()->geometry(), QRect(328, 240, 473, 57));
  EXPECT_EQ(main()->BitBtn_initial_please()->geometry(), QRect(276, 255, 625, 73));
  EXPECT_EQ(keying()->placement(1).transparencySlider()->parentWidget(), central);
  EXPECT_EQ(keying()->placement(1).transparencySlider()->y(), 161);
  // The settings window's tabs.
  const zelvan::signal::TSignalBlocks b = panels()->blocks();
  // All input groups leave the main window for the settings window's Input page. Every other block
  // below goes to its own named page.
  for (QGroupBox* g : b.inputGroups) EXPECT_EQ(g->parentWidget(), settings()->page(TForm_Settings_Matrix::Input));
  EXPECT_EQ(b.imagePages[0]->parentWidget(), settings()->page(TForm_Settings_Matrix::ImageMain));
  EXPECT_EQ(b.imagePages[1]->parentWidget(), settings()->page(TForm_Settings_Matrix::ImagePreview));
  EXPECT_EQ(keying()->logoPanel(1)->parentWidget(), settings()->page(TForm_Settings_Matrix::LogosOutput1));
  EXPECT_EQ(keying()->logoPanel(2)->parentWidget(), settings()->page(TForm_Settings_Matrix::LogosOutput2));
  EXPECT_EQ(b.audio->parentWidget(), settings()->page(TForm_Settings_Matrix::Audio));
  EXPECT_EQ(b.optionalPages[0]->parentWidget(), settings()->page(TForm_Settings_Matrix::OptionalOutput1));
  EXPECT_EQ(b.transitionKinds->parentWidget(), settings()->page(TForm_Settings_Matrix::Transition));
  for (QWidget* w : {static_cast<QWidget*>(b.outputGroup), static_cast<QWidget*>(b.outputSync[0]),
                     static_cast<QWidget*>(b.testPattern[1]), static_cast<QWidget*>(b.typeOfScreen)})
    EXPECT_EQ(w->parentWidget(), settings()->page(TForm_Settings_Matrix::Output)) << w->objectName().toStdString();
  // Back in Mixer: the main window's places, the strip without its bevel.
  report("MTRX0\r\n");
  // Returning to Mixer puts the grid back in the main window's central widget with its recorded
  // first-column width.
  EXPECT_EQ(grid->parentWidget(), main()->centralWidget());
  EXPECT_EQ(grid->columnWidth(0), mixerWidth);
  // In Mixer the input strip is wider and flat, with no frame, unlike its sunken Matrix form.
  EXPECT_EQ(strip->geometry(), QRect(1, 37, 736, 80));
  EXPECT_EQ(strip->frameShape(), QFrame::NoFrame);
  // Mixer uses a different pitch. Button 2 sits at 85 here, versus 80 in Matrix.
  EXPECT_EQ(panels()->inputRow()->displayButton(2)->x(), 85);
  EXPECT_FALSE(panels()->inputRow()->displayButton(2)->font().bold());
  // This is again button x plus 56: 85 + 56 = 141.
  EXPECT_EQ(keying()->placement(1).Image_Transparence(2)->x(), 141);
  EXPECT_EQ(main()->connection()->pos(), connectionHome);
  EXPECT_EQ(main()->Image_connected()->pos(), pictureHome);
  EXPECT_EQ(main()->Label_Wait_storing_setting()->pos(), QPoint(827, 493));
  EXPECT_EQ(main()->Panel_updater()->pos(), QPoint(328, 48));
  // Given back too, although the text's Mixer list forgets them.
  EXPECT_EQ(main()->BitBtn_initial_please()->pos(), QPoint(276, 245));
  // The slider's parent goes back to the main window itself, not its central widget.
  EXPECT_EQ(keying()->placement(1).transparencySlider()->parentWidget(), main());
}

TEST_F(ModesTest, MenusAndCaptionsFollowTheMode) {
  start();
  TMainMenus* m = main()->menus();
  // The labels are set before the mode change, because the Matrix captions are built from them
  // when the layout switches.
  main()->state().OutputLabels = {QStringLiteral("Hall"), QStringLiteral("Foyer")};
  // LFAD0 is reported first so that, back in Mixer, the Logofade_Output1 item can be checked as
  // following that report.
  report("LFAD0\r\nMTRX1\r\n");
  EXPECT_TRUE(m->Matrix1->isChecked());
  EXPECT_EQ(m->Transition1->title(), QStringLiteral("Transition output 1"));
  EXPECT_TRUE(m->Transition_output2->menuAction()->isVisible());
  EXPECT_TRUE(m->Setting1->isVisible());
  zelvan::signal::TOutputPanel* out = panels()->output();
  // In Matrix mode label 0 names output 1 and label 1 names output 2. That is why osyn(2) reads
  // Foyer and test_pattern(1) reads Hall.
  EXPECT_EQ(out->GroupBox_Output()->title(), QStringLiteral("Hall"));
  EXPECT_EQ(out->Label_Output_format()->text(), QStringLiteral("Hall format:"));
  EXPECT_EQ(out->Label_Output_rate()->text(), QStringLiteral("Hall Rate:"));
  EXPECT_EQ(out->LMDRadioGroup_osyn(2)->title(), QStringLiteral("Foyer"));
  EXPECT_EQ(out->LMDRadioGroup_test_pattern(1)->title(), QStringLiteral("Hall"));
  EXPECT_EQ(out->LMDRadioGroup_typeofscreen()->title(), QStringLiteral("Hall"));
  // The Matrix window carries the same menus.
  QStringList titles;
  // The Matrix window's menu bar is read by action text. It must carry the Mode menu and the
  // output 2 transition menu.
  for (QAction* a : matrix()->menuBar()->actions()) titles << a->text();
  EXPECT_TRUE(titles.contains(QStringLiteral("&Mode")));
  EXPECT_TRUE(titles.contains(QStringLiteral("Transition output 2")));
  report("MTRX0\r\n");
  EXPECT_TRUE(m->Mixer1->isChecked());
  // In Mixer the captions revert to generic text. The doubled ampersand in the last title is Qt's
  // escape for a literal ampersand.
  EXPECT_EQ(m->Transition1->title(), QStringLiteral("Transition"));
  EXPECT_TRUE(m->Logofade_Output1->isChecked());
  EXPECT_FALSE(m->Transition_output2->menuAction()->isVisible());
  EXPECT_FALSE(m->Setting1->isVisible());
  EXPECT_EQ(out->GroupBox_Output()->title(), QStringLiteral("Output"));
  EXPECT_EQ(out->Label_Output_format()->text(), QStringLiteral("Output format:"));
  EXPECT_EQ(out->Label_Output_rate()->text(), QStringLiteral("Output Rate:"));
  EXPECT_EQ(out->LMDRadioGroup_osyn(1)->title(), QStringLiteral("Main:"));
  EXPECT_EQ(out->LMDRadioGroup_test_pattern(2)->title(), QStringLiteral("Preview:"));
  EXPECT_EQ(out->LMDRadioGroup_typeofscreen()->title(), QStringLiteral("Main && Preview"));
}

TEST_F(ModesTest, EmbeddedSoftEdgeKeepsTheLayoutButStillHidesTheSliders) {
  start();
  report("MTRX0\r\n");
  QScrollBar* slider = keying()->placement(1).transparencySlider();
  // The slider is shown first so that the later isHidden check proves the Matrix request still hid
  // it.
  slider->show();
  // With the soft-edge window holding the grid, MTRX1 leaves the layout mode at Mixer. The Matrix
  // window never appears, yet the sliders are still hidden.
  report("EDSB1\r\nMTRX1\r\n");
  // The soft-edge window has the grid; the Matrix layout moved nothing.
  EXPECT_EQ(main()->modes().layoutMode(), zelvan::core::OperatingMode::Mixer);
  EXPECT_EQ(main()->StringGrid1()->window(), static_cast<QWidget*>(main()->windows().softEdge));
  EXPECT_FALSE(matrix()->isVisible());
  EXPECT_TRUE(slider->isHidden());
}

TEST_F(ModesTest, ClosingInMatrixModeGivesEverythingBackFirst) {
  start();
  report("MTRX1\r\n");
  // The spy must exist before close(), since the signal is emitted during closing.
  QSignalSpy closed(main(), &TZelvan_main::mainWindowClosed);
  // Closing the Matrix window ends the application as the main window does.
  matrix()->close();
  EXPECT_EQ(closed.count(), 1);
  // Blocks are expected back in the main window after the close, and the user settings file is
  // expected to have been written. The file name is relative, so it is looked for in the current
  // directory.
  EXPECT_EQ(main()->StringGrid1()->parentWidget(), main()->centralWidget());
  EXPECT_EQ(panels()->blocks().audio->window(), main());
  EXPECT_TRUE(QFile::exists(QStringLiteral("Zelvan_USR.ini")));
}

TEST_F(ModesTest, DestroyingTheApplicationInMatrixModeIsClean) {
  start();
  report("MTRX1\r\n");
  // The QPointer turns null once the audio block is destroyed, while it is still parented in the
  // settings window.
  QPointer<QWidget> audio = panels()->blocks().audio;
  app_.reset();  // every window goes, the main window last
  EXPECT_TRUE(audio.isNull());
}

// ---------------------------------------------------------------- option word

TEST_F(ModesTest, OptionWordShowsTabsItemsAndFormats) {
  start();
  QTabWidget* tabs = main()->PageControl1();
  QWidget* optional = main()->page(QStringLiteral("TabSheet_Optional_video_output_Main"));
  QWidget* audio = main()->page(QStringLiteral("TabSheet_audio"));
  QMenu* formats1 = panels()->output()->side(1)->PopupMenu_OFMT();
  QMenu* formats2 = panels()->output()->side(2)->PopupMenu_OFMT();
  // Actions are found by object name, so the checks do not depend on menu text.
  auto item = [](QMenu* menu, const char* name) { return menu->findChild<QAction*>(QLatin1String(name)); };
  auto wipe = [this] {
    // The wipe action is looked up again on each call instead of being held across reports.
    return main()->menus()->Effects.PopupMenu_effect->findChild<QAction*>(QStringLiteral("menuitem_VerticalWipeUp"));
  };
  auto signalType = [this](const char* name) {
    return panels()->inputTable()->PopupMenu_SIGNAL_TYPE()->findChild<QAction*>(QLatin1String(name));
  };

  // With option word 0 every optional tab, menu item and format below is expected hidden or
  // disabled.
  report("OPT0\r\n");
  EXPECT_FALSE(tabShown(tabs, optional));
  EXPECT_FALSE(tabShown(tabs, audio));
  EXPECT_FALSE(tabShown(settings()->PageControls(), settings()->page(TForm_Settings_Matrix::Audio)));
  EXPECT_FALSE(tabShown(settings()->PageControls(), settings()->page(TForm_Settings_Matrix::OptionalOutput1)));
  EXPECT_FALSE(wipe()->isVisible());
  EXPECT_FALSE(main()->menus()->Audio[0]->isVisible());
  // Separator text is used as a marker: the audio separator is expected to be empty here and to
  // read "-" once everything is installed.
  EXPECT_EQ(main()->menus()->N_audio_before->text(), QString());
  for (QMenu* menu : {formats1, formats2}) {
    EXPECT_FALSE(item(menu, "N1920x1080169")->isVisible());
    EXPECT_FALSE(item(menu, "N1280x768169")->isVisible());
    // N1080iSDI169 is checked for both disabled and hidden, whereas the other formats are checked
    // for visibility only.
    EXPECT_FALSE(item(menu, "N1080iSDI169")->isEnabled());
    EXPECT_FALSE(item(menu, "N1080iSDI169")->isVisible());
    EXPECT_TRUE(item(menu, "N1024x768")->isVisible());
  }
  EXPECT_FALSE(signalType("SDTV_SDI_1")->isEnabled());
  EXPECT_FALSE(signalType("Computer_DVI")->isEnabled());

  // Only the second SDTV output: the tabs show, without either page.
  report("OPT8\r\n");
  EXPECT_TRUE(tabShown(tabs, optional));
  EXPECT_TRUE(tabShown(settings()->PageControls(), settings()->page(TForm_Settings_Matrix::OptionalOutput1)));
  zelvan::signal::TOptionalOutputPanel* o1 = panels()->optional(1);
  // The optional output tab is visible at OPT8, yet the panel's own SDTV page stays hidden inside
  // it.
  EXPECT_FALSE(tabShown(o1->pageControl(), o1->TabSheet(zelvan::signal::TOptionalOutputPanel::Sdtv)));

  // Everything installed.
  report("OPT8191\r\n");
  EXPECT_TRUE(tabShown(tabs, audio));
  EXPECT_TRUE(tabShown(o1->pageControl(), o1->TabSheet(zelvan::signal::TOptionalOutputPanel::Sdtv)));
  EXPECT_TRUE(tabShown(o1->pageControl(), o1->TabSheet(zelvan::signal::TOptionalOutputPanel::Hdtv)));
  EXPECT_TRUE(wipe()->isVisible());
  EXPECT_TRUE(main()->menus()->DefaultAudio1->isVisible());
  EXPECT_EQ(main()->menus()->N_audio_after->text(), QStringLiteral("-"));
  for (QMenu* menu : {formats1, formats2}) {
    EXPECT_TRUE(item(menu, "N1920x1080169")->isVisible());
    EXPECT_TRUE(item(menu, "N1080iSDI169")->isEnabled());
  }
  EXPECT_TRUE(signalType("HDTV_SDI_2")->isEnabled());
  // The Preview page of the main window stays hidden whatever the word.
  EXPECT_FALSE(tabShown(tabs, main()->page(QStringLiteral("TabSheet_Optional_video_output_Preview"))));
}

// ---------------------------------------------------------------- Matrix window

TEST_F(ModesTest, MatrixRowsSendTheirOwnOutputAndMarkWhatTheDeviceReports) {
  start();
  // CH sets the input marked on output 1's row and ch sets output 2's row. Here that is input 2
  // for output 1 and input 4 for output 2.
  report("CH2\r\nch4\r\nMTRX1\r\n");
  sent_.clear();
  matrix()->label_input(1, 3)->click();
  matrix()->label_input(2, 0)->click();
  // Each row sends the input number followed by its own command. Row 1 uses uppercase letters and
  // row 2 lowercase, so input 3 on row 1 sends "3CN".
  EXPECT_EQ(sent_, QStringList({"3CN", "0cn"}));
  // Sending changes nothing stored: the marks stay on the reported inputs.
  EXPECT_TRUE(zelvan::ui::isBold(matrix()->label_input(1, 2)));
  EXPECT_FALSE(zelvan::ui::isBold(matrix()->label_input(1, 3)));
  EXPECT_TRUE(matrix()->label_input(2, 4)->isChecked());
  EXPECT_FALSE(matrix()->label_input(2, 0)->isChecked());
  // Only the report moves the check. After ch0, input 0 becomes checked and is coloured as Main.
  report("ch0\r\n");
  EXPECT_TRUE(matrix()->label_input(2, 0)->isChecked());
  EXPECT_EQ(zelvan::ui::captionColor(matrix()->label_input(2, 0)), zelvan::signal::colorMain());
  // This cell of the second grid shows the "No input" text with its three leading spaces.
  EXPECT_EQ(zelvan::ui::cell(matrix()->StringGrid2(), 1, 1), QStringLiteral("   No input"));
}

TEST_F(ModesTest, MatrixFreezeTakeSettingsAndDisplayButtons) {
  start();
  // Freeze 1 is on, freeze 2 off and TAKE is 0. Each click below sends the opposite of the last
  // reported value.
  report("FRZ1\r\nfrz0\r\nTAKE0\r\nMTRX1\r\n");
  sent_.clear();
  matrix()->BitBtn_Freeze(1)->click();
  matrix()->BitBtn_Freeze(2)->click();
  matrix()->SpeedButton_Take()->click();
  matrix()->BitBtn_Input_ichp(6)->click();
  // The display button of output 2 selects the input's channel, then toggles.
  EXPECT_EQ(sent_, QStringList({"0Z", "1z", "1G", "6PC", "1lD"}));
  EXPECT_TRUE(matrix()->BitBtn_Freeze(1)->isChecked());  // follows IFRZM, not the click
  EXPECT_FALSE(settings()->isVisible());
  matrix()->BitBtn_settings()->click();
  EXPECT_TRUE(settings()->isVisible());
  // On first opening the settings window shows its Input page.
  EXPECT_EQ(settings()->PageControls()->currentIndex(), int(TForm_Settings_Matrix::Input));
  settings()->PageControls()->setCurrentIndex(TForm_Settings_Matrix::Transition);
  settings()->hide();
  main()->Setting1Click();
  // Reopening from the menu keeps the page last chosen rather than going back to Input.
  EXPECT_EQ(settings()->PageControls()->currentIndex(), int(TForm_Settings_Matrix::Transition));
  // Choosing Mixer closes the settings window before the device answers.
  main()->Mixer1Click();
  EXPECT_FALSE(settings()->isVisible());
}

TEST_F(ModesTest, MatrixHintsNameTheOutput2Memories) {
  start();
  main()->DEMARRAGE_SOFT();
  matrix()->hinthinthint();
  EXPECT_EQ(matrix()->label_input(2, 4)->toolTip(),
            QStringLiteral(" FRAME  : None\r\n1: LOGO : None\r\n2: LOGO : None"));
  // Setting output 1's memory combo for input 4 to index 2 puts "Logo 2" in the "1: LOGO" line of
  // output 2's hint for that input.
  matrix()->memoryCombo(1, 4)->SetItemIndex(2);
  matrix()->hinthinthint();
  EXPECT_EQ(matrix()->label_input(2, 4)->toolTip(),
            QStringLiteral(" FRAME  : None\r\n1: LOGO : Logo 2\r\n2: LOGO : None"));
  EXPECT_EQ(matrix()->memoryCombo(1, 4)->toolTip(), QStringLiteral("Logo 2"));
}

TEST_F(ModesTest, Output2TransparencyWheelStepsFromTheChosenInputAndStopsAtTheEnds) {
  start();
  report("MTRX1\r\n");
  // Input 3 at 16, input 5 at 0; PCHAN last reported for input 5.
  report("PCH3\r\nLPTP16\r\nPCH5\r\nLPTP0\r\n");
  zelvan::keying::TLogoPlacement& p2 = keying()->placement(2);
  QLabel* picture3 = p2.Image_Transparence(3);
  ASSERT_NE(picture3, nullptr);
  QTest::mouseClick(picture3, Qt::LeftButton);
  QScrollBar* slider = p2.transparencySlider();
  EXPECT_FALSE(slider->isHidden());
  // The slider runs at ten times the reported value, so 16 shows as 160.
  EXPECT_EQ(slider->value(), 160);
  sent_.clear();
  auto wheel = [slider](int delta) {
    QWheelEvent e(QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(slider, &e);
  };
  // A negative delta would raise the value, but input 3 is already at 16, so nothing is sent.
  wheel(-120);  // toward the operator: up, but input 3 is at 16 already
  EXPECT_TRUE(sent_.isEmpty()) << sent_.join(QLatin1Char(' ')).toStdString();
  wheel(120);
  // Before the value, the input is selected with "3PC". Then 16 minus one is sent as "15lZ".
  EXPECT_EQ(sent_, QStringList({"3PC", "15lZ"}));
  // The same picture again hides the slider.
  QTest::mouseClick(picture3, Qt::LeftButton);
  EXPECT_TRUE(slider->isHidden());
}

// ---------------------------------------------------------------- settings window

TEST_F(ModesTest, SettingsTransitionButtonsSendLfadepAndFollowTheReport) {
  start();
  TForm_Settings_Matrix* s = settings();
  sent_.clear();
  // Press and release are sent separately rather than with click(), to drive the button's mouse
  // handling.
  QTest::mousePress(s->transitionFrameButton(3), Qt::LeftButton);
  QTest::mouseRelease(s->transitionFrameButton(3), Qt::LeftButton);
  QTest::mousePress(s->transitionButton(3), Qt::LeftButton);
  QTest::mouseRelease(s->transitionButton(3), Qt::LeftButton);
  ASSERT_GE(sent_.size(), 2);
  // Frame button n sends n+1, so frame button 3 sends "4lF". The plain button 3 sends "3lF".
  EXPECT_EQ(sent_[0], QStringLiteral("4lF"));
  EXPECT_EQ(sent_[1], QStringLiteral("3lF"));
  // The check follows the report only.
  EXPECT_FALSE(s->transitionFrameButton(3)->isChecked());
  // lfad4 checks frame button 3, matching the n+1 numbering, and leaves plain button 3 unchecked.
  report("lfad4\r\n");
  EXPECT_TRUE(s->transitionFrameButton(3)->isChecked());
  EXPECT_FALSE(s->transitionButton(3)->isChecked());
  report("lfad9\r\n");
  EXPECT_TRUE(s->transitionFrameButton(3)->isChecked());
}

TEST_F(ModesTest, SettingsFrameFadeAndFadeColours) {
  start();
  TForm_Settings_Matrix* s = settings();
  report("LFD35\r\n");
  EXPECT_EQ(s->ScrollBar_frame2_fade_duration()->value(), 35);
  sent_.clear();
  // One single step from 35 sends the new value 36 with "Lf" after it.
  s->ScrollBar_frame2_fade_duration()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  ASSERT_FALSE(sent_.isEmpty());
  EXPECT_EQ(sent_.last(), QStringLiteral("36Lf"));
  report("bfcr10\r\nbfcg20\r\nbfcb30\r\n");
  // The three reports combine into the sample's GradientColor as red, green and blue.
  EXPECT_EQ(s->LMDGraphicLabel_Fade_output(2)->property("GradientColor").value<QColor>(), QColor(10, 20, 30));
  // The output 2 sample opens output 2's colour choice.
  dialogs_.colorAnswers = {QColor(1, 2, 3)};
  sent_.clear();
  QTest::mouseClick(s->LMDGraphicLabel_Fade_output(2), Qt::LeftButton);
  // The chosen colour is sent blue first, then green, then red: "3fB", "2fG", "1fR".
  EXPECT_EQ(sent_, QStringList({"3fB", "2fG", "1fR"}));
}

TEST_F(ModesTest, SettingsSeamlessCoverFollowsTheReferenceInput) {
  start();
  report("MTRX1\r\n");
  // After ch8 and refa10 only output 2's not-available cover shows. refa0 hides it again.
  report("ch8\r\nrefa10\r\n");
  EXPECT_FALSE(settings()->Panel_notavailble(2)->isHidden());
  EXPECT_TRUE(settings()->Panel_notavailble(1)->isHidden());
  report("refa0\r\n");
  EXPECT_TRUE(settings()->Panel_notavailble(2)->isHidden());
}

}  // namespace
