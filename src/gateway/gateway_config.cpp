/*
 * Parses and prints the gateway's configuration: endpoint text from the command line and the
 * key=value settings file. Each parser returns nullopt rather than a partial value. parseEndpoint
 * removes "/MODE" first, then splits "ADDR:" at the last colon, and what is left must be the port.
 * readSettings starts from the defaults and overwrites only the keys that parse. writeSettings
 * puts the gateway's own keys first, from settingsText, and keeps the other keys' lines after
 * them. listenOn only wraps an opener and a source of error text, so each server supplies its own
 * socket.
 */
#include "gateway/gateway_config.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>

#include "device/atomicfile.h"

namespace zelvan::gateway {

namespace {
// Shared cap: readSettings returns the defaults for a larger file, and writeSettings keeps none of
// that file's other lines.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

std::optional<quint16> parsePort(const QString& text) {
  // Allows one to five digits only, so signs, blanks and "0x" never reach toInt; "99999" passes
  // here and is refused by the range check, and so is "0".
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
  if (!digits.match(text).hasMatch()) return std::nullopt;
  const int p = text.toInt();
  if (p < 1 || p > 65535) return std::nullopt;
  return static_cast<quint16>(p);
}

std::optional<QString> parseAddress(const QString& text) {
  // Requires exactly four dotted groups of one to three digits; setAddress then refuses groups
  // such as "300".
  static const QRegularExpression dotted(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"));
  QHostAddress a;
  if (!dotted.match(text).hasMatch() || !a.setAddress(text) || a.protocol() != QAbstractSocket::IPv4Protocol)
    return std::nullopt;
  // The stored text is QHostAddress's own form of the address, not the text as typed.
  return a.toString();
}
}  // namespace

QString modeName(ClientMode mode) {
  switch (mode) {
    case ClientMode::Live:
      return QStringLiteral("live");
    case ClientMode::Safe:
      return QStringLiteral("safe");
    case ClientMode::Read:
      return QStringLiteral("read");
  }
  // Reached only for a value outside the enum, which then gets an empty name.
  return {};
}

std::optional<ClientMode> parseMode(const QString& text) {
  // Case and surrounding blanks are ignored here, so "Safe " matches; parseEndpoint adds its own
  // check against blanks.
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("live")) return ClientMode::Live;
  if (t == QLatin1String("safe")) return ClientMode::Safe;
  if (t == QLatin1String("read")) return ClientMode::Read;
  return std::nullopt;
}

std::optional<Endpoint> parseEndpoint(const QString& text, QString* error) {
  auto fail = [&](const QString& why) -> std::optional<Endpoint> {
    if (error) *error = QStringLiteral("--gateway \"%1\": %2").arg(text, why);
    return std::nullopt;
  };
  Endpoint e;
  QString rest = text;
  // Everything after the first slash is the mode, so "8080/read" sets Read and leaves "8080".
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  if (slash >= 0) {
    const auto mode = parseMode(rest.mid(slash + 1));
    // The mode text must already be trimmed, so "8080/ safe" is refused even though parseMode
    // alone would take it.
    if (!mode || rest.mid(slash + 1) != rest.mid(slash + 1).trimmed())
      return fail(QStringLiteral("MODE must be live, safe or read"));
    e.mode = *mode;
    rest = rest.left(slash);
  }
  const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
  if (colon >= 0) {
    const auto address = parseAddress(rest.left(colon));
    if (!address) return fail(QStringLiteral("ADDR must be an IPv4 address such as 127.0.0.1 or 0.0.0.0"));
    e.address = *address;
    rest = rest.mid(colon + 1);
  }
  const auto port = parsePort(rest);
  if (!port) return fail(QStringLiteral("PORT must be a number from 1 to 65535"));
  e.port = *port;
  return e;
}

QString endpointText(const Endpoint& e) {
  return QStringLiteral("%1:%2/%3").arg(e.address).arg(e.port).arg(modeName(e.mode));
}

bool listenOn(const Endpoint& endpoint, const QString& who, QString* error,
              const std::function<bool(const QHostAddress&, quint16)>& open, const std::function<QString()>& why) {
  QHostAddress address;
  // When the address does not parse, open is not called, and the same error text is built with
  // why() as its reason.
  if (address.setAddress(endpoint.address) && open(address, endpoint.port)) return true;
  if (error) *error = QStringLiteral("%1 cannot listen on %2:%3: %4").arg(who, endpoint.address).arg(endpoint.port).arg(why());
  return false;
}

Settings readSettings(const QString& path) {
  Settings s;
  const QFileInfo info(path);
  // isFile refuses missing files and directories; the size is checked before the file is opened.
  if (!info.isFile() || info.size() > kMaxSettingsBytes) return s;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return s;
  // Reading one byte past the cap catches a file that grew after the size check.
  const QByteArray bytes = f.read(kMaxSettingsBytes + 1);
  if (bytes.size() > kMaxSettingsBytes) return s;
  // Splitting on LF leaves the CR of CR LF lines, which trimmed removes. Each valid line
  // overwrites, so the last of duplicate keys wins.
  for (const QByteArray& raw : bytes.split('\n')) {
    const QString line = QString::fromLatin1(raw).trimmed();
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines without "=" and lines starting with "=" are skipped.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed().toLower();
    const QString value = line.mid(eq + 1).trimmed();
    if (key == QLatin1String("enabled")) {
      // Only exactly "1" or "0" is taken; "true" keeps the default off.
      if (value == QLatin1String("1") || value == QLatin1String("0")) s.enabled = value == QLatin1String("1");
    } else if (key == QLatin1String("address")) {
      if (const auto a = parseAddress(value)) s.endpoint.address = *a;
    } else if (key == QLatin1String("port")) {
      if (const auto p = parsePort(value)) s.endpoint.port = *p;
    } else if (key == QLatin1String("mode")) {
      if (const auto m = parseMode(value)) s.endpoint.mode = *m;
    } else if (key == QLatin1String("maxclients")) {
      bool ok = false;
      const int n = value.toInt(&ok);
      // Outside 1 to 256, or not a number, keeps kDefaultMaxClients.
      if (ok && n >= 1 && n <= 256) s.maxClients = n;
    }
  }
  return s;
}

QByteArray settingsText(const Settings& s) {
  QByteArray t;
  // Keys are written capitalised; readSettings lower-cases them, so they read back.
  t += "Enabled=" + QByteArray(s.enabled ? "1" : "0") + "\r\n";
  t += "Address=" + s.endpoint.address.toLatin1() + "\r\n";
  t += "Port=" + QByteArray::number(s.endpoint.port) + "\r\n";
  t += "Mode=" + modeName(s.endpoint.mode).toLatin1() + "\r\n";
  t += "MaxClients=" + QByteArray::number(s.maxClients) + "\r\n";
  return t;
}

bool writeSettings(const QString& path, const Settings& s, QString* error) {
  // Other parts of the program keep their own keys in the same file: their
  // lines stay as they are.
  static const QStringList own = {QStringLiteral("enabled"), QStringLiteral("address"), QStringLiteral("port"),
                                  QStringLiteral("mode"), QStringLiteral("maxclients")};
  QByteArray kept;
  const QFileInfo info(path);
  QFile f(path);
  if (info.isFile() && info.size() <= kMaxSettingsBytes && f.open(QIODevice::ReadOnly)) {
    // Foreign lines are kept trimmed and re-ended with CR LF; lines without "=", blank ones
    // included, are dropped.
    for (const QByteArray& raw : f.read(kMaxSettingsBytes).split('\n')) {
      const QByteArray line = raw.trimmed();
      const qsizetype eq = line.indexOf('=');
      if (eq <= 0 || own.contains(QString::fromLatin1(line.left(eq).trimmed()).toLower())) continue;
      kept += line + "\r\n";
    }
  }
  return writeFileAtomically(path, settingsText(s) + kept, error);
}

}  // namespace zelvan::gateway
