// Arbitrary bytes as one WebSocket message: the JSON decoder accepts only a
// well-formed request within its bounds, every answer to it (reply or
// error) is itself well-formed JSON that carries the request's id back, and
// the request carried out against a link without a device names its error.
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>

#include "control/json_codec.h"
#include "control_fuzz_rig.h"

using namespace zelvan::control;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static char name[] = "fuzz_json";
  static control_fuzz::Rig rig(name);
  TControlActions& actions = rig.actions;

  const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
  JsonRequest jr;
  QString error;
  const bool ok = decodeJsonRequest(text, jr, &error);
  Reply reply{false, error, {}};
  if (ok) {
    CHECK(!jr.request.action.empty() && jr.request.action.size() <= 512);
    CHECK(jr.request.args.size() <= 8);
    reply = actions.run(jr.request, ClientMode::Live);
    CHECK(reply.ok || !reply.error.isEmpty());
  } else {
    CHECK(!error.isEmpty());
  }
  const QJsonDocument back = QJsonDocument::fromJson(encodeJsonReply(jr.id, reply));
  CHECK(back.isObject());
  CHECK(back.object().value(QLatin1String("id")) == jr.id);
  CHECK(back.object().value(QLatin1String("ok")).toBool() == reply.ok);
  CHECK(rig.link.pendingSendBytes() == 0);
  return 0;
}
