/*
 * Appends one timestamped line per event to a text file, using the entry format of the
 * application's wire log after an ISO timestamp with milliseconds. received, sent, control and
 * event all go through write, with direction '<', '>' or '*' and the source "all", "control" or
 * "sim" where the peer is not given. Every write is skipped while the file is not open, so callers
 * can log without checking whether --log was given.
 */
#include "sim/transcript_log.h"

#include <QDateTime>

#include "device/wire_log.h"

namespace zsim {

bool TranscriptLog::open(const QString& path, QString* error) {
  m_file.setFileName(path);
  // Append keeps the lines of earlier runs. Text mode gives the platform's line endings.
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    if (error) *error = QStringLiteral("cannot open log file %1: %2").arg(path, m_file.errorString());
    return false;
  }
  return true;
}

// The same form as the application's wire transcript, so that the two
// files can be read side by side.
std::string TranscriptLog::escape(std::string_view bytes) { return zelvan::TWireLog::escape(bytes); }

void TranscriptLog::write(char direction, const QString& source, std::string_view text, std::string_view note) {
  // Without an open file the line is quietly dropped.
  if (!m_file.isOpen()) return;
  QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();
  line += ' ';
  line += zelvan::TWireLog::entry(direction, source, text, note);
  m_file.write(line);
  // Each line is flushed at once, so the file can be followed during the run and keeps everything
  // written so far if the process ends abruptly.
  m_file.flush();
}

void TranscriptLog::received(const QString& source, std::string_view command, bool ignored) {
  write('<', source, command, ignored ? "ignored, mute" : "");
}

void TranscriptLog::sent(std::string_view line, std::string_view note) {
  // A reply is sent to every peer at once, so its source is "all" rather than one peer's name.
  write('>', QStringLiteral("all"), line, note);
}

void TranscriptLog::control(std::string_view line) {
  write('<', QStringLiteral("control"), line, "control action");
}

void TranscriptLog::event(const QString& text) {
  const QByteArray t = text.toUtf8();
  // The view points into t, which outlives the call to write.
  write('*', QStringLiteral("sim"), std::string_view(t.constData(), static_cast<size_t>(t.size())), {});
}

}  // namespace zsim
