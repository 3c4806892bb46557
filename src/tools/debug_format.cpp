/*
 * Formats the debug console's log lines and edits its pending input. A value is shown as
 * upper-case hexadecimal of at least four digits, followed by its bits grouped four per hex digit.
 * A reply too big to convert is logged cut short with a note instead. Other helpers split a text
 * into its digits and the rest, and read a digit string as a 64-bit value.
 */
#include "tools/debug_format.h"

namespace zelvan::debugconsole {

namespace {
// Longest reply text copied into a log line whose value cannot be shown.
constexpr int kMaxShownLine = 80;
}  // namespace

// Pads with zeros to four digits but never cuts: 42 gives "002A", 0x12345 gives "12345".
QString hexAtLeast4(uint64_t value) {
  return QString::number(static_cast<qulonglong>(value), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString bitString(const QString& hexDigits) {
  QString out;
  out.reserve(hexDigits.size() * 5);
  for (const QChar c : hexDigits) {
    // The value of a hexadecimal digit (either case); anything else is skipped.
    const char16_t u = c.unicode();
    int nibble = -1;
    if (u >= u'0' && u <= u'9')
      nibble = u - u'0';
    else if (u >= u'A' && u <= u'F')
      nibble = u - u'A' + 10;
    else if (u >= u'a' && u <= u'f')
      nibble = u - u'a' + 10;
    if (nibble < 0) continue;
    // Most significant bit first: 'A' (10) gives "1010".
    for (int bit = 3; bit >= 0; --bit) out += (nibble >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    out += QLatin1Char('.');
  }
  // The dot after the last group becomes 'b': "2A" gives "0010.1010b"; an input without hex digits
  // gives an empty string.
  if (!out.isEmpty()) out[out.size() - 1] = QLatin1Char('b');
  return out;
}

// ASCII digits go to digits and everything else to name, each in order: "ab1c2" gives "12" and
// "abc".
DigitSplit splitDigits(const QString& text) {
  DigitSplit s;
  // Room for every character in either part: no growing one at a time.
  s.digits.reserve(text.size());
  s.name.reserve(text.size());
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      s.digits += c;
    else
      s.name += c;
  }
  return s;
}

std::optional<uint64_t> digitsValue(const QString& digits) {
  if (digits.isEmpty()) return std::nullopt;
  uint64_t v = 0;
  for (const QChar c : digits) {
    // A character below '0' wraps to a huge unsigned value, so the d > 9 test catches it as well.
    const auto d = static_cast<uint64_t>(c.unicode() - '0');
    if (d > 9) return std::nullopt;
    // Refuses before multiplying: v * 10 + d fits exactly when v <= (UINT64_MAX - d) / 10.
    if (v > (UINT64_MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

QString formatLogLine(const QString& received, uint64_t value) {
  const QString hex = hexAtLeast4(value);
  QString line = received;
  // A received text of up to 8 characters is followed by two tabs, a longer one by a space and a
  // tab.
  line += received.size() <= 8 ? QLatin1Char('\t') : QLatin1Char(' ');
  line += QLatin1Char('\t');
  line += hex;
  // Value 42 gives "\t\t002Ah   0000.0000.0010.1010b" after the received text.
  line += QLatin1String("h   ");
  line += bitString(hex);
  return line;
}

QString formatOversizedLogLine(const QString& received) {
  QString shown =
      received.size() > kMaxShownLine ? received.left(kMaxShownLine) + QLatin1String("...") : received;
  return shown + QLatin1String(" \t(valeur trop grande pour etre convertie)");
}

QString backspacePending(const QString& pending) {
  QString s = pending;
  // Drops the last character, then every space that this leaves at the end: "ab  c" gives "ab".
  if (!s.isEmpty()) s.chop(1);
  while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
  return s;
}

}  // namespace zelvan::debugconsole
