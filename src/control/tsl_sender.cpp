/*
 * Builds TSL UMD 3.1 tally messages from the feedback model and sends them over UDP. sendAll sends
 * all eight inputs when destinations are set and every kRepeatMs after that. changed runs on the
 * model's tallyChanged and sends only the inputs whose message differs from the last one sent,
 * which m_last keeps.
 */
#include "control/tsl_sender.h"

#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>

namespace zelvan::control {

QByteArray tslMessage(int address, bool tally1, bool tally2, const QString& text) {
  QByteArray m(18, ' ');
  // The address byte is 0x80 plus the low seven bits of the address, so input 3 gives 0x83.
  m[0] = char(0x80 + (address & 0x7F));
  // Bits 0 and 1: tallies 1 and 2; bits 4 and 5: brightness 3 (full).
  m[1] = char((tally1 ? 0x01 : 0) | (tally2 ? 0x02 : 0) | 0x30);
  const QByteArray latin = text.toLatin1();
  for (int i = 0; i < 16 && i < latin.size(); ++i) {
    const char c = latin[i];
    // The text starts at byte 2 and is cut to 16 characters, keeping the space fill when shorter.
    // Bytes outside 0x20..0x7E become '?'.
    m[2 + i] = (c >= 0x20 && c <= 0x7E) ? c : '?';
  }
  return m;
}

TTslSender::TTslSender(TFeedbackModel& feedback, QObject* parent)
    : QObject(parent), m_feedback(feedback), m_socket(new QUdpSocket(this)), m_repeat(new QTimer(this)) {
  m_repeat->setInterval(kRepeatMs);
  connect(m_repeat, &QTimer::timeout, this, &TTslSender::sendAll);
  connect(&m_feedback, &TFeedbackModel::tallyChanged, this, &TTslSender::changed);
}

void TTslSender::setDestinations(const QList<gateway::Endpoint>& destinations) {
  m_destinations = destinations.mid(0, kMaxDestinations);
  if (m_destinations.isEmpty()) {
    m_repeat->stop();
    return;
  }
  m_repeat->start();
  sendAll();
}

void TTslSender::sendAll() {
  for (int n = 1; n <= 8; ++n) {
    const QByteArray m = tslMessage(n, m_feedback.onMain(n), m_feedback.onPreview(n), m_feedback.inputLabel(n));
    // Recording the message here too keeps changed() from resending what this pass already sent.
    m_last[size_t(n - 1)] = m;
    for (const gateway::Endpoint& d : m_destinations) {
      m_socket->writeDatagram(m, QHostAddress(d.address), d.port);
      ++m_sent;
    }
  }
}

void TTslSender::changed() {
  // Only the inputs whose message changed go out on a change.
  for (int n = 1; n <= 8; ++n) {
    const QByteArray m = tslMessage(n, m_feedback.onMain(n), m_feedback.onPreview(n), m_feedback.inputLabel(n));
    if (m == m_last[size_t(n - 1)]) continue;
    m_last[size_t(n - 1)] = m;
    for (const gateway::Endpoint& d : m_destinations) {
      m_socket->writeDatagram(m, QHostAddress(d.address), d.port);
      ++m_sent;
    }
  }
}

}  // namespace zelvan::control
