/*
 * Turns the control input into actions: ControlLineFramer cuts raw bytes into bounded lines,
 * parseControlLine maps each line to a keyword action or a "set" assignment, and
 * parseRegisterAssignment resolves CODE=VALUE against the catalogue's command codes and accepted
 * ranges. The framer keeps the partial line and its skipping flag between feed calls, so finish
 * must follow the last feed to deliver a final line without a line end. Every error text quotes
 * the line escaped through TranscriptLog::escape.
 */
#include "sim/control_lines.h"

#include "device/catalogue.h"
#include "sim/transcript_log.h"

namespace zsim {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Decimal, or hex after "0x"; nothing else (no sign, no spaces).
bool parseValue(const QString& text, qulonglong* value) {
  // The prefix test ignores case, so "0X1F" is hex too; "0x" alone leaves no digits and is refused
  // below.
  const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
  const QString digits = hex ? text.mid(2) : text;
  if (digits.isEmpty()) return false;
  for (const QChar c : digits) {
    // isDigit alone would pass non-ASCII Unicode digits, hence the code-point bound; the digit
    // check also keeps toULongLong from taking a sign or spaces.
    const bool ok = hex ? QStringLiteral("0123456789abcdefABCDEF").contains(c) : c.isDigit() && c.unicode() < 128;
    if (!ok) return false;
  }
  bool ok = false;
  *value = digits.toULongLong(&ok, hex ? 16 : 10);
  return ok;
}

QString quoted(std::string_view line) {
  return QLatin1Char('"') + QString::fromStdString(TranscriptLog::escape(line)) + QLatin1Char('"');
}

}  // namespace

bool parseRegisterAssignment(const QString& item, int* index, uint32_t* value, QString* error) {
  const qsizetype eq = item.indexOf(QLatin1Char('='));
  // eq > 0 demands a non-empty code: "=5" and an item without '=' both reach the error below.
  const QByteArray code = eq > 0 ? item.left(eq).toLatin1() : QByteArray();
  const int found = code.isEmpty() ? -1 : zelvan::lastRegisterWithCode(std::string_view(code.constData(), size_t(code.size())));
  if (found < 0) {
    if (error) *error = QStringLiteral("no register with that command code: %1").arg(item);
    return false;
  }
  const QString valueText = item.mid(eq + 1);
  const zelvan::RangePair range = zelvan::acceptedRanges()[size_t(found)];
  qulonglong v = 0;
  // The range check runs on the 64-bit value, before the narrowing cast below.
  if (!parseValue(valueText, &v) || v < range.min || v > range.max) {
    if (error)
      *error = QStringLiteral("expected %1..%2 for %3: %4").arg(range.min).arg(range.max).arg(QString::fromLatin1(code), valueText);
    return false;
  }
  *index = found;
  *value = static_cast<uint32_t>(v);
  return true;
}

ControlAction parseControlLine(std::string_view line) {
  ControlAction a;
  const std::string_view text = trimmed(line);
  if (text.empty()) return a;
  if (text == "burst") {
    a.kind = ControlAction::Kind::Burst;
    return a;
  }
  if (text == "lut") {
    a.kind = ControlAction::Kind::Lut;
    return a;
  }
  if (text == "dump") {
    a.kind = ControlAction::Kind::Dump;
    return a;
  }
  if (text == "stats") {
    a.kind = ControlAction::Kind::Stats;
    return a;
  }
  // "set" must be followed by a space or tab, so "set" alone or "settings" get the generic error
  // instead.
  if (text.size() > 3 && text.substr(0, 3) == "set" && isBlank(text[3])) {
    const std::string_view item = trimmed(text.substr(3));
    QString why;
    if (parseRegisterAssignment(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())), &a.index, &a.value, &why)) {
      a.kind = ControlAction::Kind::Set;
      return a;
    }
    a.kind = ControlAction::Kind::Invalid;
    // The reason quotes the assignment: escaped too, it goes to a terminal.
    const QByteArray whyBytes = why.toUtf8();
    a.error = QStringLiteral("control line %1: %2")
                  .arg(quoted(line), QString::fromStdString(TranscriptLog::escape(std::string_view(
                                         whyBytes.constData(), static_cast<size_t>(whyBytes.size())))));
    return a;
  }
  a.kind = ControlAction::Kind::Invalid;
  a.error = QStringLiteral("control line %1: expected \"set CODE=VALUE\", \"burst\", \"lut\", \"dump\" or \"stats\"").arg(quoted(line));
  return a;
}

// m_line may reach kMaxLine + 1 bytes: with kMaxLine 4096, a 4097-byte piece is kept in case its
// last byte is the CR that complete strips.
void ControlLineFramer::feed(std::string_view bytes, std::vector<std::string>& lines, int* overlong) {
  while (!bytes.empty()) {
    const size_t lf = bytes.find('\n');
    const std::string_view part = bytes.substr(0, lf);
    if (!m_skipping) {
      // One byte of slack for the CR of a CR LF end.
      if (m_line.size() + part.size() > kMaxLine + 1) {
        m_line.clear();
        m_skipping = true;
        if (overlong) ++*overlong;
      } else {
        m_line.append(part);
      }
    }
    // Without an LF the bytes stay in m_line and the next feed continues the same line.
    if (lf == std::string_view::npos) return;
    bytes.remove_prefix(lf + 1);
    // The LF closing an overlong line ends the skipping without emitting anything; the line was
    // already counted when it grew too long.
    if (m_skipping) {
      m_skipping = false;
      continue;
    }
    complete(lines, overlong);
  }
}

void ControlLineFramer::finish(std::vector<std::string>& lines, int* overlong) {
  // A pending line still being skipped is dropped here, having been counted when skipping began.
  if (!m_skipping && !m_line.empty()) complete(lines, overlong);
  m_line.clear();
  m_skipping = false;
}

// Only one trailing CR is stripped, so a 4097-byte line without a CR is still too long and counted
// here. An empty line is emitted and left for parseControlLine to ignore.
void ControlLineFramer::complete(std::vector<std::string>& lines, int* overlong) {
  if (!m_line.empty() && m_line.back() == '\r') m_line.pop_back();
  if (m_line.size() > kMaxLine) {
    if (overlong) ++*overlong;
  } else {
    lines.push_back(m_line);
  }
  m_line.clear();
}

}  // namespace zsim
