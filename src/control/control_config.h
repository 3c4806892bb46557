// What the control surfaces are told to do: OSC, WebSocket and TSL tally,
// each off unless the operator turns it on. The settings live in the
// gateway's settings file (Zelvan_GATEWAY.ini) beside the gateway's own
// keys; each side rewrites its keys and keeps the other's lines.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "gateway/gateway_config.h"

namespace zelvan::control {

constexpr quint16 kDefaultOscPort = 10601;
constexpr quint16 kDefaultWebSocketPort = 10602;

struct Settings {
  bool oscEnabled = false;
  gateway::Endpoint osc{gateway::kLoopback, kDefaultOscPort, gateway::ClientMode::Live};
  bool wsEnabled = false;
  gateway::Endpoint ws{gateway::kLoopback, kDefaultWebSocketPort, gateway::ClientMode::Live};
  QString wsToken;  // empty: none asked (at most 128 printable characters)
  bool tslEnabled = false;
  QList<gateway::Endpoint> tsl;  // destinations (mode unused), at most 16
  int maxClients = 16;           // WebSocket clients and OSC subscribers, 1 .. 256
  bool operator==(const Settings&) const = default;
};

// What the command line chose for this run, in place of the settings.
struct RunOptions {
  QList<gateway::Endpoint> osc, websocket, tsl;
  bool any() const { return !osc.isEmpty() || !websocket.isEmpty() || !tsl.isEmpty(); }
};

// "[ADDR:]PORT[/MODE]" as the gateway reads it; `option` names the option in
// the error ("--osc").
std::optional<gateway::Endpoint> parseEndpointOption(const QString& option, const QString& text, QString* error);
// "HOST:PORT" or "PORT" (loopback) with no mode, for --tsl.
std::optional<gateway::Endpoint> parseTslDestination(const QString& text, QString* error);

// Reads the control keys of the file (missing or malformed: defaults).
Settings readSettings(const QString& path);
// The control keys' lines, CR LF.
QByteArray settingsText(const Settings& s);
// Rewrites the control keys of the file atomically, keeping its other lines.
bool writeSettings(const QString& path, const Settings& s, QString* error = nullptr);

}  // namespace zelvan::control
