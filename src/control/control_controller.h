// The control surfaces as the program runs them: one feedback model and one
// set of actions on the application's link, behind the OSC and WebSocket
// servers and the TSL sender, started from the settings file (when the
// operator turned them on) or from the command line (for one run, in place
// of the settings), and restarted when the settings change.
#pragma once

#include <QObject>

#include "control/control_actions.h"
#include "control/control_config.h"
#include "control/feedback_model.h"
#include "control/osc_server.h"
#include "control/tsl_sender.h"
#include "control/websocket_server.h"

namespace zelvan::control {

class TControlController : public QObject {
  Q_OBJECT

 public:
  TControlController(TZelvan_d& link, ControlHost& host, QString settingsPath, QObject* parent = nullptr);

  void setRunOptions(const RunOptions& run) { m_run = run; }
  bool runOptionsActive() const { return m_run.any(); }

  // Reads the settings and starts what they (or the command line) turn on.
  // False, with `error` set, when a server cannot listen; the surfaces
  // then stay off.
  bool start(QString* error);
  const Settings& settings() const { return m_settings; }
  QString settingsPath() const { return m_settingsPath; }
  // Writes the settings (their keys of the file only) and restarts with
  // them; the command line's choice gives way.
  bool applySettings(const Settings& settings, QString* error);

  TFeedbackModel& feedback() { return m_feedback; }
  TControlActions& actions() { return m_actions; }
  TOscServer& osc() { return m_osc; }
  TWebSocketServer& websocket() { return m_ws; }
  TTslSender& tsl() { return m_tsl; }

 signals:
  void listeningChanged();

 private:
  bool startAll(QString* error);

  TFeedbackModel m_feedback;
  TControlActions m_actions;
  TOscServer m_osc;
  TWebSocketServer m_ws;
  TTslSender m_tsl;
  QString m_settingsPath;
  Settings m_settings;
  RunOptions m_run;
};

}  // namespace zelvan::control
