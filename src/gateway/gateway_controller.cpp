/*
 * Owns the gateway server and decides where it listens: the command line's endpoints when any were
 * set, otherwise the settings' endpoint when enabled. applySettings writes the file before
 * adopting the settings and clears the command-line endpoints. start and applySettings both go
 * through listenAll, which stops everything before listening again.
 */
#include "gateway/gateway_controller.h"

namespace zelvan::gateway {

TGatewayController::TGatewayController(TZelvan_d& link, QString settingsPath, QObject* parent)
    : QObject(parent), m_server(link, this), m_settingsPath(std::move(settingsPath)) {}

bool TGatewayController::start(QString* error) {
  m_settings = readSettings(m_settingsPath);
  return listenAll(error);
}

bool TGatewayController::listenAll(QString* error) {
  m_server.stop();
  Limits limits = m_server.limits();
  limits.maxClients = m_settings.maxClients;
  m_server.setLimits(limits);
  QList<Endpoint> endpoints = m_runEndpoints;
  if (endpoints.isEmpty() && m_settings.enabled) endpoints << m_settings.endpoint;
  for (const Endpoint& e : endpoints) {
    // One failing endpoint stops those already opened, so the gateway listens everywhere or
    // nowhere.
    if (!m_server.listen(e, error)) {
      m_server.stop();
      emit listeningChanged();
      return false;
    }
  }
  emit listeningChanged();
  return true;
}

bool TGatewayController::applySettings(const Settings& settings, QString* error) {
  if (!writeSettings(m_settingsPath, settings, error)) return false;
  m_settings = settings;
  m_runEndpoints.clear();
  return listenAll(error);
}

}  // namespace zelvan::gateway
