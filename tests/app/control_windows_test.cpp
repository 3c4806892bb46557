// The application with OSC on, against zelvan-sim: a remote effect key is
// the operator's press on the Effects page (the key goes down and its
// memory reaches the device), a remote T-bar moves the transition panel's
// T-bar, and the Remote access window keeps the gateway's and the control
// surfaces' settings side by side in one file.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QUdpSocket>
#include <oscpack/osc/OscOutboundPacketStream.h>

#include "app/remote_access_window.h"
#include "control/control_controller.h"
#include "gateway/gateway_controller.h"
#include "panel/effects/effect_memory.h"
#include "sim_app_support.h"

#if defined(ZELVAN_SIM_PATH)

namespace {

using ControlWindows = SimAppTest;

QByteArray osc(const char* address, std::optional<float> f = {}, std::optional<int> i = {}) {
  char buffer[128];
  osc::OutboundPacketStream p(buffer, sizeof buffer);
  p << osc::BeginMessage(address);
  if (f) p << *f;
  if (i) p << osc::int32(*i);
  p << osc::EndMessage;
  return QByteArray(p.Data(), qsizetype(p.Size()));
}

TEST_F(ControlWindows, RemoteKeyAndTBarGoThroughTheWindows) {
  ASSERT_NO_FATAL_FAILURE(startSim({}));
  writeFile(path(QStringLiteral("Zelvan_USR.ini")), joinLines(tcpCustomizationLines(port_)));
  createApp(false);
  zelvan::control::RunOptions run;
  run.osc << zelvan::gateway::Endpoint{zelvan::gateway::kLoopback, 0, zelvan::gateway::ClientMode::Live};
  app_->setControlOptions(run);
  link()->setSupervisorTimeScale(5);
  app_->start(false);
  link()->SupervisorTick();
  main()->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return link()->Ready(); }, 10000));
  const quint16 port = app_->controls()->osc().endpoints().value(0).port;
  ASSERT_NE(port, 0);

  QUdpSocket client;
  client.bind(QHostAddress::LocalHost, 0);
  // A key that is up and holds another effect than the device's.
  const zelvan::effects::EffectKeyMemory keys;
  int k = 1;
  while (k < 6 && (main()->findControl<QAbstractButton>(QStringLiteral("SpeedButton_Effet%1").arg(k))->isChecked() ||
                   uint32_t(keys.slot(k).kind) == link()->EFFECT()))
    ++k;
  auto* key = main()->findControl<QAbstractButton>(QStringLiteral("SpeedButton_Effet%1").arg(k));
  ASSERT_TRUE(key);
  ASSERT_FALSE(key->isChecked());
  client.writeDatagram(osc("/zelvan/effect/key", {}, k), QHostAddress::LocalHost, port);
  EXPECT_TRUE(QTest::qWaitFor([&] { return key->isChecked(); }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return link()->EFFECT() == uint32_t(keys.slot(k).kind); }, 3000));

  auto tbar = main()->findControl<QSlider>(QStringLiteral("TBar"));
  ASSERT_TRUE(tbar);
  client.writeDatagram(osc("/zelvan/tbar", 0.5f), QHostAddress::LocalHost, port);
  EXPECT_TRUE(QTest::qWaitFor([&] { return tbar->value() == 128; }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return link()->TBARPO() != 0; }, 3000));

  // One settings file for both: each Apply keeps the other's keys.
  auto* window = app_->remoteAccess();
  window->findChild<QCheckBox*>(QStringLiteral("ControlOscEnable"))->setChecked(true);
  window->findChild<QSpinBox*>(QStringLiteral("ControlOscPort"))->setValue(port);
  window->findChild<QPushButton*>(QStringLiteral("ControlApply"))->click();
  window->findChild<QPushButton*>(QStringLiteral("RemoteApply"))->click();
  QFile f(path(QStringLiteral("Zelvan_GATEWAY.ini")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  EXPECT_TRUE(text.contains("OscEnabled=1\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("OscPort=%1\r\n").arg(port).toLatin1()));
  EXPECT_TRUE(text.contains("Enabled=0\r\n"));
  EXPECT_EQ(app_->controls()->osc().endpoints().value(0).port, port) << "OSC listens from its settings now";
}

}  // namespace

#endif
