// The optional video output pages of Main and Preview: what the operator's
// choices send, what the reports show on the SDTV and HDTV pages, the
// reference notice with its countdown, and the page control as one block in
// the page it is given.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "panel/signal/adjust_triple.h"
#include "panel/signal/optional_output.h"
#include "signal_test_support.h"

using namespace zelvan::ui;

using namespace signal_test;
using namespace zelvan::signal;

namespace {
// Output 1 is the Main side and output 2 the Preview side, as every test below uses them; the
// helpers read the fixture's panels through that index.
class OptionalOutputTest : public SignalTest {
 protected:
  // Defaults to output 1, so a bare optional() always means Main.
  TOptionalOutputPanel* optional(int o = 1) { return panels->optional(o); }

  // A control of either output's page control by name.
  template <class T>
  T* control(const char* name) {
    // Main's page control is searched before Preview's and the first match wins; the names carry
    // their own side suffix, so each resolves to one control.
    for (int o : {1, 2})
      if (T* w = optional(o)->pageControl()->findChild<T*>(QString::fromLatin1(name))) return w;
    // A missing name records a non-fatal failure and yields null, so the test keeps running and
    // the caller sees null.
    ADD_FAILURE() << "no control " << name;
    return nullptr;
  }

  // The Return key press is the commit step that the sent expectations below rely on, not the text
  // change alone.
  void enter(QLineEdit* field, const QString& text) {
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
  }
};
}  // namespace

// Main's page control carries the _M suffix, Preview's HDTV sheet is TabSheet2, and the reference
// list holds nine entries: the internal rate at 0, then inputs 1 to 8.
TEST_F(OptionalOutputTest, EachOutputHasItsSdtvAndHdtvPagesWithTheirControls) {
  EXPECT_EQ(optional(1)->pageControl()->objectName(), "PageControl_optional_video_output_M");
  EXPECT_EQ(optional(2)->TabSheet(TOptionalOutputPanel::Hdtv)->objectName(), "TabSheet2");
  EXPECT_EQ(optional(2)->pageControl()->tabText(1), "HDTV video out");
  QComboBox* list = control<QComboBox>("ComboBox_SCANREQP_1er_hdtv");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 9);
  EXPECT_EQ(list->itemText(0), "Internal Rate");
  EXPECT_EQ(list->itemText(8), "Input 8 Rate");
  // The subcarrier adjustment is the SDTV page's alone.
  EXPECT_NE(control<QScrollBar>("ScrollBar_SCANTRACKP"), nullptr);
  // findChild searches every descendant, so a null here shows that Main's page control holds no
  // HDTV copy of the Main subcarrier bar.
  EXPECT_EQ(optional(1)->pageControl()->findChild<QScrollBar*>("ScrollBar_SCANTRACKM_1er_hdtv"), nullptr);
  // One SDTV Main warning and one HDTV Preview warning, both expected hidden at start and
  // captioned in red.
  for (const char* name : {"Label_no_signal_Main", "Label_no_signal_Preview_1er_hdtv"}) {
    QLabel* warning = control<QLabel>(name);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isHidden()) << name;
    EXPECT_EQ(captionColor(warning), colorRed()) << name;
  }
}

// A private TSignalPanels is built over real page widgets; the inner scope ends its lifetime
// before the two tab widgets it places its page controls into.
TEST_F(OptionalOutputTest, PageControlSitsAloneInTheGivenPage) {
  QWidget mainTab;
  QWidget previewTab;
  zelvan::signal::TSignalPages pages;
  pages.OptionalMain = &mainTab;
  pages.OptionalPreview = &previewTab;
  {
    TSignalPanels own(link, host, pages);
    // For each output, the page control must be a child of its tab and the single item of that
    // tab's layout.
    for (auto [o, tab] : {std::pair{1, &mainTab}, std::pair{2, &previewTab}}) {
      QTabWidget* block = own.optional(o)->pageControl();
      EXPECT_EQ(block->parentWidget(), tab);
      ASSERT_NE(tab->layout(), nullptr);
      ASSERT_EQ(tab->layout()->count(), 1);
      EXPECT_EQ(tab->layout()->itemAt(0)->widget(), block);
    }
    // blocks() exposes the same two page controls by index: 0 for Main, 1 for Preview.
    EXPECT_EQ(own.blocks().optionalPages[0], own.optional(1)->pageControl());
    EXPECT_EQ(own.blocks().optionalPages[1], own.optional(2)->pageControl());
  }
}

// Input 2 is renamed first so the notice can be seen to use the button's caption. SREQ2 asks for
// input 2 while SSTA0 reports the internal rate in use, and that mismatch raises the notice.
TEST_F(OptionalOutputTest, ReferenceWithoutSignalWarnsOnBothPagesUntilTheCountdownEnds) {
  find<QAbstractButton>("label_input2")->setText("Camera");
  feed({"SREQ2", "SSTA0"});
  QLabel* sdtv = optional()->Label_no_signal(TOptionalOutputPanel::Sdtv);
  QLabel* hdtv = optional()->Label_no_signal(TOptionalOutputPanel::Hdtv);
  for (QLabel* warning : {sdtv, hdtv}) {
    EXPECT_FALSE(warning->isHidden());
    // The double space before "in" is part of the expected caption.
    EXPECT_EQ(warning->text(), "No signal or uncompatible  in Camera");
  }
  for (auto p : {TOptionalOutputPanel::Sdtv, TOptionalOutputPanel::Hdtv}) {
    // The list keeps the wanted position 2, while the static text shows the reference actually
    // used, the internal rate.
    EXPECT_EQ(optional()->StaticText_SCANREQ(p)->text(), "Internal Rate");
    EXPECT_EQ(optional()->ComboBox_SCANREQ(p)->currentIndex(), 2);
  }
  // host.countdowns counts countdown starts on the fake host; at least one must have started.
  EXPECT_GE(host.countdowns, 1);
  // The Preview side is not concerned.
  EXPECT_TRUE(optional(2)->Label_no_signal(TOptionalOutputPanel::Sdtv)->isHidden());

  // The countdown runs out: the SDTV warning goes, the HDTV one stays.
  optional()->hideCountdownWarnings();
  // Calling hideCountdownWarnings directly acts as the end of the countdown, and it clears only
  // the SDTV warning.
  EXPECT_TRUE(sdtv->isHidden());
  EXPECT_FALSE(hdtv->isHidden());
  // Any reference report works out both outputs: a Preview report shows the
  // Main warning again and restarts the countdown.
  const int beforePreview = host.countdowns;
  // ssta0 is a Preview report, yet Main is worked out again: SREQ2 and SSTA0 still differ, so the
  // SDTV warning returns and exactly one more countdown starts.
  feed({"ssta0"});
  EXPECT_FALSE(sdtv->isHidden());
  EXPECT_EQ(host.countdowns, beforePreview + 1);
  optional()->hideCountdownWarnings();

  // The device takes the wanted reference: both go, and the used one is named.
  const int countdowns = host.countdowns;
  // Used reference 2 now equals wanted reference 2, so both warnings hide, the HDTV static text
  // names Camera, and no further countdown starts.
  feed({"SSTA2"});
  EXPECT_TRUE(sdtv->isHidden());
  EXPECT_TRUE(hdtv->isHidden());
  EXPECT_EQ(optional()->StaticText_SCANREQ(TOptionalOutputPanel::Hdtv)->text(), "Camera");
  EXPECT_EQ(host.countdowns, countdowns);
}

// Key_Down from index 0 selects 1 and sends 1kR, Key_End selects the last entry 8 and sends 8kR,
// and the Preview list sends the same form with a lower-case letter, 1kr.
TEST_F(OptionalOutputTest, ReferenceListSendsTheChosenPositionFromEitherPage) {
  QComboBox* sdtv = optional()->ComboBox_SCANREQ(TOptionalOutputPanel::Sdtv);
  QComboBox* hdtv = optional()->ComboBox_SCANREQ(TOptionalOutputPanel::Hdtv);
  QTest::keyClick(sdtv, Qt::Key_Down);
  QTest::keyClick(hdtv, Qt::Key_End);
  QTest::keyClick(optional(2)->ComboBox_SCANREQ(TOptionalOutputPanel::Hdtv), Qt::Key_Down);
  EXPECT_EQ(sent, (QStringList{"1kR", "8kR", "1kr"}));
  // The device's report decides what both lists show.
  feed({"SREQ3"});
  // Sending does not set the lists; the SREQ3 report moves both Main lists to 3, replacing the 1
  // and 8 that were picked.
  EXPECT_EQ(sdtv->currentIndex(), 3);
  EXPECT_EQ(hdtv->currentIndex(), 3);
}

// SFAM3 gives both pages familyLongName(3), and SFRQ2997 is shown as 29.97 Hz, the reported value
// over 100 with two decimals.
TEST_F(OptionalOutputTest, ReferenceNamesBeyondTheInputsAndFamiliesBeyondTheTableShowNothing) {
  feed({"SFAM3", "SFRQ2997"});
  for (auto p : {TOptionalOutputPanel::Sdtv, TOptionalOutputPanel::Hdtv}) {
    EXPECT_EQ(optional()->Label_scanfam(p)->text(), familyLongName(3));
    EXPECT_EQ(optional()->Label_scanfrq(p)->text(), "29.97 Hz");
  }
  feed({"SFAM50", "SSTA9"});
  // Family 50 and used reference 9 both lie beyond their tables, so both pages show empty text for
  // them instead of a name.
  for (auto p : {TOptionalOutputPanel::Sdtv, TOptionalOutputPanel::Hdtv}) {
    EXPECT_EQ(optional()->Label_scanfam(p)->text(), "");
    EXPECT_EQ(optional()->StaticText_SCANREQ(p)->text(), "");
  }
  // The wanted reference (0) differs from the used one (9): the notice names
  // the internal rate.
  EXPECT_EQ(optional()->Label_no_signal(TOptionalOutputPanel::Sdtv)->text(), "No signal or uncompatible  in Internal Rate");
}

// Each page has its own position field, but both write the same register: 200 from SDTV and 0 from
// HDTV each go out as kW.
TEST_F(OptionalOutputTest, PositionAndSizeTriplesShareTheRegisterAcrossPages) {
  QLineEdit* sdtvField = control<QLineEdit>("Edit_SCANHPOSM");
  QLineEdit* hdtvField = control<QLineEdit>("Edit_SCANHPOSM_1er_hdtv");
  enter(sdtvField, "200");
  enter(hdtvField, "0");
  EXPECT_EQ(sent, (QStringList{"200kW", "0kW"}));
  feed({"SHPO77"});
  // The SHPO77 report fills both field copies and the HDTV bar with 77.
  for (QLineEdit* f : {sdtvField, hdtvField}) EXPECT_EQ(f->text(), "77");
  EXPECT_EQ(control<QScrollBar>("ScrollBar_SCANHPOSM_1er_hdtv")->value(), 77);
  // Out of range: the last reported value goes again.
  sent.clear();
  // 256 is refused, and the last reported value, 77, is sent again in its place.
  enter(hdtvField, "256");
  EXPECT_EQ(sent, QStringList{"77kW"});

  // A bar being dragged stays under the pointer; the other page's follows.
  QScrollBar* sdtvBar = control<QScrollBar>("ScrollBar_SCANVSIZM");
  QScrollBar* hdtvBar = control<QScrollBar>("ScrollBar_SCANVSIZM_1er_hdtv");
  // triple() returns the one TAdjustTriple behind the vertical size register, which serves both
  // pages.
  TAdjustTriple* vsize = optional()->triple(zelvan::Reg::SCANVSIZM);
  ASSERT_NE(vsize, nullptr);
  sent.clear();
  // Scroll with scTrack marks the SDTV bar as dragged and sends 140kZ; setValue moves the thumb to
  // where the pointer would hold it.
  vsize->Scroll(sdtvBar, scTrack, 140);
  sdtvBar->setValue(140);
  // SVSZ90 arrives mid-drag: the dragged SDTV bar keeps 140, while the HDTV bar and the SDTV field
  // take 90.
  feed({"SVSZ90"});
  EXPECT_EQ(sdtvBar->value(), 140);
  EXPECT_EQ(hdtvBar->value(), 90);
  EXPECT_EQ(control<QLineEdit>("Edit_SCANVSIZM")->text(), "90");
  // Only the drag's own value went out; applying the report sent nothing back.
  EXPECT_EQ(sent, QStringList{"140kZ"});
}

// The field accepts 9 and both field copies show it, but the bar shows 7 for the same report, so
// the bar's range stops below the field's.
TEST_F(OptionalOutputTest, AntiFlickerFieldTakesMoreThanTheBarAndReportsMoveEveryCopy) {
  enter(control<QLineEdit>("Edit_anti_flicker_M"), "9");
  EXPECT_EQ(sent, QStringList{"9kA"});
  feed({"SAFK9"});
  EXPECT_EQ(control<QLineEdit>("Edit_anti_flicker_M")->text(), "9");
  EXPECT_EQ(control<QLineEdit>("Edit_anti_flicker_M_1er_hdtv")->text(), "9");
  EXPECT_EQ(control<QScrollBar>("ScrollBar_anti_flicker_M")->value(), 7);
  sent.clear();
  // 300 is refused and the last reported 9 is sent again, as with the position fields.
  enter(control<QLineEdit>("Edit_anti_flicker_M_1er_hdtv"), "300");
  EXPECT_EQ(sent, QStringList{"9kA"});

  // The bar sends its position and keeps no dragging mark: a report moves
  // it even while the operator holds it.
  feed({"SAFK2"});
  QScrollBar* bar = control<QScrollBar>("ScrollBar_anti_flicker_M_1er_hdtv");
  sent.clear();
  // One single step up from the reported 2 gives 3, which is sent at once as 3kA.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(sent, QStringList{"3kA"});
  // The drag mark stays 0, unlike the position triples, so SAFK5 moves this bar and its SDTV twin
  // to 5.
  EXPECT_EQ(dragMark(bar), 0);
  feed({"SAFK5"});
  EXPECT_EQ(bar->value(), 5);
  EXPECT_EQ(control<QScrollBar>("ScrollBar_anti_flicker_M")->value(), 5);
}

// Each group sends its item with its own letter (standard D, overscan O, stability C), except
// overscan, where item 0 sends 1 and item 1 sends 0.
TEST_F(OptionalOutputTest, StandardOverscanAndStabilityChoices) {
  auto* standard = control<TRadioGroup>("LMDRadioGroup_standard_M_1er_hdtv");
  auto* overscan = control<TRadioGroup>("LMDRadioGroup_output_under_over_M");
  auto* stability = control<TRadioGroup>("LMDRadioGroup_input_stability_dvd_VCR_M");
  standard->button(2)->click();
  overscan->button(0)->click();
  overscan->button(1)->click();
  stability->button(1)->click();
  EXPECT_EQ(sent, (QStringList{"2kD", "1kO", "0kO", "1kC"}));

  // Overscan is item 0 but value 1, both ways.
  feed({"SOVR1"});
  EXPECT_EQ(overscan->ItemIndex(), 0);
  EXPECT_EQ(control<TRadioGroup>("LMDRadioGroup_output_under_over_M_1er_hdtv")->ItemIndex(), 0);
  feed({"SOVR0"});
  EXPECT_EQ(overscan->ItemIndex(), 1);

  // An SSTD report selects the same item on the SDTV and HDTV standard groups.
  feed({"SSTD1"});
  EXPECT_EQ(standard->ItemIndex(), 1);
  EXPECT_EQ(control<TRadioGroup>("LMDRadioGroup_standard_M")->ItemIndex(), 1);
  feed({"SSTD2"});
  EXPECT_EQ(standard->ItemIndex(), 2);
  // A link without ranges lets any position through: only a group that has
  // the position selects it, the others keep theirs.
  link.SetRangesAcceptAll();
  // With ranges off, 3 reaches the handler; neither standard group has an item 3, so both stay on
  // 2.
  feed({"SSTD3"});
  EXPECT_EQ(standard->ItemIndex(), 2);
  EXPECT_EQ(control<TRadioGroup>("LMDRadioGroup_standard_M")->ItemIndex(), 2);
}

// SVCR1 selects item 1 of both stability groups and enables the SDTV subcarrier bar and field;
// SVCR0 selects item 0 and disables them.
TEST_F(OptionalOutputTest, ColourTrackingEnablesTheSubcarrierAdjustment) {
  QScrollBar* track = optional()->ScrollBar_SCANTRACK();
  QLineEdit* field = optional()->Edit_SCANTRACK();
  feed({"SVCR1"});
  EXPECT_TRUE(track->isEnabled());
  EXPECT_TRUE(field->isEnabled());
  EXPECT_EQ(control<TRadioGroup>("LMDRadioGroup_input_stability_dvd_VCR_M_1er_hdtv")->ItemIndex(), 1);
  // While enabled, the field sends 12 as 12kJ, and the STRK12 report moves the bar to 12.
  enter(field, "12");
  EXPECT_EQ(sent, QStringList{"12kJ"});
  feed({"STRK12"});
  EXPECT_EQ(track->value(), 12);

  feed({"SVCR0"});
  EXPECT_FALSE(track->isEnabled());
  EXPECT_FALSE(field->isEnabled());
  EXPECT_EQ(control<TRadioGroup>("LMDRadioGroup_input_stability_dvd_VCR_M")->ItemIndex(), 0);
}

// Lower-case reports are the Preview twins: sreq4 with ssta0 raises Preview warnings naming Input
// 4, sovr1 selects overscan item 0, svcr0 disables Preview's subcarrier bar, and safk3 and shpo40
// fill Preview fields.
TEST_F(OptionalOutputTest, PreviewTwinsDriveOnlyThePreviewPages) {
  feed({"sreq4", "ssta0", "sovr1", "svcr0", "safk3", "shpo40"});
  TOptionalOutputPanel* p = optional(2);
  EXPECT_EQ(p->ComboBox_SCANREQ(TOptionalOutputPanel::Sdtv)->currentIndex(), 4);
  EXPECT_EQ(p->Label_no_signal(TOptionalOutputPanel::Hdtv)->text(), "No signal or uncompatible  in Input 4");
  EXPECT_FALSE(p->Label_no_signal(TOptionalOutputPanel::Sdtv)->isHidden());
  EXPECT_EQ(p->LMDRadioGroup_output_under_over(TOptionalOutputPanel::Sdtv)->ItemIndex(), 0);
  EXPECT_FALSE(p->ScrollBar_SCANTRACK()->isEnabled());
  EXPECT_EQ(p->Edit_anti_flicker(TOptionalOutputPanel::Hdtv)->text(), "3");
  EXPECT_EQ(control<QLineEdit>("Edit_SCANHPOSP_1er_hdtv")->text(), "40");

  // Main is untouched.
  TOptionalOutputPanel* m = optional(1);
  // Main keeps its starting state: list at 0, warning hidden, no overscan item selected (-1), and
  // an empty position field.
  EXPECT_EQ(m->ComboBox_SCANREQ(TOptionalOutputPanel::Sdtv)->currentIndex(), 0);
  EXPECT_TRUE(m->Label_no_signal(TOptionalOutputPanel::Sdtv)->isHidden());
  EXPECT_EQ(m->LMDRadioGroup_output_under_over(TOptionalOutputPanel::Sdtv)->ItemIndex(), -1);
  EXPECT_EQ(control<QLineEdit>("Edit_SCANHPOSM")->text(), "");
}

// After SREQ3, input 3 is renamed and renameInputs rebuilds both lists: the renamed entry becomes
// "Studio Rate", the others keep "Input n Rate", index 3 stays selected, and nothing is sent.
TEST_F(OptionalOutputTest, RenamedInputsKeepTheChosenReference) {
  feed({"SREQ3"});
  find<QAbstractButton>("label_input3")->setText("Studio");
  optional()->renameInputs();
  for (auto p : {TOptionalOutputPanel::Sdtv, TOptionalOutputPanel::Hdtv}) {
    QComboBox* list = optional()->ComboBox_SCANREQ(p);
    EXPECT_EQ(list->itemText(0), "Internal Rate");
    EXPECT_EQ(list->itemText(3), "Studio Rate");
    EXPECT_EQ(list->itemText(4), "Input 4 Rate");
    EXPECT_EQ(list->currentIndex(), 3);
  }
  EXPECT_TRUE(sent.isEmpty());
}
