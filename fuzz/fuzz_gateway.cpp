// Arbitrary bytes as what a gateway client sends, cut into chunks as the
// second byte seeds them; the first byte picks the client's mode and whether
// the link is connected and Ready. Whatever arrives, every command the
// session sends the device is one whole command, nothing goes out while the
// link is not connected, the mode's rules hold, and a per-channel or
// address-set command reaches the device only while the device's selection
// is the client's own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device/catalogue.h"
#include "device/command_parser.h"
#include "device/twins.h"
#include "device/zelvan_d.h"
#include "fuzz_support.h"
#include "gateway/client_session.h"
#include "gateway/device_selection.h"
#include "gateway/mirror_answers.h"

using namespace zelvan;
using namespace zelvan::gateway;

namespace {

struct Host final : SessionHost {
  explicit Host(const TZelvan_d& link) : answers(link) {
    // The mirror holds every register, as after the full-state burst.
    answers.holdAll();
  }
  bool linkReady() const override { return ready; }
  bool linkConnected() const override { return connected; }
  int deviceChannel() const override { return selection.channel(); }
  int deviceAddressSet() const override { return selection.addressSet(); }
  void sendToDevice(std::string_view command) override {
    CHECK(connected);
    CommandParser p;
    std::vector<Command> one;
    p.feed(command, one);
    CHECK(one.size() == 1 && p.skipped() == 0 && !p.hasPending());
    const Command& c = one[0];
    const bool selecting = c.index == Reg::PCHAN || c.index == Reg::PADIP;
    if (c.kind == Command::Kind::Value && !selecting) {
      CHECK(session->mode() != ClientMode::Read);
      if (session->mode() == ClientMode::Safe) CHECK(outputOf(c.index) == 2);
    }
    if (c.kind == Command::Kind::Value && selecting)
      CHECK(session->mode() == ClientMode::Live || !c.overflow);
    const RegType t = registerInfo(c.index).type;
    if (isPerChannel(t) && session->channel() >= 0) CHECK(selection.channel() == session->channel());
    if ((t == RegType::OCTET || t == RegType::PORT) && session->addressSet() >= 0)
      CHECK(selection.addressSet() == session->addressSet());
    selection.commandSent(command);
    sent += command.size();
  }
  void sendToClient(std::string_view bytes) override {
    CHECK(!bytes.empty());
    answered += bytes.size();
  }
  bool mirrorReport(int index, int channel, int addressSet, std::string& out) const override {
    return answers.report(index, channel, addressSet, out);
  }
  void mirrorFullState(int channel, int addressSet, std::string& out) const override {
    CHECK(ready);
    answers.fullState(channel, addressSet, out);
  }

  MirrorAnswers answers;
  DeviceSelection selection;
  ClientSession* session = nullptr;
  bool ready = false;
  bool connected = false;
  size_t sent = 0;
  size_t answered = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static TZelvan_d link;
  Host host(link);
  const uint8_t flags = data[0];
  host.connected = (flags & 4) != 0;
  host.ready = host.connected && (flags & 8) != 0;
  const ClientMode mode = flags % 3 == 0   ? ClientMode::Live
                          : flags % 3 == 1 ? ClientMode::Safe
                                           : ClientMode::Read;
  ClientSession session(host, mode, 64);
  host.session = &session;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  uint32_t seed = data[1];
  bool alive = true;
  for (size_t off = 0; off < bytes.size() && alive;) {
    seed = seed * 1103515245u + 12345u;
    const size_t chunk = std::min<size_t>(bytes.size() - off, 1 + (seed >> 16) % 64);
    const uint64_t refusedBefore = session.refused();
    alive = session.feed(bytes.substr(off, chunk));
    CHECK(session.refused() >= refusedBefore);
    off += chunk;
  }
  if (mode == ClientMode::Live) CHECK(session.refused() == 0);
  // A command is sent with at most one selection in front of it.
  CHECK(host.sent <= 2 * (bytes.size() + 1) * 12);
  return 0;
}
