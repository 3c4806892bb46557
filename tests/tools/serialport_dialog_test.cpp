#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "device/comports.h"
#include "tools/serialportdlg.h"
#include "tools_test_support.h"

namespace {

using zelvan::SerialAdapter;
using zelvan::withComPortMapping;
using zelvan::writeComPortMapping;

QByteArray readAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& file, const QByteArray& data) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(data), data.size());
}

class SerialPortDevices : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensureApp(); }
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  QString file(const QString& name) const { return dir.filePath(name); }
  QString options() const { return file(QStringLiteral("Option.ini")); }
  // A file standing for a device node that exists.
  QString existingDevice(const QString& name) {
    const QString p = file(name);
    writeAll(p, "");
    return p;
  }

  QTemporaryDir dir;
};

// ------------------------------------------------------------ the mapping line

TEST_F(SerialPortDevices, MappingReplacesTheLineAndKeepsEveryOtherByte) {
  const QByteArray before = "EmbeddedOnly=1\r\nCOM3=/dev/old\r\n; comment \xff\x01\r\nCOM30=/dev/other\r\nlast";
  const QByteArray after = withComPortMapping(before, 3, QStringLiteral("/dev/ttyUSB0"));
  EXPECT_EQ(after, "EmbeddedOnly=1\r\nCOM3=/dev/ttyUSB0\r\n; comment \xff\x01\r\nCOM30=/dev/other\r\nlast");

  // COM1 is not COM10 nor COM16; a port not mapped yet gets a line at the end,
  // after the last line's missing line end is supplied.
  const QByteArray added = withComPortMapping(after, 1, QStringLiteral("/dev/ttyACM0"));
  EXPECT_EQ(added, after + "\r\nCOM1=/dev/ttyACM0\r\n");
}

TEST_F(SerialPortDevices, MappingDropsLaterLinesOfThePortAndFollowsTheLineEnds) {
  // The reader takes the first line with a path; blanks around a line do
  // not hide it. Every line of the port but the new one goes.
  const QByteArray before = "a=1\n  COM2=\nCOM2=/dev/first\nb=2\nCOM2=/dev/second\n";
  const QByteArray after = withComPortMapping(before, 2, QStringLiteral("/dev/ttyS9"));
  EXPECT_EQ(after, "a=1\nCOM2=/dev/ttyS9\nb=2\n");

  EXPECT_EQ(withComPortMapping({}, 16, QStringLiteral("/dev/x")), "COM16=/dev/x\r\n");
  EXPECT_EQ(withComPortMapping("k=v\n", 4, QStringLiteral("/dev/x")), "k=v\nCOM4=/dev/x\n");
}

TEST_F(SerialPortDevices, WrittenMappingIsWhatThePortResolvesTo) {
  writeAll(options(), "EmbeddedOnly=1\r\nCOM7=/dev/old\r\n");
  QString error;
  ASSERT_TRUE(writeComPortMapping(options(), 7, QStringLiteral("/dev/serial/by-id/usb-FTDI_A1-if00"), &error))
      << error.toStdString();
  EXPECT_EQ(zelvan::resolveComPort(zelvan::comPortName(7), options()), "/dev/serial/by-id/usb-FTDI_A1-if00");
  ASSERT_TRUE(writeComPortMapping(options(), 12, QStringLiteral("/dev/ttyUSB3"), &error));
  EXPECT_EQ(zelvan::resolveComPort(zelvan::comPortName(12), options()), "/dev/ttyUSB3");
  EXPECT_EQ(readAll(options()),
            "EmbeddedOnly=1\r\nCOM7=/dev/serial/by-id/usb-FTDI_A1-if00\r\nCOM12=/dev/ttyUSB3\r\n");
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Option.ini"});
}

TEST_F(SerialPortDevices, PathsThatWouldBreakTheFileAreRefused) {
  const QByteArray before = "EmbeddedOnly=1\r\nCOM1=/dev/a\r\n";
  writeAll(options(), before);
  const QString longPath = QStringLiteral("/dev/") + QString(5000, QLatin1Char('x'));
  for (const QString& bad : {QString(), QStringLiteral("/dev/a\nCOM2=/dev/b"), QStringLiteral("/dev/a\rEmbeddedOnly=0"),
                             QStringLiteral("/dev/a") + QChar(0), QStringLiteral(" /dev/a"), QStringLiteral("/dev/a "),
                             longPath}) {
    QString error;
    EXPECT_FALSE(writeComPortMapping(options(), 1, bad, &error)) << bad.left(40).toStdString();
    EXPECT_FALSE(error.isEmpty());
  }
  QString error;
  EXPECT_FALSE(writeComPortMapping(options(), 0, QStringLiteral("/dev/a"), &error));
  EXPECT_FALSE(writeComPortMapping(options(), 17, QStringLiteral("/dev/a"), &error));
  EXPECT_EQ(readAll(options()), before);
}

// ------------------------------------------------------------ hostile option files

TEST_F(SerialPortDevices, HugeOptionFileIsNeitherUsedNorRewritten) {
  // A mapping line at its start, then 2 MiB of filler: too large to be ours.
  QByteArray huge = "COM3=/dev/huge\n";
  huge += QByteArray(2 << 20, 'x');
  writeAll(options(), huge);

  TSerialPortDlg dlg(nullptr, options());
  dlg.SetPort(3);
  EXPECT_EQ(dlg.Label_DevicePath->text(), "/dev/ttyS2");
  EXPECT_TRUE(dlg.Label_PathOrigin->text().startsWith("default"));

  QString error;
  EXPECT_FALSE(writeComPortMapping(options(), 3, QStringLiteral("/dev/ttyUSB0"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(QFileInfo(options()).size(), huge.size());
}

TEST_F(SerialPortDevices, BinaryOptionFileKeepsItsBytes) {
  // Random bytes (NULs, lone CRs, lines longer than the reader's 4095-byte
  // pieces) around two lines of the port, the second one past a piece end.
  QRandomGenerator rng(7);
  QByteArray junk(20000, '\0');
  for (char& c : junk) c = static_cast<char>(rng.bounded(256));
  junk.replace("COM5=", "cOM5=");
  const QByteArray head = junk.left(9000);
  const QByteArray tail = junk.mid(9000);
  const QByteArray before = head + "\nCOM5=/dev/one\n" + QByteArray(4095, 'y') + "COM5=/dev/two\n" + tail;
  writeAll(options(), before);

  TSerialPortDlg dlg(nullptr, options());
  dlg.SetPort(5);
  EXPECT_EQ(dlg.Label_DevicePath->text(), "/dev/one");

  QString error;
  ASSERT_TRUE(writeComPortMapping(options(), 5, QStringLiteral("/dev/ttyUSB1"), &error)) << error.toStdString();
  const QByteArray after = readAll(options());
  EXPECT_EQ(zelvan::resolveComPort(zelvan::comPortName(5), options()), "/dev/ttyUSB1");
  // The first line was replaced; everything before it is untouched and the
  // junk after the second is there too.
  EXPECT_TRUE(after.startsWith(head + "\nCOM5=/dev/ttyUSB1"));
  EXPECT_TRUE(after.endsWith(tail));
  EXPECT_FALSE(after.contains("/dev/one"));
}

TEST_F(SerialPortDevices, OptionFileThatIsADirectoryIsLeftAlone) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Option.ini")));
  QString error;
  EXPECT_FALSE(writeComPortMapping(options(), 1, QStringLiteral("/dev/ttyUSB0"), &error));
  EXPECT_TRUE(QFileInfo(options()).isDir());
  TSerialPortDlg dlg(nullptr, options());
  dlg.SetPort(1);
  EXPECT_EQ(dlg.Label_DevicePath->text(), "/dev/ttyS0");
}

TEST_F(SerialPortDevices, OptionFileThatIsAPipeBlocksNothing) {
  // Opening a pipe for reading waits for a writer: neither the dialog nor
  // the mapping may open it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(options()).constData(), 0600), 0);
  TSerialPortDlg dlg(nullptr, options());
  dlg.SetPort(2);
  EXPECT_EQ(dlg.Label_DevicePath->text(), "/dev/ttyS1");
  QString error;
  EXPECT_FALSE(writeComPortMapping(options(), 2, QStringLiteral("/dev/ttyUSB0"), &error));
  EXPECT_FALSE(QFileInfo(options()).isFile());
}

// ------------------------------------------------------------ the dialog

TEST_F(SerialPortDevices, DialogShowsTheDeviceOfMappedAndUnmappedNames) {
  const QString present = existingDevice(QStringLiteral("ttyFake0"));
  const QString absent = file(QStringLiteral("ttyGone"));
  writeAll(options(), "COM2=" + QFile::encodeName(present) + "\r\nCOM11=" + QFile::encodeName(absent) + "\r\n");

  TSerialPortDlg dlg(nullptr, options());
  EXPECT_EQ(dlg.ComboBox_ComPort->count(), 16);

  dlg.SetPort(2);
  EXPECT_EQ(dlg.Port(), 2);
  EXPECT_EQ(dlg.Label_DevicePath->text(), present);
  EXPECT_EQ(dlg.Label_PathOrigin->text(), "mapped in Option.ini");
  EXPECT_EQ(dlg.Label_DeviceState->text(), "present");

  // COM11 goes by its long name to the resolver: the line still applies.
  dlg.ComboBox_ComPort->setCurrentIndex(10);
  EXPECT_EQ(dlg.Label_DevicePath->text(), absent);
  EXPECT_EQ(dlg.Label_DeviceState->text(), "missing");

  dlg.SetPort(4);
  EXPECT_EQ(dlg.Label_DevicePath->text(), "/dev/ttyS3");
  EXPECT_EQ(dlg.Label_PathOrigin->text(), "default (no COM4 line in Option.ini)");
  EXPECT_EQ(dlg.Label_DeviceState->text(), QFileInfo::exists("/dev/ttyS3") ? "present" : "missing");
}

TEST_F(SerialPortDevices, DialogMapsTheChosenAdapter) {
  const QString adapter = existingDevice(QStringLiteral("ttyUSBfake"));
  writeAll(options(), "EmbeddedOnly=1\r\nCOM3=/dev/old\r\n");

  TSerialPortDlg dlg(nullptr, options());
  dlg.ListAdapters = [&] {
    return QList<SerialAdapter>{
        {QStringLiteral("ttyUSBfake"), adapter, QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI")},
        {QStringLiteral("ttyBad"), QStringLiteral("/dev/bad\nCOM1=/x"), {}, {}},
    };
  };
  dlg.SetPort(3);
  dlg.Refresh();
  ASSERT_EQ(dlg.ListBox_Adapters->count(), 2);
  EXPECT_EQ(dlg.ListBox_Adapters->item(0)->text(), adapter + "  -  FT232R USB UART, FTDI");
  // An adapter path the file cannot hold cannot be chosen.
  EXPECT_FALSE(dlg.ListBox_Adapters->item(1)->flags().testFlag(Qt::ItemIsEnabled));
  EXPECT_FALSE(dlg.BMap->isEnabled());

  dlg.ListBox_Adapters->setCurrentRow(0);
  ASSERT_TRUE(dlg.BMap->isEnabled());
  dlg.BMap->click();
  EXPECT_EQ(readAll(options()), "EmbeddedOnly=1\r\nCOM3=" + QFile::encodeName(adapter) + "\r\n");
  EXPECT_EQ(dlg.Label_DevicePath->text(), adapter);
  EXPECT_EQ(dlg.Label_DeviceState->text(), "present");
  EXPECT_EQ(dlg.Label_MapResult->text(), "COM3 now opens " + adapter + ".");
}

TEST_F(SerialPortDevices, DialogWithoutAdaptersOffersNothingToMap) {
  writeAll(options(), "x=1\n");
  TSerialPortDlg dlg(nullptr, options());
  dlg.ListAdapters = [] { return QList<SerialAdapter>{}; };
  dlg.Refresh();
  ASSERT_EQ(dlg.ListBox_Adapters->count(), 1);
  dlg.ListBox_Adapters->setCurrentRow(0);
  EXPECT_FALSE(dlg.MapSelected());
  EXPECT_EQ(readAll(options()), "x=1\n");
}

}  // namespace
