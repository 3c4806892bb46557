// Logo keying and placement: assignment lists, transparency slider, paced
// position and size sliders, edit boxes, fades, format rows, the page
// layout by mode and the answers the framing windows hear.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "keying_test_support.h"
#include "panel/keying/logo_memories.h"
#include "panel/keying/logo_placement.h"
#include "widgets/widget_helpers.h"
#include "widgets/uidialogs.h"

using namespace keying_test;

namespace {

// One notification to a framing window: size tells a size answer from a position answer, and
// horizontal tells the axis.
struct Answer {
  TLogoFramingWindow* window;
  bool size;
  bool horizontal;
  bool operator==(const Answer& o) const {
    return window == o.window && size == o.size && horizontal == o.horizontal;
  }
};

// Fixture with the shared logo controls and one TLogoPlacement per output. Each output's
// framing-window answers are collected in answers.
class PlacementTest : public KeyingTest {
 protected:
  // Each page gets a placement area at y 40, 740 by 240. The common controls are built over both
  // areas and put into ctx before the placements are built, and they register their routes.
  void SetUp() override {
    KeyingTest::SetUp();
    for (int o = 1; o <= 2; ++o) {
      areas[size_t(o - 1)] = new QWidget(host->pages[size_t(o - 1)]);
      areas[size_t(o - 1)]->setGeometry(0, 40, 740, 240);
    }
    // The eight display buttons of the Main input strip, used to check when a mode enables or
    // disables them.
    for (int k = 1; k <= 8; ++k) display[size_t(k - 1)] = host->inputStrips[0]->displayButton(k);
    common = std::make_unique<TLogoCommonControls>(ctx);
    ctx.common = common.get();
    common->build(areas[0], areas[1]);
    common->addRoutes(router);
    for (int o = 1; o <= 2; ++o) {
      auto& p = placement[size_t(o - 1)];
      p = std::make_unique<TLogoPlacement>(ctx, o);
      ctx.placement[size_t(o - 1)] = p.get();
      p->build(host->pages[size_t(o - 1)], areas[size_t(o - 1)]);
      p->addRoutes(router);
      // startUp runs before the hook is set and sent is cleared, so nothing it does reaches a
      // test's checks.
      p->startUp();
      p->framingAnswered = [this](TLogoFramingWindow* w, bool size, bool h) {
        answers.push_back({w, size, h});
      };
    }
    sent.clear();
  }

  // Kind 0 is the frame list, kind 1 logo 1 and kind 2 logo 2. Input runs 1 to 8, and output
  // defaults to Main.
  TSmallCombo* combo(int kind, int input, int output = 1) {
    return host->combos[size_t(output - 1)][size_t(kind)][size_t(input - 1)];
  }
  TLogoFramingWindow* framing(int output, Framing f) { return host->framingWindow(output, f); }
  // Text alone sends nothing; only Return makes the box act, as the tests show.
  static void enter(QLineEdit* field, const QString& text) {
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  // Presses at local point 5,5, inside even the smallest control checked.
  static void press(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  static void release(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  // A positive dy turns the wheel away from the user, a negative dy toward the user.
  static void wheel(QWidget* w, int dy) {
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, dy), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  }
  // Feeds the device's echo of the last command until nothing more is sent;
  // checks that every answer lets at most one command out.
  void answerUntilQuiet(const char* replyName, const char* code) {
    for (int round = 0; round < 20; ++round) {
      const qsizetype before = sent.size();
      QString last = sent.back();
      ASSERT_TRUE(last.endsWith(QLatin1String(code)));
      last.chop(qsizetype(strlen(code)));
      feed({QByteArray(replyName).append(last.toLatin1()).constData()});
      // A single answer may release at most one held value.
      ASSERT_LE(sent.size(), before + 1);
      // An answer that sends nothing means the buffer is empty. The 20 rounds bound the loop so a
      // buffer that never drains fails instead of hanging.
      if (sent.size() == before) return;
    }
    FAIL() << "the buffer never drained";
  }

  std::array<QWidget*, 2> areas{};
  std::array<QPushButton*, 8> display{};
  std::unique_ptr<TLogoCommonControls> common;
  std::array<std::unique_ptr<TLogoPlacement>, 2> placement;
  std::vector<Answer> answers;
};

// ------------------------------------------------------------------ build

TEST_F(PlacementTest, BuildsTheNamedControlsOfBothPagesAndStrips) {
  // The Main page names end in M, or in no suffix for the shared controls.
  for (const char* n : {"BitBtn_mouse_menuitem_cadrelogo_1M",
                        "Label_lhpos_1M",
                        "ScrollBar_hpos_logo_1M",
                        "Edit_lhpos_1M",
                        "Bevel_hpos_logo_1M",
                        "Label_lvpos_1M",
                        "ScrollBar_vpos_logo_1M",
                        "Edit_lvpos_1M",
                        "Bevel_vpos_logo_1M",
                        "BitBtn_mouse_menuitem_cadrelogo_2M",
                        "ScrollBar_hpos_logo_2M",
                        "Edit_lvpos_2M",
                        "new_ScrollBar_hpos_logo_1M",
                        "new_Edit_lhpos_1M",
                        "new_ScrollBar_vpos_logo_1M",
                        "new_Edit_lvpos_1M",
                        "new_ScrollBar_hsiz_logo_1M",
                        "new_ScrollBar_vsiz_logo_1M",
                        "Edit_hsize_logo_1M",
                        "Edit_vsize_logo_1M",
                        "Panel_record_frame_image_M",
                        "new_ScrollBar_hpos_video_M",
                        "new_Edit_vsize_M",
                        "Label_outformat_logo_1",
                        "Label_outformat_logo_2",
                        "new_ScrollBar_luma_key_",
                        "new_Edit_luma_key_",
                        "ScrollBar_black_logo",
                        "Edit_black_logo",
                        "ScrollBar_Logo_Fade_duration",
                        "Edit_Logo_Fade_duration",
                        "ScrollBar_Frame_Fade_dration",
                        "Edit_Frame_Fade_duration_M"})
    EXPECT_NE(host->pages[0]->findChild<QWidget*>(QString::fromLatin1(n)), nullptr) << n;
  // The Preview page uses the P suffixes, and the shared controls have a _P copy of their own.
  for (const char* n :
       {"BitBtn_mouse_menuitem_cadrelogo_1P", "ScrollBar_hpos_logo_1P", "Edit_lhpos_1P",
        "ScrollBar_vpos_logo_2P", "new_ScrollBar_hsiz_logo_1P", "Edit_vsize_logo_1P",
        "Panel_record_frame_image_P", "new_ScrollBar_hsiz_video_P", "new_Edit_hpos_P", "Label_outformat_logo_1_P", "Label_outformat_logo_2_P",
        "new_ScrollBar_luma_key__P", "new_Edit_luma_key__P", "ScrollBar_black_logo_P",
        "Edit_Logo_Fade_duration_P", "ScrollBar_Frame_Fade_dration_P", "Edit_Frame_Fade_duration_P"})
    EXPECT_NE(host->pages[1]->findChild<QWidget*>(QString::fromLatin1(n)), nullptr) << n;

  // The size slider starts at 5, black level stops at 7, and the fades run from 15 and from 5 to
  // 50.
  EXPECT_EQ(find<QScrollBar>("new_ScrollBar_hsiz_logo_1M")->minimum(), 5);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_black_logo")->maximum(), 7);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_Logo_Fade_duration")->minimum(), 15);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_Frame_Fade_dration")->minimum(), 5);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_Frame_Fade_dration")->maximum(), 50);
  EXPECT_EQ(find<QPushButton>("BitBtn_mouse_menuitem_cadrelogo_1M")->text(), "Mouse");

  // Each paced slider owns one named buffer: 8 per output, for positions 1 and 2, the capture
  // position and the size, each on both axes.
  QStringList buffers;
  for (auto& p : placement)
    for (auto* b : p->findChildren<QObject*>(QRegularExpression("^Tamponvar_"))) buffers << b->objectName();
  // Sorted so the check does not depend on the order children were made.
  buffers.sort();
  EXPECT_EQ(
      buffers,
      (QStringList{"Tamponvar_LHPCAPM", "Tamponvar_LHPCAPP", "Tamponvar_LHPOS1M", "Tamponvar_LHPOS1P",
                   "Tamponvar_LHPOS2M", "Tamponvar_LHPOS2P", "Tamponvar_LHSIZ1M", "Tamponvar_LHSIZ1P",
                   "Tamponvar_LVPCAPM", "Tamponvar_LVPCAPP", "Tamponvar_LVPOS1M", "Tamponvar_LVPOS1P",
                   "Tamponvar_LVPOS2M", "Tamponvar_LVPOS2P", "Tamponvar_LVSIZ1M", "Tamponvar_LVSIZ1P"}));

  // The eight transparency pictures stand above the eight inputs, 20 by 20 at y 59, and each has
  // its input number as Tag.
  const int lefts[] = {59, 141, 224, 307, 389, 472, 555, 638};
  for (int k = 1; k <= 8; ++k) {
    auto* img =
        host->strips[0]->findChild<QWidget*>(QStringLiteral("Image_Transparence_logoM_pchan%1").arg(k));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->geometry(), QRect(lefts[k - 1], 59, 20, 20));
    EXPECT_EQ(img->property("Tag").toInt(), k);
    EXPECT_EQ(img->toolTip(), "Transparency");
    auto* imgP =
        host->strips[1]->findChild<QWidget*>(QStringLiteral("Image_Transparence_logoP_pchan%1").arg(k));
    ASSERT_NE(imgP, nullptr);
    EXPECT_EQ(imgP->toolTip(), "Transparence");
  }
  // The row captions exist only in the Main window.
  EXPECT_EQ(find<QLabel>("new_Label_nmbr_logos")->text(), ":Frames\r\n\r\n:Logos\r\n\r\n:Display");
  EXPECT_EQ(host->matrixWindow.findChild<QLabel*>("new_Label_nmbr_logos"), nullptr);
  auto* sliderM = find<QScrollBar>("LMDScrollBar_Transparence_lptransM");
  auto* sliderP = find<QScrollBar>("LMDScrollBar_Transparence_lptransP");
  EXPECT_EQ(sliderM->parentWidget(), &host->mainWindow);
  EXPECT_EQ(sliderP->parentWidget(), &host->matrixWindow);
  // Each output's transparency slider is a child of its own window, hidden at first, vertical, and
  // counts 0 to 160 in tenths.
  EXPECT_TRUE(sliderM->isHidden());
  EXPECT_EQ(sliderM->maximum(), 160);
  EXPECT_EQ(sliderM->orientation(), Qt::Vertical);
}

// ------------------------------------------------------------ assignment

TEST_F(PlacementTest, FrameChoiceSendsSlotsAndTheReportPutsTheLists) {
  // Slot values 5 and 6 are Logos 3 and 4 (Logo k is memory k plus 2), and they show at indices 3
  // and 4.
  feed({"PCH2", "LPGA5", "LPGB6"});
  EXPECT_EQ(combo(1, 2)->ItemIndex(), 3);
  EXPECT_EQ(combo(2, 2)->ItemIndex(), 4);
  sent.clear();
  // Index 3 on a six-frame model is Frame 3, memory 11. The channel is selected first, the frame
  // goes to slot A and slot B is emptied, because a frame excludes logos.
  choose(combo(0, 2), 3);  // Frame 3 on a six-frame model
  EXPECT_EQ(sent, (QStringList{"2PC", "11LA", "0LB"}));
  feed({"LPGA11"});
  // The reported frame fills the frame list and puts both logo lists on None.
  EXPECT_EQ(combo(0, 2)->ItemIndex(), 3);
  EXPECT_EQ(combo(1, 2)->ItemIndex(), 0);
  EXPECT_EQ(combo(2, 2)->ItemIndex(), 0);
  EXPECT_EQ(ctx.mirror(1).slot1[2], 11u);
  // Setting the lists from the report sent nothing.
  EXPECT_EQ(sent.size(), 3);
}

TEST_F(PlacementTest, SecondLogoOverAFrameEmptiesSlotOneFirst) {
  // Slot 1 holds memory 1, a frame.
  feed({"PCH3", "LPGA1"});
  sent.clear();
  // Logo 2 index 4 is Logo 4, memory 6. The frame has to leave slot 1 first, so 0LA goes out
  // before 6LB.
  choose(combo(2, 3), 4);
  EXPECT_EQ(sent, (QStringList{"3PC", "0LA", "6LB"}));
  // With a logo in slot 1 only slot 2 is written.
  feed({"LPGA5"});
  sent.clear();
  // Slot 1 already holds a logo, memory 5, so only slot B is written: index 2 gives memory 4.
  choose(combo(2, 3), 2);
  EXPECT_EQ(sent, (QStringList{"3PC", "4LB"}));
  sent.clear();
  // Logo 1 index 8 is Logo 8, memory 10, in slot A.
  choose(combo(1, 3), 8);
  EXPECT_EQ(sent, (QStringList{"3PC", "10LA"}));
  sent.clear();
  choose(combo(2, 3), 0);
  EXPECT_EQ(sent, (QStringList{"3PC", "0LB"}));
}

TEST_F(PlacementTest, NoneThatSendsNothingPutsTheListsBackOnTheSlots) {
  // PCH4 selects input 4, and slot 1 holds Frame 1.
  feed({"PCH4", "LPGA1"});
  combo(2, 4)->SetItemIndex(5);  // a stale list
  sent.clear();
  // Choosing None for logo 1 while slot 1 holds a frame sends nothing. All three lists are then
  // put back from the slots, so the stale logo 2 index 5 goes back to 0.
  choose(combo(1, 4), 0);  // logo 1 "None" while slot 1 holds a frame
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(combo(0, 4)->ItemIndex(), 1);
  EXPECT_EQ(combo(1, 4)->ItemIndex(), 0);
  EXPECT_EQ(combo(2, 4)->ItemIndex(), 0);

  feed({"LPGA7"});  // Logo 5 in slot 1
  sent.clear();
  // A frame None while slot 1 holds Logo 5 sends nothing either, and logo 1 stays at index 5.
  choose(combo(0, 4), 0);  // frame "None" while slot 1 holds a logo
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(combo(1, 4)->ItemIndex(), 5);
  // Logo 1 "None" with a logo in slot 1 does send.
  choose(combo(1, 4), 0);
  EXPECT_EQ(sent, (QStringList{"4PC", "0LA"}));
}

TEST_F(PlacementTest, ChoiceWhileDisconnectedPutsTheListBack) {
  feed({"PCH2", "LPGA4"});
  link.setForceConn(false);
  link.SupervisorTick();
  ASSERT_FALSE(link.Connected());
  sent.clear();
  // With the link down nothing is sent, and the list returns to the slot's value: memory 4 is Logo
  // 2, index 2.
  choose(combo(1, 2), 6);
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(combo(1, 2)->ItemIndex(), 2);
}

TEST_F(PlacementTest, DeviceSlotsSetTheListsByKind) {
  feed({"PCH5", "LPGA6", "LPGB4"});
  EXPECT_EQ(combo(0, 5)->ItemIndex(), 0);
  EXPECT_EQ(combo(1, 5)->ItemIndex(), 4);
  EXPECT_EQ(combo(2, 5)->ItemIndex(), 2);
  // Emptying slot 1 clears only the logo 1 list.
  feed({"LPGA0"});  // slot 1 emptied: logo 2 stays
  EXPECT_EQ(combo(1, 5)->ItemIndex(), 0);
  EXPECT_EQ(combo(2, 5)->ItemIndex(), 2);
  // Memory 2 is Frame 2, index 2. A frame puts both logo lists on None.
  feed({"LPGA2"});  // a frame clears both logo lists
  EXPECT_EQ(combo(0, 5)->ItemIndex(), 2);
  EXPECT_EQ(combo(2, 5)->ItemIndex(), 0);
  // Memory 9 is Logo 7, index 7. A logo in slot 2 sends the frame list to None.
  feed({"LPGB9"});  // logo 2 was at None: the frame list goes to None too
  EXPECT_EQ(combo(2, 5)->ItemIndex(), 7);
  EXPECT_EQ(combo(0, 5)->ItemIndex(), 0);
  feed({"LPGB0"});
  EXPECT_EQ(combo(2, 5)->ItemIndex(), 0);
  EXPECT_EQ(ctx.mirror(1).slot2[5], 0u);
  // Other inputs are untouched.
  EXPECT_EQ(combo(0, 6)->ItemIndex(), 0);
  EXPECT_EQ(combo(1, 6)->ItemIndex(), 0);
}

TEST_F(PlacementTest, ReportsWithChannelZeroReachEveryInput) {
  // With channel 0, the reports fill slot 1 of every input, 0 to 8. Memory 12 is Frame 4, index 4;
  // on Preview, 7 is Logo 5, index 5.
  feed({"PCH0", "LPGA12", "lpga7"});
  for (int k = 0; k <= 8; ++k) EXPECT_EQ(ctx.mirror(1).slot1[size_t(k)], 12u) << k;
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(combo(0, k)->ItemIndex(), 4) << k;
    EXPECT_EQ(combo(1, k, 2)->ItemIndex(), 5) << k;
  }
  // Slot 2 and the transparency are spread to all eight inputs in the same way.
  feed({"PCH0", "LPGB3", "LPTM9"});
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(combo(2, k)->ItemIndex(), 1) << k;
    EXPECT_EQ(ctx.mirror(1).transparency[size_t(k)], 9u) << k;
  }
  // A later None choice reads the slot the broadcast filled.
  sent.clear();
  // Slot 1 of input 6 holds Frame 4, so logo 1 None sends nothing.
  choose(combo(1, 6), 0);  // slot 1 holds Frame 4, not a logo
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(PlacementTest, PreviewListsUseThePreviewRegisters) {
  feed({"PCH1", "lpga1"});
  sent.clear();
  // Preview logo 2 index 1 is memory 3. Slot 1 holds a frame, so it is emptied first, in lowercase
  // registers; the channel command has no Preview form.
  choose(combo(2, 1, 2), 1);
  EXPECT_EQ(sent, (QStringList{"1PC", "0lA", "3lB"}));
  EXPECT_EQ(combo(2, 1)->ItemIndex(), 0);  // Main lists are not Preview's
}

// ------------------------------------------------------- paced sliders

TEST_F(PlacementTest, FastDragSendsTheFirstAtOnceAndTheRestOnAnswers) {
  QScrollBar* bar = find<QScrollBar>("ScrollBar_hpos_logo_1M");
  // While the slider is held down, only the first position goes out; later positions wait in the
  // buffer.
  bar->setSliderDown(true);
  for (int pos : {10, 20, 30, 40, 50, 60}) bar->setSliderPosition(pos);
  EXPECT_EQ(sent, QStringList{"10LH"});
  // The drag mark is 1 while the slider is held.
  EXPECT_EQ(zelvan::ui::dragMark(bar), 1);
  // The answer fills the edit box but leaves a dragged slider where the operator holds it.
  feed({"LHPA10"});
  EXPECT_EQ(sent.size(), 2);
  EXPECT_EQ(find<QLineEdit>("Edit_lhpos_1M")->text(), "10");
  EXPECT_EQ(bar->value(), 60);  // dragged: the report does not move it
  // Each answer lets one held value out until the last one, 60, has gone.
  answerUntilQuiet("LHPA", "LH");
  EXPECT_EQ(sent.back(), "60LH");
  bar->setSliderDown(false);
  release(bar);
  // After the release the mark is 0 and the buffer drains. From then on a report moves the slider.
  EXPECT_EQ(zelvan::ui::dragMark(bar), 0);
  answerUntilQuiet("LHPA", "LH");
  feed({"LHPA33"});
  EXPECT_EQ(bar->value(), 33);
}

TEST_F(PlacementTest, EveryPacedSliderHasItsOwnBuffer) {
  QScrollBar* h = find<QScrollBar>("new_ScrollBar_hsiz_logo_1M");
  QScrollBar* v = find<QScrollBar>("new_ScrollBar_vpos_logo_1M");
  QScrollBar* p = find<QScrollBar>("ScrollBar_vpos_logo_2P");
  // Within one buffer, the second value, 120, waits behind 100. The other sliders send their first
  // values at once because their buffers are apart.
  h->setSliderPosition(100);
  h->setSliderPosition(120);
  v->setSliderPosition(7);
  p->setSliderPosition(9);
  EXPECT_EQ(sent, (QStringList{"100LW", "7Lu", "9lv"}));
  // This is the answer for the capture position. It resends 7Lu, and the 120LW held in the size
  // buffer stays waiting.
  feed({"LVCP7"});  // the capture answer leaves the size buffer waiting
  ASSERT_EQ(sent.size(), 4);
  EXPECT_EQ(sent.back(), "7Lu");
  feed({"LVCP7"});
  EXPECT_EQ(sent.size(), 4);
  // Only the size answer, LHSA, lets 120LW out.
  feed({"LHSA100"});
  EXPECT_EQ(sent.size(), 5);
  answerUntilQuiet("LHSA", "LW");
  EXPECT_EQ(sent.back(), "120LW");
}

TEST_F(PlacementTest, EditBoxesSendOnEnterAndResendTheCurrentValueOutOfRange) {
  zelvan::ui::ScriptedDialogs dialogs;
  QLineEdit* e = find<QLineEdit>("Edit_lhpos_1M");
  // The current value is now 77.
  feed({"LHPA77"});
  // 200 is inside 0 to 255 and is sent. 300 and -1 are outside, so the current 77 is sent again.
  enter(e, "200");
  enter(e, "300");
  enter(e, "-1");
  EXPECT_EQ(sent, (QStringList{"200LH", "77LH", "77LH"}));
  sent.clear();
  // Text that is not a whole number brings a message and sends nothing.
  enter(e, "12a");
  enter(e, "1.5");
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(dialogs.messages().size(), 2);
  e->setText("5");
  QTest::keyClick(e, Qt::Key_A);
  EXPECT_TRUE(sent.isEmpty());
  // The Preview size box writes the lowercase register. The capture box answers 256 with its own
  // current value, 0.
  enter(find<QLineEdit>("Edit_vsize_logo_1P"), "64");
  enter(find<QLineEdit>("new_Edit_lhpos_1M"), "256");
  EXPECT_EQ(sent, (QStringList{"64lS", "0LU"}));
}

TEST_F(PlacementTest, DeviceValuesAreClampedBeforeTheyMoveSliders) {
  // Each register reports the largest value it can hold.
  feed({"LHPA4294967295", "LHSA0", "LVSA4294967295", "LLEV4294967295", "LBKC4294967295", "LLD4294967295",
        "LFD4294967295"});
  // A slider is clamped to its range, while its edit box shows the value as reported.
  EXPECT_EQ(find<QScrollBar>("ScrollBar_hpos_logo_1M")->value(), 255);
  EXPECT_EQ(find<QLineEdit>("Edit_lhpos_1M")->text(), "4294967295");
  // Size 0 is clamped up to the minimum, 5.
  EXPECT_EQ(find<QScrollBar>("new_ScrollBar_hsiz_logo_1M")->value(), 5);
  EXPECT_EQ(find<QScrollBar>("new_ScrollBar_vsiz_logo_1M")->value(), 255);
  EXPECT_EQ(find<QScrollBar>("new_ScrollBar_luma_key_")->value(), 255);
  EXPECT_EQ(find<QScrollBar>("new_ScrollBar_luma_key__P")->value(), 255);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_black_logo")->value(), 7);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_Logo_Fade_duration_P")->value(), 255);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_Frame_Fade_dration")->value(), 50);
  // The transparency reaches the slider clamped to 16, shown as 160 tenths.
  feed({"PCH2", "LPTM4294967295"});
  press(find<QWidget>("Image_Transparence_logoM_pchan2"));
  EXPECT_EQ(find<QScrollBar>("LMDScrollBar_Transparence_lptransM")->value(), 160);
}

// ------------------------------------------------------ framing windows

TEST_F(PlacementTest, SizeAnswersReachEveryShowingWindowThatUsesTheRegister) {
  TLogoFramingWindow* capture = framing(1, Framing::Capture);
  TLogoFramingWindow* logo1 = framing(1, Framing::Logo1);
  TLogoFramingWindow* logo2 = framing(1, Framing::Logo2);
  feed({"LHSA40"});
  // Answers go only to framing windows that are showing.
  EXPECT_TRUE(answers.empty());  // nothing showing
  capture->show();
  logo1->show();
  // The Capture and Logo 1 windows share the A size registers. Each report reaches both: first
  // horizontal, then vertical.
  feed({"LHSA40", "LVSA50"});
  EXPECT_EQ(answers,
            (std::vector<Answer>{
                {capture, true, true}, {logo1, true, true}, {capture, true, false}, {logo1, true, false}}));
  answers.clear();
  // LHPA reaches Logo 1 and LVCP reaches Capture, while the B register would reach only Logo 2,
  // which is hidden.
  feed({"LHPA5", "LVCP6", "LHSB7"});  // logo 2 is not showing
  EXPECT_EQ(answers, (std::vector<Answer>{{logo1, false, true}, {capture, false, false}}));
  answers.clear();
  capture->close();
  logo2->show();
  // Capture is closed, so LHSA reaches Logo 1 alone, and the B registers now reach Logo 2.
  feed({"LHSA40", "LVSB8", "LVPB9"});
  EXPECT_EQ(answers, (std::vector<Answer>{{logo1, true, true}, {logo2, true, false}, {logo2, false, false}}));
  answers.clear();
  TLogoFramingWindow* preview = framing(2, Framing::Capture);
  TLogoFramingWindow* preview1 = framing(2, Framing::Logo1);
  preview->show();
  preview1->show();
  // Preview's lowercase reports reach only Preview's windows.
  feed({"lhsa12", "lhcp3"});
  EXPECT_EQ(answers,
            (std::vector<Answer>{{preview, true, true}, {preview1, true, true}, {preview, false, true}}));
  for (auto* w : {logo1, logo2, preview, preview1}) w->close();
}

TEST_F(PlacementTest, MouseButtonsOpenTheWindowOfTheMode) {
  feed({"LMOD1"});
  // In Record logo, mode 1, the first Mouse button opens the capture window.
  find<QPushButton>("BitBtn_mouse_menuitem_cadrelogo_1M")->click();
  EXPECT_TRUE(framing(1, Framing::Capture)->isVisible());
  EXPECT_FALSE(framing(1, Framing::Logo1)->isVisible());
  framing(1, Framing::Capture)->close();
  // In use mode with logos in both slots of the on-air input, the two Mouse buttons open the two
  // logo windows.
  feed({"CH1", "PCH1", "LPGA3", "LPGB4", "LMOD0"});
  find<QPushButton>("BitBtn_mouse_menuitem_cadrelogo_1M")->click();
  find<QPushButton>("BitBtn_mouse_menuitem_cadrelogo_2M")->click();
  EXPECT_TRUE(framing(1, Framing::Logo1)->isVisible());
  EXPECT_TRUE(framing(1, Framing::Logo2)->isVisible());
  EXPECT_FALSE(framing(1, Framing::Capture)->isVisible());
  // The on-air input's slot 1 loses its logo: the logo 1 group is disabled
  // and its window closed; logo 2 keeps its own.
  feed({"LPGA0"});
  EXPECT_FALSE(find<QWidget>("ScrollBar_hpos_logo_1M")->isEnabled());
  EXPECT_FALSE(find<QWidget>("BitBtn_mouse_menuitem_cadrelogo_1M")->isEnabled());
  EXPECT_FALSE(framing(1, Framing::Logo1)->isVisible());
  EXPECT_TRUE(framing(1, Framing::Logo2)->isVisible());
  EXPECT_TRUE(find<QWidget>("Edit_lhpos_2M")->isEnabled());
  // Entering Record frame closes the logo 2 window as well.
  feed({"LMOD2"});
  EXPECT_FALSE(framing(1, Framing::Logo2)->isVisible());
}

// ------------------------------------------------------------ page layout

TEST_F(PlacementTest, PageLayoutFollowsTheMode) {
  QWidget* logo1 = find<QWidget>("Panel_logo1_position_M");
  QWidget* logo2 = find<QWidget>("Panel_logo2_position_M");
  QWidget* mouse1 = find<QWidget>("BitBtn_mouse_menuitem_cadrelogo_1M");
  QWidget* capture = find<QWidget>("Panel_capture_position_M");
  QWidget* size = find<QWidget>("Panel_capture_size_M");
  QWidget* picture = find<QWidget>("Panel_record_frame_image_M");
  QWidget* luma = find<QWidget>("Panel_luma_key_M");
  QWidget* back = find<QWidget>("Panel_back_colour_M");
  QWidget* logoFade = find<QWidget>("Panel_logo_fade_M");
  QWidget* frameFade = find<QWidget>("Panel_frame_fade_M");
  QWidget* captions = find<QWidget>("new_Label_nmbr_logos");
  // Hidden means hidden in its own right, whatever the parent does.
  auto shown = [](QWidget* w) { return !w->isHidden(); };

  // Use mode shows the logo panels with the Mouse button at 8,100, and keeps the captions,
  // displays and strip enabled.
  feed({"LMOD0"});
  EXPECT_TRUE(shown(logo1) && shown(logo2) && shown(mouse1) && shown(logoFade));
  EXPECT_FALSE(shown(capture) || shown(size) || shown(picture) || shown(luma) || shown(back) ||
               shown(frameFade));
  EXPECT_EQ(mouse1->pos(), QPoint(8, 100));
  EXPECT_TRUE(captions->isEnabled());
  EXPECT_TRUE(display[3]->isEnabled());
  EXPECT_TRUE(host->strips[0]->isEnabled());
  // Use mode runs the combo rule twice, first disabling and then enabling Main's combos.
  EXPECT_EQ(comboEnabling, (std::vector<std::pair<int, bool>>{{1, false}, {1, true}}));

  comboEnabling.clear();
  // Record logo shows the capture panels, moves the Mouse button to 328,100, and disables the
  // captions, the display buttons, the strip and the combos.
  feed({"LMOD1"});
  EXPECT_FALSE(shown(logo1) || shown(logo2) || shown(picture) || shown(logoFade) || shown(frameFade));
  EXPECT_TRUE(shown(mouse1) && mouse1->isEnabled() && shown(capture) && shown(size) && shown(luma) &&
              shown(back));
  EXPECT_EQ(mouse1->pos(), QPoint(328, 100));
  EXPECT_FALSE(captions->isEnabled());
  EXPECT_FALSE(display[0]->isEnabled());
  EXPECT_FALSE(host->strips[0]->isEnabled());
  EXPECT_EQ(comboEnabling, (std::vector<std::pair<int, bool>>{{1, false}}));

  // Record frame shows the picture, luma and colour panels and enables the strip again.
  feed({"LMOD2"});
  EXPECT_FALSE(shown(logo1) || shown(mouse1) || shown(capture) || shown(size) || shown(logoFade));
  EXPECT_TRUE(shown(picture) && shown(luma) && shown(back));
  EXPECT_TRUE(host->strips[0]->isEnabled());

  // Modes 3 and 4 hide every panel and disable the display buttons.
  for (const char* m : {"LMOD3", "LMOD4"}) {
    feed({m});
    for (QWidget* w : {logo1, logo2, mouse1, capture, size, picture, luma, back, logoFade, frameFade})
      EXPECT_FALSE(shown(w)) << m << " " << w->objectName().toStdString();
    EXPECT_FALSE(display[7]->isEnabled());
  }

  // The Preview page follows LMODEP alone.
  feed({"lmod1"});
  EXPECT_TRUE(shown(find<QWidget>("Panel_capture_size_P")));
  EXPECT_EQ(find<QWidget>("BitBtn_mouse_menuitem_cadrelogo_1P")->pos(), QPoint(328, 100));
  EXPECT_FALSE(shown(capture));
  EXPECT_FALSE(host->strips[1]->isEnabled());
}

TEST_F(PlacementTest, StoreButtonAndListFollowTheMode) {
  auto* bar = new QWidget(host->pages[0]);
  TLogoMemories memories(ctx, 1);
  memories.build(host->pages[0], bar);
  ctx.memories[0] = &memories;
  QAbstractButton* store = memories.storeButton();
  QComboBox* list = memories.storeList();
  ASSERT_TRUE(store && list);
  // The text is changed first, so the check shows that the mode puts it back to STORE.
  store->setText(QStringLiteral("x"));
  feed({"LMOD1"});
  EXPECT_FALSE(store->isHidden());
  EXPECT_EQ(store->text(), "STORE");
  list->show();
  // Use mode hides both the button and the list.
  feed({"LMOD0"});
  EXPECT_TRUE(store->isHidden());
  EXPECT_TRUE(list->isHidden());
  feed({"LMOD2"});
  EXPECT_FALSE(store->isHidden());
  list->show();  // the erase list the mode tabs open stays open
  // Erase mode hides the button, but the list it opened stays shown.
  feed({"LMOD3"});
  EXPECT_TRUE(store->isHidden());
  EXPECT_FALSE(list->isHidden());
  // The memories object is local to this test, so ctx must stop pointing at it before the test
  // returns.
  ctx.memories[0] = nullptr;
}

TEST_F(PlacementTest, UseModeShowsTheLogoGroupsEnabledOnlyForTheKeyedSlots) {
  // On input 3 only slot 2 holds a logo, memory 10, so only the logo 2 group is enabled.
  feed({"CH3", "PCH3", "LPGB10", "LMOD0"});
  EXPECT_FALSE(find<QWidget>("Edit_lhpos_1M")->isEnabled());
  EXPECT_FALSE(find<QWidget>("ScrollBar_vpos_logo_1M")->isEnabled());
  EXPECT_TRUE(find<QWidget>("Edit_lvpos_2M")->isEnabled());
  EXPECT_TRUE(find<QWidget>("BitBtn_mouse_menuitem_cadrelogo_2M")->isEnabled());
  // Input 4 has no logo in slot 2. Rerunning the rule disables that group, but it stays shown.
  feed({"CH4"});
  placement[0]->cacheropenclose_cadrelogo();  // the on-air input changed
  EXPECT_FALSE(find<QWidget>("Edit_lvpos_2M")->isEnabled());
  EXPECT_FALSE(find<QWidget>("Edit_lvpos_2M")->isHidden());
}

// ---------------------------------------------------------- transparency

TEST_F(PlacementTest, TransparencyPictureTogglesTheSliderBelowIt) {
  QScrollBar* slider = find<QScrollBar>("LMDScrollBar_Transparence_lptransM");
  QWidget* img3 = find<QWidget>("Image_Transparence_logoM_pchan3");
  // The transparency counts 0 to 16, and the slider holds ten times that, so 7 shows as 70 with
  // the hint "7".
  feed({"PCH3", "LPTM7"});
  press(img3);
  EXPECT_FALSE(slider->isHidden());
  EXPECT_EQ(slider->property("Tag").toInt(), 3);
  EXPECT_EQ(slider->value(), 70);
  EXPECT_EQ(slider->toolTip(), "7");
  // The slider opens right below the picture's bottom-left corner.
  EXPECT_EQ(slider->mapToGlobal(QPoint(0, 0)), img3->mapToGlobal(QPoint(0, img3->height())));
  // A second press on the same picture hides the slider.
  press(img3);
  EXPECT_TRUE(slider->isHidden());
  press(img3);
  // Pressing another input's picture moves the slider there, keeps it shown, and loads that
  // input's 0. Moving and showing send nothing.
  press(find<QWidget>("Image_Transparence_logoM_pchan5"));  // another input: it moves, stays shown
  EXPECT_FALSE(slider->isHidden());
  EXPECT_EQ(slider->property("Tag").toInt(), 5);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(PlacementTest, TransparencyScrollSendsTenthsAndHidesOnRelease) {
  QScrollBar* slider = find<QScrollBar>("LMDScrollBar_Transparence_lptransM");
  press(find<QWidget>("Image_Transparence_logoM_pchan2"));
  slider->setSliderDown(true);
  // Position 75 becomes 75 div 10 = 7. The channel of input 2 is sent first.
  slider->setSliderPosition(75);
  EXPECT_EQ(sent, (QStringList{"2PC", "7LZ"}));
  feed({"PCH2", "LPTM7"});
  // 128 becomes 12. The channel is already 2, so only the value goes.
  slider->setSliderPosition(128);
  EXPECT_EQ(sent.back(), "12LZ");
  EXPECT_EQ(sent.size(), 3);  // PCHAN already 2
  // While dragged, the slider stays put, but the hint shows the reported value.
  feed({"LPTM3"});            // dragged: the position stays
  EXPECT_EQ(slider->sliderPosition(), 128);
  EXPECT_EQ(slider->toolTip(), "3");
  // Releasing hides the slider without sending again.
  slider->setSliderDown(false);
  EXPECT_TRUE(slider->isHidden());
  EXPECT_EQ(sent.back(), "12LZ");
  QEvent leave(QEvent::Leave);
  // Once the pointer has left, a report moves the value again: 3 gives 30.
  QApplication::sendEvent(slider, &leave);
  feed({"LPTM3"});
  EXPECT_EQ(slider->value(), 30);
}

TEST_F(PlacementTest, WheelStepsStayWithinZeroToSixteen) {
  QScrollBar* slider = find<QScrollBar>("LMDScrollBar_Transparence_lptransM");
  feed({"PCH6", "LPTM0"});
  press(find<QWidget>("Image_Transparence_logoM_pchan6"));
  // At 0 a wheel step away from the user would go below the range, so nothing is sent.
  wheel(slider, 120);  // away from the user at 0: nothing
  EXPECT_TRUE(sent.isEmpty());
  wheel(slider, -120);
  EXPECT_EQ(sent, QStringList{"1LZ"});
  feed({"LPTM16"});
  EXPECT_EQ(slider->value(), 160);
  sent.clear();
  // At 16 a step toward the user would pass the top, so nothing is sent.
  wheel(slider, -120);  // at 16: nothing
  EXPECT_TRUE(sent.isEmpty());
  wheel(slider, 120);
  EXPECT_EQ(sent, QStringList{"15LZ"});
  // The huge report is clamped to 16, so one step down sends 15 and the step up is refused.
  feed({"LPTM4294967295"});
  sent.clear();
  wheel(slider, -120);
  wheel(slider, 120);
  EXPECT_EQ(sent, QStringList{"15LZ"});
  EXPECT_FALSE(slider->isHidden());
}

TEST_F(PlacementTest, TickHidesTheSliderWhenThePointerLeavesPictureAndSlider) {
  QScrollBar* slider = find<QScrollBar>("LMDScrollBar_Transparence_lptransM");
  QWidget* img = find<QWidget>("Image_Transparence_logoM_pchan4");
  // The pointer position is read through a hook, so the tick can be tested without moving the real
  // pointer.
  QPoint pointer = img->mapToGlobal(QPoint(10, 10));
  placement[0]->pointerPosition = [&pointer] { return pointer; };
  press(img);
  placement[0]->transparencyTick();
  EXPECT_FALSE(slider->isHidden());
  pointer = slider->mapToGlobal(QPoint(5, 60));
  placement[0]->transparencyTick();
  EXPECT_FALSE(slider->isHidden());
  pointer = find<QWidget>("Image_Transparence_logoM_pchan5")->mapToGlobal(QPoint(10, 10));
  // Over another picture the pointer is outside both, and the tick hides the slider.
  placement[0]->transparencyTick();
  EXPECT_TRUE(slider->isHidden());
}

TEST_F(PlacementTest, PreviewTransparencyUsesItsOwnSliderAndRegister) {
  QScrollBar* slider = find<QScrollBar>("LMDScrollBar_Transparence_lptransP");
  press(find<QWidget>("Image_Transparence_logoP_pchan8"));
  EXPECT_FALSE(slider->isHidden());
  EXPECT_TRUE(find<QWidget>("LMDScrollBar_Transparence_lptransM")->isHidden());
  wheel(slider, -120);
  // Preview sends the channel, then a step of 1 into its own register.
  EXPECT_EQ(sent, (QStringList{"8PC", "1lZ"}));
  feed({"PCH8", "LPTP5"});
  // LPTP fills only Preview's mirror; Main's entry for input 8 stays 0.
  EXPECT_EQ(ctx.mirror(2).transparency[8], 5u);
  EXPECT_EQ(ctx.mirror(1).transparency[8], 0u);
  EXPECT_EQ(slider->value(), 50);
}

// ----------------------------------------------------------- format rows

TEST_F(PlacementTest, RecordFormatsFillTheLabelsAndGridRows) {
  feed({"LOFA3", "LOFB36", "lofa12"});
  // The label reads resolution and rate. In grid row 11, column 1 takes the picture part and
  // column 2 the rate.
  EXPECT_EQ(find<QLabel>("Label_outformat_logo_1")->text(), "800x600 75 Hz");
  EXPECT_EQ(zelvan::ui::cell(host->grids[0], 11, 1), "800x600");
  EXPECT_EQ(zelvan::ui::cell(host->grids[0], 11, 2), "75 Hz");
  EXPECT_EQ(find<QLabel>("Label_outformat_logo_2")->text(), "1920x1080    16/9 50 Hz");
  EXPECT_EQ(zelvan::ui::cell(host->grids[0], 12, 1), "1920x1080    16/9");
  EXPECT_EQ(find<QLabel>("Label_outformat_logo_1_P")->text(), "1400x1050 50 Hz");
  EXPECT_EQ(zelvan::ui::cell(host->grids[1], 11, 2), "50 Hz");
  // Preview has no second format yet, so its row 12 is blank.
  EXPECT_EQ(zelvan::ui::cell(host->grids[1], 12, 1), "");
  feed({"lofb38"});
  EXPECT_EQ(find<QLabel>("Label_outformat_logo_2_P")->text(), "720p    SDI  16/9 50 Hz");
}

// ------------------------------------------------------- shared controls

TEST_F(PlacementTest, SharedSlidersSendEveryPositionAndBothPagesFollow) {
  QScrollBar* lumaP = find<QScrollBar>("new_ScrollBar_luma_key__P");
  lumaP->setSliderDown(true);
  // The shared sliders are not paced: every position is sent, even while dragged.
  lumaP->setSliderPosition(10);
  lumaP->setSliderPosition(20);
  find<QScrollBar>("ScrollBar_black_logo")->setSliderPosition(3);
  EXPECT_EQ(sent, (QStringList{"10LE", "20LE", "3Lb"}));
  EXPECT_EQ(zelvan::ui::dragMark(lumaP), 1);
  feed({"LLEV40", "LBKC5"});
  // The held Preview slider stays at 20, while the other page's slider and both edit boxes follow
  // the report.
  EXPECT_EQ(lumaP->value(), 20);
  EXPECT_EQ(find<QScrollBar>("new_ScrollBar_luma_key_")->value(), 40);
  EXPECT_EQ(find<QLineEdit>("new_Edit_luma_key__P")->text(), "40");
  EXPECT_EQ(find<QLineEdit>("Edit_black_logo_P")->text(), "5");
  sent.clear();
  // 256 is out of range, so the current 40 is sent again.
  enter(find<QLineEdit>("new_Edit_luma_key_"), "256");
  enter(find<QLineEdit>("Edit_black_logo"), "6");
  EXPECT_EQ(sent, (QStringList{"40LE", "6Lb"}));
}

TEST_F(PlacementTest, LogoFadeEntriesAndDisplay) {
  zelvan::ui::ScriptedDialogs dialogs;
  QLineEdit* e = find<QLineEdit>("Edit_Logo_Fade_duration");
  // The display is the value div 50, to one decimal: 25 gives "0.5".
  feed({"LLD25"});
  EXPECT_EQ(e->text(), "0.5");
  // 0 and 6 fall outside and resend the current 25, 3 sends 135 and 1 sends 15. "2.5" is refused
  // with a message, and both pages' boxes send to the same register.
  enter(e, "0");
  enter(e, "6");
  enter(e, "3");
  enter(find<QLineEdit>("Edit_Logo_Fade_duration_P"), "1");
  enter(e, "2.5");
  EXPECT_EQ(sent, (QStringList{"25Ld", "25Ld", "135Ld", "15Ld"}));
  EXPECT_EQ(dialogs.messages().size(), 1);
  feed({"LLD135"});
  EXPECT_EQ(e->text(), "2.7");
  EXPECT_EQ(find<QLineEdit>("Edit_Logo_Fade_duration_P")->text(), "2.7");
  EXPECT_EQ(find<QScrollBar>("ScrollBar_Logo_Fade_duration_P")->value(), 135);
  // 63 div 50 = 1.26, shown as "1.3". The frame fade is in tenths, so 15 gives "1.5".
  EXPECT_EQ(TLogoCommonControls::Conv_fade_logo_en_seconde(63), "1.3");
  EXPECT_EQ(TLogoCommonControls::Conv_fade_logo_en_seconde(255), "5.1");
  EXPECT_EQ(TLogoCommonControls::Conv_fade_frame_en_seconde(15), "1.5");
}

TEST_F(PlacementTest, FrameFadeEntriesAreSecondsRoundedToTenths) {
  zelvan::ui::ScriptedDialogs dialogs;
  QLineEdit* e = find<QLineEdit>("Edit_Frame_Fade_duration_M");
  feed({"LFD30"});
  // Seconds times ten, rounded half up: 1.25 gives 13 and 1.249 gives 12. Spaces around the text
  // are ignored.
  for (const char* t : {"2", "1.5", "0.8", "1.25", "1.249", " 5 ", "0.5"}) enter(e, QString::fromLatin1(t));
  EXPECT_EQ(sent, (QStringList{"20Lf", "15Lf", "8Lf", "13Lf", "12Lf", "50Lf", "5Lf"}));
  sent.clear();
  // Outside 0.5 to 5 seconds, the current 30 is sent again.
  for (const char* t : {"0.4", "5.1", "100", "-2", "99999999999999"}) enter(e, QString::fromLatin1(t));
  EXPECT_EQ(sent, QStringList(5, QStringLiteral("30Lf")));
  sent.clear();
  // Text that is not a number, including an empty box, brings a message and sends nothing.
  for (const char* t : {"abc", "1.2.3", "", "."})
    enter(find<QLineEdit>("Edit_Frame_Fade_duration_P"), QString::fromLatin1(t));
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(dialogs.messages().size(), 4);
}

TEST_F(PlacementTest, FrameFadeMirrorsFollowAndAcceptTenToFifty) {
  QLineEdit edit;
  QSlider slider(Qt::Horizontal);
  QLineEdit edit2;
  QScrollBar bar(Qt::Horizontal);
  // A mirror's slider is set to 10 to 50, so a mirror accepts 1 to 5 seconds.
  common->addFrameFadeMirror(&edit, &slider);
  common->addFrameFadeMirror(&edit2, &bar);
  EXPECT_EQ(slider.minimum(), 10);
  EXPECT_EQ(bar.maximum(), 50);
  feed({"LFD15"});
  EXPECT_EQ(edit.text(), "1.5");
  EXPECT_EQ(edit2.text(), "1.5");
  EXPECT_EQ(find<QLineEdit>("Edit_Frame_Fade_duration_P")->text(), "1.5");
  EXPECT_EQ(slider.value(), 15);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_Frame_Fade_dration")->value(), 15);
  // 0.8 is under the mirrors' 10, so the current 15 is sent again.
  enter(&edit, "0.8");  // below the mirrors' 1 second
  enter(&edit2, "1");
  EXPECT_EQ(sent, (QStringList{"15Lf", "10Lf"}));
  sent.clear();
  slider.setSliderDown(true);
  // A dragged mirror slider sends each position, and a report leaves its position alone until it
  // is released.
  slider.setSliderPosition(40);
  EXPECT_EQ(sent, QStringList{"40Lf"});
  feed({"LFD22"});
  EXPECT_EQ(slider.sliderPosition(), 40);  // dragged
  EXPECT_EQ(bar.value(), 22);
  slider.setSliderDown(false);
  feed({"LFD22"});
  EXPECT_EQ(slider.value(), 22);
}

TEST_F(PlacementTest, FadeBoxesSelectTheirWholeTextWhenClicked) {
  for (const char* n : {"Edit_Logo_Fade_duration", "Edit_Frame_Fade_duration_P"}) {
    auto* e = find<QLineEdit>(n);
    e->setText("1.5");
    e->deselect();
    // A click on a fade box selects its whole text, so typing replaces it.
    press(e);
    release(e);
    EXPECT_EQ(e->selectedText(), "1.5") << n;
  }
  auto* luma = find<QLineEdit>("new_Edit_luma_key_");
  luma->setText("12");
  luma->deselect();
  // Other edit boxes keep the plain click behaviour and select nothing.
  press(luma);
  release(luma);
  EXPECT_EQ(luma->selectedText(), "");
}

}  // namespace
