// The effect animation: the opening and closing buttons with their
// defaults, the durations, the key description and the preview, the
// picture strip (drawn, loaded, refused), the panel slides, the Double PiP
// values and background frames, and the PiP switch buttons.
#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "effects_test_support.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_tables.h"

using namespace zelvan::ui;

namespace effects_test {
namespace {

class AnimationTest : public EffectsTest {
 protected:
  // Key `key` with an effect, selected.
  EffectSlot& selectKey(int key, int kind, const char* hint, int opening, int closing) {
    // Returns the stored slot by reference, so a test can set durations or Double PiP values on it
    // afterwards and later read back any value the page corrected and wrote into it.
    EffectSlot& s = memory().slot(key);
    s.kind = kind;
    s.openDisabled = QLatin1String(hint);
    s.EFFOPEN = opening;
    s.EFFCLOSE = closing;
    // Only marks the key as the current button effect. Each test calls refreshAnimationButtons or
    // loadValues itself, so the page shows nothing new until then.
    memory().setButtonEffect(key);
    return s;
  }
  // Counts the opening values 0 to 15 whose buttons are enabled. A wipe key with its slide ruled
  // out gives 1 and a Title key gives 6.
  int enabledOpenings() {
    int n = 0;
    for (int v = 0; v < 16; ++v) n += animation().RadioButton_Open(v)->isEnabled() ? 1 : 0;
    return n;
  }
  // The commands sent to one register ("2eu" for EFFOPEN 2).
  QStringList sentTo(const char* code) {
    // The pattern is anchored and needs at least one digit before the code. With "eu" it matches
    // "2eu" but not "0ev" or "26es", so closing and duration commands sent in the same refresh are
    // left out.
    const QRegularExpression command(QStringLiteral("^\\d+%1$").arg(QLatin1String(code)));
    return sent.filter(command);
  }
};

// ----------------------------------------------------------- the buttons

TEST_F(AnimationTest, ButtonsCarryTheirValuesAndCaptions) {
  // The widget found by object name must be the one the accessor returns for value 15, and its Tag
  // property must carry that same value.
  auto* open15 = find<QRadioButton>("RadioButton_Open15");
  EXPECT_EQ(open15, animation().RadioButton_Open(15));
  EXPECT_EQ(open15->property("Tag").toInt(), 15);
  // The doubled ampersand is how Qt shows one literal "&" in a button caption; a single "&" would
  // mark a mnemonic instead.
  EXPECT_EQ(open15->text(), QStringLiteral("Wipe H && V from Center"));
  // Closing value 2 "Slide to Right" sits on RadioButton_Close3.
  auto* close3 = find<QRadioButton>("RadioButton_Close3");
  // Closing accessors are indexed by effect value, not by the number in the object name: value 2
  // is the widget named RadioButton_Close3.
  EXPECT_EQ(close3, animation().RadioButton_Close(2));
  EXPECT_EQ(close3->property("Tag").toInt(), 2);
  EXPECT_EQ(close3->text(), QStringLiteral("Slide to Right"));
  EXPECT_EQ(find<QGroupBox>("GroupBox_Effect_Opening")->title(), QStringLiteral("Effect Opening"));
  EXPECT_EQ(find<QGroupBox>("GroupBox_Effect_Closing")->title(), QStringLiteral("Effect Closing"));
  EXPECT_EQ(animation().Label_Opening_Duration()->text(), QStringLiteral("Opening Duration"));
  EXPECT_EQ(animation().Label_Closing_Duration()->text(), QStringLiteral("Closing Duration"));
  EXPECT_EQ(animation().Image_animation_effect()->toolTip(), QStringLiteral("Effect animation demo"));
  // The preview is 32 x 32, the size that TAnimationStrip::frame returns after halving each 64 x
  // 64 cell of the strip.
  EXPECT_EQ(animation().Image_animation_effect()->geometry(), QRect(410, 34, 32, 32));
}

TEST_F(AnimationTest, WipeKeyOffersOneOpeningOnANarrowPanel) {
  // Horizontal Wipe Left to Right: its slide is ruled out by the hint.
  selectKey(3, 6, "RadioButton_Open2", 6, 6);
  // Kind 6 with the hint "RadioButton_Open2" leaves only value 6 enabled. The stored opening 6 is
  // already that value, so it stays checked.
  animation().refreshAnimationButtons();
  EXPECT_EQ(enabledOpenings(), 1);
  EXPECT_TRUE(animation().RadioButton_Open(6)->isEnabled());
  EXPECT_FALSE(animation().RadioButton_Open(2)->isEnabled());
  EXPECT_TRUE(animation().RadioButton_Open(6)->isChecked());
  EXPECT_TRUE(animation().GroupBox_Effect_Closing()->isHidden());
  EXPECT_TRUE(animation().ScrollBar_Opening_Duration()->isHidden());
  EXPECT_TRUE(animation().Edit_Closing_Duration()->isHidden());
  // The narrowed panel stays flush with the right edge: 737 - 144 gives x = 593.
  EXPECT_EQ(animation().Panel_Animation_Effect()->width(), 144);
  EXPECT_EQ(animation().Panel_Animation_Effect()->x(), 737 - 144);
  // The key holds what its kind wants: nothing to correct, nothing sent,
  // however often the page refreshes.
  animation().refreshAnimationButtons();
  EXPECT_TRUE(sent.isEmpty()) << sent.join(' ').toStdString();

  // Switching the same key to kind 2 with values 0 and 0 brings back the closing group and the
  // durations.
  selectKey(3, 2, "", 0, 0);  // Title: opening and closing with durations
  animation().refreshAnimationButtons();
  EXPECT_FALSE(animation().GroupBox_Effect_Closing()->isHidden());
  EXPECT_FALSE(animation().Label_Closing_Duration()->isHidden());
  // The wide layout is 289 pixels, so x = 737 - 289 = 448. The down button is resized to the panel
  // width with it.
  EXPECT_EQ(animation().Panel_Animation_Effect()->width(), 289);
  EXPECT_EQ(animation().Panel_Animation_Effect()->x(), 737 - 289);
  EXPECT_EQ(animation().BitBtn_DOWN_panel_Effect_Animation()->width(), 289);
  EXPECT_EQ(enabledOpenings(), 6);
}

TEST_F(AnimationTest, PipCenterWipesAreMirroredBetweenOpeningsAndClosings) {
  selectKey(5, 4, "", 0, 0);
  // For kind 4 the two horizontal centre wipes swap sides. Opening 8 is off while 9 is on, and on
  // the closing side value 8 is on while 9 is off.
  animation().refreshAnimationButtons();
  EXPECT_FALSE(animation().RadioButton_Open(8)->isEnabled());  // "Wipe H. to Center"
  EXPECT_TRUE(animation().RadioButton_Open(9)->isEnabled());   // "Wipe H. from Center"
  QRadioButton* closeTo = animation().RadioButton_Close(8);
  QRadioButton* closeFrom = animation().RadioButton_Close(9);
  EXPECT_EQ(closeTo->text(), QStringLiteral("Wipe H. to Center"));
  // The closing accessor for value 8 returns the widget named RadioButton_Close9, one past its
  // value, as with Close3 for value 2.
  EXPECT_EQ(closeTo->objectName(), QStringLiteral("RadioButton_Close9"));
  EXPECT_TRUE(closeTo->isEnabled());
  EXPECT_FALSE(closeFrom->isEnabled());
  // The stored values 0 and 0 are both offered for kind 4, so the refresh corrects and sends
  // nothing.
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(AnimationTest, DisabledValuesAreReplacedStoredAndSent) {
  // PiP with "Wipe H. to Center" as opening: Cut In instead.
  EffectSlot& pip = selectKey(5, 4, "", 8, 1);
  // Opening 8 is disabled for kind 4, so the refresh checks value 0, writes 0 into EFFOPEN and
  // sends it. The "eu" suffix carries openings and "ev" closings.
  animation().refreshAnimationButtons();
  EXPECT_TRUE(animation().RadioButton_Open(0)->isChecked());
  EXPECT_EQ(pip.EFFOPEN, 0);
  EXPECT_EQ(sent, QStringList{QStringLiteral("0eu")});
  // Closing 1 is offered for kind 4, so it is kept. No "ev" command appears in the sent list.
  EXPECT_TRUE(animation().RadioButton_Close(1)->isChecked());

  // A slide (its wipe ruled out) keeps being a slide: Slide from Left, not the wipe.
  sent.clear();
  EffectSlot& slide = selectKey(2, 6, "RadioButton_Open6", 0, 6);
  // The hint rules out the wipe (value 6), and the stored opening 0 is replaced by slide value 2,
  // not by the first enabled value. sentTo keeps only the opening command, whatever else the
  // refresh sends.
  animation().refreshAnimationButtons();
  EXPECT_TRUE(animation().RadioButton_Open(2)->isChecked());
  EXPECT_EQ(slide.EFFOPEN, 2);
  EXPECT_EQ(sentTo("eu"), QStringList{QStringLiteral("2eu")});

  // A Title closing with a value Title does not offer: Cut Out.
  sent.clear();
  EffectSlot& title = selectKey(3, 2, "", 1, 9);
  // Opening 1 is kept, and the closing 9 that Title does not offer becomes 0 and is sent as "0ev".
  animation().refreshAnimationButtons();
  EXPECT_TRUE(animation().RadioButton_Close(0)->isChecked());
  EXPECT_EQ(title.EFFCLOSE, 0);
  EXPECT_EQ(sent, QStringList{QStringLiteral("0ev")});

  // A wipe's default closing lives on a hidden button: set once, then kept.
  sent.clear();
  EffectSlot& wipe = selectKey(4, 7, "RadioButton_Open3", 7, 0);
  // Closing 0 is replaced by 7 even though its button is hidden for this wipe. Once stored, the
  // second refresh finds nothing to correct, so the list still holds one command.
  animation().refreshAnimationButtons();
  EXPECT_EQ(wipe.EFFCLOSE, 7);
  EXPECT_EQ(sent, QStringList{QStringLiteral("7ev")});
  animation().refreshAnimationButtons();
  EXPECT_EQ(sent.size(), 1);
}

TEST_F(AnimationTest, DeviceMirrorShowsDefaultsWithoutCorrectingThem) {
  // Slot 7 from a partial burst: PiP with values PiP does not offer.
  EffectSlot& current = selectKey(7, 4, "", 8, 9);
  // Same kind and opening as key 5 in the previous test, yet here EFFOPEN and EFFCLOSE keep 8 and
  // 9 and nothing is sent. Only the checked buttons fall back to value 0.
  animation().refreshAnimationButtons();
  EXPECT_TRUE(animation().RadioButton_Open(0)->isChecked());
  EXPECT_TRUE(animation().RadioButton_Close(0)->isChecked());
  EXPECT_EQ(current.EFFOPEN, 8);
  EXPECT_EQ(current.EFFCLOSE, 9);
  EXPECT_TRUE(sent.isEmpty()) << sent.join(' ').toStdString();
}

TEST_F(AnimationTest, ClicksAndDurationsStoreAndSend) {
  EffectSlot& title = selectKey(3, 2, "", 0, 0);
  title.EFFOPNDUR = 25;
  title.EFFCLSDUR = 7;
  animation().refreshAnimationButtons();
  // loadValues puts the durations into the scroll bars and edits without sending. The edit shows
  // the value divided by ten with one decimal: 25 gives "2.5" and 7 gives "0.7".
  animation().loadValues();
  EXPECT_EQ(animation().ScrollBar_Opening_Duration()->value(), 25);
  EXPECT_EQ(animation().Edit_Opening_Duration()->text(), QStringLiteral("2.5"));
  EXPECT_EQ(animation().Edit_Closing_Duration()->text(), QStringLiteral("0.7"));
  EXPECT_TRUE(sent.isEmpty());

  // A user click both stores and sends: opening 3 as "3eu", then closing 4 as "4ev", in click
  // order.
  animation().RadioButton_Open(3)->click();
  EXPECT_EQ(title.EFFOPEN, 3);
  animation().RadioButton_Close(4)->click();
  EXPECT_EQ(title.EFFCLOSE, 4);
  EXPECT_EQ(sent, (QStringList{QStringLiteral("3eu"), QStringLiteral("4ev")}));
  // The click also sets the preview to the key's effect.
  EXPECT_EQ(animation().previewState().opening, 3);
  EXPECT_EQ(animation().previewState().closing, 4);

  sent.clear();
  // One step up takes the opening duration from 25 to 26, updates the edit to "2.6" and sends
  // "26es". One step down on the closing takes 7 to 6 and sends "6et".
  animation().ScrollBar_Opening_Duration()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(title.EFFOPNDUR, 26);
  EXPECT_EQ(animation().Edit_Opening_Duration()->text(), QStringLiteral("2.6"));
  animation().ScrollBar_Closing_Duration()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(title.EFFCLSDUR, 6);
  EXPECT_EQ(sent, (QStringList{QStringLiteral("26es"), QStringLiteral("6et")}));

  // While an effect runs the groups and durations are locked.
  animation().setEffectRunning(true);
  EXPECT_FALSE(animation().GroupBox_Effect_Opening()->isEnabled());
  EXPECT_FALSE(animation().GroupBox_Effect_Closing()->isEnabled());
  EXPECT_FALSE(animation().ScrollBar_Closing_Duration()->isEnabled());
  EXPECT_FALSE(animation().Edit_Opening_Duration()->isEnabled());
  animation().setEffectRunning(false);
  EXPECT_TRUE(animation().GroupBox_Effect_Opening()->isEnabled());
  EXPECT_TRUE(animation().ScrollBar_Closing_Duration()->isEnabled());
}

// ---------------------------------------------------- description, preview

TEST_F(AnimationTest, HoverDescribesTheKeyAndLeavesThePreview) {
  selectKey(3, 2, "", 2, 0);
  // Without hover the preview takes key 3's effect. That state is saved so the hover on key 5 can
  // be compared against it.
  animation().Button_test(3, false);
  const auto before = animation().previewState();
  selectKey(5, 4, "", 0, 1);
  // The description joins the kind name and the two captions as "kind : opening -> closing". Here
  // 0 is Cut In and 1 is Fade Out for PiP.
  EXPECT_EQ(animation().effectDescription(5), QStringLiteral("PiP : Cut In -> Fade Out"));
  // With the hover flag set, the call describes key 5 but must leave the preview's kind, opening
  // and closing as key 3 left them.
  animation().Button_test(5, true);
  const auto after = animation().previewState();
  EXPECT_EQ(after.kind, before.kind);
  EXPECT_EQ(after.opening, before.opening);
  EXPECT_EQ(after.closing, before.closing);
  // Without hovering the preview takes the key; a PiP closing "Fade Out" plays.
  animation().Button_test(5, false);
  EXPECT_EQ(animation().previewState().kind, 4);
  EXPECT_EQ(animation().previewState().closing, 1);
  // Kinds without opening and closing are named alone.
  selectKey(1, 1, "", 1, 1);
  // For kind 1 the stored opening and closing of 1 are not named, only "Fade".
  EXPECT_EQ(animation().effectDescription(1), QStringLiteral("Fade"));
}

// Needs the effect keys (their hint): passes once TEffectKeys is in.
TEST_F(AnimationTest, KeyHintNamesTheEffect) {
  // The test cannot go on without this key button, hence ASSERT rather than EXPECT.
  QToolButton* key5 = keys().SpeedButton_Effet(5);
  ASSERT_NE(key5, nullptr);
  selectKey(5, 4, "", 0, 1);
  animation().Button_test(5, true);
  // The tooltip prefixes the same text that effectDescription returns with "Push TAKE to Validate
  // ".
  EXPECT_EQ(key5->toolTip(), QStringLiteral("Push TAKE to Validate PiP : Cut In -> Fade Out"));
  // A doubled ampersand is shown as one.
  selectKey(5, 4, "", 15, 14);
  animation().Button_test(5, true);
  EXPECT_EQ(key5->toolTip(),
            QStringLiteral("Push TAKE to Validate PiP : Wipe H & V from Center -> Wipe H & V to Center"));
}

TEST_F(AnimationTest, TitlePreviewSlidesInThenHolds) {
  selectKey(3, 2, "", 2, 0);  // Slide from Left, Cut Out
  animation().Button_test(3, false);
  std::vector<int> shown;
  // 67 ticks cover one whole cycle plus the first frame of the next one. Each tick advances the
  // preview by one frame.
  for (int i = 0; i < 67; ++i) {
    animation().ANIMATION_EFFECT();
    const int index = animation().previewState().shownIndex;
    shown.push_back(index);
    // At ticks 0, 20 and 40 the pixmap shown must equal the strip frame for the current index,
    // that is 33, 53 and then the held 32.
    if (i == 0 || i == 20 || i == 40) {
      const QImage picture = animation().Image_animation_effect()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(picture, host->strip.frame(index)) << "frame " << index;
    }
  }
  std::vector<int> expected;
  // Opening 2 plays strip frames 33 to 65. Cut Out then holds frame 32 for 33 ticks, the same full
  // picture that every block ends on, and the cycle restarts at 33.
  for (int c = 0; c <= 32; ++c) expected.push_back(33 + c);
  for (int c = 0; c <= 32; ++c) expected.push_back(32);
  expected.push_back(33);  // and again
  EXPECT_EQ(shown, expected);

  // Fade: in 0..32, out 32..0.
  selectKey(2, 1, "", 1, 1);
  animation().Button_test(2, false);
  shown.clear();
  // 66 ticks are one Fade cycle: 33 frames in from 0 to 32, then 33 frames out from 32 back to 0.
  // Index 32 therefore shows twice in a row, at positions 32 and 33.
  for (int i = 0; i < 66; ++i) {
    animation().ANIMATION_EFFECT();
    shown.push_back(animation().previewState().shownIndex);
  }
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown[32], 32);
  EXPECT_EQ(shown[33], 32);
  EXPECT_EQ(shown.back(), 0);
}

TEST_F(AnimationTest, PreviewIsBlankPastTheStripOrWithoutIt) {
  selectKey(5, 4, "", 2, 14);  // PiP: frames 432.. and 794..762
  animation().Button_test(5, false);
  // A 400-frame strip stops before the PiP frames, so the first tick finds no frame and shows
  // index -1 with an empty pixmap.
  host->strip = TAnimationStrip::fromImage(drawAnimationStrip(400));  // a short strip
  animation().ANIMATION_EFFECT();
  EXPECT_EQ(animation().previewState().shownIndex, -1);
  EXPECT_TRUE(animation().Image_animation_effect()->pixmap().isNull());
  host->strip = TAnimationStrip();
  // With an empty strip, 70 ticks (more than a full cycle) never give a picture.
  for (int i = 0; i < 70; ++i) animation().ANIMATION_EFFECT();
  EXPECT_TRUE(animation().Image_animation_effect()->pixmap().isNull());
  // A value out of range shows nothing either.
  selectKey(5, 4, "", 99, 99);
  animation().Button_test(5, false);
  // Even with a full-length strip, opening 99 maps to no frame, so the index stays -1.
  host->strip = TAnimationStrip::fromImage(drawAnimationStrip(kStripMinimumFrames));
  animation().ANIMATION_EFFECT();
  EXPECT_EQ(animation().previewState().shownIndex, -1);
}

TEST_F(AnimationTest, PreviewTimerRunsOnlyOnTheEffectsPage) {
  QTimer* timer = animation().Timer_Animation_EFFECTS();
  EXPECT_EQ(timer->objectName(), QStringLiteral("Timer_Animation_EFFECTS"));
  // The preview ticks every 25 ms. The timer stays stopped until the effects page is shown.
  EXPECT_EQ(timer->interval(), 25);
  EXPECT_FALSE(timer->isActive());
  panels->pageChanged(host->page);
  EXPECT_TRUE(timer->isActive());
  // Waits up to one second for the running timer to show at least one frame.
  QTRY_VERIFY_WITH_TIMEOUT(animation().previewState().framesShown > 0, 1000);
  panels->pageChanged(host->inputPage);
  EXPECT_FALSE(timer->isActive());
  const int frames = animation().previewState().framesShown;
  // 40 ms is longer than the 25 ms interval. A timer still running would have shown another frame
  // by then.
  QTest::qWait(40);
  EXPECT_EQ(animation().previewState().framesShown, frames);
}

// -------------------------------------------------------------- the strip

// The full picture of a block's end is the same in every block, so the
// preview cuts seamlessly from a block to the still frame of the other phase.
TEST(AnimationStrip, DrawnBlocksShowWhatTheyAreNamed) {
  // kStripMinimumFrames cells of 64 x 64 in one row: 50880 / 64 gives 795 frames.
  const QImage strip = drawAnimationStrip(kStripMinimumFrames);
  ASSERT_EQ(strip.size(), QSize(50880, 64));
  auto frame = [&strip](int i) { return strip.copy(i * 64, 0, 64, 64); };
  auto white = [](const QImage& f, int x, int y) { return f.pixel(x, y) == qRgb(255, 255, 255); };
  QImage blank(64, 64, QImage::Format_RGB32);
  blank.fill(Qt::white);
  // Nothing at the start of the openings, the whole picture at their end.
  for (int i : {0, 33, 66, 99, 164, 165, 198, 231, 264, 297, 330, 363, 396, 397}) EXPECT_EQ(frame(i), blank) << i;
  const QImage full = frame(32);
  EXPECT_NE(full, blank);
  // All listed block ends match frame 32 exactly. The preview relies on this equality when it cuts
  // to a held frame.
  for (int i : {65, 98, 131, 132, 197, 230, 263, 296, 329, 362, 395}) EXPECT_EQ(frame(i), full) << i;
  // Half way: slides and wipes from the left show on the left, from the right on the right.
  EXPECT_FALSE(white(frame(49), 10, 40));
  EXPECT_TRUE(white(frame(49), 54, 40));
  EXPECT_TRUE(white(frame(82), 10, 40));
  EXPECT_FALSE(white(frame(82), 54, 40));
  EXPECT_FALSE(white(frame(181), 10, 40));
  EXPECT_TRUE(white(frame(181), 54, 40));
  EXPECT_TRUE(white(frame(214), 10, 40));
  EXPECT_FALSE(white(frame(214), 54, 40));
  // From the bottom / from the top.
  EXPECT_FALSE(white(frame(247), 32, 60));
  EXPECT_TRUE(white(frame(247), 32, 4));
  EXPECT_FALSE(white(frame(280), 32, 4));
  EXPECT_TRUE(white(frame(280), 32, 60));
  // From the centre: a band, a band, a square.
  EXPECT_FALSE(white(frame(313), 32, 4));
  EXPECT_TRUE(white(frame(313), 4, 32));
  EXPECT_FALSE(white(frame(346), 4, 32));
  EXPECT_TRUE(white(frame(346), 32, 4));
  EXPECT_FALSE(white(frame(379), 32, 32));
  EXPECT_TRUE(white(frame(379), 32, 4));
  EXPECT_TRUE(white(frame(379), 4, 32));
  // PiP: the larger picture alone, then the small one over it.
  const QImage pipNone = frame(398), pipFull = frame(431);
  EXPECT_FALSE(white(pipNone, 2, 2));
  // Pixel (44, 18) lies inside the small picture and must change between the two PiP states. Pixel
  // (4, 60) lies outside it and must not.
  EXPECT_NE(pipNone.pixel(44, 18), pipFull.pixel(44, 18));
  EXPECT_EQ(pipNone.pixel(4, 60), pipFull.pixel(4, 60));  // outside the small picture
  // From the PiP section on, every listed frame equals one of the two PiP states exactly.
  for (int i : {464, 497, 530, 531, 596, 629, 662, 695, 728, 761, 794}) EXPECT_EQ(frame(i), pipFull) << i;
  for (int i : {432, 465, 498, 563, 564, 597, 630, 663, 696, 729, 762}) EXPECT_EQ(frame(i), pipNone) << i;
  // Past the table: white; out of bounds counts: no strip.
  EXPECT_EQ(drawAnimationStrip(800).copy(797 * 64, 0, 64, 64), blank);
  EXPECT_TRUE(drawAnimationStrip(0).isNull());
  EXPECT_TRUE(drawAnimationStrip(TAnimationStrip::kMaxFrames + 1).isNull());
}

// Writes a 54-byte little-endian BMP header and no pixels: "BM", file size 54, two reserved zeros,
// pixel offset 54, then a 40-byte info header with the given width, height and bit count, one
// plane, no compression and no palette. Any nonzero size therefore claims pixel data that is not
// there.
QByteArray bmpHeader(int32_t width, int32_t height, uint16_t bits) {
  QByteArray b;
  QDataStream s(&b, QIODevice::WriteOnly);
  s.setByteOrder(QDataStream::LittleEndian);
  s.writeRawData("BM", 2);
  s << uint32_t(54) << uint32_t(0) << uint32_t(54);
  s << uint32_t(40) << width << height << uint16_t(1) << bits << uint32_t(0) << uint32_t(0) << int32_t(2835)
    << int32_t(2835) << uint32_t(0) << uint32_t(0);
  return b;
}

bool writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  // True only if the file opens and every byte is written. Empty data writes 0 of 0 bytes, so an
  // empty file is created successfully.
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

TEST(AnimationStrip, HostileOrShortFilesGiveBlankFrames) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto path = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
  auto blank = [](const TAnimationStrip& s) {
    // A rejected strip must be empty and return null for the first frame, for index 794 and for a
    // negative index.
    return s.isEmpty() && s.frame(0).isNull() && s.frame(794).isNull() && s.frame(-1).isNull();
  };
  EXPECT_TRUE(blank(TAnimationStrip::load(path("missing.bmp"))));
  ASSERT_TRUE(writeFile(path("empty.bmp"), {}));
  EXPECT_TRUE(blank(TAnimationStrip::load(path("empty.bmp"))));
  // A "BM" signature followed by 50 bytes of 0xFF is shorter than a full 54-byte header.
  ASSERT_TRUE(writeFile(path("junk.bmp"), QByteArray("BM") + QByteArray(50, '\xff')));
  EXPECT_TRUE(blank(TAnimationStrip::load(path("junk.bmp"))));

  // A good strip cut in half: its missing rows would decode black.
  QImage ten(64 * 10, 64, QImage::Format_RGB32);
  ten.fill(Qt::red);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(ten.save(&buffer, "BMP"));
  // Half of a valid ten-frame BMP must be refused outright rather than loaded with the missing
  // rows filled in. The whole file loads all 10 frames.
  ASSERT_TRUE(writeFile(path("truncated.bmp"), buffer.data().left(buffer.data().size() / 2)));
  EXPECT_TRUE(blank(TAnimationStrip::load(path("truncated.bmp"))));
  ASSERT_TRUE(writeFile(path("whole.bmp"), buffer.data()));
  EXPECT_EQ(TAnimationStrip::load(path("whole.bmp")).count(), 10);

  // Headers that claim what the file does not hold, or too much.
  ASSERT_TRUE(writeFile(path("claims.bmp"), bmpHeader(100000, 64, 24)));
  EXPECT_TRUE(blank(TAnimationStrip::load(path("claims.bmp"))));
  ASSERT_TRUE(writeFile(path("huge.bmp"), bmpHeader(1000000, 1000000, 24) + QByteArray(4096, '\0')));
  EXPECT_TRUE(blank(TAnimationStrip::load(path("huge.bmp"))));
  // Rows times their length beyond 64 bits; the same bytes read from memory.
  const QByteArray widest = bmpHeader(INT32_MAX, INT32_MIN + 1, 0xFFFF) + QByteArray(64, '\0');
  EXPECT_TRUE(blank(TAnimationStrip::fromBytes(widest)));
  EXPECT_TRUE(blank(TAnimationStrip::fromBytes(buffer.data().left(buffer.data().size() / 2))));
  EXPECT_EQ(TAnimationStrip::fromBytes(buffer.data()).count(), 10);
  // framesIn returns 0 for one cell more than kMaxFrames and for a huge square. A 795-cell row
  // gives 795.
  EXPECT_EQ(TAnimationStrip::framesIn(QSize(64 * (TAnimationStrip::kMaxFrames + 1), 64)), 0);
  EXPECT_EQ(TAnimationStrip::framesIn(QSize(1000000, 1000000)), 0);
  EXPECT_EQ(TAnimationStrip::framesIn(QSize(64 * 795, 64)), 795);

  // Not one whole frame high.
  QImage low(64 * 4, 63, QImage::Format_RGB32);
  low.fill(Qt::blue);
  ASSERT_TRUE(low.save(path("low.bmp"), "BMP"));
  EXPECT_TRUE(blank(TAnimationStrip::load(path("low.bmp"))));
  EXPECT_TRUE(TAnimationStrip::fromImage(low).isEmpty());
  EXPECT_TRUE(TAnimationStrip::fromImage(QImage()).isEmpty());
}

TEST(AnimationStrip, RowAndGridStripsAreAccepted) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage row = drawAnimationStrip(kStripMinimumFrames);
  const QString rowPath = dir.filePath(QStringLiteral("AnimationEffects.bmp"));
  ASSERT_TRUE(row.save(rowPath, "BMP"));
  const TAnimationStrip fromRow = TAnimationStrip::load(rowPath);
  // The saved row reads back as 795 frames. Each frame is 32 x 32 and equals the frame built from
  // the same image in memory.
  ASSERT_EQ(fromRow.count(), 795);
  const TAnimationStrip inMemory = TAnimationStrip::fromImage(row);
  for (int i : {0, 32, 431, 794}) {
    EXPECT_EQ(fromRow.frame(i).size(), QSize(32, 32));
    EXPECT_EQ(fromRow.frame(i), inMemory.frame(i)) << i;
  }
  // Index 795 is one past the last frame and returns null.
  EXPECT_TRUE(fromRow.frame(795).isNull());
  // Each preview pixel is the mean of its 2 x 2 block.
  const QImage cell = row.copy(431 * 64, 0, 64, 64);
  const QRgb a = cell.pixel(40, 20), b = cell.pixel(41, 20), c = cell.pixel(40, 21), d = cell.pixel(41, 21);
  // The halving rounds to nearest. For example, channels 255, 255, 255 and 0 give (765 + 2) / 4 =
  // 191.
  EXPECT_EQ(qRed(fromRow.frame(431).pixel(20, 10)), (qRed(a) + qRed(b) + qRed(c) + qRed(d) + 2) / 4);

  // 30 frames a row, 27 rows (810 cells), read left to right, top to bottom.
  QImage grid(64 * 30, 64 * 27, QImage::Format_RGB32);
  grid.fill(Qt::white);
  QPainter p(&grid);
  // Cell i is drawn at column i % 30 and row i / 30. Frame 431 lands at column 11, row 14. The
  // last 15 of the 810 cells stay white.
  for (int i = 0; i < 795; ++i) p.drawImage((i % 30) * 64, (i / 30) * 64, row, i * 64, 0, 64, 64);
  p.end();
  const QString gridPath = dir.filePath(QStringLiteral("grid.bmp"));
  ASSERT_TRUE(grid.save(gridPath, "BMP"));
  const TAnimationStrip fromGrid = TAnimationStrip::load(gridPath);
  // The count covers every cell of the grid, 810, not only the 795 frames drawn into it.
  ASSERT_EQ(fromGrid.count(), 810);
  for (int i : {0, 29, 30, 431, 794}) EXPECT_EQ(fromGrid.frame(i), inMemory.frame(i)) << i;

  // Another pixel format: scaled, transparent parts on white.
  QImage clear(64, 64, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  // A single transparent 64 x 64 ARGB cell becomes one frame whose pixels read as opaque white.
  const TAnimationStrip fromClear = TAnimationStrip::fromImage(clear);
  ASSERT_EQ(fromClear.count(), 1);
  EXPECT_EQ(fromClear.frame(0).pixel(5, 5), qRgb(255, 255, 255));
}

// ------------------------------------------------------------ the slides

class SlideTest : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    // A 1 ms slide step keeps waitForSlides well inside its 3-second limit.
    animation().slideTimer()->setInterval(1);
  }
  // Geometry and visibility of both sliding panels and their buttons. The defaulted == lets a test
  // check that a step changed nothing at all.
  struct Snapshot {
    QRect inlay, animation, animDown, animUp, inlayDown, frameGroup;
    bool animDownShown, animUpShown, inlayDownShown, inlayUpShown;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    TEffectAnimation& a = animation();
    return {a.panel_incrustation_et_choixframe()->geometry(),
            a.Panel_Animation_Effect()->geometry(),
            a.BitBtn_DOWN_panel_Effect_Animation()->geometry(),
            a.BitBtn_Up_panel_Effect_Animation()->geometry(),
            a.BitBtn_DOWN_panel_incrustation_et_choixframe()->geometry(),
            a.GroupBox_Frame()->geometry(),
            !a.BitBtn_DOWN_panel_Effect_Animation()->isHidden(),
            !a.BitBtn_Up_panel_Effect_Animation()->isHidden(),
            !a.BitBtn_DOWN_panel_incrustation_et_choixframe()->isHidden(),
            !a.BitBtn_UP_panel_incrustation_et_choixframe()->isHidden()};
  }
  // Runs the event loop (only the slide timer is due) until the slides end.
  void waitForSlides() {
    QElapsedTimer t;
    t.start();
    while (animation().animationRequested() && t.elapsed() < 3000)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    EXPECT_FALSE(animation().animationRequested());
  }
};

TEST_F(SlideTest, PanelsStartFoldedAndIdleStepsChangeNothing) {
  TEffectAnimation& a = animation();
  // Folded, the inlay panel sits at its Tag of -151. With height 170 only 19 pixels show, and its
  // down button at y 152 appears at y 1 in the Double PiP panel.
  EXPECT_EQ(a.panel_incrustation_et_choixframe()->property("Tag").toInt(), -151);
  EXPECT_EQ(a.panel_incrustation_et_choixframe()->parentWidget(), a.Panel_Double_PIP());
  EXPECT_EQ(a.panel_incrustation_et_choixframe()->geometry().y(), -151);
  EXPECT_EQ(a.panel_incrustation_et_choixframe()->height(), 170);
  EXPECT_EQ(a.BitBtn_DOWN_panel_incrustation_et_choixframe()->y(), 152);
  EXPECT_EQ(a.BitBtn_DOWN_panel_incrustation_et_choixframe()->text(), QStringLiteral("Background && Inlay"));
  EXPECT_EQ(a.BitBtn_UP_panel_incrustation_et_choixframe()->text(), QStringLiteral("Close"));
  EXPECT_EQ(a.BitBtn_DOWN_panel_Effect_Animation()->text(), QStringLiteral("EFFECT ANIMATION"));
  EXPECT_EQ(a.BitBtn_Up_panel_Effect_Animation()->text(), QStringLiteral("Close"));
  EXPECT_EQ(a.Panel_Animation_Effect()->y(), 32);
  // Folded, the animation panel is only one pixel taller than its down button, which sits at y 1.
  EXPECT_EQ(a.Panel_Animation_Effect()->height(), a.BitBtn_DOWN_panel_Effect_Animation()->height() + 1);
  EXPECT_EQ(a.BitBtn_DOWN_panel_Effect_Animation()->y(), 1);
  EXPECT_FALSE(a.animationRequested());

  const Snapshot folded = snapshot();
  // An animation step while no slide is requested must leave every geometry and visibility
  // unchanged.
  a.ObjectAnimation();
  EXPECT_EQ(snapshot(), folded);
  // Folding folded panels ends at once, where they are.
  a.requestFolds();
  EXPECT_FALSE(a.animationRequested());
  EXPECT_FALSE(a.slideTimer()->isActive());
  EXPECT_EQ(snapshot(), folded);
}

TEST_F(SlideTest, AnimationPanelSlidesOnItsOwnTimer) {
  TEffectAnimation& a = animation();
  a.BitBtn_DOWN_panel_Effect_Animation()->click();
  EXPECT_TRUE(a.animationRequested());
  EXPECT_TRUE(a.slideTimer()->isActive());
  // The click sets the open height of 314 and takes the first step at once: y = -254, ten above
  // the start of -264.
  EXPECT_EQ(a.Panel_Animation_Effect()->height(), 314);
  EXPECT_EQ(a.Panel_Animation_Effect()->y(), -254);  // -264 and the first step
  waitForSlides();
  EXPECT_FALSE(a.slideTimer()->isActive());
  // Open, the panel rests at y = 26 with the up button at its top and the down button hidden.
  EXPECT_EQ(a.Panel_Animation_Effect()->y(), 26);
  EXPECT_TRUE(a.BitBtn_DOWN_panel_Effect_Animation()->isHidden());
  EXPECT_FALSE(a.BitBtn_Up_panel_Effect_Animation()->isHidden());
  EXPECT_EQ(a.BitBtn_Up_panel_Effect_Animation()->y(), 0);
  EXPECT_EQ(a.GroupBox_Effect_Opening()->y(), 17);
  EXPECT_EQ(a.ScrollBar_Opening_Duration()->y(), 291);
  EXPECT_EQ(a.Edit_Closing_Duration()->y(), 291);
  const Snapshot open = snapshot();
  a.ObjectAnimation();
  EXPECT_EQ(snapshot(), open);

  // Closing slides back to y = 32 and restores the one-pixel-taller-than-button folded height.
  a.BitBtn_Up_panel_Effect_Animation()->click();
  waitForSlides();
  EXPECT_EQ(a.Panel_Animation_Effect()->y(), 32);
  EXPECT_EQ(a.Panel_Animation_Effect()->height(), a.BitBtn_DOWN_panel_Effect_Animation()->height() + 1);
  EXPECT_FALSE(a.BitBtn_DOWN_panel_Effect_Animation()->isHidden());
  EXPECT_TRUE(a.BitBtn_Up_panel_Effect_Animation()->isHidden());
  EXPECT_EQ(a.BitBtn_DOWN_panel_Effect_Animation()->y(), 1);
}

TEST_F(SlideTest, BackgroundAndInlayPanelSlidesAndTheRefreshFoldsIt) {
  TEffectAnimation& a = animation();
  QWidget* inlay = a.panel_incrustation_et_choixframe();
  a.BitBtn_DOWN_panel_incrustation_et_choixframe()->click();
  // The click takes one 10-pixel step at once: -151 + 10 = -141.
  EXPECT_EQ(inlay->y(), -141);
  waitForSlides();
  // -151 + 170 - 19 = 0.
  EXPECT_EQ(inlay->y(), 0);  // Tag + height - 19
  EXPECT_TRUE(a.BitBtn_DOWN_panel_incrustation_et_choixframe()->isHidden());
  EXPECT_FALSE(a.BitBtn_UP_panel_incrustation_et_choixframe()->isHidden());
  EXPECT_EQ(a.BitBtn_UP_panel_incrustation_et_choixframe()->y(), 0);
  // The frame group is at y = 27 when the inlay panel is open and y = 11 when it is folded.
  EXPECT_EQ(a.GroupBox_Frame()->y(), 27);

  a.BitBtn_DOWN_panel_Effect_Animation()->click();
  // The animation panel has just started opening when the folds are requested. Both panels must
  // still end in their folded places.
  a.requestFolds();  // the page refresh: both fold, whatever they were doing
  waitForSlides();
  EXPECT_EQ(inlay->y(), -151);
  EXPECT_EQ(a.BitBtn_DOWN_panel_incrustation_et_choixframe()->y(), 152);
  EXPECT_FALSE(a.BitBtn_DOWN_panel_incrustation_et_choixframe()->isHidden());
  EXPECT_EQ(a.GroupBox_Frame()->y(), 11);
  EXPECT_EQ(a.Panel_Animation_Effect()->y(), 32);
  EXPECT_FALSE(a.BitBtn_DOWN_panel_Effect_Animation()->isHidden());
}

// ------------------------------------------------------- Double PiP panel

TEST_F(AnimationTest, DoublePipPanelIsPlacedByKind) {
  QWidget* panel = animation().Panel_Double_PIP();
  EXPECT_EQ(find<QWidget>("Panel_Double_PIP"), panel);
  selectKey(4, 14, "", 1, 1);
  // For kind 14 the Double PiP panel is shown at (0, 32), 737 x 334.
  animation().Affichage_et_reglage_position_doublePIP(true);
  EXPECT_EQ(panel->geometry(), QRect(0, 32, 737, 334));
  EXPECT_FALSE(panel->isHidden());
  // The Background and Inlay tab and the folded animation button share the
  // strip above the panel: the folded panel lets the tab through.
  QWidget* tab = animation().BitBtn_DOWN_panel_incrustation_et_choixframe();
  QWidget* down = animation().BitBtn_DOWN_panel_Effect_Animation();
  // The tab lives inside the inlay panel and the down button inside the animation panel. Both
  // rectangles are mapped into the container so they can be compared in one coordinate system.
  const QRect tabOnArea(tab->mapTo(panels->container(), QPoint(0, 0)), tab->size());
  const QRect downOnArea(down->mapTo(panels->container(), QPoint(0, 0)), down->size());
  EXPECT_FALSE(tabOnArea.intersects(downOnArea));
  // While the Double PiP panel is up, the animation panel carries a non-empty mask that still
  // covers its down button. Hiding the Double PiP panel clears the mask.
  EXPECT_FALSE(animation().Panel_Animation_Effect()->mask().isEmpty());
  EXPECT_TRUE(animation().Panel_Animation_Effect()->mask().contains(down->geometry().center()));
  animation().Affichage_et_reglage_position_doublePIP(false);
  // Hidden, the panel moves to x = 728 at the same height.
  EXPECT_EQ(panel->pos(), QPoint(728, 32));
  EXPECT_TRUE(panel->isHidden());
  EXPECT_TRUE(animation().Panel_Animation_Effect()->mask().isEmpty());
}

TEST_F(AnimationTest, DoublePipValuesLoadWithOneToOne) {
  EXPECT_EQ(find<QScrollBar>("ScrollBar__Horizontale_size_EFFP")->minimum(), 30);
  EXPECT_EQ(find<QScrollBar>("ScrollBar__Vertical_Size_EFFP")->maximum(), 255);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_EFFPK")->minimum(), 0);
  EXPECT_EQ(find<QScrollBar>("ScrollBar_EFFPQ")->minimum(), 0);
  EXPECT_EQ(find<QGroupBox>("GroupBox_Mask_EFFP")->title(), QStringLiteral("Mask"));
  EXPECT_EQ(find<QLabel>("Label_EFFPN")->text(), QStringLiteral("Vertical Size."));
  EffectSlot& s = selectKey(4, 14, "", 1, 1);
  // OLD_EFFPM 77 is kept apart from EFFPM 0. The test checks which of the two the locked edit
  // shows.
  s.EFFPK = 10, s.EFFPL = 20, s.EFFPM = 0, s.OLD_EFFPM = 77, s.EFFPN = 200;
  s.EFFPO = 40, s.EFFPP = 50, s.EFFPQ = 60, s.EFFPR = 70, s.EFFPI = 2;
  animation().loadValues();
  EXPECT_EQ(find<QScrollBar>("ScrollBar_EFFPK")->value(), 10);
  EXPECT_EQ(find<QLineEdit>("Edit_EFFPL")->text(), QStringLiteral("20"));
  EXPECT_EQ(find<QLineEdit>("Edit_EFFPR")->text(), QStringLiteral("70"));
  EXPECT_EQ(find<QScrollBar>("ScrollBar_EFFPQ")->value(), 60);
  // EFFPM 0 is 1:1: button down, slider and edit locked, the edit shows the size it gives back.
  EXPECT_TRUE(animation().SpeedButton_Horizontale_size_EFFP()->isChecked());
  EXPECT_FALSE(find<QScrollBar>("ScrollBar__Horizontale_size_EFFP")->isEnabled());
  EXPECT_FALSE(find<QLineEdit>("Edit_EFFPM")->isEnabled());
  // With EFFPM 0 the horizontal size button is down, the slider and edit are disabled, and the
  // edit shows OLD_EFFPM (77). EFFPN 200 leaves the vertical controls free.
  EXPECT_EQ(find<QLineEdit>("Edit_EFFPM")->text(), QStringLiteral("77"));
  EXPECT_FALSE(animation().SpeedButton_Vertical_Size_EFFP()->isChecked());
  EXPECT_TRUE(find<QLineEdit>("Edit_EFFPN")->isEnabled());
  EXPECT_EQ(find<QLineEdit>("Edit_EFFPN")->text(), QStringLiteral("200"));
  // Frame buttons are numbered one above the stored value: EFFPI 2 checks RadioButton_Frame(3).
  EXPECT_TRUE(animation().RadioButton_Frame(3)->isChecked());
  // EFFPI 9 has no button, so all six frame buttons end unchecked. EFFPM 90 unlocks the slider and
  // shows 90.
  s.EFFPI = 9;  // no frame of that number
  s.EFFPM = 90;
  animation().loadValues();
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(animation().RadioButton_Frame(k)->isChecked());
  EXPECT_FALSE(animation().SpeedButton_Horizontale_size_EFFP()->isChecked());
  EXPECT_TRUE(find<QScrollBar>("ScrollBar__Horizontale_size_EFFP")->isEnabled());
  EXPECT_EQ(find<QLineEdit>("Edit_EFFPM")->text(), QStringLiteral("90"));
  // loadValues only reflects the stored values and sends nothing.
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(AnimationTest, FramePressSendsItsTag) {
  EXPECT_EQ(find<QGroupBox>("GroupBox_Frame")->title(), QStringLiteral("Background"));
  QRadioButton* frame4 = find<QRadioButton>("RadioButton_Frame4");
  EXPECT_EQ(frame4, animation().RadioButton_Frame(4));
  EXPECT_EQ(frame4->text(), QStringLiteral("Frame4"));
  EXPECT_EQ(frame4->property("Tag").toInt(), 3);
  EffectSlot& s = selectKey(4, 14, "", 1, 1);
  // The press alone stores and sends the Tag, before any release. Frame4 carries Tag 3 and sends
  // "3ei".
  QTest::mousePress(frame4, Qt::LeftButton);
  EXPECT_EQ(s.EFFPI, 3);
  EXPECT_EQ(sent, QStringList{QStringLiteral("3ei")});
  QTest::mouseRelease(frame4, Qt::LeftButton);
  QTest::mousePress(animation().RadioButton_Frame(1), Qt::LeftButton);
  // RadioButton_Frame(1) carries value 0, one below its number.
  EXPECT_EQ(s.EFFPI, 0);
  EXPECT_EQ(sent.last(), QStringLiteral("0ei"));
  // Checking from code is silent.
  sent.clear();
  s.EFFPI = 5;
  // EFFPI 5 checks RadioButton_Frame(6) through loadValues, with no command sent.
  animation().loadValues();
  EXPECT_TRUE(animation().RadioButton_Frame(6)->isChecked());
  EXPECT_TRUE(sent.isEmpty());
}

// ---------------------------------------------------- PiP switch buttons

TEST_F(AnimationTest, PipSwitchesNeedAKeyedEffectOnAir) {
  QAbstractButton* main = host->pipSwitch(1);
  QAbstractButton* preview = host->pipSwitch(2);
  // Kind 4 on air with TAKE 1 enables both switches, and TAKE 0 disables them again.
  feed({"EFF4", "TAKE1"});
  EXPECT_TRUE(main->isEnabled());
  EXPECT_TRUE(preview->isEnabled());
  feed({"TAKE0"});
  EXPECT_FALSE(main->isEnabled());
  EXPECT_FALSE(preview->isEnabled());
  // With TAKE at 0, no kind in the list enables the main switch.
  for (const char* kind : {"EFF0", "EFF1", "EFF6", "EFF13", "EFF2", "EFF14"}) {
    feed({kind});
    EXPECT_FALSE(main->isEnabled()) << kind;  // TAKE is still 0
  }
  // The last kind fed was 14 (Double PiP), so TAKE 1 alone re-enables the main switch.
  feed({"TAKE1"});
  EXPECT_TRUE(main->isEnabled());  // Double PiP
  feed({"EFF1"});
  EXPECT_FALSE(main->isEnabled());
  EXPECT_FALSE(preview->isEnabled());
  // Kind 3 enables the preview switch. The main switch's state is not checked here.
  feed({"EFF3"});
  EXPECT_TRUE(preview->isEnabled());
}

TEST_F(AnimationTest, SwitchClickRestartsTheTimerAndResetsFonts) {
  QAbstractButton* main = host->pipSwitch(1);
  QAbstractButton* preview = host->pipSwitch(2);
  for (QAbstractButton* b : {main, preview}) {
    b->setEnabled(true);
    // Both switches start enabled, red and bold, so a reset of each one can be seen.
    zelvan::ui::setCaption(b, QColor(255, 0, 0), true);
  }
  // One click restarts the host's PiP timer once and resets the caption of both switches, not only
  // the clicked one, to normal weight and the window text colour. A second click restarts it
  // again.
  preview->click();
  EXPECT_EQ(host->pipTimerRestarts, 1);
  for (QAbstractButton* b : {main, preview}) {
    EXPECT_FALSE(zelvan::ui::isBold(b));
    EXPECT_EQ(zelvan::ui::captionColor(b), zelvan::signal::colorWindowText());
  }
  main->click();
  EXPECT_EQ(host->pipTimerRestarts, 2);
}

}  // namespace
}  // namespace effects_test
