// The real program ended by SIGTERM, SIGINT and SIGHUP: each closes it as
// File > Exit does, within a second, and the customization is saved (the
// file, removed while the program ran, is written again on the way out).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "app_test_support.h"

#ifdef ZELVAN_REMOTE_PATH

TEST(QuitSignals, EachClosesTheProgramAsExitDoesAndSavesTheCustomization) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    QTemporaryDir dir;
    QTcpServer device;
    ASSERT_TRUE(device.listen(QHostAddress::LocalHost, 0));
    QTcpSocket* peer = nullptr;
    QObject::connect(&device, &QTcpServer::newConnection, [&] {
      peer = device.nextPendingConnection();
      peer->write("DEV36\r\n");
    });
    const QString customization = QDir(dir.path()).filePath(QStringLiteral("Zelvan_USR.ini"));
    {
      QFile f(customization);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(joinLines(tcpCustomizationLines(device.serverPort())));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(ZELVAN_REMOTE_PATH), {});
    ASSERT_TRUE(p.waitForStarted());
    // Started: the link reached the device from the customization it read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer != nullptr; }, 20000)) << p.readAllStandardError().toStdString();
    QTest::qWait(300);
    ASSERT_TRUE(QFile::remove(customization));
    QElapsedTimer clock;
    clock.start();
    ::kill(static_cast<pid_t>(p.processId()), sig);
    const bool ended = p.waitForFinished(1000);
    const qint64 took = clock.elapsed();
    if (!ended) {
      p.kill();
      p.waitForFinished();
    }
    EXPECT_TRUE(ended) << "still running after a second";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_LT(took, 1000);
    QFile saved(customization);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "the customization was not saved";
    EXPECT_TRUE(saved.readAll().contains(QByteArray::number(device.serverPort())));
    // The link was closed on the way out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer->state() != QAbstractSocket::ConnectedState; }, 1000));
  }
}

#endif
