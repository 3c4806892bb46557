// The actions of the command table carried out on the device link, writing
// the registers exactly as the windows' controls do: an input button writes
// the Preview input register, TAKE toggles TAKE, the T-bar writes its
// position (paced), an effect key is pressed through the host, a register
// is written within its accepted range. Nothing is assumed to have
// happened: the feedback follows the device's reports only.
#pragma once

#include <QObject>

#include "control/command_table.h"
#include "control/control_host.h"
#include "control/control_types.h"
#include "control/feedback_model.h"
#include "device/zelvan_d.h"

class QTimer;

namespace zelvan::control {

class TControlActions : public QObject {
  Q_OBJECT

 public:
  // A remote T-bar moves at most once per this many milliseconds; the
  // last position asked for in between follows at the end of the pause.
  static constexpr int kTBarPaceMs = 20;

  TControlActions(TZelvan_d& link, ControlHost& host, TFeedbackModel& feedback, QObject* parent = nullptr);

  // Carries out one request for a client in `mode`. Subscriptions are the
  // surface's own business: here they only pass the mode check.
  Reply run(const Request& request, ClientMode mode);

 private:
  Reply fail(const Request& r, const QString& why) const;
  bool inputArg(const Request& r, int& input, QString& why) const;
  Reply reg(const Request& r, ClientMode mode);
  void writeTBar(int position);
  void paceTBar();
  void applyTBar(int position);

  TZelvan_d& m_link;
  ControlHost& m_host;
  TFeedbackModel& m_feedback;
  QTimer* m_tbarPace = nullptr;
  int m_tbarPending = -1;  // a position waiting for the pace
};

// The register of a property name ("ICHNP"); -1 for none.
int registerByProperty(std::string_view name);

}  // namespace zelvan::control
