/*
 * Maps COM names to serial device paths in the option file and shows them in a dialog. The free
 * functions cut the option file into the pieces its reader sees, find or replace a COMn= line, and
 * write the file back whole with writeFileAtomically. The file is read only when it is a plain
 * file within kOptionFileLimit. TSerialPortDlg builds its widgets in the constructor and fills the
 * adapter list from ListAdapters only in Refresh. For the chosen port it shows the resolved path,
 * whether Option.ini maps it and whether the device exists; MapSelected writes the selected
 * adapter's path for that port and shows the outcome.
 */
#include "tools/serialportdlg.h"

#include <algorithm>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "device/atomicfile.h"
#include "device/comports.h"

namespace zelvan {

namespace {

// The reader takes lines of at most this many bytes (QIODevice::readLine
// with a 4096-byte buffer); longer lines come in several pieces.
constexpr qsizetype kLinePiece = 4095;

// The pieces the option file's reader sees, in order; together they are
// the whole data.
QList<QByteArrayView> optionLines(QByteArrayView data) {
  QList<QByteArrayView> lines;
  qsizetype at = 0;
  while (at < data.size()) {
    // A piece ends after its LF or at 4095 bytes, whichever comes first: a 5000-byte line without
    // LF gives pieces of 4095 and 905 bytes.
    const qsizetype room = std::min(kLinePiece, data.size() - at);
    const qsizetype lf = data.sliced(at, room).indexOf('\n');
    // The LF stays inside its piece, so joining the pieces gives back the data byte for byte.
    const qsizetype len = lf >= 0 ? lf + 1 : room;
    lines.append(data.sliced(at, len));
    at += len;
  }
  return lines;
}

// Port 3 gives "COM3="; the '=' keeps COM1 from matching COM10 lines.
QByteArray mappingKey(int n) { return "COM" + QByteArray::number(n) + '='; }

// Leading blanks are ignored, so " COM3=/dev/x" maps port 3 just as "COM3=/dev/x" does.
bool mapsPort(QByteArrayView line, const QByteArray& key) { return line.trimmed().startsWith(key); }

// The option file's bytes, or nothing when it is missing, no plain file or
// too large to be one of ours. *tooLarge tells the last case apart.
QByteArray readOptionFile(const QString& file, bool* tooLarge = nullptr) {
  if (tooLarge) *tooLarge = false;
  const QFileInfo info(file);
  if (!info.exists()) return {};
  // A pipe or device under that name would block or never end.
  if (!info.isFile() || info.size() > kOptionFileLimit) {
    if (tooLarge) *tooLarge = true;
    return {};
  }
  QFile f(file);
  // An open failure returns empty with tooLarge false, just like an empty file;
  // writeComPortMapping tells the two apart with its own open.
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray data = f.read(kOptionFileLimit + 1);
  if (data.size() > kOptionFileLimit) {  // grew since it was measured
    if (tooLarge) *tooLarge = true;
    return {};
  }
  return data;
}

// Whether the option file maps port n to a non-empty path (the first such
// line is the one the reader uses).
bool optionFileMapsPort(const QString& file, int n) {
  const QByteArray key = mappingKey(n);
  const QByteArray data = readOptionFile(file);
  for (QByteArrayView line : optionLines(data))
    if (mapsPort(line, key) && !line.trimmed().sliced(key.size()).trimmed().isEmpty()) return true;
  return false;
}

}  // namespace

QList<SerialAdapter> systemSerialAdapters() {
  QList<SerialAdapter> out;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    out.append(SerialAdapter{info.portName(), info.systemLocation(), info.description(), info.manufacturer()});
  return out;
}

QString comMappingPathProblem(const QString& path) {
  if (path.isEmpty()) return QStringLiteral("No device path given.");
  // trimmed() drops any whitespace, tabs included, so a leading or trailing tab is refused too.
  if (path.trimmed() != path) return QStringLiteral("The device path begins or ends with a blank.");
  for (const QChar c : path)
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0))
      return QStringLiteral("The device path holds a line break.");
  // "COM16=" + path + CR LF must stay one line for the reader.
  if (path.toLocal8Bit().size() > kLinePiece - 8) return QStringLiteral("The device path is too long.");
  return {};
}

QByteArray withComPortMapping(const QByteArray& options, int n, const QString& path) {
  const QByteArray key = mappingKey(n);
  const QList<QByteArrayView> lines = optionLines(options);
  QByteArray eol = "\r\n";
  // A first piece without an LF (no line end, or a cut long line) leaves the default CR LF.
  if (!lines.isEmpty() && lines.first().endsWith('\n'))
    eol = lines.first().endsWith("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
  const QByteArray mapping = key + path.toLocal8Bit();

  QByteArray out;
  out.reserve(options.size() + mapping.size() + eol.size());
  bool written = false;
  for (QByteArrayView line : lines) {
    if (!mapsPort(line, key)) {
      out.append(line);
      continue;
    }
    // Only the first mapping line of port n is replaced; any later one is dropped.
    if (written) continue;
    out.append(mapping);
    // A replaced last line without a line end stays without one.
    out.append(line.endsWith('\n') ? eol : QByteArray());
    written = true;
  }
  if (!written) {
    // The last line may lack its line end: the new line must not join it.
    if (!out.isEmpty() && !out.endsWith('\n')) out.append(eol);
    out.append(mapping);
    out.append(eol);
  }
  return out;
}

bool writeComPortMapping(const QString& optionFile, int n, const QString& path, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // kComPortCount bounds the port numbers, as in the dialog's list.
  if (n < 1 || n > kComPortCount) return fail(QStringLiteral("No such COM port."));
  if (const QString problem = comMappingPathProblem(path); !problem.isEmpty()) return fail(problem);
  bool tooLarge = false;
  const QByteArray before = readOptionFile(optionFile, &tooLarge);
  if (tooLarge) return fail(QStringLiteral("%1 is no option file (not a plain file of at most 1 MiB); left as it is.")
                                .arg(QFileInfo(optionFile).fileName()));
  // An empty result for a file that exists is either an empty file or one that could not be
  // opened; only the second stops the write.
  if (before.isEmpty() && QFileInfo::exists(optionFile)) {
    QFile probe(optionFile);
    if (!probe.open(QIODevice::ReadOnly)) return fail(probe.errorString());
  }
  QString why;
  // The file is rewritten even when the mapping was already there.
  if (!writeFileAtomically(optionFile, withComPortMapping(before, n, path), &why)) return fail(why);
  return true;
}

}  // namespace zelvan

using zelvan::SerialAdapter;

TSerialPortDlg::TSerialPortDlg(QWidget* parent, const QString& optionFile)
    : QDialog(parent), optionFile_(optionFile) {
  setObjectName(QStringLiteral("SerialPortDlg"));
  setWindowTitle(QStringLiteral("Serial Port Devices"));
  setModal(true);

  ComboBox_ComPort = new QComboBox(this);
  ComboBox_ComPort->setObjectName(QStringLiteral("ComboBox_ComPort"));
  // Each item carries its port number, so port n sits at index n - 1, as SetPort relies on.
  for (int n = 1; n <= zelvan::kComPortCount; ++n) ComboBox_ComPort->addItem(QStringLiteral("COM%1").arg(n), n);
  Label_DevicePath = new QLabel(this);
  Label_DevicePath->setObjectName(QStringLiteral("Label_DevicePath"));
  Label_DevicePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Label_PathOrigin = new QLabel(this);
  Label_PathOrigin->setObjectName(QStringLiteral("Label_PathOrigin"));
  Label_DeviceState = new QLabel(this);
  Label_DeviceState->setObjectName(QStringLiteral("Label_DeviceState"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("COM port :"), ComboBox_ComPort);
  form->addRow(QStringLiteral("Opens :"), Label_DevicePath);
  form->addRow(QString(), Label_PathOrigin);
  form->addRow(QStringLiteral("Device :"), Label_DeviceState);

  auto* adaptersCaption = new QLabel(QStringLiteral("Serial adapters of this system:"), this);
  adaptersCaption->setObjectName(QStringLiteral("Label_Adapters"));
  ListBox_Adapters = new QListWidget(this);
  ListBox_Adapters->setObjectName(QStringLiteral("ListBox_Adapters"));
  ListBox_Adapters->setMinimumWidth(360);
  Label_MapResult = new QLabel(this);
  Label_MapResult->setObjectName(QStringLiteral("Label_MapResult"));
  Label_MapResult->setWordWrap(true);

  BRefresh = new QPushButton(QStringLiteral("Refresh"), this);
  BRefresh->setObjectName(QStringLiteral("BRefresh"));
  BMap = new QPushButton(QStringLiteral("Map to COM port"), this);
  BMap->setObjectName(QStringLiteral("BMap"));
  BClose = new QPushButton(QStringLiteral("Close"), this);
  BClose->setObjectName(QStringLiteral("BClose"));
  BClose->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BRefresh);
  buttons->addStretch();
  buttons->addWidget(BMap);
  buttons->addWidget(BClose);

  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addWidget(adaptersCaption);
  top->addWidget(ListBox_Adapters, 1);
  top->addWidget(Label_MapResult);
  top->addLayout(buttons);

  // A new port clears the previous mapping result before the device is shown again.
  connect(ComboBox_ComPort, &QComboBox::currentIndexChanged, this, [this] {
    Label_MapResult->clear();
    showDevice();
  });
  connect(ListBox_Adapters, &QListWidget::currentRowChanged, this, [this] { updateMapButton(); });
  connect(BRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
  connect(BMap, &QPushButton::clicked, this, [this] { MapSelected(); });
  connect(BClose, &QPushButton::clicked, this, &QDialog::accept);

  // The adapter list stays empty until Refresh is called.
  showDevice();
  updateMapButton();
}

void TSerialPortDlg::SetPort(int n) {
  if (n < 1 || n > zelvan::kComPortCount) return;
  // setCurrentIndex redisplays only when the index changes; the next call also covers choosing the
  // port already chosen.
  ComboBox_ComPort->setCurrentIndex(n - 1);
  showDevice();
}

// The chosen item's port number; toInt gives 0 when no item is current.
int TSerialPortDlg::Port() const { return ComboBox_ComPort->currentData().toInt(); }

void TSerialPortDlg::Refresh() {
  ListBox_Adapters->clear();
  // An empty ListAdapters gives an empty list and the placeholder row below.
  const QList<SerialAdapter> adapters = ListAdapters ? ListAdapters() : QList<SerialAdapter>{};
  for (const SerialAdapter& a : adapters) {
    // Without a system location, the port name stands for the path.
    const QString path = a.systemLocation.isEmpty() ? a.portName : a.systemLocation;
    QStringList about;
    if (!a.description.isEmpty()) about << a.description;
    if (!a.manufacturer.isEmpty()) about << a.manufacturer;
    auto* item = new QListWidgetItem(about.isEmpty() ? path : path + QStringLiteral("  -  ") + about.join(QStringLiteral(", ")),
                                     ListBox_Adapters);
    // MapSelected writes this path, not the shown text, which may hold a description.
    item->setData(Qt::UserRole, path);
    item->setToolTip(item->text());
    // A path the option file cannot hold is shown but cannot be chosen.
    if (!zelvan::comMappingPathProblem(path).isEmpty()) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
  }
  if (adapters.isEmpty()) {
    auto* none = new QListWidgetItem(QStringLiteral("No serial adapter found"), ListBox_Adapters);
    // NoItemFlags makes the placeholder disabled, so the Map button and MapSelected refuse it.
    none->setFlags(Qt::NoItemFlags);
  }
  showDevice();
  updateMapButton();
}

bool TSerialPortDlg::MapSelected() {
  const QListWidgetItem* item = ListBox_Adapters->currentItem();
  // No row, the placeholder or a path the file cannot hold: nothing is written.
  if (!item || !item->flags().testFlag(Qt::ItemIsEnabled)) return false;
  const int n = Port();
  const QString path = item->data(Qt::UserRole).toString();
  QString error;
  const bool ok = zelvan::writeComPortMapping(optionFile_, n, path, &error);
  Label_MapResult->setText(ok ? QStringLiteral("COM%1 now opens %2.").arg(n).arg(path)
                              : QStringLiteral("Option.ini not changed: %1").arg(error));
  // Shows the port again so that the new mapping's path and origin appear at once.
  showDevice();
  return ok;
}

void TSerialPortDlg::showDevice() {
  const int n = Port();
  // Guards against no current port, where Port() gives 0.
  if (n < 1) return;
  // The name the link uses, so that the path shown is the one it opens. A
  // pipe or device under the option file's name is not read: it could
  // block the window for good.
  const QFileInfo options(optionFile_);
  const bool readable = !options.exists() || options.isFile();
  const QString path = zelvan::resolveComPort(zelvan::comPortName(n), readable ? optionFile_ : QString());
  Label_DevicePath->setText(path);
  Label_DevicePath->setToolTip(path);
  // optionFileMapsPort reads through readOptionFile, which skips a non-plain or oversized file, so
  // such a file shows the default text.
  Label_PathOrigin->setText(zelvan::optionFileMapsPort(optionFile_, n)
                                ? QStringLiteral("mapped in Option.ini")
                                : QStringLiteral("default (no COM%1 line in Option.ini)").arg(n));
  // A missing path shows "missing".
  Label_DeviceState->setText(QFileInfo::exists(path) ? QStringLiteral("present") : QStringLiteral("missing"));
}

void TSerialPortDlg::updateMapButton() {
  const QListWidgetItem* item = ListBox_Adapters->currentItem();
  // Enabled only for a current row that is enabled, the same test MapSelected makes.
  BMap->setEnabled(item && item->flags().testFlag(Qt::ItemIsEnabled));
}
