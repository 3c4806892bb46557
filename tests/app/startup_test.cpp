// Start-up sequence, model layout, device identity and the window titles.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "app/main_menus.h"
#include "app/model_table.h"
#include "panel/softedge/softedge_window.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "app_test_support.h"
#include "panel/keying/logo_memories.h"
#include "panel/keying/keying_panels.h"
#include "panel/keying/keying_feature.h"
#include "tools/serialportmenu.h"
#include "tools/tabout_graphic_install.h"
#include "tools/tform_debug.h"
#include "tools/trs232landlg.h"
#include "widgets/tconversion.h"
#include "widgets/tsmallcombo.h"

using namespace zelvan::app;

namespace {
// Drives the application shell through start-up and through device reports fed with report(), then
// checks the window set, the serial link, the memory combos, the menus, the dialogs and the window
// titles. Each test builds the application with createApp() from the ShellTest fixture. Files that
// start-up reads, such as Option.ini or the animation strip, are written before that call, and the
// tests that rebuild call app_.reset() before a second createApp(). Device identity arrives as
// DEVn lines, and the model layout it triggers is checked across combos, menus and radio buttons
// in several windows. comboItems copies a TSmallCombo's item texts in index order, so a whole list
// can be compared in one expectation.
QStringList comboItems(const TSmallCombo* c) {
  QStringList out;
  for (int i = 0; i < c->ItemCount(); ++i) out << c->ItemText(i);
  return out;
}
}  // namespace

TEST_F(ShellTest, WindowsAreCreatedOnceInOrderAndHidden) {
  createApp();
  // The list is compared as a whole, so a missing window, an extra window or a change in creation
  // order each fails the test.
  const QStringList expected = {"TZelvan_main",          "TAbout_Graphic_install", "TMatrix_Zelvan_main",
                                "TForm_Settings_Matrix", "Tstatus",                "TRs232LanDlg",
                                "TIPConfigDlg",          "TCadre_logo_Memo_MAIN",  "TCadre_logo_Memo_PREVIEW",
                                "TCadre_logo_1M",        "TCadre_logo_1P",         "TCadre_logo_2M",
                                "TCadre_logo_2P",        "TForm_debug",            "TForm_Embedded_Softedge"};
  QStringList names;
  // Every created widget must be a top-level window and must still be hidden once start-up has
  // finished.
  for (QWidget* w : app_->all()) {
    names << w->objectName();
    EXPECT_TRUE(w->isWindow()) << w->objectName().toStdString();
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  }
  EXPECT_EQ(names, expected);
}

TEST_F(ShellTest, StartWithoutCustomizationSelectsCom1) {
  createApp();
  // With no customization, the link defaults to RS232 on COM1, and the serial-port menu checks
  // entry 1 to match.
  EXPECT_EQ(link()->ConType(), CON_RS232);
  EXPECT_EQ(link()->Port(), QStringLiteral("COM1"));
  EXPECT_EQ(main()->serialPorts()->CheckedPort(), 1);
  // The title is the mode prefix, then "Port:", the port, a dash and the customization file name;
  // the matrix and soft-edge windows only swap the mode text.
  EXPECT_EQ(main()->windowTitle(), QStringLiteral("Zelvan remote control     (Mixer mode)  Port: COM1 - Zelvan_USR.ini"));
  EXPECT_EQ(main()->windows().matrix->windowTitle(),
            QStringLiteral("Zelvan remote control     (Matrix mode)  Port: COM1 - Zelvan_USR.ini"));
  EXPECT_EQ(main()->windows().softEdge->windowTitle(),
            QStringLiteral("Zelvan remote control     (Embedded Softedge)  Port: COM1 - Zelvan_USR.ini"));
  // The default labels stay.
  ASSERT_EQ(main()->memoryLists().InputLabelList.size(), 8);
  // Index 2 is the third input, so the untouched default reads "Input 3".
  EXPECT_EQ(main()->memoryLists().InputLabelList[2]->text(), QStringLiteral("Input 3"));
  EXPECT_EQ(main()->state().CustomizationFileName, QStringLiteral("Zelvan_USR.ini"));
}

TEST_F(ShellTest, TitleBeforeStartupShowsUnknownPort) {
  createApp(false);
  // With false passed, the title ends in "COM?" instead of a port and file name, and the link
  // still carries its built-in IP defaults.
  EXPECT_EQ(main()->windowTitle(), QStringLiteral("Zelvan remote control     (Mixer mode)    COM?"));
  EXPECT_EQ(link()->ConType(), CON_RS232);
  EXPECT_EQ(link()->IpLocalPort(), 10500);
  EXPECT_EQ(link()->IpRemotePort(), 10500);
  EXPECT_EQ(link()->IpRemoteAddress(), QStringLiteral("192.168.0.10"));
  // sentString holds the last string the link sent.
  EXPECT_EQ(link()->sentString(), QStringLiteral("?"));
}

TEST_F(ShellTest, StartupFillsMemoryCombosGridAndPages) {
  createApp();
  TZelvan_main* m = main();
  for (TSmallCombo* c : m->memoryLists().FRAME_Combologo) {
    // Every frame combo has None at index 0 followed by six frames, and starts on None.
    EXPECT_EQ(comboItems(c), QStringList({"None", "Frame 1", "Frame 2", "Frame 3", "Frame 4", "Frame 5", "Frame 6"}));
    EXPECT_EQ(c->ItemIndex(), 0);
  }
  for (TSmallCombo* c : m->memoryLists().LINDEX2_Combologo) {
    // Nine items, so index 8 is the last one, "Logo 8".
    EXPECT_EQ(c->ItemCount(), 9);
    EXPECT_EQ(c->ItemText(8), QStringLiteral("Logo 8"));
  }
  // The lookup by object name must return the pointer held in memoryLists, so start-up gives the
  // combo that name.
  EXPECT_EQ(m->findChild<QWidget*>(QStringLiteral("ComboBox_lstore_main")), m->memoryLists().ComboBox_lstore_main);
  // Row 0 and row 9 are section headers padded with spaces; the column 1 text of row 0 is the
  // status caption.
  EXPECT_EQ(m->StringGrid1()->item(0, 0)->text(), QStringLiteral("                INPUT"));
  EXPECT_EQ(m->StringGrid1()->item(0, 1)->text(), QStringLiteral("STATUS:"));
  EXPECT_EQ(m->StringGrid1()->item(2, 0)->text(), QStringLiteral("XGA(ifamm)"));
  EXPECT_EQ(m->StringGrid1()->item(9, 0)->text(), QStringLiteral("            OUTPUT"));
  EXPECT_EQ(m->StringGrid1()->item(15, 0)->text(), QStringLiteral("Output sync:"));
  // NoSelection keeps clicks from marking cells in the status grid.
  EXPECT_EQ(m->StringGrid1()->selectionMode(), QAbstractItemView::NoSelection);
  // Eleven tabs with their names; Input active and highlighted.
  EXPECT_EQ(m->PageControl1()->count(), 11);
  EXPECT_EQ(m->PageControl1()->currentWidget()->objectName(), QStringLiteral("Input"));
  EXPECT_TRUE(m->page(QStringLiteral("Input"))->property("Highlighted").toBool());
  EXPECT_NE(m->page(QStringLiteral("TabSheet_transition")), nullptr);
  // MainPageIndex[6] holds the tab index of the Effects page, so code can switch pages by slot
  // rather than by name.
  EXPECT_EQ(m->state().MainPageIndex[6], m->PageControl1()->indexOf(m->page(QStringLiteral("Effects"))));
  // The Highlighted property follows the current tab: switching to Effects clears Input's flag and
  // sets the one on Effects.
  m->PageControl1()->setCurrentWidget(m->page(QStringLiteral("Effects")));
  EXPECT_FALSE(m->page(QStringLiteral("Input"))->property("Highlighted").toBool());
  EXPECT_TRUE(m->page(QStringLiteral("Effects"))->property("Highlighted").toBool());
  // Ranges are installed: a PCHAN report of 9 is dropped.
  report("PCH9\r\n");
  // PCHAN stays 0 because 9 lies outside the range installed at start-up, so the report is dropped
  // rather than stored.
  EXPECT_EQ(link()->PCHAN(), 0u);
  // The conversion maps -128 to display position 0.
  EXPECT_EQ(m->conversion()->PositionAffichage(-128), 0);
}

TEST_F(ShellTest, EffectNameTableNamesChooserItems) {
  createApp();
  const TEffectNameTable& t = main()->state().EffectNameTable;
  // objectName and caption look up the chooser item at a given row and column of the table.
  EXPECT_EQ(t.objectName(0, 5), QStringLiteral("menuitem_Cut"));
  EXPECT_EQ(t.objectName(6, 0), QStringLiteral("menuitem_HorizontalWipeLefttoRight"));
  EXPECT_EQ(t.objectName(6, 2), QStringLiteral("menuitem_HorizontalSlideLeftToRight"));
  EXPECT_EQ(t.caption(7, 3), QStringLiteral("Horizontal Slide Right to Left"));
  EXPECT_EQ(t.objectName(8, 14), QStringLiteral("menuitem_SquareToCenter"));
  // Rows 8 and 12 share the same item at column 14.
  EXPECT_EQ(t.objectName(12, 14), QStringLiteral("menuitem_SquareToCenter"));
  EXPECT_EQ(t.objectName(13, 15), QStringLiteral("menuitem_SquareFromCenter"));
  EXPECT_EQ(t.objectName(10, 4), QStringLiteral("menuitem_VerticalSlideUp"));
  EXPECT_EQ(t.objectName(11, 5), QStringLiteral("menuitem_VerticalSlideDown"));
  // In row 11, column 4 is a wipe and column 5 a slide, so neighbouring columns are not
  // interchangeable.
  EXPECT_EQ(t.objectName(11, 4), QStringLiteral("menuitem_VerticalWipeDown"));
  EXPECT_EQ(t.caption(14, 9), QStringLiteral("Double PiP"));
  // Row 15 and column 16 give nullptr instead of failing, so callers must check for null.
  EXPECT_EQ(t.item(15, 0), nullptr);
  EXPECT_EQ(t.item(3, 16), nullptr);
  const TEffectNameTable& se = main()->state().SoftEdgeEffectNameTable;
  EXPECT_EQ(se.caption(4, 7), QStringLiteral("PiP"));
  EXPECT_EQ(se.caption(14, 0), QStringLiteral("Double PiP"));
  // The soft-edge table has empty cells where the main table has items, such as (1, 0).
  EXPECT_EQ(se.item(1, 0), nullptr);
  // The two tables hold distinct item objects for the same cell, each owned by its own window.
  EXPECT_NE(se.item(4, 0), t.item(4, 0));  // the soft-edge window's own item
}

TEST_F(ShellTest, ModelTableMapsIdentities) {
  // These are free functions, so no application is built; 36 maps to index 4 and 39 to index 7,
  // while 30 gives -1 for an unmapped identity.
  EXPECT_EQ(modelIndexOf(0), 0);
  EXPECT_EQ(modelIndexOf(36), 4);
  EXPECT_EQ(modelIndexOf(39), 7);
  EXPECT_EQ(modelIndexOf(30), -1);
  // isKnownModel(0) is false even though modelIndexOf(0) returns index 0.
  EXPECT_FALSE(isKnownModel(0));
  EXPECT_TRUE(isKnownModel(31));
  // The mapping depends on the model: for model 4, combo 3 gives memory 11 and combo 7 gives 3,
  // while for model 1, combo 3 stays 3 and combo 11 gives 0.
  EXPECT_EQ(comboToMemoryIndex(4, 3), 11);
  EXPECT_EQ(comboToMemoryIndex(4, 7), 3);
  EXPECT_EQ(comboToMemoryIndex(1, 3), 3);
  EXPECT_EQ(comboToMemoryIndex(1, 11), 0);
  EXPECT_TRUE(modelHasFrames3to6(4));
  EXPECT_FALSE(modelHasFrames3to6(5));
  // The prefix is the model's short code placed before the common title text.
  EXPECT_EQ(mixerPrefixFor(7), QStringLiteral("CLOr1 Zelvan remote control     (Mixer mode)"));
  EXPECT_EQ(matrixPrefixFor(1), QStringLiteral("ARL Zelvan remote control     (Matrix mode)"));
}

TEST_F(ShellTest, Dev36UnlocksFramesThreeToSix) {
  createApp();
  TZelvan_main* m = main();
  // The tab bar is fetched before the report, so the count checked below reflects the layout that
  // DEV36 applies.
  QTabBar* tabs = m->feature<zelvan::keying::TKeyingFeature>()->panels()->memories(1).tabControl();
  report("DEV36\r\n");
  // A known identity sets the connected text with leading spaces, clears bold, and shows the
  // connected picture instead of the not-connected one.
  EXPECT_EQ(m->connection()->text(), QStringLiteral("    Device connected"));
  EXPECT_FALSE(m->connection()->font().bold());
  EXPECT_FALSE(m->Image_connected()->isHidden());
  EXPECT_TRUE(m->Image_not_connected()->isHidden());
  // LastAppliedModel records the identity whose layout was applied last;
  // SameDevTwiceDoesNotReapplyLayout relies on it.
  EXPECT_EQ(m->modelLayout().LastAppliedModel, 36u);
  for (TSmallCombo* c : m->memoryLists().FRAME_Combologo)
    for (int k = 0; k <= 6; ++k) EXPECT_TRUE(c->GetItemVisible(k)) << k;
  for (int n = 1; n <= 8; ++n) {
    // The matrix window's eight per-channel frame combos get the same layout.
    auto* c = m->windows().matrix->findChild<TSmallCombo*>(QStringLiteral("FRAME_Combologo_ichp_%1").arg(n));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->GetItemVisible(6));
    EXPECT_TRUE(c->GetItemEnabled(3));
  }
  // The Frame menu arrays are 0-based, so Frame[2] is frame 3 and Frame[5] is frame 6.
  EXPECT_TRUE(m->menus()->Frame[2]->isEnabled());
  EXPECT_EQ(m->menus()->Frame[5]->text(), QStringLiteral("Frame 6"));
  EXPECT_TRUE(m->menus()->FadeFrame_Output1[3]->isVisible());
  EXPECT_TRUE(m->menus()->FadeFrame_output2[5]->isVisible());
  EXPECT_TRUE(m->menus()->Frame_Alert_Frame[2]->isVisible());
  // isHidden is used because the settings window is not shown, and isVisible would be false for
  // any of its children.
  EXPECT_FALSE(m->windows().settings->findChild<QWidget*>(QStringLiteral("RadioButton_TranstionFrame4_P"))->isHidden());
  for (const char* name : {"RadioButton_TranstionFrame3_M", "RadioButton_TranstionFrame6_M"})
    EXPECT_FALSE(m->findControl<QWidget>(QLatin1String(name))->isHidden()) << name;
  for (const char* name : {"HDTV_SDI_2", "SDTV_SDI_2"}) EXPECT_TRUE(m->findAction(QLatin1String(name))->isVisible()) << name;
  EXPECT_TRUE(m->menus()->EmbeddedSE->isEnabled());
  // DEV36 adds a fourth tab, Frame quality, to the memories tab bar.
  EXPECT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(3), QStringLiteral("        Frame quality      "));
  // Menu texts, the connect button, dialog titles and the About picture all take the brand strings
  // of the applied model.
  EXPECT_EQ(m->menus()->OkrimLANStatus1->text(), QStringLiteral("Dumara LAN Setup"));
  EXPECT_EQ(m->menus()->AboutOkrimLOGO->text(), QStringLiteral("About Dumara..."));
  EXPECT_EQ(m->BitBtn_initial_please()->text(), QStringLiteral("Connecting to Dumara"));
  EXPECT_EQ(m->windows().lanDialog->windowTitle(), QStringLiteral("Dumara LAN Setup"));
  EXPECT_EQ(m->windows().about->windowTitle(), QStringLiteral("About Dumara remote control"));
  EXPECT_EQ(m->windows().about->PictureIndex(), 8);
  // The mixer title now starts with the model's prefix.
  EXPECT_EQ(m->windowTitle(), QStringLiteral("DMR Zelvan remote control     (Mixer mode)  Port: COM1 - Zelvan_USR.ini"));
  // SavedFrameComboVisible keeps, per combo row and frame position, the visibility the layout set.
  EXPECT_TRUE(m->modelLayout().SavedFrameComboVisible[0][6]);
  EXPECT_TRUE(m->modelLayout().SavedFrameComboVisible[15][3]);
}

TEST_F(ShellTest, Dev27KeepsFramesHidden) {
  createApp();
  TZelvan_main* m = main();
  QTabBar* tabs = m->feature<zelvan::keying::TKeyingFeature>()->panels()->memories(1).tabControl();
  report("DEV27\r\n");
  // Positions up to Frame 2 stay visible, while positions 3 to 6 are hidden on every frame combo.
  for (TSmallCombo* c : m->memoryLists().FRAME_Combologo) {
    EXPECT_TRUE(c->GetItemVisible(2));
    for (int k = 3; k <= 6; ++k) EXPECT_FALSE(c->GetItemVisible(k)) << k;
  }
  EXPECT_FALSE(m->menus()->Frame[2]->isEnabled());
  // A frame menu item the model lacks is disabled and its text becomes a single space.
  EXPECT_EQ(m->menus()->Frame[2]->text(), QStringLiteral(" "));
  EXPECT_FALSE(m->menus()->FadeFrame_Output1[2]->isVisible());
  EXPECT_FALSE(m->menus()->Frame_Alert_Frame[5]->isVisible());
  EXPECT_TRUE(m->windows().settings->findChild<QWidget*>(QStringLiteral("RadioButton_TranstionFrame3_P"))->isHidden());
  // The main window's transition radio buttons for frames 3 and 6 hide, but frame 2's stays.
  for (const char* name : {"RadioButton_TranstionFrame3_M", "RadioButton_TranstionFrame6_M"})
    EXPECT_TRUE(m->findControl<QWidget>(QLatin1String(name))->isHidden()) << name;
  EXPECT_FALSE(m->findControl<QWidget>(QStringLiteral("RadioButton_TranstionFrame2_M"))->isHidden());
  for (const char* name : {"HDTV_SDI_2", "SDTV_SDI_2"}) EXPECT_FALSE(m->findAction(QLatin1String(name))->isVisible()) << name;
  EXPECT_FALSE(m->menus()->EmbeddedSE->isEnabled());
  // EmbeddedSE is disabled for this model but stays visible.
  EXPECT_TRUE(m->menus()->EmbeddedSE->isVisible());
  // Without frames 3 to 6 there is no Frame quality tab, leaving three.
  EXPECT_EQ(tabs->count(), 3);
  // The blank room of the frame 4 to 6 background rows takes their height.
  QWidget* cover = m->findControl<QWidget>(QStringLiteral("Panel_unvisible_frame_effect_pour_edseb"));
  ASSERT_NE(cover, nullptr);
  // The cover panel is sized to the height of the hidden rows, 57 here.
  EXPECT_EQ(cover->height(), 57);
  EXPECT_EQ(m->windowTitle(), QStringLiteral("ARL Zelvan remote control     (Mixer mode)  Port: COM1 - Zelvan_USR.ini"));
  EXPECT_EQ(m->windows().lanDialog->windowTitle(), QStringLiteral("ARLEN LAN Setup"));
  // From a model with frames to one without: positions 3..6 hide again.
  report("DEV36\r\nDEV29\r\n");
  EXPECT_FALSE(m->memoryLists().FRAME_Combologo[0]->GetItemVisible(4));
  EXPECT_EQ(m->windowTitle(), QStringLiteral("BRV Zelvan remote control     (Mixer mode)  Port: COM1 - Zelvan_USR.ini"));
}

TEST_F(ShellTest, ModelLayoutReachesEveryDeclaredFrameButtonAndPassesOverDestroyedOnes) {
  createApp();
  TZelvan_main* m = main();
  using zelvan::core::ModelItem;
  // Both buttons are declared as frame-4 buttons, the same category as the built-in radio buttons.
  auto* gone = new QRadioButton(m);
  auto* kept = new QRadioButton(m);
  m->modelItems().declare(ModelItem::FrameButton, gone, 4);
  m->modelItems().declare(ModelItem::FrameButton, kept, 4);
  kept->hide();
  // The layout runs with one declared button already deleted, so the test passes only if that
  // entry is skipped.
  delete gone;
  report("DEV36\r\n");
  // kept was hidden by hand; applying DEV36 shows and enables it like any frame-4 control.
  EXPECT_FALSE(kept->isHidden());
  EXPECT_TRUE(kept->isEnabled());
  report("DEV27\r\n");
  // DEV27 hides it again, together with the main window's own frame-4 radio button.
  EXPECT_TRUE(kept->isHidden());
  EXPECT_TRUE(m->findControl<QWidget>(QStringLiteral("RadioButton_TranstionFrame4_M"))->isHidden());
}

TEST_F(ShellTest, FramesInEmbeddedModeFollowFrameQuality) {
  createApp();
  // The report sets embedded mode and frame quality 0 before the identity, so the first layout
  // already sees both.
  report("EDSB1\r\nLQTY0\r\nDEV36\r\n");
  TSmallCombo* c = main()->memoryLists().FRAME_Combologo[0];
  // In embedded mode with quality 0, frame positions stay visible but disabled, and the fade frame
  // menu items are disabled too.
  EXPECT_TRUE(c->GetItemVisible(3));
  EXPECT_FALSE(c->GetItemEnabled(3));
  EXPECT_FALSE(main()->menus()->FadeFrame_Output1[2]->isEnabled());
  report("LQTY1\r\n");
  // The identity is unchanged, so the test re-applies the layout explicitly for the new quality to
  // take effect.
  main()->reapplyModelLayout();
  EXPECT_TRUE(c->GetItemEnabled(3));
}

TEST_F(ShellTest, ModeMenuFollowsModel) {
  createApp();
  TZelvan_main* m = main();
  report("DEV31\r\n");
  // DEV31 hides the whole Mode menu through its menu action, along with the mixer and embedded
  // items.
  EXPECT_FALSE(m->menus()->Mode1->menuAction()->isVisible());
  EXPECT_FALSE(m->menus()->Mixer1->isVisible());
  EXPECT_FALSE(m->menus()->EmbeddedSE->isVisible());
  report("DEV39\r\n");
  // DEV39 shows the Mode menu again but with Matrix as its only visible choice among these three.
  EXPECT_TRUE(m->menus()->Mode1->menuAction()->isVisible());
  EXPECT_FALSE(m->menus()->Mixer1->isVisible());
  EXPECT_TRUE(m->menus()->Matrix1->isVisible());
  EXPECT_FALSE(m->menus()->EmbeddedSE->isVisible());
  // 39 maps to index 7, whose prefix starts the matrix title.
  EXPECT_EQ(m->windows().matrix->windowTitle(),
            QStringLiteral("CLOr1 Zelvan remote control     (Matrix mode)  Port: COM1 - Zelvan_USR.ini"));
}

TEST_F(ShellTest, SameDevTwiceDoesNotReapplyLayout) {
  createApp();
  TZelvan_main* m = main();
  report("DEV36\r\n");
  // Something changes the layout after the model was applied...
  m->memoryLists().FRAME_Combologo[0]->SetItemVisible(5, false);
  m->menus()->Mixer1->setVisible(false);
  // A version report between the two identities does not make the second DEV36 count as new.
  report("V_27\r\nDEV36\r\n");
  // ...the same identity again leaves it alone but still sets the label.
  EXPECT_FALSE(m->memoryLists().FRAME_Combologo[0]->GetItemVisible(5));
  EXPECT_FALSE(m->menus()->Mixer1->isVisible());
  // The connection label is still set even though the layout is skipped.
  EXPECT_EQ(m->connection()->text(), QStringLiteral("    Device connected"));
  // A forced re-application does apply it.
  m->reapplyModelLayout();
  EXPECT_TRUE(m->memoryLists().FRAME_Combologo[0]->GetItemVisible(5));
  EXPECT_TRUE(m->menus()->Mixer1->isVisible());
}

TEST_F(ShellTest, UnknownDevShowsNotConnectedAndKeepsLayout) {
  createApp();
  TZelvan_main* m = main();
  report("DEV36\r\n");
  // The timer is stopped first, so isActive below shows that the unknown identity restarts it.
  m->tick().Timer1()->stop();
  report("DEV12\r\n");
  // An unknown identity shows the bold not-connected text and picture, but keeps the layout and
  // LastAppliedModel of 36.
  EXPECT_EQ(m->connection()->text(), QStringLiteral("Device NOT connected"));
  EXPECT_TRUE(m->connection()->font().bold());
  EXPECT_TRUE(m->Image_connected()->isHidden());
  EXPECT_FALSE(m->Image_not_connected()->isHidden());
  EXPECT_TRUE(m->tick().Timer1()->isActive());
  EXPECT_EQ(m->modelLayout().LastAppliedModel, 36u);
  EXPECT_TRUE(m->memoryLists().FRAME_Combologo[0]->GetItemVisible(6));
}

TEST_F(ShellTest, EmbeddedOnlyHidesMixerAndMatrixUntilAModelIsApplied) {
  // Option.ini is written before createApp so start-up reads EmbeddedOnly=1.
  writeFile(path(QStringLiteral("Option.ini")), "COM1=/dev/null\r\nEmbeddedOnly=1\r\n" + noDeviceComLines());
  createApp();
  TZelvan_main* m = main();
  EXPECT_FALSE(m->menus()->Mixer1->isVisible());
  EXPECT_FALSE(m->menus()->Matrix1->isVisible());
  EXPECT_TRUE(m->menus()->EmbeddedSE->isVisible());
  // Applying any model, even one with EmbeddedSE disabled, brings Mixer and Matrix back.
  report("DEV27\r\n");
  EXPECT_TRUE(m->menus()->Mixer1->isVisible());
  EXPECT_TRUE(m->menus()->Matrix1->isVisible());
  EXPECT_TRUE(m->menus()->EmbeddedSE->isVisible());
  EXPECT_FALSE(m->menus()->EmbeddedSE->isEnabled());
}

TEST_F(ShellTest, EmbeddedOnlyOtherValuesHaveNoEffect) {
  // Only the value 1 counts; "yes" leaves the Mixer and Matrix items visible.
  writeFile(path(QStringLiteral("Option.ini")), "EmbeddedOnly=yes\r\n" + noDeviceComLines());
  createApp();
  EXPECT_TRUE(main()->menus()->Mixer1->isVisible());
  EXPECT_TRUE(main()->menus()->Matrix1->isVisible());
}

TEST_F(ShellTest, ConnectedAndReadyDriveTheConnectingPanel) {
  createApp();
  TZelvan_main* m = main();
  // Once the link is connected but not ready, the connecting button is shown, enabled, with a
  // tooltip, and the LAN dialog's OK button is available.
  connectLink();
  EXPECT_FALSE(m->BitBtn_initial_please()->isHidden());
  EXPECT_TRUE(m->BitBtn_initial_please()->isEnabled());
  EXPECT_EQ(m->BitBtn_initial_please()->toolTip(), QStringLiteral("PLEASE WAIT"));
  EXPECT_TRUE(m->windows().lanDialog->BOk->isVisibleTo(m->windows().lanDialog));
  link()->SupervisorTick();  // state 3: asks for everything
  link()->SupervisorTick();  // state 4: ready
  ASSERT_TRUE(link()->Ready());
  // Becoming ready hides the connecting button.
  EXPECT_TRUE(m->BitBtn_initial_please()->isHidden());
  // Not connected any more: the panel goes away and Apply with it.
  link()->setForceConn(false);
  link()->SupervisorTick();
  link()->SupervisorTick();
  EXPECT_FALSE(link()->Connected());
  // Losing the link hides and disables the button, and hides the LAN dialog's OK button.
  EXPECT_TRUE(m->BitBtn_initial_please()->isHidden());
  EXPECT_FALSE(m->BitBtn_initial_please()->isEnabled());
  // isVisibleTo is used because the dialog itself is hidden.
  EXPECT_FALSE(m->windows().lanDialog->BOk->isVisibleTo(m->windows().lanDialog));
}

TEST_F(ShellTest, DeviceLanDialogFollowsTheLinkWhileHidden) {
  createApp();
  TRs232LanDlg* d = main()->windows().lanDialog;
  ASSERT_FALSE(d->isVisible());
  // Clicking the RS232 radio button sets Mode to 1, a start that differs from both LAN modes
  // below.
  d->RBRs232->click();
  ASSERT_EQ(d->Mode(), 1);
  // The main window's handlers carry every LAN report into the dialog.
  report("TCP0\r\n");
  EXPECT_EQ(d->Mode(), 2);
  EXPECT_TRUE(d->ERemoteAddr->isEnabled());
  report("TCP1\r\n");
  EXPECT_EQ(d->Mode(), 3);
  EXPECT_FALSE(d->ERemoteAddr->isEnabled());
  // ADIP picks which address the following IPA to IPD octets and PORT fill: 1 for local, 2 for
  // remote, 3 for the gateway, which has no port.
  report("ADIP1\r\nIPA_172\r\nIPB_16\r\nIPC_0\r\nIPD_5\r\nPORT3333\r\n");
  EXPECT_EQ(d->ELocalAddr->text(), QStringLiteral("172.16.0.5"));
  EXPECT_EQ(d->ELocalPort->text(), QStringLiteral("3333"));
  report("ADIP2\r\nIPA_10\r\nIPB_0\r\nIPC_0\r\nIPD_9\r\nPORT2222\r\n");
  EXPECT_EQ(d->ERemoteAddr->text(), QStringLiteral("10.0.0.9"));
  EXPECT_EQ(d->ERemotePort->text(), QStringLiteral("2222"));
  report("ADIP3\r\nIPA_10\r\nIPB_0\r\nIPC_0\r\nIPD_254\r\n");
  EXPECT_EQ(d->EGatewayAddr->text(), QStringLiteral("10.0.0.254"));
  report("NTMK16\r\n");
  // The dialog copies the link's own netmask text for NTMK16 instead of a fixed dotted value.
  EXPECT_EQ(d->ENetMask->text(), link()->NETMASK());
  EXPECT_NE(d->ENetMask->text(), QStringLiteral("255.255.255.0"));
}

TEST_F(ShellTest, ReadyKeepsKeysWhenSelectedKeyMatchesDeviceEffect) {
  createApp();
  // The key is created on the Effects page with the name the ready handler looks for, and checked
  // before the link connects.
  auto* key = new QPushButton(main()->page(QStringLiteral("Effects")));
  key->setObjectName(QStringLiteral("SpeedButton_Effet1"));
  key->setCheckable(true);
  key->setChecked(true);
  connectLink();
  report("EFF0\r\n");  // key 1 holds Cut (kind 0)
  link()->SupervisorTick();
  link()->SupervisorTick();
  ASSERT_TRUE(link()->Ready());
  // The key stays checked because EFF0 reports Cut, kind 0, the effect that key 1 holds.
  EXPECT_TRUE(key->isChecked());
}

TEST_F(ShellTest, VersionDisplays) {
  createApp();
  TZelvan_main* m = main();
  TAbout_Graphic_install* about = m->windows().about;
  // K_161 shows as four hex digits, 161 = 0xA1, giving "00A1"; I_2 gives "0002"; VERU1203 splits
  // into 12 and 03, shown as "12.3".
  report("K_161\r\nI_2\r\nVERU1203\r\nMTBX5\r\n");
  EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("label_k"))->text(), QStringLiteral("K = 00A1"));
  EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("label_I"))->text(), QStringLiteral("I  = 0002"));
  EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("label_verupd"))->text(), QStringLiteral("Version : 12.3"));
  EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("muxout_MTBmax"))->text(), QStringLiteral("1"));
  EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("muxout_MFX"))->text(), QStringLiteral("0"));
  // The About menu writes the application's own version.
  m->AboutOkrimLOGOClick();
  const FileVersion v = fileVersion();
  EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Label_version"))->text(), versionCaption(v));
  EXPECT_TRUE(about->isVisible());
  about->hide();
  EXPECT_EQ(versionCaption(parseFileVersion(QStringLiteral("3.4.0.12"))), QStringLiteral("Version : 3.04.00.12"));
}

TEST_F(ShellTest, FirmwareVersionAgainstModelShowsUpdateNotice) {
  createApp();
  TZelvan_main* m = main();
  // A version without an identity has nothing to compare against, so the notice stays hidden.
  report("V_99\r\n");  // no model yet: nothing
  EXPECT_TRUE(m->Panel_updater()->isHidden());
  report("DEV36\r\nV_27\r\n");  // expected firmware of DEV 36
  EXPECT_TRUE(m->Panel_updater()->isHidden());
  // A device version that differs from the model's expected one shows the notice; here the
  // software text uses fileDescription().
  report("V_28\r\n");
  EXPECT_FALSE(m->Panel_updater()->isHidden());
  EXPECT_EQ(m->Label_updater()->text(), QStringLiteral("       New ") + fileDescription() +
                                          QStringLiteral(" Software available, download update recommended !"));
  // For DEV27 with V_12 the notice reads as a firmware notice with productName(), and the text has
  // one more leading space.
  report("DEV27\r\nV_12\r\n");
  EXPECT_EQ(m->Label_updater()->text(), QStringLiteral("        New ") + productName() +
                                          QStringLiteral(" Firmware available, download update recommended !"));
}

TEST_F(ShellTest, HotKeyOpensDebugConsoleOnlyOverConnectionLabel) {
  createApp();
  TZelvan_main* m = main();
  // With the pointer not over the connection label, dbg() does nothing.
  m->dbg();
  EXPECT_FALSE(m->windows().debug->isVisible());
  QEvent enter(QEvent::Enter);
  // An Enter event on the label sets PointerOverConnectionLabel, and Leave clears it; dbg() opens
  // the debug console only while it is set.
  QCoreApplication::sendEvent(m->connection(), &enter);
  EXPECT_TRUE(m->connectionIndication().PointerOverConnectionLabel);
  m->dbg();
  EXPECT_TRUE(m->windows().debug->isVisible());
  m->windows().debug->hide();
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(m->connection(), &leave);
  m->dbg();
  EXPECT_FALSE(m->windows().debug->isVisible());
  // Ctrl+Insert is an application-wide shortcut, so it works from any window of the program.
  EXPECT_EQ(m->HotKey()->key(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
  EXPECT_EQ(m->HotKey()->context(), Qt::ApplicationShortcut);
  // The key itself, typed in the main window with the pointer over the label.
  m->show();
  m->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m));
  QCoreApplication::sendEvent(m->connection(), &enter);
  QTest::keyClick(m, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_TRUE(m->windows().debug->isVisible());
  m->windows().debug->hide();
  m->hide();
}

TEST_F(ShellTest, ModeMenuSendsModeRegisters) {
  createApp();
  connectLink();
  QStringList sent;
  // Each string sent is recorded through the link's callback, giving the full order.
  link()->OnSentString = [&](QObject*, int) { sent << link()->sentString(); };
  main()->windows().settings->show();
  // Choosing Mixer also closes the matrix settings window.
  main()->Mixer1Click();
  EXPECT_FALSE(main()->windows().settings->isVisible());
  main()->Matrix1Click();
  main()->EmbeddedSEClick();
  // The three clicks together send these five strings in this order, each a value followed by a
  // register tag.
  EXPECT_EQ(sent, QStringList({"0eB", "0MM", "0eB", "1MM", "1eB"}));
}

TEST_F(ShellTest, ControlsMenuAsksBeforeErasing) {
  createApp();
  connectLink();
  QStringList sent;
  link()->OnSentString = [&](QObject*, int) { sent << link()->sentString(); };
  // The first confirmation is declined and the second accepted.
  dialogs_.confirmAnswers = {false, true};
  main()->menus()->EraseAllMemories->trigger();
  // A declined confirmation sends nothing.
  EXPECT_TRUE(sent.isEmpty());
  main()->menus()->EraseAllMemories->trigger();
  EXPECT_EQ(sent, QStringList({"1ye"}));
  // Both triggers asked, so two dialogs were shown.
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[0].text, QStringLiteral("Are you sure you want erase all memories ?"));
  main()->menus()->Frame_Alert_Frame[3]->trigger();  // frame 4: FRAMEALERT 13
  EXPECT_EQ(sent.last(), QStringLiteral("13yF"));
}

TEST_F(ShellTest, PullDownAndDemoItemsFollowTheDevice) {
  createApp();
  connectLink();
  TMainMenus* menus = main()->menus();
  QStringList sent;
  link()->OnSentString = [&](QObject*, int) { sent << link()->sentString(); };
  // The checks start from the device's reports, not from what the menu last sent.
  report("EPD0\r\nDEMO0\r\n");
  EXPECT_TRUE(menus->PullDown_Off->isChecked());
  EXPECT_TRUE(menus->Demo_No->isChecked());
  // Choosing sends the tag; the check stays until the device reports.
  menus->PullDown_Auto->trigger();
  menus->Demo_Yes->trigger();
  EXPECT_EQ(sent, QStringList({"1QE", "1yd"}));
  EXPECT_TRUE(menus->PullDown_Off->isChecked());
  EXPECT_FALSE(menus->PullDown_Auto->isChecked());
  EXPECT_TRUE(menus->Demo_No->isChecked());
  // Device reports move the checks; the paired items act as radio groups.
  report("EPD1\r\nDEMO1\r\n");
  EXPECT_TRUE(menus->PullDown_Auto->isChecked());
  EXPECT_FALSE(menus->PullDown_Off->isChecked());
  EXPECT_TRUE(menus->Demo_Yes->isChecked());
  EXPECT_FALSE(menus->Demo_No->isChecked());
  report("EPD0\r\n");
  EXPECT_TRUE(menus->PullDown_Off->isChecked());
}

TEST_F(ShellTest, AnimationStripIsCutIntoPicturesAndABadFileIsIgnored) {
  // The strip holds three frames, each 64 pixels wide and 64 high.
  QImage strip(64 * 3, 64, QImage::Format_RGB32);
  strip.fill(Qt::white);
  ASSERT_TRUE(strip.save(path(QStringLiteral("appdir/AnimationEffects.bmp")), "BMP"));
  createApp();
  ASSERT_EQ(main()->state().ImageList_animation_effects.count(), 3);
  // Kept at the preview's size.
  EXPECT_EQ(main()->state().ImageList_animation_effects.frame(2).size(), QSize(32, 32));
  // The application is destroyed before the file is replaced, so the next createApp reads the new
  // contents.
  app_.reset();
  // A "BM" header followed by 50 bytes of 0xff is not a valid bitmap, so loading yields an empty
  // list instead of failing start-up.
  writeFile(path(QStringLiteral("appdir/AnimationEffects.bmp")), QByteArray("BM") + QByteArray(50, '\xff'));
  createApp();
  EXPECT_TRUE(main()->state().ImageList_animation_effects.isEmpty());
}

TEST_F(ShellTest, AnimationStripIsFoundInTheInstalledLayoutAndTheOneBesideTheProgramWins) {
  // Installed: <prefix>/bin/zelvan-remote reads <prefix>/share/zelvan-remote.
  auto saveStrip = [](const QString& file, int frames) {
    QImage strip(64 * frames, 64, QImage::Format_RGB32);
    strip.fill(Qt::white);
    return QDir().mkpath(QFileInfo(file).absolutePath()) && strip.save(file, "BMP");
  };
  // Only the installed-layout strip exists here, with two frames.
  ASSERT_TRUE(saveStrip(path(QStringLiteral("share/zelvan-remote/AnimationEffects.bmp")), 2));
  createApp();
  EXPECT_EQ(main()->state().ImageList_animation_effects.count(), 2);
  app_.reset();
  // With a five-frame strip beside the program as well, the count of 5 shows that strip takes
  // precedence.
  ASSERT_TRUE(saveStrip(path(QStringLiteral("appdir/AnimationEffects.bmp")), 5));
  createApp();
  EXPECT_EQ(main()->state().ImageList_animation_effects.count(), 5);
}

TEST_F(ShellTest, AboutWindowChecksumsAndTestCodeFollowTheDevice) {
  createApp();
  TAbout_Graphic_install* about = main()->windows().about;
  ASSERT_TRUE(about);
  // SK_4660 shows as hex: 4660 = 0x1234, giving "VKM = 1234"; sf_255 gives "00FF"; $42 is shown as
  // given.
  report("SK_4660\r\nsf_255\r\n$42\r\n");
  // A missing label yields "<missing>", so the comparison fails with a readable value instead of
  // dereferencing null.
  auto text = [about](const char* name) {
    auto* l = about->findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<missing>");
  };
  EXPECT_EQ(text("Label_VKM"), QStringLiteral("VKM = 1234"));
  EXPECT_EQ(text("Label_test_code"), QStringLiteral("42"));
  // Only the end of the text is checked, leaving the label's prefix free.
  EXPECT_TRUE(text("Label_VFP").endsWith(QStringLiteral("= 00FF"))) << text("Label_VFP").toStdString();
}
