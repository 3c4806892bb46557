/*
 * Reads and writes the control surfaces' keys in a shared key=value settings file, and parses the
 * endpoint options of the command line. readSettings matches keys without regard to case and keeps
 * the current value for any value it cannot accept. settingsText writes every key, in a fixed
 * order, with CR LF line ends. writeSettings keeps each line whose key is not one of ownKeys,
 * appends the new text and writes the whole file atomically. A file that is unreadable or larger
 * than 64 KiB reads as empty.
 */
#include "control/control_config.h"

#include <QFile>
#include <QFileInfo>

#include "device/atomicfile.h"

namespace zelvan::control {

namespace {
// Checked against the file's size and again against the bytes actually read.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

// In lower case, to match the lowered keys; lines with these keys are replaced on write and every
// other line is kept.
const QStringList& ownKeys() {
  static const QStringList keys = {
      QStringLiteral("oscenabled"), QStringLiteral("oscaddress"), QStringLiteral("oscport"),
      QStringLiteral("oscmode"),    QStringLiteral("wsenabled"),  QStringLiteral("wsaddress"),
      QStringLiteral("wsport"),     QStringLiteral("wsmode"),     QStringLiteral("wstoken"),
      QStringLiteral("tslenabled"), QStringLiteral("tsltargets"), QStringLiteral("controlmaxclients")};
  return keys;
}

// Gives an empty array for a path that is not a file, a file over the cap, or one that will not
// open. Reading one byte past the cap catches a file that grew after the size check, which is then
// refused whole rather than cut short.
QByteArray readFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxSettingsBytes) return {};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.read(kMaxSettingsBytes + 1);
  return bytes.size() > kMaxSettingsBytes ? QByteArray() : bytes;
}

// At most 128 characters, each printable ASCII from 0x21 to 0x7E, so no spaces or line breaks can
// enter a line of the file. An empty token passes.
bool tokenAcceptable(const QString& t) {
  if (t.size() > 128) return false;
  for (QChar c : t)
    if (c.unicode() < 0x21 || c.unicode() > 0x7E) return false;
  return true;
}
}  // namespace

// The gateway parser's error text names --gateway; the real option name, such as "--osc", replaces
// it.
std::optional<gateway::Endpoint> parseEndpointOption(const QString& option, const QString& text, QString* error) {
  auto e = gateway::parseEndpoint(text, error);
  if (!e && error) error->replace(QStringLiteral("--gateway"), option);
  return e;
}

// A '/' would introduce a mode, and a TSL destination has none, so it is refused before parsing.
std::optional<gateway::Endpoint> parseTslDestination(const QString& text, QString* error) {
  if (text.contains(QLatin1Char('/'))) {
    if (error) *error = QStringLiteral("--tsl \"%1\": HOST:PORT takes no mode").arg(text);
    return std::nullopt;
  }
  return parseEndpointOption(QStringLiteral("--tsl"), text, error);
}

// Each line is read as Latin-1 and split at its first '='. A line with no '=' or starting with one
// is skipped, and a later line with the same key overrides an earlier one.
Settings readSettings(const QString& path) {
  Settings s;
  for (const QByteArray& raw : readFile(path).split('\n')) {
    const QString line = QString::fromLatin1(raw).trimmed();
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed().toLower();
    const QString value = line.mid(eq + 1).trimmed();
    // Only "1" and "0" change the flag; anything else, such as "true", leaves it as it is.
    auto flag = [&](bool& b) {
      if (value == QLatin1String("1") || value == QLatin1String("0")) b = value == QLatin1String("1");
    };
    auto address = [&](gateway::Endpoint& e) {
      if (const auto p = gateway::parseEndpoint(value + QStringLiteral(":1"), nullptr)) e.address = p->address;
    };
    auto port = [&](gateway::Endpoint& e) {
      if (const auto p = gateway::parseEndpoint(value, nullptr); p && !value.contains(QLatin1Char(':'))) e.port = p->port;
    };
    auto mode = [&](gateway::Endpoint& e) {
      if (const auto m = gateway::parseMode(value)) e.mode = *m;
    };
    if (key == QLatin1String("oscenabled")) flag(s.oscEnabled);
    else if (key == QLatin1String("oscaddress")) address(s.osc);
    else if (key == QLatin1String("oscport")) port(s.osc);
    else if (key == QLatin1String("oscmode")) mode(s.osc);
    else if (key == QLatin1String("wsenabled")) flag(s.wsEnabled);
    else if (key == QLatin1String("wsaddress")) address(s.ws);
    else if (key == QLatin1String("wsport")) port(s.ws);
    else if (key == QLatin1String("wsmode")) mode(s.ws);
    else if (key == QLatin1String("wstoken")) {
      if (tokenAcceptable(value)) s.wsToken = value;
    } else if (key == QLatin1String("tslenabled")) flag(s.tslEnabled);
    else if (key == QLatin1String("tsltargets")) {
      // Cleared first so the file's list replaces the default. Entries that do not parse are
      // skipped, and only the first 16 good ones are kept.
      s.tsl.clear();
      for (const QString& t : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const auto d = parseTslDestination(t.trimmed(), nullptr); d && s.tsl.size() < 16) s.tsl << *d;
    } else if (key == QLatin1String("controlmaxclients")) {
      bool ok = false;
      const int n = value.toInt(&ok);
      // A value that is not a number or lies outside 1..256 leaves the current limit.
      if (ok && n >= 1 && n <= 256) s.maxClients = n;
    }
  }
  return s;
}

// Keys are written in mixed case; readSettings lowers them, so they read back. A token that
// tokenAcceptable refuses is written empty.
QByteArray settingsText(const Settings& s) {
  auto b = [](bool v) { return QByteArray(v ? "1" : "0"); };
  QByteArray t;
  t += "OscEnabled=" + b(s.oscEnabled) + "\r\n";
  t += "OscAddress=" + s.osc.address.toLatin1() + "\r\n";
  t += "OscPort=" + QByteArray::number(s.osc.port) + "\r\n";
  t += "OscMode=" + gateway::modeName(s.osc.mode).toLatin1() + "\r\n";
  t += "WsEnabled=" + b(s.wsEnabled) + "\r\n";
  t += "WsAddress=" + s.ws.address.toLatin1() + "\r\n";
  t += "WsPort=" + QByteArray::number(s.ws.port) + "\r\n";
  t += "WsMode=" + gateway::modeName(s.ws.mode).toLatin1() + "\r\n";
  t += "WsToken=" + (tokenAcceptable(s.wsToken) ? s.wsToken.toLatin1() : QByteArray()) + "\r\n";
  t += "TslEnabled=" + b(s.tslEnabled) + "\r\n";
  QStringList targets;
  // Each target is written as address:port; the mode is not written.
  for (const gateway::Endpoint& d : s.tsl) targets << QStringLiteral("%1:%2").arg(d.address).arg(d.port);
  t += "TslTargets=" + targets.join(QLatin1Char(',')).toLatin1() + "\r\n";
  t += "ControlMaxClients=" + QByteArray::number(s.maxClients) + "\r\n";
  return t;
}

// Blank lines are dropped and the kept lines are trimmed and ended with CR LF. A line without '='
// is compared whole as its key. The control keys always end up at the end of the file.
bool writeSettings(const QString& path, const Settings& s, QString* error) {
  QByteArray kept;
  for (const QByteArray& raw : readFile(path).split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty()) continue;
    const qsizetype eq = line.indexOf('=');
    const QString key = QString::fromLatin1(eq > 0 ? line.left(eq).trimmed() : line).toLower();
    if (!ownKeys().contains(key)) kept += line + "\r\n";
  }
  return writeFileAtomically(path, kept + settingsText(s), error);
}

}  // namespace zelvan::control
