#include "tools/debug_script.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace zelvan::debugconsole {

bool ScriptReader::open(const QString& path) {
  close();
  m_file.setFileName(path);
  // Only a plain file: a named pipe would wait for a writer, a device could
  // deliver without end.
  if (const QFileInfo info(path); info.exists() && !info.isFile()) {
    m_error = QStringLiteral("Le fichier %1 n'est pas un fichier ordinaire.").arg(path);
    return false;
  }
  if (!m_file.open(QIODevice::ReadOnly)) {
    m_error = QStringLiteral("Impossible d'ouvrir le fichier %1 : %2").arg(path, m_file.errorString());
    return false;
  }
  m_source = &m_file;
  m_name = path;
  return start();
}

bool ScriptReader::openText(const QByteArray& text, const QString& name) {
  close();
  m_memory.setData(text);
  if (!m_memory.open(QIODevice::ReadOnly)) {
    m_error = QStringLiteral("Impossible d'ouvrir le fichier %1 : %2").arg(name, m_memory.errorString());
    return false;
  }
  m_source = &m_memory;
  m_name = name;
  return start();
}

bool ScriptReader::start() {
  if (!fill(kLineModeLimit + 2)) {
    refuse(m_error);
    return false;
  }
  if (available() == 0) {
    refuse(QStringLiteral("Le fichier %1 est vide.").arg(m_name));
    return false;
  }
  // Length of the first line, as far as it matters for the choice.
  qsizetype firstLen = 0;
  while (firstLen < available() && m_buf[m_pos + firstLen] != '\r' && m_buf[m_pos + firstLen] != '\n')
    ++firstLen;
  m_mode = firstLen < kLineModeLimit ? Mode::Lines : Mode::Characters;
  return true;
}

void ScriptReader::close() {
  if (m_source) m_source->close();
  m_source = nullptr;
  m_memory.setData(QByteArray());
  m_buf.clear();
  m_pos = 0;
  m_eof = false;
  m_failed = false;
  m_error.clear();
  m_pendingLf = false;
  m_emitted = false;
  m_lastWasLf = false;
}

void ScriptReader::refuse(QString why) {
  // Closing forgets the previous file's state; the reason stays for error().
  close();
  m_error = std::move(why);
}

bool ScriptReader::fill(qsizetype want) {
  if (m_failed) return false;
  while (available() < want && !m_eof) {
    if (m_pos > 0) {
      m_buf.remove(0, m_pos);
      m_pos = 0;
    }
    // Straight into the buffer, behind what is still unread.
    const qsizetype old = m_buf.size();
    m_buf.resize(old + m_chunk);
    const qint64 got = m_source->read(m_buf.data() + old, m_chunk);
    m_buf.truncate(old + std::max<qint64>(got, 0));
    if (got <= 0) {
      // A text in memory has no read errors.
      if (got < 0 || (m_source == &m_file && m_file.error() != QFileDevice::NoError)) {
        m_error = QStringLiteral("Erreur de lecture du fichier %1 : %2").arg(m_name, m_source->errorString());
        m_failed = true;
        return false;
      }
      m_eof = true;
      break;
    }
    if (std::memchr(m_buf.constData() + old, '\0', size_t(got))) {
      m_buf.truncate(old);
      m_error = QStringLiteral("Le fichier %1 n'est pas un fichier texte.").arg(m_name);
      m_failed = true;
      return false;
    }
  }
  return true;
}

bool ScriptReader::next(QByteArray* out) {
  if (!isOpen() || m_failed) return false;
  return m_mode == Mode::Lines ? nextLine(out) : nextChar(out);
}

bool ScriptReader::nextLine(QByteArray* out) {
  // Look for a line break among the unread bytes, reading more as needed
  // but never holding more than one line plus a chunk.
  qsizetype i = m_pos;
  qsizetype breakAt = -1;
  for (;;) {
    const qsizetype end = m_buf.size();
    for (; i < end; ++i) {
      const char c = m_buf[i];
      if (c == '\r' || c == '\n') {
        breakAt = i;
        break;
      }
    }
    if (breakAt >= 0 || i - m_pos > kMaxLine || m_eof) break;
    const qsizetype scanned = i - m_pos;
    if (!fill(available() + 1)) return false;
    i = m_pos + scanned;
  }
  const qsizetype len = breakAt >= 0 ? breakAt - m_pos : available();
  if (len > kMaxLine) {
    m_error = QStringLiteral("Le fichier %1 a une ligne de plus de %2 octets : transfert arrêté.")
                  .arg(m_name)
                  .arg(kMaxLine);
    m_failed = true;
    return false;
  }
  if (breakAt < 0 && len == 0) return false;  // end of the text
  *out = m_buf.mid(m_pos, len);
  m_pos += len;
  if (breakAt >= 0) {
    ++m_pos;
    if (m_buf[breakAt] == '\r') {
      if (!fill(1)) return false;
      if (available() > 0 && m_buf[m_pos] == '\n') ++m_pos;
    }
  }
  return true;
}

bool ScriptReader::nextChar(QByteArray* out) {
  // Each piece is one byte: *out keeps its buffer from piece to piece.
  if (m_pendingLf) {
    m_pendingLf = false;
    out->fill('\n', 1);
    m_lastWasLf = true;
    return true;
  }
  if (!fill(2)) return false;
  if (available() == 0) {
    // The text ends every line with CR LF, the last one included.
    if (m_emitted && !m_lastWasLf) {
      m_pendingLf = true;
      m_lastWasLf = false;
      out->fill('\r', 1);
      return true;
    }
    return false;
  }
  const char c = m_buf[m_pos++];
  m_emitted = true;
  if (c == '\r' || c == '\n') {
    if (c == '\r' && available() > 0 && m_buf[m_pos] == '\n') ++m_pos;
    m_pendingLf = true;
    m_lastWasLf = false;
    out->fill('\r', 1);
    return true;
  }
  m_lastWasLf = false;
  out->fill(c, 1);
  return true;
}

}  // namespace zelvan::debugconsole
