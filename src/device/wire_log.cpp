#include "device/wire_log.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

namespace zelvan {

bool TWireLog::open(const QString& path, QString* error, qint64 maxBytes, int keep) {
  m_file.close();
  m_path = path;
  m_maxBytes = std::max<qint64>(maxBytes, 1024);
  m_keep = std::clamp(keep, 1, 9);
  m_file.setFileName(path);
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    if (error) *error = QStringLiteral("cannot open wire log %1: %2").arg(path, m_file.errorString());
    return false;
  }
  m_size = m_file.size();
  return true;
}

std::string TWireLog::escape(std::string_view bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto u = static_cast<unsigned char>(ch);
    if (u >= 0x20 && u < 0x7F && u != '\\') {
      out.push_back(ch);
    } else if (u == '\\') {
      out.append("\\\\");
    } else {
      out.append("\\x");
      out.push_back(hex[u >> 4]);
      out.push_back(hex[u & 15]);
    }
  }
  return out;
}

QByteArray TWireLog::entry(char direction, const QString& transport, std::string_view text, std::string_view note) {
  QByteArray line;
  line += direction;
  line += ' ';
  line += transport.toUtf8().leftJustified(12, ' ');
  line += ' ';
  const std::string esc = escape(text);
  line.append(esc.data(), static_cast<qsizetype>(esc.size()));
  if (!note.empty()) {
    line += "  (";
    line.append(note.data(), static_cast<qsizetype>(note.size()));
    line += ')';
  }
  line += '\n';
  return line;
}

void TWireLog::rotate() {
  m_file.close();
  // FILE.(keep-1) -> FILE.keep ... FILE -> FILE.1; rename replaces nothing,
  // so the target goes first.
  for (int i = m_keep; i >= 1; --i) {
    const QString to = m_path + QLatin1Char('.') + QString::number(i);
    const QString from = i == 1 ? m_path : m_path + QLatin1Char('.') + QString::number(i - 1);
    if (!QFileInfo::exists(from)) continue;
    QFile::remove(to);
    QFile::rename(from, to);
  }
  m_size = 0;
  // The old file could not be moved away (a read-only directory): start it
  // afresh rather than let it grow past the bound.
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  if (m_file.size() > 0) {
    m_file.close();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  }
}

void TWireLog::write(char direction, const QString& transport, std::string_view text, std::string_view note) {
  if (!m_file.isOpen()) return;
  // Local time as the simulator writes it (ISO 8601 with milliseconds);
  // the date and time of day are formatted once a second.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now / 1000 != m_stampSecond) {
    m_stampSecond = now / 1000;
    m_stampPrefix = QDateTime::fromMSecsSinceEpoch(m_stampSecond * 1000).toString(Qt::ISODate).toUtf8();
  }
  const int ms = int(now % 1000);
  QByteArray line = m_stampPrefix;
  line += '.';
  line += char('0' + ms / 100);
  line += char('0' + ms / 10 % 10);
  line += char('0' + ms % 10);
  line += ' ';
  line += entry(direction, transport, text, note);
  // A single event longer than the whole bound is cut so that no file ever
  // exceeds it.
  if (line.size() > m_maxBytes) {
    line.truncate(m_maxBytes - 1);
    line += '\n';
  }
  if (m_size + line.size() > m_maxBytes) {
    rotate();
    if (!m_file.isOpen()) return;
  }
  const qint64 n = m_file.write(line);
  if (n < 0) {
    // Disk full or the file gone: the link goes on without its transcript.
    m_file.close();
    return;
  }
  m_size += n;
  m_file.flush();
}

void TWireLog::sent(const QString& transport, std::string_view bytes, std::string_view note) {
  write('>', transport, bytes, note);
}

void TWireLog::received(const QString& transport, std::string_view line) { write('<', transport, line, {}); }

}  // namespace zelvan
