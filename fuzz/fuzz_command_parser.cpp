// Arbitrary bytes as what the simulator receives from the network, cut into
// chunks of 1 to 64 bytes as the first byte seeds them. The commands found
// do not depend on the cut; each is recorded as received, addresses a
// register of the catalogue and, written back as text, parses to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "device/catalogue.h"
#include "device/command_parser.h"
#include "fuzz_support.h"

using namespace zelvan;

namespace {

bool same(const Command& a, const Command& b) {
  return a.kind == b.kind && a.index == b.index && a.negative == b.negative && a.magnitude == b.magnitude &&
         a.overflow == b.overflow && a.text == b.text;
}

// The text of a command as the parser records it.
std::string expectedText(const Command& c, std::string_view code) {
  if (c.kind == Command::Kind::FullState) return "#";
  std::string t;
  if (c.kind == Command::Kind::Value) {
    if (c.negative) t.push_back('-');
    t += c.overflow ? std::string("(overflow)") : std::to_string(c.magnitude);
  }
  return t + std::string(code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  // The command lists keep their room from one input to the next.
  static std::vector<Command> all, pieces, one;
  all.clear();
  pieces.clear();

  CommandParser whole;
  whole.feed(bytes, all);

  CommandParser cut;
  uint32_t seed = data[0];
  for (size_t off = 0; off < bytes.size();) {
    seed = seed * 1103515245u + 12345u;
    const size_t chunk = std::min<size_t>(bytes.size() - off, 1 + (seed >> 16) % 64);
    cut.feed(bytes.substr(off, chunk), pieces);
    off += chunk;
  }
  CHECK(pieces.size() == all.size());
  for (size_t i = 0; i < all.size(); ++i) CHECK(same(pieces[i], all[i]));
  CHECK(cut.skipped() == whole.skipped() && cut.hasPending() == whole.hasPending());

  for (const Command& c : all) {
    CHECK(c.index >= 0 && c.index < zelvan::kRegisterCount);
    const std::string_view code = zelvan::registerInfo(c.index).code;
    CHECK(c.kind == Command::Kind::FullState ? c.text == "#" : c.text == expectedText(c, code));
    if (!c.overflow) {
      // Written back as text, the command parses to itself.
      CommandParser again;
      one.clear();
      again.feed(c.text, one);
      CHECK(one.size() == 1 && same(one[0], c) && !again.hasPending() && again.skipped() == 0);
    }
    if (c.kind == Command::Kind::Value && !c.overflow) {
      const auto wire = c.wireValue();
      if (!c.negative) CHECK(wire.has_value() == (c.magnitude <= 0xFFFFFFFFull));
      else CHECK(wire.has_value() == (c.magnitude <= 2147483648ull));
      if (wire && c.negative) CHECK(uint32_t(0u - *wire) == uint32_t(c.magnitude));
      if (wire && !c.negative) CHECK(*wire == c.magnitude);
    }
  }
  return 0;
}
