/*
 * Turns WebSocket text into control requests and turns replies and events back into JSON.
 * decodeJsonRequest checks and bounds an incoming message before filling a Request. eventObject
 * shapes each Event kind into the object that both encodeJsonReply (inside "values") and
 * encodeJsonEvent send.
 */
#include "control/json_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "device/catalogue.h"

namespace zelvan::control {

bool decodeJsonRequest(const QByteArray& text, JsonRequest& out, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (text.size() > kMaxJsonMessage) return fail(QStringLiteral("message too long"));
  QJsonParseError pe{};
  const QJsonDocument doc = QJsonDocument::fromJson(text, &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) return fail(QStringLiteral("not a JSON object"));
  const QJsonObject o = doc.object();
  const QJsonValue id = o.value(QLatin1String("id"));
  // The id is read before the action is checked, so a reply to a request refused later still
  // echoes it. An id of any other type leaves out.id untouched.
  if (id.isDouble() || id.isString()) out.id = id.isString() ? QJsonValue(id.toString().left(64)) : id;
  const QJsonValue action = o.value(QLatin1String("action"));
  if (!action.isString() || action.toString().isEmpty() || action.toString().size() > 128)
    return fail(QStringLiteral("\"action\" must be a non-empty string"));
  out.request.action = action.toString().toStdString();
  const QJsonValue args = o.value(QLatin1String("args"));
  // A missing or null "args" means an empty argument list and is accepted.
  if (args.isUndefined() || args.isNull()) return true;
  if (!args.isArray() || args.toArray().size() > 8) return fail(QStringLiteral("\"args\" must be an array of at most 8 values"));
  for (const QJsonValue& a : args.toArray()) {
    if (a.isDouble()) {
      const double d = a.toDouble();
      // Whole numbers within ±1e15 become integers, so 3.0 arrives as the integer 3 while 2.5
      // stays a double.
      if (d == double(int64_t(d)) && d > -1e15 && d < 1e15)
        out.request.args.emplace_back(int64_t(d));
      else
        out.request.args.emplace_back(d);
    } else if (a.isString()) {
      out.request.args.emplace_back(a.toString().left(64).toStdString());
    } else if (a.isBool()) {
      // A boolean arrives as the integer 1 or 0.
      out.request.args.emplace_back(int64_t(a.toBool() ? 1 : 0));
    } else {
      return fail(QStringLiteral("\"args\" may hold numbers and strings only"));
    }
  }
  return true;
}

namespace {
// Input and output labels share the "label" event and are told apart by its "kind" key.
QJsonObject eventObject(const Event& e) {
  QJsonObject o;
  switch (e.kind) {
    case Event::Kind::Reg: {
      const std::string_view name = registerInfo(e.reg).property;
      o.insert(QLatin1String("event"), QLatin1String("reg"));
      o.insert(QLatin1String("name"), QString::fromLatin1(name.data(), qsizetype(name.size())));
      // Registers that are not per input carry number 0 and get no "input" key.
      if (e.number > 0) o.insert(QLatin1String("input"), e.number);
      o.insert(QLatin1String("value"), double(e.value));
      break;
    }
    case Event::Kind::Tally:
      o.insert(QLatin1String("event"), QLatin1String("tally"));
      o.insert(QLatin1String("input"), e.number);
      o.insert(QLatin1String("state"), e.text);
      break;
    case Event::Kind::InputLabel:
    case Event::Kind::OutputLabel:
      o.insert(QLatin1String("event"), QLatin1String("label"));
      o.insert(QLatin1String("kind"), e.kind == Event::Kind::InputLabel ? QLatin1String("input") : QLatin1String("output"));
      o.insert(QLatin1String("number"), e.number);
      o.insert(QLatin1String("text"), e.text);
      break;
    case Event::Kind::Link:
      o.insert(QLatin1String("event"), QLatin1String("link"));
      o.insert(QLatin1String("state"), e.text);
      o.insert(QLatin1String("model"), double(e.value));
      o.insert(QLatin1String("detail"), e.detail);
      break;
    case Event::Kind::Mode:
      o.insert(QLatin1String("event"), QLatin1String("mode"));
      o.insert(QLatin1String("mode"), e.text);
      break;
  }
  return o;
}
}  // namespace

QByteArray encodeJsonReply(const QJsonValue& id, const Reply& reply) {
  QJsonObject o;
  o.insert(QLatin1String("id"), id);
  o.insert(QLatin1String("ok"), reply.ok);
  if (!reply.ok) o.insert(QLatin1String("error"), reply.error);
  // "values" appears only when the reply carries events, each shaped like the matching event
  // message.
  if (!reply.values.empty()) {
    QJsonArray values;
    for (const Event& e : reply.values) values.append(eventObject(e));
    o.insert(QLatin1String("values"), values);
  }
  // Compact output has no line breaks or padding spaces.
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray encodeJsonEvent(const Event& e) { return QJsonDocument(eventObject(e)).toJson(QJsonDocument::Compact); }

}  // namespace zelvan::control
