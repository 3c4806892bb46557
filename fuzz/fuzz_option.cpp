// Arbitrary bytes as the option file "Option.ini": its EmbeddedOnly switch
// and the "COMn=<path>" lines that map the serial ports. Every port is looked
// up in the bytes and compared with a plain reading of the same rule (pieces
// of at most 4095 bytes up to a line end, trimmed; the first non-empty path
// wins); one port also goes through the file itself, in a scratch directory
// (in /dev/shm when there is one).
#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/settings_files.h"
#include "device/comports.h"
#include "fuzz_support.h"

using namespace zelvan::app;

namespace {

QTemporaryDir& scratch() { return zelvan_fuzz::scratch("fuzz_option"); }

// The path the file gives port n, by the rule above.
QString plainLookup(QByteArrayView bytes, int n) {
  const QByteArray key = "COM" + QByteArray::number(n) + '=';
  qsizetype pos = 0;
  while (pos < bytes.size()) {
    const char* at = bytes.data() + pos;
    const qsizetype room = std::min<qsizetype>(bytes.size() - pos, 4095);
    const char* lf = static_cast<const char*>(std::memchr(at, '\n', size_t(room)));
    // The line end belongs to the piece.
    const qsizetype end = lf ? pos + (lf - at) + 1 : pos + room;
    const QByteArrayView piece = bytes.sliced(pos, end - pos).trimmed();
    pos = end;
    if (!piece.startsWith(key)) continue;
    const QString path = QString::fromLocal8Bit(piece.sliced(key.size())).trimmed();
    if (!path.isEmpty()) return path;
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString optionFile = scratch().filePath(QStringLiteral("Option.ini"));
  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  const IniLines lines = IniLines::fromBytes(bytes);
  CHECK(option_file::embeddedOnly(lines) == (lines.value(QStringLiteral("EmbeddedOnly")) == QLatin1String("1")));

  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  // Ports 1..16 of the menu, and any other number a name may carry (up to 255).
  for (int n = 1; n <= zelvan::kComPortCount + 1; ++n) {
    const int port = n <= zelvan::kComPortCount ? n : 17 + int(h % 239);
    QBuffer buffer(&bytes);
    CHECK(buffer.open(QIODevice::ReadOnly));
    const QString path = zelvan::comPortFromOptions(buffer, port);
    CHECK(path == plainLookup(bytes, port));
    CHECK(path.isEmpty() || (path.trimmed() == path && !path.contains(QLatin1Char('\n'))));
  }

  // One port by its operator-facing name through the file.
  {
    QFile f(optionFile);
    CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
  }
  const int n = 1 + int(h % zelvan::kComPortCount);
  const QString mapped = plainLookup(bytes, n);
  const QString resolved = zelvan::resolveComPort(zelvan::comPortName(n), optionFile);
  CHECK(resolved == (mapped.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(n - 1) : mapped));
  CHECK(zelvan::comPortNumber(zelvan::comPortName(n)) == n);
  return 0;
}
