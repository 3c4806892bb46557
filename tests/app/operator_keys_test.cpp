// The operator's keys on the main window: digits put an input on Preview
// and Space takes, exactly as the buttons' clicks do, but never while the
// focus is in a text field, a list or a slider; modified keys, held keys
// and Ctrl+Insert are left alone; the tooltips name the keys.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "app/operator_keys.h"
#include "app_test_support.h"
#include "device/catalogue.h"
#include "panel/softedge/softedge_window.h"
#include "widgets/tsmallcombo.h"

namespace {

class OperatorKeysTest : public ShellTest {
 protected:
  void start() {
    createApp();
    connectLink();
    // A known model, TAKE possible, nothing taken yet.
    report("DEV36\r\nTKEV1\r\nTAKE0\r\n");
    link()->OnSentString = [this](QObject*, int) { sent_ << link()->sentString(); };
    main()->show();
    main()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main()));
  }
  QAbstractButton* input(int n) const {
    return main()->findControl<QAbstractButton>(QStringLiteral("label_input%1").arg(n));
  }
  QAbstractButton* take() const { return main()->findControl<QAbstractButton>(QStringLiteral("BitBtn_Take")); }
  // The commands that put input n on Preview and that take (TAKE was 0).
  static QString previewCommand(int n) {
    const auto code = zelvan::registerInfo(zelvan::Reg::ICHNP).code;
    return QString::number(n) + QString::fromLatin1(code.data(), qsizetype(code.size()));
  }
  static QString takeCommand() {
    const auto code = zelvan::registerInfo(zelvan::Reg::TAKE).code;
    return QStringLiteral("1") + QString::fromLatin1(code.data(), qsizetype(code.size()));
  }
  // A control of the given kind placed in the main window, focused.
  template <class W>
  W* focusedControl() {
    auto* w = new W(main()->centralWidget());
    w->setGeometry(0, 0, 60, 20);
    w->show();
    w->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w);
    return w;
  }
  QStringList sentFor(const std::function<void()>& act) {
    sent_.clear();
    act();
    return sent_;
  }

  QStringList sent_;
};

TEST_F(OperatorKeysTest, DigitsAndSpaceSendWhatTheButtonsClicksSend) {
  start();
  for (int n = 0; n <= 8; ++n) {
    ASSERT_NE(input(n), nullptr);
    const QStringList byKey = sentFor([&] { QTest::keyClick(main(), Qt::Key(Qt::Key_0 + n)); });
    const QStringList byClick = sentFor([&] { input(n)->click(); });
    EXPECT_EQ(byKey, byClick) << "key " << n;
    EXPECT_EQ(byKey, QStringList{previewCommand(n)}) << "key " << n;
  }
  // The keypad's digits too.
  EXPECT_EQ(sentFor([&] { QTest::keyClick(main(), Qt::Key_4, Qt::KeypadModifier); }), QStringList{previewCommand(4)});

  const QStringList byKey = sentFor([&] { QTest::keyClick(main(), Qt::Key_Space); });
  const QStringList byClick = sentFor([&] { take()->click(); });
  EXPECT_EQ(byKey, byClick);
  EXPECT_EQ(byKey, QStringList{takeCommand()});
}

TEST_F(OperatorKeysTest, KeysActOnlyWhereAClickWould) {
  start();
  // No take possible: the TAKE button is disabled and Space does nothing.
  report("TKEV0\r\n");
  ASSERT_FALSE(take()->isEnabled());
  EXPECT_TRUE(sentFor([&] { QTest::keyClick(main(), Qt::Key_Space); }).isEmpty());
  report("TKEV1\r\n");
  // A hidden input button (an input the model lacks) is not reachable by its key.
  input(7)->hide();
  EXPECT_TRUE(sentFor([&] { QTest::keyClick(main(), Qt::Key_7); }).isEmpty());
  input(7)->show();
  // 9 has no input; Ctrl, Alt or Meta with a digit is not the digit.
  EXPECT_TRUE(sentFor([&] { QTest::keyClick(main(), Qt::Key_9); }).isEmpty());
  for (Qt::KeyboardModifier mod : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
    EXPECT_TRUE(sentFor([&] { QTest::keyClick(main(), Qt::Key_3, mod); }).isEmpty()) << mod;
  // A held Space does not take back and forth.
  EXPECT_TRUE(sentFor([&] {
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
                QApplication::sendEvent(main(), &repeat);
              }).isEmpty());
  // The keys belong to the window that holds the buttons.
  QWidget other;
  other.show();
  EXPECT_TRUE(sentFor([&] { QTest::keyClick(&other, Qt::Key_3); }).isEmpty());
}

TEST_F(OperatorKeysTest, TextFieldsListsAndSlidersKeepTheirKeys) {
  start();
  auto* edit = focusedControl<QLineEdit>();
  EXPECT_TRUE(sentFor([&] {
                QTest::keyClick(edit, Qt::Key_3);
                QTest::keyClick(edit, Qt::Key_Space);
              }).isEmpty());
  EXPECT_EQ(edit->text(), QStringLiteral("3 "));

  auto* combo = focusedControl<QComboBox>();
  combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_TRUE(sentFor([&] { QTest::keyClick(combo, Qt::Key_3); }).isEmpty());

  // A slider ignores a digit: the key travels on to its parents and still
  // does not reach the input buttons.
  auto* slider = focusedControl<QSlider>();
  EXPECT_TRUE(sentFor([&] {
                QTest::keyClick(slider, Qt::Key_3);
                QTest::keyClick(slider, Qt::Key_Space);
              }).isEmpty());
  auto* spin = focusedControl<QSpinBox>();
  spin->selectAll();
  EXPECT_TRUE(sentFor([&] { QTest::keyClick(spin, Qt::Key_5); }).isEmpty());
  EXPECT_EQ(spin->value(), 5);

  // The application's own compact lists, and the rest of the page: a
  // focused check box does not swallow Space, TAKE does.
  auto* small = new TSmallCombo(main()->centralWidget());
  small->show();
  auto* smallField = small->findChild<QLineEdit*>();
  ASSERT_NE(smallField, nullptr);
  smallField->setFocus();
  EXPECT_TRUE(sentFor([&] { QTest::keyClick(smallField, Qt::Key_2); }).isEmpty());
  auto* check = focusedControl<QCheckBox>();
  EXPECT_EQ(sentFor([&] { QTest::keyClick(check, Qt::Key_Space); }), QStringList{takeCommand()});
  EXPECT_FALSE(check->isChecked());
}

TEST_F(OperatorKeysTest, SpaceFollowsTakeIntoTheSoftEdgeWindow) {
  start();
  report("EDSB1\r\n");
  QWidget* se = main()->windows().softEdge;
  ASSERT_EQ(take()->window(), se);
  se->show();
  se->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(se));
  EXPECT_EQ(sentFor([&] { QTest::keyClick(se, Qt::Key_Space); }), QStringList{takeCommand()});
  // The input row stayed in the main window, TAKE is no longer there.
  EXPECT_TRUE(sentFor([&] { QTest::keyClick(se, Qt::Key_3); }).isEmpty());
  EXPECT_TRUE(sentFor([&] { QTest::keyClick(main(), Qt::Key_Space); }).isEmpty());
  report("EDSB0\r\n");
  ASSERT_EQ(take()->window(), main());
  EXPECT_EQ(sentFor([&] { QTest::keyClick(main(), Qt::Key_Space); }), QStringList{takeCommand()});
}

TEST_F(OperatorKeysTest, CtrlInsertStillOpensTheDebugConsoleShortcut) {
  start();
  QSignalSpy spy(main()->HotKey(), &QShortcut::activated);
  QTest::keyClick(main(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_TRUE(sent_.isEmpty());
}

TEST_F(OperatorKeysTest, TooltipsNameTheKeysAlsoAfterTheyAreRewritten) {
  start();
  EXPECT_EQ(take()->toolTip(), QStringLiteral("Transition (Space)"));
  for (int n = 0; n <= 8; ++n) {
    const QString tip = input(n)->toolTip();
    EXPECT_TRUE(tip.endsWith(QStringLiteral(" (key %1)").arg(n)) || tip == QStringLiteral("(key %1)").arg(n))
        << tip.toStdString();
    EXPECT_EQ(tip.count(QStringLiteral("(key")), 1) << tip.toStdString();
  }
  // The hints are rebuilt when the pointer moves or the memories change.
  input(3)->setToolTip(QStringLiteral(" FRAME  : x"));
  EXPECT_EQ(input(3)->toolTip(), QStringLiteral(" FRAME  : x (key 3)"));
  input(3)->setToolTip(QStringLiteral(" FRAME  : x (key 3)"));
  EXPECT_EQ(input(3)->toolTip(), QStringLiteral(" FRAME  : x (key 3)"));
}

}  // namespace
