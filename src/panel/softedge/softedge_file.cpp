#include "panel/softedge/softedge_file.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelvan::softedge {

namespace {

constexpr char kVersionName[] = "Version";
constexpr char kVersionValue[] = "ZelvanSWM_1_0";
// Longest piece of a bad value quoted back in a message.
constexpr qsizetype kQuotedMax = 40;

bool fail(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// The lines of the file: split on LF, a CR before the LF dropped, blanks
// around each line trimmed. A last line without LF counts; the empty piece
// after a final LF does not.
std::vector<QByteArrayView> splitLines(QByteArrayView data) {
  std::vector<QByteArrayView> lines;
  qsizetype start = 0;
  while (start < data.size()) {
    const qsizetype lf = data.indexOf('\n', start);
    const qsizetype end = lf < 0 ? data.size() : lf;
    QByteArrayView line = data.sliced(start, end - start);
    if (line.endsWith('\r')) line.chop(1);
    lines.push_back(line.trimmed());
    start = end + 1;
  }
  return lines;
}

// A decimal integer that fits 32 bits: an optional sign and at least one
// digit, nothing else.
std::optional<int> parseDecimal(QByteArrayView text) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{1} << 31) return std::nullopt;  // stops before any overflow
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// A bad value as the message shows it: control characters replaced, long
// texts shortened.
QString quoted(QByteArrayView text) {
  QString s = QString::fromUtf8(text.first(std::min(text.size(), kQuotedMax)));
  for (QChar& c : s)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char('?');
  if (text.size() > kQuotedMax) s += QStringLiteral("...");
  return s;
}

void appendPoints(QStringList& lines, TCurvePoint cur, TCurvePoint oth) {
  lines << QString::number(cur.x) << QString::number(cur.y) << QString::number(oth.x)
        << QString::number(oth.y);
}

// Value k (0..47) of the file: point k / 4 (Bezier 1 and 2, then polyline
// 1 to 10), and within it x current, y current, x other, y other.
TCurvePoint& pointOf(TCurve& c, int point) {
  return point < 2 ? c.bezier[static_cast<size_t>(point)] : c.poly[static_cast<size_t>(point - 2)];
}

}  // namespace

QStringList seFileLines(const TSoftEdgeCurves& curves) {
  QStringList lines;
  lines << QStringLiteral("%1=%2").arg(QLatin1String(kVersionName), QLatin1String(kVersionValue));
  for (size_t i = 0; i < 2; ++i) appendPoints(lines, curves.current().bezier[i], curves.other().bezier[i]);
  for (size_t i = 0; i < 10; ++i) appendPoints(lines, curves.current().poly[i], curves.other().poly[i]);
  return lines;
}

QByteArray seFileBytes(const TSoftEdgeCurves& curves) {
  QByteArray bytes;
  for (const QString& line : seFileLines(curves)) bytes += line.toLatin1() + "\r\n";
  return bytes;
}

bool readSeFile(const QByteArray& bytes, const QString& fileName, TSoftEdgeCurves& into, QString* error) {
  // The file name is joined to the messages, never put through arg(): a '%' in it stays as it is.
  if (bytes.size() > kMaxSeFileBytes) {
    const QString tooLarge = QStringLiteral(" is too large for a SoftEdge File (more than %1 bytes)");
    return fail(error, fileName + tooLarge.arg(kMaxSeFileBytes));
  }
  QByteArrayView data(bytes);
  if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);  // a UTF-8 byte order mark some editors add
  const std::vector<QByteArrayView> lines = splitLines(data);

  const QString notSoftEdge = fileName + QStringLiteral(" is not a SoftEdge File");
  size_t versionLine = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const qsizetype eq = lines[i].indexOf('=');
    if (eq >= 0 && lines[i].first(eq) == QByteArrayView(kVersionName)) {
      versionLine = i;
      break;
    }
  }
  if (versionLine == lines.size()) return fail(error, notSoftEdge);
  const QByteArrayView version = lines[versionLine];
  if (version.sliced(version.indexOf('=') + 1) != QByteArrayView(kVersionValue))
    return fail(error, notSoftEdge);

  const size_t available = lines.size() - versionLine - 1;
  if (available < kSeFileValues)
    return fail(error, fileName + QStringLiteral(" is incomplete: %1 of its %2 values are missing")
                                      .arg(kSeFileValues - static_cast<int>(available))
                                      .arg(kSeFileValues));

  TCurve cur = into.current();
  TCurve oth = into.other();
  for (int k = 0; k < kSeFileValues; ++k) {
    const size_t index = versionLine + 1 + static_cast<size_t>(k);
    const std::optional<int> value = parseDecimal(lines[index]);
    if (!value)
      return fail(error, QStringLiteral("'%1' is not a valid integer value").arg(quoted(lines[index])));
    const int field = k % 4;
    const bool isX = field % 2 == 0;
    if (isX ? !xInRange(*value) : !yInRange(*value))
      return fail(error, QStringLiteral("Line %1: %2 is outside %3..%4")
                             .arg(index + 1)
                             .arg(*value)
                             .arg(isX ? kMinX : kMinY)
                             .arg(isX ? kMaxX : kMaxY));
    TCurvePoint& p = pointOf(field < 2 ? cur : oth, k / 4);
    (isX ? p.x : p.y) = *value;
  }
  into.current() = cur;
  into.other() = oth;
  return true;
}

}  // namespace zelvan::softedge
