// The detail line beside the connection label, against the simulator: it
// tells the link's state in words, follows the label into the Matrix and
// embedded soft-edge windows and back, says "Resynchronising" while Controls
// > "Resync" reads the device's state again, and tells why the link is down
// once the device has gone.
#include <QAction>
#include <QLabel>
#include <QTest>

#include "app/main_menus.h"
#include "app/mode_layout.h"
#include "panel/softedge/softedge_window.h"
#include "panel/matrix/matrix_window.h"
#include "app_test_support.h"
#include "sim_app_support.h"

#ifdef ZELVAN_SIM_PATH

namespace {
using LinkDetail = SimAppTest;
using zelvan::core::OperatingMode;
}  // namespace

TEST_F(LinkDetail, TellsTheLinkStateBesideTheConnectionLabelWhereverItGoes) {
  ASSERT_NO_FATAL_FAILURE(startConnected());
  TZelvan_main* m = main();
  auto* detail = control<QLabel>("LinkDetail");
  ASSERT_TRUE(detail);
  const QString ready = QStringLiteral("Ready on TCP 127.0.0.1:%1").arg(port_);
  EXPECT_TRUE(QTest::qWaitFor([&] { return detail->text() == ready; }, 2000)) << detail->text().toStdString();
  auto besideConnection = [&] {
    QLabel* c = m->connection();
    return detail->parentWidget() == c->parentWidget() && detail->geometry().left() > c->geometry().right() &&
           detail->geometry().top() == c->geometry().top() && detail->isVisibleTo(c->parentWidget()) ==
                                                                   c->isVisibleTo(c->parentWidget());
  };
  EXPECT_TRUE(besideConnection());

  m->Matrix1Click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m->modes().layoutMode() == OperatingMode::Matrix; }, 5000));
  EXPECT_EQ(detail->window(), static_cast<QWidget*>(m->windows().matrix));
  EXPECT_TRUE(besideConnection());
  m->EmbeddedSEClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m->connection()->window() == static_cast<QWidget*>(m->windows().softEdge); }, 5000));
  EXPECT_TRUE(besideConnection());
  EXPECT_EQ(detail->window(), static_cast<QWidget*>(m->windows().softEdge));
  link()->setEDSEB(false);
  m->Mixer1Click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m->modes().layoutMode() == OperatingMode::Mixer && m->connection()->window() == static_cast<QWidget*>(m); }, 5000));
  EXPECT_TRUE(besideConnection());

  // Controls > Resync: never "Ready" while the state is read again (the
  // supervisor asking for it or waiting for the end of its burst).
  int resyncTexts = 0;
  QObject::connect(link(), &TZelvan_d::linkStatusChanged, detail, [&] {
    const bool reading = link()->SupervisorState() >= 2 && link()->SupervisorState() <= 4;
    EXPECT_FALSE(reading && detail->text().startsWith(QStringLiteral("Ready"))) << detail->text().toStdString();
    resyncTexts += detail->text().startsWith(QStringLiteral("Resynchronising on TCP")) ? 1 : 0;
  });
  m->menus()->Resync->trigger();
  EXPECT_TRUE(detail->text().startsWith(QStringLiteral("Resynchronising on TCP"))) << detail->text().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->SupervisorState() >= 5 && detail->text().startsWith(ready); }, 5000))
      << detail->text().toStdString();
  EXPECT_GE(resyncTexts, 1);
  EXPECT_TRUE(link()->Ready());

  // The device goes away: the label blinks its own text, the line says why.
  sim_.kill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return m->connection()->text() == QStringLiteral("Device NOT connected"); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return detail->text().startsWith(QStringLiteral("Searching TCP 127.0.0.1:%1: address refused").arg(port_)); },
      5000))
      << detail->text().toStdString();
}

#endif
