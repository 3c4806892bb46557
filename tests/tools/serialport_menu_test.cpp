/*
 * Tests the COM-port menu that TSerialPortMenu builds into a QMenu and ties to a TZelvan_d link.
 * The fixture fills the menu in SetUp and records every title part the menu reports. Each test
 * then drives items, probes or the LAN setup dialog and checks the link's port and connection
 * type, the check marks and the reported titles. Probing is tested two ways: with a scripted Probe
 * callback, and with real opens where a pseudo-terminal stands for a present port and Option.ini
 * in a scratch directory maps the other names to missing paths. The modal LAN dialog is answered
 * from a zero-delay timer that fires once its event loop runs.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include "device/comports.h"
#include "device/zelvan_d.h"
#include "tools/serialportmenu.h"
#include "tools/tipconfigdlg.h"
#include "widgets/uidialogs.h"
#include "tools_test_support.h"

namespace {

class SerialPortMenu : public ::testing::Test {
 protected:
  // Runs once before any fixture of the suite is built, so the widgets below are created after
  // ensureApp.
  static void SetUpTestSuite() { ensureApp(); }
  void SetUp() override {
    ports.Fill(&menu);
    // titles collects each part passed to OnTitlesChanged from here on; tests compare it whole or
    // by its last entry.
    ports.OnTitlesChanged = [this](const QString& part) { titles << part; };
  }
  // Every test ends with the link set back to no connection.
  void TearDown() override { link.setConType(CON_NONE); }

  TZelvan_d link;
  TIPConfigDlg dialog;
  QMenu menu;
  // Members are built in declaration order, so link and dialog already exist when ports receives
  // their addresses.
  TSerialPortMenu ports{&link, &dialog};
  QStringList titles;
  zelvan::ui::ScriptedDialogs boxes;
};

// Runs the test body inside a scratch working directory (the port names
// resolve through "Option.ini" there).
class ScratchDir {
 public:
  // The destructor body switches back before dir_ is destroyed, because members are destroyed only
  // after the destructor body has run.
  ScratchDir() : old_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  ~ScratchDir() { QDir::setCurrent(old_); }
  void writeOptions(const QByteArray& text) {
    QFile f(dir_.filePath("Option.ini"));
    // ASSERT_TRUE returns only from this void helper, so a failed open skips the write but does
    // not end the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString old_;
};

// A pseudo-terminal whose slave side stands for a port that exists.
struct PseudoTerminal {
  int master = -1;
  QString slave;
  PseudoTerminal() {
    // slave stays empty unless the master opens and both grantpt and unlockpt succeed; the
    // real-probe test asserts it is set.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = QString::fromLocal8Bit(ptsname(master));
  }
  ~PseudoTerminal() {
    if (master >= 0) ::close(master);
  }
};

}  // namespace

// Expects 19 actions: COM1 to COM16 at indices 0 to 15 with data equal to their number, LAN/Setup
// at 16, a separator at 17 and the serial-ports entry at 18.
TEST_F(SerialPortMenu, FillsTheMenu) {
  EXPECT_EQ(menu.title(), "&RS232/LAN Setup");
  EXPECT_EQ(menu.objectName(), "Serialport1");
  EXPECT_FALSE(menu.icon().isNull());
  const QList<QAction*> items = menu.actions();
  ASSERT_EQ(items.size(), 19);
  for (int n = 1; n <= 16; ++n) {
    QAction* a = items[n - 1];
    EXPECT_EQ(a->objectName(), QStringLiteral("COM%1").arg(n));
    EXPECT_EQ(a->text(), QStringLiteral("COM%1").arg(n));
    EXPECT_EQ(a->data().toInt(), n);
    EXPECT_TRUE(a->isCheckable());
    EXPECT_EQ(ports.PortItem(n), a);
  }
  EXPECT_EQ(items[16]->objectName(), "MIPConfig");
  EXPECT_EQ(items[16]->text(), "LAN/Setup");
  EXPECT_EQ(ports.MIPConfig(), items[16]);
  EXPECT_TRUE(items[17]->isSeparator());
  EXPECT_EQ(items[18]->objectName(), "MSerialPorts");
  EXPECT_EQ(ports.MSerialPorts(), items[18]);
  // It opens a dialog and chooses no connection: outside the radio group.
  EXPECT_FALSE(items[18]->isCheckable());
  EXPECT_EQ(items[18]->actionGroup(), nullptr);
  // Numbers outside 1 to 16 give no item. With nothing checked, CheckedPort is 0 but
  // CheckedPortName still gives COM1.
  EXPECT_EQ(ports.PortItem(0), nullptr);
  EXPECT_EQ(ports.PortItem(17), nullptr);
  EXPECT_EQ(ports.CheckedPort(), 0);
  EXPECT_EQ(ports.CheckedPortName(), "COM1");
}

TEST_F(SerialPortMenu, ChoosingCom12) {
  ports.PortItem(12)->trigger();
  EXPECT_EQ(link.Port(), "\\\\.\\COM12");
  EXPECT_EQ(link.ConType(), CON_RS232);
  EXPECT_TRUE(ports.PortItem(12)->isChecked());
  EXPECT_EQ(ports.CheckedPort(), 12);
  EXPECT_EQ(ports.CheckedPortName(), "COM12");
  EXPECT_EQ(titles, QStringList{"Port: COM12"});
  EXPECT_EQ(TSerialPortMenu::WindowTitle("ARL Zelvan remote control     (Mixer mode)", titles.last(), "Zelvan_USR.ini"),
            "ARL Zelvan remote control     (Mixer mode)  Port: COM12 - Zelvan_USR.ini");

  // Choosing the checked item again keeps it checked.
  ports.PortItem(12)->trigger();
  EXPECT_TRUE(ports.PortItem(12)->isChecked());
  ports.PortItem(3)->trigger();
  EXPECT_EQ(link.Port(), "COM3");
  EXPECT_FALSE(ports.PortItem(12)->isChecked());
  EXPECT_EQ(titles.last(), "Port: COM3");
}

// Probe is called for COM1 to COM16 in order. The free ports 2, 4 and 16 are enabled. COM7 is
// chosen but probes busy, so it stays enabled and is the only one carrying the serial-port icon.
// The mark set by hand on COM9 is cleared.
TEST_F(SerialPortMenu, ProbeEnablesFreePortsAndKeepsThePortInUse) {
  QSet<int> free = {2, 4, 16};
  QStringList probed;
  ports.Probe = [&](const QString& name) {
    probed << name;
    return free.contains(zelvan::comPortNumber(name));
  };
  ports.comClick(7);  // in use: the probe cannot open it
  ports.PortItem(9)->setIcon(ports.SerialPortIcon());  // a stale mark
  ports.Serialport1Click();
  ASSERT_EQ(probed.size(), 16);
  EXPECT_EQ(probed[0], "COM1");
  EXPECT_EQ(probed[9], "\\\\.\\COM10");
  EXPECT_EQ(probed[15], "\\\\.\\COM16");
  for (int n = 1; n <= 16; ++n) {
    QAction* a = ports.PortItem(n);
    const bool expectEnabled = free.contains(n) || n == 7;
    EXPECT_EQ(a->isEnabled(), expectEnabled) << n;
    EXPECT_EQ(!a->icon().isNull(), n == 7) << n;
  }
  EXPECT_TRUE(ports.MIPConfig()->isEnabled());

  // Opening the menu probes again.
  free = {7};
  probed.clear();
  // Showing the menu must probe all 16 again. COM7 now probes free, so its mark goes, and COM2 is
  // disabled.
  menu.popup(QPoint(0, 0));
  EXPECT_EQ(probed.size(), 16);
  EXPECT_TRUE(ports.PortItem(7)->isEnabled());
  EXPECT_TRUE(ports.PortItem(7)->icon().isNull());  // free again: no mark
  EXPECT_FALSE(ports.PortItem(2)->isEnabled());
  menu.hide();
}

// Uses the real probe: Option.ini maps COM3 to the pseudo-terminal's slave and every other name to
// a missing file in the scratch directory, so only COM3 opens.
TEST_F(SerialPortMenu, RealProbeOnAPseudoTerminalAndAMissingPath) {
  PseudoTerminal pty;
  ASSERT_FALSE(pty.slave.isEmpty());
  ScratchDir dir;
  // COM3 is the terminal; every other port names a path that does not exist.
  QByteArray options = "COM3=" + pty.slave.toLocal8Bit() + "\r\n";
  for (int n = 1; n <= 16; ++n)
    if (n != 3) options += "COM" + QByteArray::number(n) + "=" + dir.path().toLocal8Bit() + "/no-such-port\r\n";
  dir.writeOptions(options);
  EXPECT_TRUE(zelvan::probeComPort("COM3"));
  EXPECT_FALSE(zelvan::probeComPort("COM5"));
  ports.Serialport1Click();
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(ports.PortItem(n)->isEnabled(), n == 3) << n;

  // The chosen port that cannot be opened stays available and marked.
  ports.comClick(5);
  ports.Serialport1Click();
  EXPECT_TRUE(ports.PortItem(5)->isEnabled());
  EXPECT_FALSE(ports.PortItem(5)->icon().isNull());
  EXPECT_TRUE(ports.PortItem(3)->icon().isNull());
}

TEST_F(SerialPortMenu, LanSetupAppliedChecksMipConfig) {
  link.setSupervisorTimeScale(1);
  ports.comClick(2);
  titles.clear();
  // The dialog runs modally inside trigger, and this timer answers it from that loop. The reject
  // after OK closes the dialog only if OK left it open, so trigger cannot wait forever.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.RBTcp->isChecked());  // from RS-232: Tcp
    dialog.RBUdp->click();
    dialog.ERemoteAddr->setText("127.0.0.1");
    dialog.ELocalPort->setText("0");
    dialog.BOk->click();
    if (dialog.isVisible()) dialog.reject();
  });
  ports.MIPConfig()->trigger();
  // Accepting UDP moves the check from COM2 to LAN/Setup, CheckedPort drops to 0 and the only
  // title part is UDP.
  EXPECT_EQ(link.ConType(), CON_UDP);
  EXPECT_TRUE(ports.MIPConfig()->isChecked());
  EXPECT_FALSE(ports.PortItem(2)->isChecked());
  EXPECT_EQ(ports.CheckedPort(), 0);
  EXPECT_EQ(titles, QStringList{"UDP"});

  // Again, choosing TCP; triggering the checked item must not lose the check.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.RBUdp->isChecked());
    dialog.RBTcp->click();
    dialog.BOk->click();
    if (dialog.isVisible()) dialog.reject();
  });
  ports.MIPConfig()->trigger();
  EXPECT_EQ(link.ConType(), CON_TCP);
  EXPECT_TRUE(ports.MIPConfig()->isChecked());
  EXPECT_EQ(titles.last(), "TCP");
}

// Cancelling leaves the RS-232 link, the COM4 check and the titles as they were, and LAN/Setup
// ends unchecked.
TEST_F(SerialPortMenu, LanSetupCancelledKeepsTheCheck) {
  ports.comClick(4);
  titles.clear();
  QTimer::singleShot(0, &dialog, [&] { dialog.BCancel->click(); });
  ports.MIPConfig()->trigger();
  EXPECT_EQ(link.ConType(), CON_RS232);
  EXPECT_TRUE(ports.PortItem(4)->isChecked());
  EXPECT_FALSE(ports.MIPConfig()->isChecked());
  EXPECT_TRUE(titles.isEmpty());

  // Cancelled while MIPConfig was the checked item: it stays checked.
  ports.SetMIPConfigChecked(true);
  EXPECT_FALSE(ports.PortItem(4)->isChecked());
  QTimer::singleShot(0, &dialog, [&] { dialog.BCancel->click(); });
  ports.MIPConfig()->trigger();
  EXPECT_TRUE(ports.MIPConfig()->isChecked());

  ports.SetMIPConfigChecked(false);
  EXPECT_FALSE(ports.MIPConfig()->isChecked());
  ports.comClick(6);
  // ClearChecks leaves nothing checked: CheckedPort is 0 and the name is COM1, as in a fresh menu.
  ports.ClearChecks();
  EXPECT_EQ(ports.CheckedPort(), 0);
  EXPECT_EQ(ports.CheckedPortName(), "COM1");
}

// Built without a dialog, the menu makes its own TIPConfigDlg. The timer finds it among the
// visible top-level widgets and cancels it, so the other link keeps no connection.
TEST_F(SerialPortMenu, WithoutADialogOneIsCreated) {
  TZelvan_d other;
  QMenu m;
  QWidget owner;
  TSerialPortMenu p(&other);
  p.Fill(&m);
  bool sawDialog = false;
  QTimer::singleShot(0, &m, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<TIPConfigDlg*>(w); d && d->isVisible()) {
        sawDialog = true;
        d->BCancel->click();
      }
    }
  });
  p.MIPConfigClick();
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(other.ConType(), CON_NONE);
}
