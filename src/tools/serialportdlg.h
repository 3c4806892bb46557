// Serial port devices: which device a COM name opens here and mapping COM
// names to the serial adapters the system reports.
//
// A COM name opens the path given by its "COMn=<path>" line in
// "Option.ini", or /dev/ttyS<n-1> without one (zelvan::resolveComPort). The
// dialog shows that path for the chosen COM name, whether it comes from
// "Option.ini", and whether the device exists. It lists the serial adapters
// of the system (device path, description, maker); "Map" writes the chosen
// adapter's path as the COM name's line of "Option.ini", keeping every other
// line as it was, and the file is replaced as a whole, never half-written.
//
// The serial-port menu opens it with its "Serial port devices..." item, the
// checked port chosen.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zelvan {

// A serial adapter as the system reports it.
struct SerialAdapter {
  QString portName;        // e.g. "ttyUSB0"
  QString systemLocation;  // the device path, e.g. "/dev/ttyUSB0"
  QString description;
  QString manufacturer;
};

// The adapters QSerialPortInfo reports.
QList<SerialAdapter> systemSerialAdapters();

// The option file is small: a larger file is not read nor rewritten.
constexpr qint64 kOptionFileLimit = 1 << 20;

// Why a path cannot be a mapping: empty, blanks at either end (a line is
// trimmed when read), a line break or NUL byte (it would end the line), or
// too long for one line. Empty when the path can be written.
QString comMappingPathProblem(const QString& path);

// The option file's bytes with port n (1..16) mapped to `path`: the first
// line that maps port n is replaced by "COMn=<path>", later ones are
// dropped, and without one the line is added at the end. Lines are those
// the reader sees (up to a line feed, at most 4095 bytes); every other line
// is kept byte for byte. The new line ends as the file's first line does
// (CR LF when the file has none).
QByteArray withComPortMapping(const QByteArray& options, int n, const QString& path);

// Maps port n to `path` in the option file: read (missing: empty), mapped,
// and written atomically. Refuses an invalid port or path and a file larger
// than kOptionFileLimit, leaving it as it is; *error says why.
bool writeComPortMapping(const QString& optionFile, int n, const QString& path, QString* error = nullptr);

}  // namespace zelvan

class TSerialPortDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TSerialPortDlg(QWidget* parent = nullptr, const QString& optionFile = QStringLiteral("Option.ini"));

  // Chooses port n (1..16) and shows its device.
  void SetPort(int n);
  int Port() const;

  // Reads the adapter list again (ListAdapters) and the chosen port's
  // device.
  void Refresh();
  // Maps the chosen port to the chosen adapter; true when written.
  bool MapSelected();

  // The adapter list's source (default zelvan::systemSerialAdapters).
  // Tests may replace it; Refresh reads it.
  std::function<QList<zelvan::SerialAdapter>()> ListAdapters = [] { return zelvan::systemSerialAdapters(); };

  QComboBox* ComboBox_ComPort = nullptr;
  QLabel* Label_DevicePath = nullptr;
  QLabel* Label_PathOrigin = nullptr;
  QLabel* Label_DeviceState = nullptr;
  QListWidget* ListBox_Adapters = nullptr;
  QLabel* Label_MapResult = nullptr;
  QPushButton* BRefresh = nullptr;
  QPushButton* BMap = nullptr;
  QPushButton* BClose = nullptr;

 private:
  void showDevice();
  void updateMapButton();

  QString optionFile_;
};
