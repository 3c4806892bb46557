// What the gateway is told to do: the client modes, a listening endpoint
// ("[ADDR:]PORT[/MODE]" on the command line) and the settings file
// "Zelvan_GATEWAY.ini" kept beside the customization file.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QHostAddress;

namespace zelvan::gateway {

// What a client may send on to the device.
//   Live: everything.
//   Safe: queries, and values of the Preview side's registers only: nothing
//         that changes the Main output.
//   Read: queries only.
enum class ClientMode { Live, Safe, Read };

QString modeName(ClientMode mode);  // "live", "safe", "read"
std::optional<ClientMode> parseMode(const QString& text);

constexpr quint16 kDefaultPort = 10600;
constexpr int kDefaultMaxClients = 16;
inline const QString kLoopback = QStringLiteral("127.0.0.1");

struct Endpoint {
  QString address = kLoopback;  // an IPv4 address; 0.0.0.0 is every interface
  quint16 port = kDefaultPort;
  ClientMode mode = ClientMode::Live;
  bool operator==(const Endpoint&) const = default;
};

// "PORT", "ADDR:PORT", either followed by "/MODE". ADDR is an IPv4 address
// (loopback when left out), PORT 1 to 65535. Nothing, with `error` saying
// why, for anything else.
std::optional<Endpoint> parseEndpoint(const QString& text, QString* error);
QString endpointText(const Endpoint& e);

// Opens a server's socket on an endpoint: its address read, then `open`
// called with it. On failure false, with `error` (when given) saying
// "<who> cannot listen on <address>:<port>: <why()>" (every server of the
// application words it so).
bool listenOn(const Endpoint& endpoint, const QString& who, QString* error,
              const std::function<bool(const QHostAddress&, quint16)>& open, const std::function<QString()>& why);

// The gateway's lasting settings: off unless the operator turned it on.
struct Settings {
  bool enabled = false;
  Endpoint endpoint;
  int maxClients = kDefaultMaxClients;  // 1 .. 256
  bool operator==(const Settings&) const = default;
};

inline const QString kSettingsFileName = QStringLiteral("Zelvan_GATEWAY.ini");

// Reads the settings file; a missing, unreadable, oversized (over 64 KiB)
// or non-plain file gives the defaults, and each missing or malformed key
// keeps its default.
Settings readSettings(const QString& path);
// The file's text: one KEY=value line each, CR LF.
QByteArray settingsText(const Settings& s);
// Writes the whole file atomically; false, with `error` set, on failure.
bool writeSettings(const QString& path, const Settings& s, QString* error = nullptr);

}  // namespace zelvan::gateway
