// The application with its gateway on, against zelvan-sim: a second
// zelvan-remote (headless) reaches Ready through the gateway, and a second
// seat's input press reaches the device as "Ncn" while the first
// application's windows follow the device's report.
#include <QAbstractButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "gateway/gateway_controller.h"
#include "widgets/widget_helpers.h"
#include "panel/signal/signal_tables.h"
#include "sim_app_support.h"

#if defined(ZELVAN_SIM_PATH) && defined(ZELVAN_REMOTE_PATH)

namespace {

using GatewaySeat = SimAppTest;

TEST_F(GatewaySeat, ASecondSeatDrivesTheDeviceAndTheWindowsFollow) {
  ASSERT_NO_FATAL_FAILURE(startSim({}));
  writeFile(path(QStringLiteral("Zelvan_USR.ini")), joinLines(tcpCustomizationLines(port_)));
  createApp(false);
  app_->setGatewayEndpoints(
      {zelvan::gateway::Endpoint{zelvan::gateway::kLoopback, 0, zelvan::gateway::ClientMode::Live}});
  link()->setSupervisorTimeScale(5);
  app_->start(false);
  link()->SupervisorTick();
  main()->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->Ready(); }, 10000));
  const quint16 gateway = app_->gateway()->server().endpoints().value(0).port;
  ASSERT_NE(gateway, 0);

  // A second program reaches Ready through the gateway.
  QTemporaryDir dir;
  QProcess second;
  second.setWorkingDirectory(dir.path());
  second.start(QStringLiteral(ZELVAN_REMOTE_PATH),
               {"--headless", "--connect", QStringLiteral("tcp://127.0.0.1:%1").arg(gateway)});
  QByteArray out;
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return (out += second.readAllStandardOutput()).contains(": ready"); }, 30000))
      << out.toStdString();
  second.terminate();
  EXPECT_TRUE(second.waitForFinished(5000));

  // A seat's input press through the gateway: the device switches Preview
  // and the first application's input row shows it.
  TZelvan_d seat;
  seat.setSupervisorTimeScale(5);
  seat.setIpRemoteAddress(QStringLiteral("127.0.0.1"));
  seat.setIpRemotePort(gateway);
  seat.setConType(CON_TCP);
  seat.SupervisorTick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return seat.Ready(); }, 10000));
  const int wanted = link()->ICHP() == 3 || link()->ICHM() == 3 ? 5 : 3;
  seat.setICHNP(uint32_t(wanted));  // what an input press sends: "3cn"
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->ICHP() == uint32_t(wanted); }, 5000));
  auto* input = main()->findControl<QAbstractButton>(QStringLiteral("label_input%1").arg(wanted));
  ASSERT_TRUE(input);
  EXPECT_EQ(zelvan::ui::captionColor(input), zelvan::signal::colorPreview());
  EXPECT_TRUE(QTest::qWaitFor([&] { return seat.ICHP() == uint32_t(wanted); }, 3000))
      << "the seat follows too";
  seat.setConType(CON_NONE);
}

}  // namespace

#endif
