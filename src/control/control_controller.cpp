/*
 * Builds one feedback model and one set of actions and hands them to the OSC and WebSocket servers
 * and the TSL sender. The members are built in declaration order, so each one is created after the
 * parts it is given. start reads the settings file and applySettings writes it; both then go
 * through startAll, which stops every surface before starting the chosen ones.
 */
#include "control/control_controller.h"

namespace zelvan::control {

TControlController::TControlController(TZelvan_d& link, ControlHost& host, QString settingsPath, QObject* parent)
    : QObject(parent),
      m_feedback(link, host, this),
      m_actions(link, host, m_feedback, this),
      m_osc(m_actions, m_feedback, this),
      m_ws(m_actions, m_feedback, this),
      m_tsl(m_feedback, this),
      m_settingsPath(std::move(settingsPath)) {}

bool TControlController::start(QString* error) {
  m_settings = readSettings(m_settingsPath);
  return startAll(error);
}

// Any run option replaces the settings' endpoints entirely: --osc alone leaves WebSocket and TSL
// off even if the file enables them. The limits and the token come from the settings either way.
bool TControlController::startAll(QString* error) {
  m_osc.stop();
  m_ws.stop();
  m_tsl.setDestinations({});
  m_osc.setMaxSubscribers(m_settings.maxClients);
  m_ws.setMaxClients(m_settings.maxClients);
  m_ws.setToken(m_settings.wsToken);
  QList<gateway::Endpoint> osc = m_run.osc, ws = m_run.websocket, tsl = m_run.tsl;
  if (!m_run.any()) {
    if (m_settings.oscEnabled) osc << m_settings.osc;
    if (m_settings.wsEnabled) ws << m_settings.ws;
    if (m_settings.tslEnabled) tsl = m_settings.tsl;
  }
  // Because of `ok &&`, the first failure stops further listen calls and leaves that failure's
  // text in `error`. Both servers then stop and TSL keeps no destinations, so every surface is
  // off.
  bool ok = true;
  for (const gateway::Endpoint& e : osc) ok = ok && m_osc.listen(e, error);
  for (const gateway::Endpoint& e : ws) ok = ok && m_ws.listen(e, error);
  if (!ok) {
    m_osc.stop();
    m_ws.stop();
  } else {
    m_tsl.setDestinations(tsl);
  }
  emit listeningChanged();
  return ok;
}

// When the write fails, nothing changes and the running surfaces stay as they are. The run options
// are cleared so the new settings take effect.
bool TControlController::applySettings(const Settings& settings, QString* error) {
  if (!writeSettings(m_settingsPath, settings, error)) return false;
  m_settings = settings;
  m_run = {};
  return startAll(error);
}

}  // namespace zelvan::control
