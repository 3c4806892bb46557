// The feedback the control surfaces push: every register the device
// reports (by property name, per-channel ones with their input), the tally
// of each input worked out from the Main and Preview inputs, the operator's
// labels, the link state with the device's identity, and the operating
// mode. It watches the link as a TLinkObserver and polls the labels once a
// second (they change by the operator's hand only).
#pragma once

#include <QObject>
#include <array>
#include <vector>

#include "control/control_host.h"
#include "control/control_types.h"
#include "device/zelvan_d.h"

class QTimer;

namespace zelvan::control {

class FeedbackSink {
 public:
  virtual ~FeedbackSink() = default;
  virtual void feedback(const Event& e) = 0;
};

class TFeedbackModel : public QObject, public TLinkObserver {
  Q_OBJECT

 public:
  TFeedbackModel(TZelvan_d& link, ControlHost& host, QObject* parent = nullptr);
  ~TFeedbackModel() override;

  void addSink(FeedbackSink* sink);
  void removeSink(FeedbackSink* sink);

  // The whole state: the link and mode, every tally and label and, while the
  // link is Ready, every register the mirror holds.
  void fullState(std::vector<Event>& out) const;

  // "main", "preview", "both" or "off" for input 1..8 from the mirror.
  QString tallyOf(int input) const;
  bool onMain(int input) const;
  bool onPreview(int input) const;
  QString linkState() const;
  Event linkEvent() const;
  QString modeName() const;
  QString inputLabel(int n) const { return m_inputLabels[size_t(n - 1)]; }

  // Reads the labels again and pushes the changed ones.
  void pollLabels();

  // TLinkObserver
  void lineReceived(std::string_view line) override;
  void linkStateChanged() override;

 signals:
  // Tally or labels changed (for the TSL sender).
  void tallyChanged();

 private:
  void push(const Event& e);
  void regEvents(int index, std::vector<Event>& out) const;
  void checkTally();

  TZelvan_d& m_link;
  ControlHost& m_host;
  std::vector<FeedbackSink*> m_sinks;
  std::array<QString, 8> m_tally;
  std::array<QString, 8> m_inputLabels;
  std::array<QString, 2> m_outputLabels;
  QString m_linkState;
  QString m_linkProblem;
  QTimer* m_labelPoll = nullptr;
};

}  // namespace zelvan::control
