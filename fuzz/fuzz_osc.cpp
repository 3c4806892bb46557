// Arbitrary bytes as one OSC datagram to the control surface: the decoder
// never reads outside the datagram (the address and sanitizers watch), keeps
// to its bounds, and every request it yields is carried out against a link
// without a device: an error names the action, nothing reaches the wire.
#include <cstdint>

#include "control/osc_codec.h"
#include "control_fuzz_rig.h"

using namespace zelvan::control;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static char name[] = "fuzz_osc";
  static control_fuzz::Rig rig(name);
  TControlActions& actions = rig.actions;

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
  CHECK(rig.link.pendingSendBytes() == 0);
  return 0;
}
