// Arbitrary bytes as one WebSocket message: the JSON decoder accepts only a
// well-formed request within its bounds, every answer to it (reply or
// error) is itself well-formed JSON that carries the request's id back, and
// the request carried out against a link without a device names its error.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>

#include "control/control_actions.h"
#include "control/feedback_model.h"
#include "control/json_codec.h"
#include "fuzz_support.h"

using namespace zelvan::control;

namespace {
struct Host final : ControlHost {
  QString inputLabel(int n) const override { return QStringLiteral("Input %1").arg(n); }
  QString outputLabel(int n) const override { return QStringLiteral("Output %1").arg(n); }
  bool pressEffectKey(int, QString*) override {
    CHECK(false);  // the link is never Ready here
    return false;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_json";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static TZelvan_d link;
  static Host host;
  static TFeedbackModel feedback(link, host);
  static TControlActions actions(link, host, feedback);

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
  CHECK(link.pendingSendBytes() == 0);
  return 0;
}
