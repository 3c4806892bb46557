/*
 * Parses wire-transcript lines into timed, directed byte entries and reads a transcript file one
 * bounded line at a time. next() drops overlong lines and passes the rest to parseTranscriptLine,
 * which checks the stamp, the direction and the transport column and then undoes the escapes.
 * Every rejected line goes through skip(), which counts it and keeps only the first fault with its
 * line number. open() resets the line count, the skip count and the first fault.
 */
#include "device/transcript_reader.h"

#include <algorithm>

namespace zelvan {

namespace {

// The caller guarantees that s holds pos + n characters. The result is false at the first byte
// that is not a digit, so the value is never negative.
bool digits(std::string_view s, size_t pos, size_t n, int& value) {
  value = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Counts years from March so that a leap day ends its year. For 1970-01-01: y is 1969, era 4,
  // yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// "2026-01-31T10:15:02.347": 23 characters.
constexpr size_t kStampLength = 23;

bool parseStamp(std::string_view s, int64_t& ms) {
  if (s.size() < kStampLength || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' ||
      s[19] != '.')
    return false;
  int year, month, day, hour, minute, second, milli;
  if (!digits(s, 0, 4, year) || !digits(s, 5, 2, month) || !digits(s, 8, 2, day) || !digits(s, 11, 2, hour) ||
      !digits(s, 14, 2, minute) || !digits(s, 17, 2, second) || !digits(s, 20, 3, milli))
    return false;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
  // For 2026-01-31T10:15:02.347 the time of day adds 36000000 + 900000 + 2000 + 347 = 36902347 ms
  // to the day count times 86400000.
  ms = ((daysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60000 + second * 1000 + milli;
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The writer's escapes undone: \\ and \xNN; every other byte is printable ASCII.
bool unescape(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    // The writer never emits a control byte or a byte outside ASCII raw, so finding one means the
    // line is not an event.
    if (u < 0x20 || u >= 0x7F) return false;
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out.push_back('\\');
      ++i;
      continue;
    }
    // A backslash not doubled must begin \x followed by two hex digits, such as \x0D for 13. The i
    // + 3 bound rejects an escape cut off at the end of the text.
    if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
    const int hi = hexValue(text[i + 2]), lo = hexValue(text[i + 3]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 3;
  }
  return true;
}

}  // namespace

bool parseTranscriptLine(std::string_view line, TranscriptEntry& entry, const char** why) {
  auto fail = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Stamp, space, direction, space, transport padded to 12, space, text.
  if (!parseStamp(line, entry.atMs)) return fail("bad time stamp");
  if (line.size() < kStampLength + 4 || line[kStampLength] != ' ' || line[kStampLength + 2] != ' ')
    return fail("no direction");
  entry.direction = line[kStampLength + 1];
  if (entry.direction != '<' && entry.direction != '>') return fail("no direction");
  const size_t transport = kStampLength + 3;
  const size_t labelEnd = line.find(' ', transport);
  if (labelEnd == std::string_view::npos || labelEnd == transport) return fail("no transport");
  // The label is padded to 12 columns. For "serial COM3" (11 characters, starting at 26), the text
  // starts at 26 + 12 + 1 = 39, and a longer label pushes the text further right.
  const size_t textStart = transport + std::max<size_t>(labelEnd - transport, 12) + 1;
  if (textStart > line.size()) return fail("no transport");
  std::string_view text = line.substr(textStart);
  // A command the link could not send carries a note: "1ICHNP  (not sent, link closed)".
  if (entry.direction == '>' && !text.empty() && text.back() == ')') {
    // rfind takes the last "  (", so a text that itself contains one still loses only the note.
    const size_t note = text.rfind("  (");
    if (note != std::string_view::npos) text = text.substr(0, note);
  }
  if (!unescape(text, entry.bytes)) return fail("bad escape or unprintable byte");
  return true;
}

bool TTranscriptReader::open(const QString& path, QString* error) {
  m_file.close();
  m_line = 0;
  m_skipped = 0;
  m_firstProblem.clear();
  m_file.setFileName(path);
  if (!m_file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read the transcript %1: %2").arg(path, m_file.errorString());
    return false;
  }
  return true;
}

void TTranscriptReader::skip(const char* why) {
  // Only the first skip stores its line number and reason; later skips are just counted.
  if (m_skipped++ == 0) m_firstProblem = QStringLiteral("line %1: %2").arg(m_line).arg(QLatin1String(why));
}

TTranscriptReader::Result TTranscriptReader::next(TranscriptEntry& entry) {
  if (!m_file.isOpen() || m_file.atEnd()) return Result::End;
  char buffer[kMaxLineBytes + 1];
  const qint64 n = m_file.readLine(buffer, sizeof buffer);
  if (n <= 0) return Result::End;
  ++m_line;
  std::string_view line(buffer, static_cast<size_t>(n));
  // A full buffer with no newline while the file goes on means the line exceeds kMaxLineBytes. A
  // final line without a newline at the end of the file is still parsed.
  if (line.back() != '\n' && !m_file.atEnd()) {
    // Too long: the rest of it is read and dropped piece by piece.
    while (!m_file.atEnd()) {
      const qint64 more = m_file.readLine(buffer, sizeof buffer);
      if (more <= 0 || buffer[more - 1] == '\n') break;
    }
    skip("line too long");
    return Result::Skipped;
  }
  if (line.back() == '\n') line.remove_suffix(1);
  const char* why = nullptr;
  if (!parseTranscriptLine(line, entry, &why)) {
    skip(why);
    return Result::Skipped;
  }
  return Result::Entry;
}

}  // namespace zelvan
