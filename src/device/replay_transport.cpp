#include "device/replay_transport.h"

#include <QFileInfo>
#include <algorithm>

namespace zelvan {

TReplayTransport::TReplayTransport(const QString& path, QObject* parent)
    : TLinkTransport(parent), m_path(path), m_label(QStringLiteral("replay:") + QFileInfo(path).fileName()) {
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, [this] { play(); });
}

void TReplayTransport::open() {
  if (m_open) return;
  QString why;
  if (!m_reader.open(m_path, &why)) {
    m_problem = why;
    return;
  }
  m_problem.clear();
  m_open = true;
  m_started = false;
  m_finished = false;
  m_havePending = false;
  m_delivered = 0;
  m_ignored = 0;
}

void TReplayTransport::close() {
  m_timer.stop();
  m_reader.close();
  m_open = false;
  m_havePending = false;
}

namespace {
// The commands the link's supervisor sends on its own clock.
bool isSupervisorCommand(std::string_view bytes) { return bytes == "?" || bytes.substr(0, 1) == "#"; }
}  // namespace

void TReplayTransport::send(const QByteArray& bytes) {
  if (!m_open) return;
  ++m_ignored;
  if (!m_started) start();
  const int64_t now = m_clock.elapsed();
  if (!m_fast && isSupervisorCommand(std::string_view(bytes.constData(), size_t(bytes.size())))) {
    while (!m_sends.empty() && (m_sends.size() >= kKeptCommands || m_sends.front().first < now - kStepWaitMs))
      m_sends.pop_front();
    m_sends.emplace_back(now, bytes.toStdString());
  }
  // Playback may be waiting for this command; it goes on from the event
  // loop, never inside the link's own send.
  if (!m_finished) m_timer.start(0);
}

void TReplayTransport::start() {
  m_started = true;
  m_haveAnchor = false;
  m_sends.clear();
  m_clock.start();
  m_dueMs = 0;
  m_timer.start(0);
}

bool TReplayTransport::matchCommand() {
  for (auto it = m_sends.begin(); it != m_sends.end(); ++it) {
    // A command sent long before the recorded one was due answers another.
    if (it->first < m_dueMs - kStepWaitMs || it->second != m_pending.bytes) continue;
    m_dueMs = it->first;
    m_sends.erase(m_sends.begin(), it + 1);
    return true;
  }
  return false;
}

// Reads up to the next recorded line of the device; false at the end.
// Recorded commands and lines that are not events are passed over, at
// most kBatchLines of them per call: true with nothing pending then.
bool TReplayTransport::readAhead() {
  for (int i = 0; i < kBatchLines; ++i) {
    switch (m_reader.next(m_pending)) {
      case TTranscriptReader::Result::End: return false;
      case TTranscriptReader::Result::Skipped: continue;
      case TTranscriptReader::Result::Entry: break;
    }
    // Times count from the transcript's first event, whichever way it went.
    if (!m_haveAnchor) {
      m_haveAnchor = true;
      m_lastStamp = m_pending.atMs;
    }
    // Only the supervisor's commands pace the playback.
    if (m_pending.direction == '>' && (m_fast || !isSupervisorCommand(m_pending.bytes))) continue;
    m_havePending = true;
    return true;
  }
  m_havePending = false;
  return true;
}

void TReplayTransport::play() {
  for (int budget = kBatchLines; m_open && budget > 0; --budget) {
    if (!m_havePending) {
      if (!readAhead()) {
        finish();
        return;
      }
      if (!m_havePending) break;  // a long run of other lines: go on next turn
      // A stamp that goes back (the clock was set back) plays at once; a
      // long silence is shortened.
      m_dueMs += std::clamp<int64_t>(m_pending.atMs - m_lastStamp, 0, kMaxGapMs);
      m_lastStamp = m_pending.atMs;
    }
    if (m_pending.direction == '>') {
      // A recorded supervisor command: wait until the application sends it.
      if (!matchCommand() && m_clock.elapsed() < m_dueMs + kStepWaitMs) {
        m_timer.start(static_cast<int>(m_dueMs + kStepWaitMs - m_clock.elapsed()));
        return;
      }
      m_havePending = false;
      continue;
    }
    if (!m_fast && m_dueMs > m_clock.elapsed()) {
      m_timer.start(static_cast<int>(m_dueMs - m_clock.elapsed()));
      return;
    }
    m_havePending = false;
    ++m_delivered;
    std::string bytes = std::move(m_pending.bytes);
    bytes.append("\r\n");
    // The link may close this transport while it handles the line.
    received(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  if (m_open) m_timer.start(0);
}

void TReplayTransport::finish() {
  m_finished = true;
  m_havePending = false;
  m_reader.close();
  m_problem = summary();
  if (onFinished) onFinished();
}

QString TReplayTransport::summary() const {
  QString text = m_finished ? QStringLiteral("transcript played to its end: %1 lines").arg(m_delivered)
                            : QStringLiteral("%1 lines played").arg(m_delivered);
  if (m_reader.skipped() > 0)
    text += QStringLiteral(", %1 skipped (first %2)").arg(m_reader.skipped()).arg(m_reader.firstProblem());
  return text;
}

}  // namespace zelvan
