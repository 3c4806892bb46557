// "Remote access...": the window turns the gateway on for good through its
// settings file, lists a connected client, changes its mode and drops it;
// the next start listens where the file says.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "app/remote_access_window.h"
#include "app_test_support.h"
#include "gateway/gateway_controller.h"

namespace {

class RemoteAccessTest : public ShellTest {};

TEST_F(RemoteAccessTest, TheWindowTurnsTheGatewayOnAndManagesItsClients) {
  createApp();
  QTcpServer probe;  // a free port
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 port = probe.serverPort();
  probe.close();
  EXPECT_FALSE(app_->gateway()->server().isListening()) << "the gateway is off by default";

  ASSERT_NE(action("MRemoteAccess"), nullptr);
  action("MRemoteAccess")->trigger();
  QWidget* w = app_->remoteAccess();
  ASSERT_TRUE(w->isVisible());
  w->findChild<QCheckBox*>("RemoteEnable")->setChecked(true);
  w->findChild<QLineEdit*>("RemoteAddress")->setText("127.0.0.1");
  w->findChild<QSpinBox*>("RemotePort")->setValue(port);
  w->findChild<QComboBox*>("RemoteMode")->setCurrentIndex(1);  // safe
  w->findChild<QPushButton*>("RemoteApply")->click();
  const QByteArray file = readFile(path("Zelvan_GATEWAY.ini"));
  EXPECT_TRUE(file.contains("Enabled=1\r\n") && file.contains("Port=" + QByteArray::number(port) + "\r\n") &&
              file.contains("Mode=safe\r\n"))
      << file.toStdString();

  QTcpSocket client;
  client.connectToHost(QStringLiteral("127.0.0.1"), port);
  auto* list = w->findChild<QTableWidget*>("RemoteClients");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 1; }, 3000));
  EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("safe"));
  list->selectRow(0);
  w->findChild<QComboBox*>("RemoteClientMode")->setCurrentIndex(2);  // read
  w->findChild<QPushButton*>("RemoteSetMode")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->item(0, 1)->text() == QStringLiteral("read"); }, 3000));
  list->selectRow(0);
  w->findChild<QPushButton*>("RemoteDrop")->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 0; }, 3000));

  // The next run listens where the settings say, with their mode.
  app_.reset();
  createApp();
  const auto endpoints = app_->gateway()->server().endpoints();
  ASSERT_EQ(endpoints.size(), 1);
  EXPECT_EQ(endpoints[0].port, port);
  EXPECT_EQ(endpoints[0].mode, zelvan::gateway::ClientMode::Safe);
}

}  // namespace
