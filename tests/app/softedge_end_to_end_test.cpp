// The embedded soft-edge mode against the device simulator zelvan-sim: the
// mode goes through the wire, a curve is uploaded entry by entry and the
// simulated device's committed table is the application's, the curves are
// swapped, and leaving the mode gives every panel back.
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../support/widget_tree.h"
#include "app/embedded_layout.h"
#include "app/mode_layout.h"
#include "panel/softedge/softedge_feature.h"
#include "app_test_support.h"
#include "panel/softedge/softedge_curves.h"
#include "panel/softedge/softedge_upload.h"
#include "panel/softedge/softedge_window.h"
#include "panel/matrix/matrix_settings_window.h"
#include "panel/matrix/matrix_window.h"
#include "sim_app_support.h"

using zelvan::softedge::TForm_Embedded_Softedge;

#ifdef ZELVAN_SIM_PATH

namespace {

class SoftEdgeEndToEnd : public SimAppTest {
 protected:
  TForm_Embedded_Softedge* se() const { return main()->windows().softEdge; }
  zelvan::app::TEmbeddedLayout& embedded() const {
    return *main()->embeddedLayout();
  }
  QString transcript() const { return path(QStringLiteral("sim.log")); }
  QStringList logOptions() const { return {QStringLiteral("--log"), transcript()}; }

  // The entries of the last table the simulator committed, from its transcript.
  QList<int> committed() const {
    QFile f(transcript());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<int> entries;
    for (const QByteArray& line : f.readAll().split('\n')) {
      const int at = line.indexOf("lut commit curve ");
      if (at < 0) continue;
      entries.clear();
      const QByteArray values = line.mid(line.indexOf(':', at) + 1).trimmed();
      for (const QByteArray& v : values.split(','))
        if (!v.isEmpty()) entries << v.toInt();
    }
    return entries;
  }
  int lineCount(const char* text) const {
    QFile f(transcript());
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return int(f.readAll().count(text));
  }
};

TEST_F(SoftEdgeEndToEnd, ModeUploadSwapAndBackAgain) {
  ASSERT_NO_FATAL_FAILURE(startConnected(logOptions()));
  const std::vector<QWidget*> windows = {main(), main()->windows().matrix, main()->windows().settings, se()};
  auto settle = [&windows] {
    for (QWidget* w : windows) {
      const bool shown = w->isVisible();
      w->show();
      test_support::visitEveryPage({w});
      if (!shown) w->hide();
    }
  };
  settle();
  settle();
  const test_support::WidgetTree before = test_support::takeWidgetTree(windows);

  // The mode, asked for and reported by the device.
  main()->EmbeddedSEClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return embedded().gathered(); }, 5000));
  EXPECT_TRUE(se()->isVisible());
  EXPECT_FALSE(main()->isVisible());

  // An overlap of 20 and a curve bent upward, sent.
  link()->setEDGSIZ(20);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->EDGSIZ() == 20; }, 5000));
  zelvan::softedge::TSoftEdgeCurves& curves = se()->curves();
  curves.current().bezier[0] = {20, 160};
  curves.current().bezier[1] = {120, 250};
  se()->curvesChanged();
  se()->BitBtn_envoi()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !se()->upload().sending(); }, 10000));
  const zelvan::softedge::Table& table = se()->lastTable();
  const int sentEntries = zelvan::softedge::TSoftEdgeCurves::firstFull(table);
  // The curve reaches the top before the ramp ends: the upload stops there.
  ASSERT_GT(sentEntries, 20);
  ASSERT_LE(sentEntries, 40);
  QList<int> expected;
  for (int i = 0; i < sentEntries; ++i) expected << table[size_t(i)];
  ASSERT_TRUE(QTest::qWaitFor([&] { return !committed().isEmpty(); }, 5000));
  EXPECT_EQ(committed(), expected);
  EXPECT_TRUE(se()->BitBtn_envoi()->isEnabled());

  // Swap: the device is told, the curves trade places.
  const zelvan::softedge::TCurve first = curves.current();
  se()->BSwapCurves()->click();
  EXPECT_EQ(curves.other(), first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return lineCount("lut swap") == 1; }, 5000));

  // Out of the mode: every panel where it was.
  main()->Mixer1Click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !embedded().gathered(); }, 5000));
  EXPECT_TRUE(main()->isVisible());
  EXPECT_FALSE(se()->isVisible());
  settle();
  settle();
  const test_support::WidgetTree after = test_support::takeWidgetTree(windows);
  EXPECT_TRUE(after == before) << test_support::widgetTreeDifferences(before, after);
}

TEST_F(SoftEdgeEndToEnd, WithoutEchoesTheUploadFallsBackToOneEntryPerTimeout) {
  ASSERT_NO_FATAL_FAILURE(
      startConnected(logOptions() + QStringList{QStringLiteral("--lut-echo"), QStringLiteral("off")}));
  main()->EmbeddedSEClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return embedded().gathered(); }, 5000));
  link()->setEDGSIZ(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->EDGSIZ() == 2; }, 5000));
  se()->upload().setEchoTimeout(60);
  se()->BitBtn_envoi()->click();
  // No echo ever comes: each entry goes after the timeout, and the table is complete.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !se()->upload().sending(); }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !committed().isEmpty(); }, 5000));
  EXPECT_EQ(committed(), QList<int>({51, 102, 153, 204}));
}

TEST_F(SoftEdgeEndToEnd, FromMatrixTheModeTakesFilledSheetsAndGoesBackToMatrix) {
  ASSERT_NO_FATAL_FAILURE(startConnected());
  main()->Matrix1Click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return main()->modes().layoutMode() == zelvan::core::OperatingMode::Matrix; }, 5000));
  main()->EmbeddedSEClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return embedded().gathered(); }, 5000));
  // The Input sheet carries its groups again (the Matrix layout gave them back).
  QWidget* input = main()->page(QStringLiteral("Input"));
  EXPECT_EQ(input->window(), static_cast<QWidget*>(se()));
  EXPECT_FALSE(input->findChildren<QWidget*>(QStringLiteral("GroupBox_Used")).isEmpty());
  EXPECT_FALSE(main()->windows().matrix->isVisible());
  EXPECT_FALSE(main()->windows().settings->isVisible());
  // Leaving: the device still says Matrix, so Matrix it is.
  link()->setEDSEB(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !embedded().gathered(); }, 5000));
  EXPECT_EQ(main()->modes().layoutMode(), zelvan::core::OperatingMode::Matrix);
  EXPECT_TRUE(main()->windows().matrix->isVisible());
  EXPECT_EQ(main()->StringGrid1()->window(), static_cast<QWidget*>(main()->windows().matrix));
}

}  // namespace

#endif
