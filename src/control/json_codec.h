// JSON messages of the WebSocket surface: requests
// {"id":1,"action":"preview/input","args":[3]}, replies {"id":1,"ok":true}
// or {"id":1,"ok":false,"error":"..."}, events {"event":"reg","name":"ICHP",
// "value":3}.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include "control/control_types.h"

namespace zelvan::control {

constexpr qsizetype kMaxJsonMessage = 16 * 1024;

struct JsonRequest {
  QJsonValue id;  // echoed in the reply (null when the request had none)
  Request request;
};

// False, with `error` set, for anything but an object with a string
// "action" and, when present, an array "args" of numbers and strings (at
// most 8). `id` is filled whenever the message had one.
bool decodeJsonRequest(const QByteArray& text, JsonRequest& out, QString* error);

QByteArray encodeJsonReply(const QJsonValue& id, const Reply& reply);
QByteArray encodeJsonEvent(const Event& e);

}  // namespace zelvan::control
