// Tally to TSL UMD 3.1 displays over UDP: one 18-byte message per input
// (address = the input number, tally 1 = on Main, tally 2 = on Preview,
// brightness full, the 16-character display text = the operator's label),
// sent to every destination on each change and repeated every 5 s.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <array>

#include "control/feedback_model.h"
#include "gateway/gateway_config.h"

class QTimer;
class QUdpSocket;

namespace zelvan::control {

// One TSL UMD 3.1 message.
QByteArray tslMessage(int address, bool tally1, bool tally2, const QString& text);

class TTslSender : public QObject {
  Q_OBJECT

 public:
  static constexpr int kRepeatMs = 5000;
  static constexpr int kMaxDestinations = 16;

  TTslSender(TFeedbackModel& feedback, QObject* parent = nullptr);

  // Destinations (their mode is not used); at most kMaxDestinations.
  void setDestinations(const QList<gateway::Endpoint>& destinations);
  const QList<gateway::Endpoint>& destinations() const { return m_destinations; }
  quint64 sent() const { return m_sent; }

  // Sends every input's message now (the change and the repeat).
  void sendAll();

 private:
  void changed();

  TFeedbackModel& m_feedback;
  QUdpSocket* m_socket = nullptr;
  QTimer* m_repeat = nullptr;
  QList<gateway::Endpoint> m_destinations;
  std::array<QByteArray, 8> m_last;
  quint64 m_sent = 0;
};

}  // namespace zelvan::control
