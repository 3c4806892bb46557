#include "gateway/device_selection.h"

#include <algorithm>

#include "device/catalogue.h"

namespace zelvan::gateway {

void DeviceSelection::commandSent(std::string_view bytes) {
  m_batch.clear();
  m_parser.feed(bytes, m_batch);
  for (const Command& c : m_batch) {
    if (c.kind == Command::Kind::Query && c.index == Reg::DEV)
      m_identityQueries = std::min(m_identityQueries + 1, 4);
    if (c.kind != Command::Kind::Value) continue;
    const auto v = c.wireValue();
    if (c.index == Reg::PCHAN) {
      // A value out of range is refused and leaves the selection as it was.
      if (v && *v <= uint32_t(kChannels)) m_channel = int(*v);
    } else if (c.index == Reg::PADIP) {
      if (v && *v <= 3u) m_set = int(*v);
    } else if (c.index == Reg::FRESET && v && *v != 0) {
      // The factory defaults replace the selection too.
      m_channel = -1;
      m_set = -1;
    }
  }
}

}  // namespace zelvan::gateway
