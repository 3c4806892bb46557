// Arbitrary bytes as one OSC datagram to the control surface: the decoder
// never reads outside the datagram (the address and sanitizers watch), keeps
// to its bounds, and every request it yields is carried out against a link
// without a device: an error names the action, nothing reaches the wire.
#include <QCoreApplication>
#include <cstdint>

#include "control/control_actions.h"
#include "control/feedback_model.h"
#include "control/osc_codec.h"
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
  static char name[] = "fuzz_osc";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static TZelvan_d link;
  static Host host;
  static TFeedbackModel feedback(link, host);
  static TControlActions actions(link, host, feedback);

  std::vector<Request> out;
  QString error;
  const bool ok = decodeOscPacket(reinterpret_cast<const char*>(data), size, out, &error);
  CHECK(ok || !error.isEmpty());
  CHECK(out.size() <= kMaxOscMessages);
  for (const Request& r : out) {
    CHECK(r.args.size() <= 8);
    for (const Arg& a : r.args)
      if (const auto* s = std::get_if<std::string>(&a)) CHECK(s->size() <= 64);
    for (auto mode : {ClientMode::Live, ClientMode::Safe, ClientMode::Read}) {
      const Reply reply = actions.run(r, mode);
      CHECK(reply.ok || reply.error.startsWith(QString::fromStdString(r.action) + QStringLiteral(": ")));
      for (const Event& e : reply.values) CHECK(!encodeOscEvent(e).isEmpty());
    }
  }
  CHECK(link.pendingSendBytes() == 0);
  return 0;
}
