// The gateway as the program runs it: the server on the application's link,
// started from the settings file beside the customization (when the
// operator turned it on) or from the command line's endpoints (for one run,
// in place of the settings), and restarted when the settings change.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "gateway/gateway_config.h"
#include "gateway/gateway_server.h"

class TZelvan_d;

namespace zelvan::gateway {

class TGatewayController : public QObject {
  Q_OBJECT

 public:
  // `settingsPath`: the settings file (kSettingsFileName in the working directory).
  TGatewayController(TZelvan_d& link, QString settingsPath, QObject* parent = nullptr);

  // The command line's endpoints: used instead of the settings for this run.
  void setRunEndpoints(const QList<Endpoint>& endpoints) { m_runEndpoints = endpoints; }
  bool runEndpointsActive() const { return !m_runEndpoints.isEmpty(); }

  // Reads the settings and listens where they (or the command line) say.
  // False, with `error` set, when an endpoint cannot be listened on; the
  // gateway then listens nowhere.
  bool start(QString* error);

  const Settings& settings() const { return m_settings; }
  QString settingsPath() const { return m_settingsPath; }
  // Writes the settings (atomically) and restarts the gateway with them;
  // the command line's endpoints give way to them. False, with `error`
  // set, when the file cannot be written (nothing changes) or the new
  // endpoint cannot be listened on (the file is written, the gateway off).
  bool applySettings(const Settings& settings, QString* error);

  TGatewayServer& server() { return m_server; }

 signals:
  void listeningChanged();

 private:
  bool listenAll(QString* error);

  TGatewayServer m_server;
  QString m_settingsPath;
  Settings m_settings;
  QList<Endpoint> m_runEndpoints;
};

}  // namespace zelvan::gateway
