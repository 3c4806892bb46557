#include "device/burst_audit.h"

namespace zelvan {

void TBurstAudit::begin(uint32_t channel, uint32_t addressSet) {
  m_reading = true;
  m_lost = false;
  m_garbageOutside = false;
  m_reports = 0;
  m_seen.reset();
  m_channel = channel;
  m_addressSet = addressSet;
  m_channelBlock.reset();
  m_addressBlock.reset();
}

void TBurstAudit::garbage() {
  // The cut bytes may have been a PCH or ADIP line: what follows can no
  // longer be placed until the device names the channel or set again.
  m_channelBroken = true;
  m_addressBroken = true;
  if (m_reading)
    m_lost = true;
  else
    m_garbageOutside = true;
}

bool TBurstAudit::addressed(int index, uint32_t selector, uint32_t slots, Block& block, bool& broken) {
  if (broken) {
    if (m_reading) m_lost = true;
    return false;
  }
  if (!m_reading) return true;
  const auto bit = static_cast<size_t>(index);
  if (block.test(bit)) {
    // The same register twice behind one PCH or ADIP line: the line that
    // opened the next block was lost.
    broken = true;
    m_lost = true;
    return false;
  }
  block.set(bit);
  if (selector == 0) {
    for (uint32_t s = 0; s < slots; ++s) m_seen.set(key(index, static_cast<int>(s)));
  } else if (selector <= slots) {
    m_seen.set(key(index, static_cast<int>(selector - 1)));
  }
  return true;
}

bool TBurstAudit::report(int index, uint32_t value) {
  if (index < 0 || index >= kRegisterCount) return true;
  if (m_reading) ++m_reports;
  if ((index == Reg::PCHAN || index == Reg::PADIP) && m_reading) m_seen.set(key(index, 0));
  if (index == Reg::PCHAN) {
    m_channel = value;
    m_channelBlock.reset();
    m_channelBroken = false;
    return true;
  }
  if (index == Reg::PADIP) {
    m_addressSet = value;
    m_addressBlock.reset();
    m_addressBroken = false;
    return true;
  }
  const RegType t = registerInfo(index).type;
  if (isPerChannel(t)) return addressed(index, m_channel, kChannels, m_channelBlock, m_channelBroken);
  if (t == RegType::OCTET) return addressed(index, m_addressSet, 3, m_addressBlock, m_addressBroken);
  if (t == RegType::PORT) return addressed(index, m_addressSet, 2, m_addressBlock, m_addressBroken);
  if (m_reading) m_seen.set(key(index, 0));
  return true;
}

bool TBurstAudit::finish(uint32_t identity) {
  m_reading = false;
  bool whole = !m_lost;
  // Every channel (and address set) is reported with the same registers: a
  // register some of them have and others lack was lost on the way.
  for (int i = 0; i < kRegisterCount && whole; ++i) {
    const RegType t = registerInfo(i).type;
    const int slots = isPerChannel(t) ? kChannels : t == RegType::OCTET ? 3 : t == RegType::PORT ? 2 : 0;
    int seen = 0;
    for (int s = 0; s < slots; ++s) seen += m_seen.test(key(i, s)) ? 1 : 0;
    if (seen > 0 && seen < slots) whole = false;
  }
  const auto known = m_known.find(identity);
  const bool lostAgainstKnown = known != m_known.end() && (known->second & ~m_seen).any();
  if (lostAgainstKnown) {
    // Two equal reads without any other sign of loss: the device now
    // reports less than before (another firmware), not a loss.
    whole = whole && m_hasPrevious && m_previous == m_seen;
  }
  m_previous = m_seen;
  m_hasPrevious = true;
  // At most a handful of identities exist; a device reporting made-up ones
  // cannot make the table grow.
  if (whole && (known != m_known.end() || m_known.size() < 16)) m_known[identity] = m_seen;
  return whole;
}

}  // namespace zelvan
