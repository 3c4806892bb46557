// The operator's names: the rename boxes and their rules, and every place
// a name reaches.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "panel/keying/keying_feature.h"
#include "app/labels.h"
#include "app/main_menus.h"
#include "app/memory_lists.h"
#include "panel/signal/signal_feature.h"
#include "app_test_support.h"
#include "panel/signal/audio_panel.h"
#include "panel/signal/input_row.h"
#include "panel/signal/input_table.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "panel/signal/optional_output.h"
#include "panel/signal/output_panel.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/tally_panel.h"
#include "panel/signal/transition_panel.h"
#include "widgets/tsmallcombo.h"

using zelvan::matrix::TForm_Settings_Matrix;
using zelvan::matrix::TMatrix_Zelvan_main;

namespace {

using Group = zelvan::app::TLabelCustomisation::Group;
using zelvan::signal::TOptionalOutputPanel;

// Fixture for the naming tests: its helpers reach the label customisation, the signal panels and
// the Matrix and settings windows through main(), so each check reads the widget the operator
// would see.
class LabelsTest : public ShellTest {
 protected:
  // Each test calls this first, because every helper below goes through main() and the link, and
  // both exist only after these two calls.
  void start() {
    createApp();
    connectLink();
  }
  zelvan::app::TLabelCustomisation& labels() const { return main()->labels(); }
  zelvan::signal::TSignalPanels* panels() const { return main()->feature<zelvan::signal::TSignalFeature>()->panels(); }
  TMatrix_Zelvan_main* matrix() const { return main()->windows().matrix; }
  TForm_Settings_Matrix* settings() const { return main()->windows().settings; }

  // Every place input n's name reaches, with the texts found there.
  QStringList inputPlaces(int n) const {
    QStringList out;
    out << panels()->inputTable()->Label_input_(n)->text() << panels()->inputTable()->CheckBox_Input(n)->text()
        << main()->menus()->Switch_voie[size_t(n - 1)]->text()
        << panels()->tally()->PopupMenu_TALLY()->actions().at(n - 1)->text()
        << panels()->output()->PopupMenu_OUTPUT_RATE()->actions().at(n)->text()
        << matrix()->label_input(1, n)->text() << matrix()->label_input(2, n)->text();
    for (int o = 1; o <= 2; ++o)
      for (auto page : {TOptionalOutputPanel::Sdtv, TOptionalOutputPanel::Hdtv})
        out << panels()->optional(o)->ComboBox_SCANREQ(page)->itemText(n);
    return out;
  }
};

// Four answers are queued and the box must be shown four times: "Camera one!" has eleven
// characters, the empty answer and the one with the euro sign are refused, and "Camera one",
// exactly ten characters, is taken.
TEST_F(LabelsTest, InputNameIsAskedAgainUntilItFitsAndReachesEveryPlace) {
  start();
  // Input 3 is reported as Main's input, so Label_ICHM and cell (1, 1) of the grid are expected to
  // show the new name further down.
  report("CH3\r\n");
  // Too long, empty, then a character the customization file cannot hold,
  // then ten characters.
  dialogs_.textAnswers = {QStringLiteral("Camera one!"), QString(), QStringLiteral("Kamera\u20ac"),
                          QStringLiteral("Camera one")};
  // The menu arrays are zero-based: Input[2] renames input 3.
  main()->menus()->Input[2]->trigger();
  // Exactly four boxes: a fifth ask would find no queued answer, and fewer would mean a refused
  // name was kept.
  ASSERT_EQ(dialogs_.shown.size(), 4u);
  for (const auto& shown : dialogs_.shown) {
    EXPECT_EQ(shown.title, QStringLiteral("Change the button' label INPUT 3"));
    EXPECT_EQ(shown.text, QStringLiteral("Enter a new label (10 characters maximum)"));
  }
  const QString name = QStringLiteral("Camera one");
  EXPECT_EQ(labels().name(Group::Input, 3), name);
  EXPECT_EQ(panels()->inputRow()->inputCaption(3), name);
  const QStringList places = inputPlaces(3);
  const QString rate = name + QStringLiteral(" Rate");
  // Same order as inputPlaces: the rate menu and the four scan-request lists carry " Rate" after
  // the name.
  EXPECT_EQ(places, QStringList({name, name, name, name, rate, name, name, rate, rate, rate, rate}));
  // The input on Main carries its name in the grid and the label.
  EXPECT_EQ(main()->Label_ICHM()->text(), name);
  EXPECT_EQ(zelvan::ui::cell(main()->StringGrid1(), 1, 1), name);
  // The lists that show a renamed item keep their choice and show the new text.
  report("REFR3\r\n");
  EXPECT_EQ(panels()->output()->reference_trame_voulue()->Text(), rate);
}

// A missing answer stands for Cancel, so the default name must survive. The static checks pin the
// rules: ten characters pass and eleven fail; an empty name passes for Audio and Output but not
// for Frame; an accented letter passes for a logo and a tab does not; only the Output title drops
// "button'".
TEST_F(LabelsTest, CancellingKeepsTheNameAndTheBoxStartsFromIt) {
  start();
  dialogs_.textAnswers = {std::nullopt};
  main()->menus()->Logo[1]->trigger();
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("Change the button' label Logo 2"));
  EXPECT_EQ(labels().name(Group::Logo, 2), QStringLiteral("Logo 2"));
  EXPECT_TRUE(zelvan::app::TLabelCustomisation::acceptable(Group::Input, QStringLiteral("0123456789")));
  EXPECT_FALSE(zelvan::app::TLabelCustomisation::acceptable(Group::Input, QStringLiteral("0123456789A")));
  EXPECT_TRUE(zelvan::app::TLabelCustomisation::acceptable(Group::Audio, QString()));
  EXPECT_TRUE(zelvan::app::TLabelCustomisation::acceptable(Group::Output, QString()));
  EXPECT_FALSE(zelvan::app::TLabelCustomisation::acceptable(Group::Frame, QString()));
  EXPECT_TRUE(zelvan::app::TLabelCustomisation::acceptable(Group::Logo, QStringLiteral("Caf\u00e9")));
  EXPECT_FALSE(zelvan::app::TLabelCustomisation::acceptable(Group::Logo, QStringLiteral("a\tb")));
  EXPECT_EQ(zelvan::app::TLabelCustomisation::boxTitle(Group::Audio, 4), QStringLiteral("Change the button' label AUDIO 4"));
  EXPECT_EQ(zelvan::app::TLabelCustomisation::boxTitle(Group::Output, 2), QStringLiteral("Change the label Output 2"));
  EXPECT_EQ(zelvan::app::TLabelCustomisation::boxTitle(Group::Frame, 6), QStringLiteral("Change the button' label Frame 6"));
}

TEST_F(LabelsTest, FrameThreeRenamesPositionThreeOfEveryFrameListAndItsTransitions) {
  start();
  dialogs_.textAnswers = {QStringLiteral("Logo wall")};
  main()->menus()->Frame[2]->trigger();
  EXPECT_EQ(main()->state().MemoryLabels[11], QStringLiteral("Logo wall"));
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(main()->memoryLists().list(0, n)->ItemText(3), QStringLiteral("Logo wall")) << n;
    EXPECT_EQ(matrix()->frameCombo(n)->ItemText(3), QStringLiteral("Logo wall")) << n;
  }
  EXPECT_EQ(panels()->transition()->transitionRadio(4)->text(), QStringLiteral("Fade Frame 3 (Logo wall)"));
  EXPECT_EQ(settings()->transitionFrameButton(3)->text(), QStringLiteral("Fade Frame 3 (Logo wall)"));
}

// LEMP32 sets only bit 5 (32 = 1 << 5), so memory 6, logo 4, is empty and its lists read "Empty"
// even after the rename. LEMP0 clears every bit, and the stored name then appears in both the Main
// list and the Matrix list.
TEST_F(LabelsTest, AnEmptyLogoStaysEmptyUntilItIsFilled) {
  start();
  // Logo 4 is memory 6: bit 5 of LEMPTY.
  report("LEMP32\r\n");
  EXPECT_EQ(main()->memoryLists().list(1, 1)->ItemText(4), QStringLiteral("Empty"));
  dialogs_.textAnswers = {QStringLiteral("Sponsor")};
  main()->menus()->Logo[3]->trigger();
  EXPECT_EQ(main()->memoryLists().list(1, 1)->ItemText(4), QStringLiteral("Empty"));
  EXPECT_EQ(matrix()->memoryCombo(2, 8)->ItemText(4), QStringLiteral("Empty"));
  report("LEMP0\r\n");
  EXPECT_EQ(main()->memoryLists().list(1, 1)->ItemText(4), QStringLiteral("Sponsor"));
  EXPECT_EQ(matrix()->memoryCombo(2, 8)->ItemText(4), QStringLiteral("Sponsor"));
}

// A right click on an input caption opens a two-action menu and stores the input in popupInput.
// Black, input 0, neither opens it nor changes popupInput. Rename and Reset act on the stored
// input, so the menu is hidden before they run. Reset must bring back both "Input 5" and "Input 5
// Rate" and leave "Slides" nowhere.
TEST_F(LabelsTest, RenamePopupOffersTheEightInputsAndResetRestoresTheDefault) {
  start();
  QMenu* popup = labels().PopupMenu_Rename();
  ASSERT_EQ(popup->actions().size(), 2);
  EXPECT_EQ(popup->actions().at(0)->text(), QStringLiteral("&Rename"));
  EXPECT_EQ(popup->actions().at(1)->text(), QStringLiteral("R&eset"));
  // Right button on Black: nothing.
  QTest::mouseClick(matrix()->label_input(1, 0), Qt::RightButton);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(labels().popupInput(), 0);
  QTest::mouseClick(matrix()->label_input(2, 5), Qt::RightButton);
  EXPECT_EQ(labels().popupInput(), 5);
  popup->hide();
  dialogs_.textAnswers = {QStringLiteral("Slides")};
  labels().Rename1Click();
  EXPECT_EQ(inputPlaces(5).first(), QStringLiteral("Slides"));
  labels().Reset1Click();
  const QStringList places = inputPlaces(5);
  EXPECT_EQ(places.first(), QStringLiteral("Input 5"));
  EXPECT_TRUE(places.contains(QStringLiteral("Input 5 Rate")));
  EXPECT_FALSE(places.join(QLatin1Char(' ')).contains(QStringLiteral("Slides")));
  // The main window's input row offers it too.
  QTest::mouseClick(panels()->inputRow()->inputButton(2), Qt::RightButton);
  EXPECT_EQ(labels().popupInput(), 2);
  popup->hide();
}

// Audio[1] renames audio 2, which appears in the radio column 2 of both outputs and in its label.
// Output21 renames output 2. In the grid the name appears upper case after four spaces. The "&&"
// in the tab text is how Qt shows one literal ampersand.
TEST_F(LabelsTest, AudioAndOutputNamesReachTheirPlaces) {
  start();
  dialogs_.textAnswers = {QStringLiteral("Lectern")};
  main()->menus()->Audio[1]->trigger();
  for (int o = 1; o <= 2; ++o) EXPECT_EQ(panels()->audio()->Radiobutton_audio_ACHAN(o, 2)->text(), QStringLiteral("Lectern"));
  EXPECT_EQ(panels()->audio()->Label_Audio(2)->text(), QStringLiteral("Lectern"));

  dialogs_.textAnswers = {QStringLiteral("Stage")};
  main()->menus()->Output21->trigger();
  EXPECT_EQ(matrix()->Label_Output(2)->text(), QStringLiteral("Stage"));
  EXPECT_EQ(zelvan::ui::cell(matrix()->StringGrid2(), 9, 0), QStringLiteral("    STAGE"));
  zelvan::signal::TOutputPanel* out = panels()->output();
  EXPECT_EQ(out->GroupBox_Output2()->title(), QStringLiteral("Stage"));
  EXPECT_EQ(out->Label_Output2_rate()->text(), QStringLiteral("Stage Rate:"));
  EXPECT_EQ(out->Label_Output2_format()->text(), QStringLiteral("Stage format:"));
  EXPECT_EQ(settings()->PageControls()->tabText(TForm_Settings_Matrix::ImagePreview), QStringLiteral("IMAGE: Stage"));
  EXPECT_EQ(settings()->PageControls()->tabText(TForm_Settings_Matrix::LogosOutput2),
            QStringLiteral("Logo && Frame: Stage"));
  EXPECT_EQ(settings()->ListBox_Fade_output2()->title(), QStringLiteral("Transition Stage"));
  // Mixer keeps its own captions; Matrix shows the names.
  EXPECT_EQ(out->Label_Output_format()->text(), QStringLiteral("Output format:"));
  dialogs_.textAnswers = {QStringLiteral("Hall")};
  main()->menus()->Output11->trigger();
  report("MTRX1\r\n");
  EXPECT_EQ(out->Label_Output_format()->text(), QStringLiteral("Hall format:"));
  EXPECT_EQ(out->LMDRadioGroup_osyn(2)->title(), QStringLiteral("Stage"));
  EXPECT_EQ(zelvan::ui::cell(main()->StringGrid1(), 9, 0), QStringLiteral("    HALL"));
  // The defaults come back everywhere, Matrix captions included.
  main()->menus()->Default_ALL->trigger();
  EXPECT_EQ(out->Label_Output_format()->text(), QStringLiteral("Output 1 format:"));
  EXPECT_EQ(panels()->audio()->Label_Audio(2)->text(), QStringLiteral("Audio 2"));
  EXPECT_EQ(matrix()->Label_Output(2)->text(), QStringLiteral("Output 2"));
}

}  // namespace
