/*
 * Builds device-style reply lines from the link's mirror. lineReceived and holdAll mark registers
 * in m_held, and report answers a query only for a marked register, choosing the value by the
 * register's type: per channel, per address set, netmask or single. fullState writes the whole
 * burst from the mirror's values, checking m_held only for the netmask.
 */
#include "gateway/mirror_answers.h"

#include "device/numbers.h"
#include "device/zelvan_d.h"

namespace zelvan::gateway {

namespace {
bool isAddressSetType(RegType t) {
  return t == RegType::OCTET || t == RegType::PORT;
}
}  // namespace

MirrorAnswers::MirrorAnswers(const TZelvan_d& link) : m_link(link) {
  // Otherwise the bitset starts empty until lines or holdAll mark registers.
  if (link.Ready()) holdAll();
}

void MirrorAnswers::appendLine(std::string& out, int index, uint32_t value) {
  out += registerInfo(index).name;
  out += std::to_string(value);
  out += "\r\n";
}

void MirrorAnswers::lineReceived(const LineMatch& m) {
  // Lines that match no register or carry no valid value mark nothing.
  if (m.index >= 0 && m.valueValid) m_held.set(size_t(m.index));
}

bool MirrorAnswers::report(int index, int channel, int addressSet, std::string& out) const {
  if (!holds(index)) return false;
  const RegType t = registerInfo(index).type;
  if (isPerChannel(t)) {
    // -1 takes the mirror's PCHAN.
    const int ch = channel >= 0 ? channel : int(m_link.PCHAN());
    if (ch >= 1 && ch <= kChannels) {
      appendLine(out, index, m_link.channelValue(index, ch));
      return true;
    }
    // A channel outside 1 to kChannels, such as 0, gets one answer only when every channel agrees:
    // all at 5 gives the name followed by "5".
    for (int c = 2; c <= kChannels; ++c)
      if (m_link.channelValue(index, c) != m_link.channelValue(index, 1)) return false;
    appendLine(out, index, m_link.channelValue(index, 1));
    return true;
  }
  if (isAddressSetType(t)) {
    const int set = addressSet >= 0 ? addressSet : int(m_link.PADIP());
    auto value = [&](int s) -> int64_t {
      // Ports exist for sets 1 and 2 only; set 3 gives -1, which refuses the answer below.
      if (t == RegType::PORT) return s == 1 ? m_link.LOCAL_PORT() : s == 2 ? m_link.REMOTE_PORT() : -1;
      // The octet number is the register's offset from Reg::IPA_, as in fullState's IPA_ + o.
      return m_link.addressOctet(s, index - Reg::IPA_);
    };
    int64_t v = -1;
    if (set >= 1 && set <= 3) {
      v = value(set);
    } else if (set == 0) {
      v = value(1);
      const int sets = t == RegType::PORT ? 2 : 3;
      for (int s = 2; s <= sets; ++s)
        if (value(s) != v) return false;
    }
    // Negative also for a set outside 0 to 3.
    if (v < 0) return false;
    appendLine(out, index, uint32_t(v));
    return true;
  }
  if (t == RegType::NTMK) {
    // The netmask is held as dotted text and reported as netmaskHostBits of it; text that does not
    // parse gives no answer.
    const auto mask = parseDotted(m_link.NETMASK().toStdString());
    if (!mask) return false;
    appendLine(out, index, uint32_t(netmaskHostBits(*mask)));
    return true;
  }
  // The tracked selection, when known, answers PCHAN and PADIP queries in place of the mirror's
  // values.
  if (index == Reg::PCHAN && channel >= 0) {
    appendLine(out, index, uint32_t(channel));
    return true;
  }
  if (index == Reg::PADIP && addressSet >= 0) {
    appendLine(out, index, uint32_t(addressSet));
    return true;
  }
  appendLine(out, index, m_link.registerValue(index));
  return true;
}

void MirrorAnswers::fullState(int channel, int addressSet, std::string& out) const {
  out.reserve(out.size() + 8192);
  for (int i = 0; i < kRegisterCount; ++i) {
    const RegType t = registerInfo(i).type;
    if (isPerChannel(t) || isAddressSetType(t) || t == RegType::NTMK) continue;
    if (i == Reg::PCHAN || i == Reg::PADIP) continue;
    appendLine(out, i, m_link.registerValue(i));
  }
  for (int c = 1; c <= kChannels; ++c) {
    appendLine(out, Reg::PCHAN, uint32_t(c));
    for (int i = 0; i < kRegisterCount; ++i)
      if (isPerChannel(registerInfo(i).type)) appendLine(out, i, m_link.channelValue(i, c));
  }
  for (int s = 1; s <= 3; ++s) {
    appendLine(out, Reg::PADIP, uint32_t(s));
    for (int o = 0; o < 4; ++o) appendLine(out, Reg::IPA_ + o, uint32_t(m_link.addressOctet(s, o)));
    if (s <= 2) appendLine(out, Reg::PORT_, uint32_t(s == 1 ? m_link.LOCAL_PORT() : m_link.REMOTE_PORT()));
  }
  // Goes through report, which appends nothing when the netmask is not held or does not parse.
  report(Reg::NTMK_, -1, -1, out);
  // The closing PADIP and PCHAN set the selection the client ends up with, after the per-channel
  // and per-set lines above moved it.
  appendLine(out, Reg::PADIP, addressSet >= 0 ? uint32_t(addressSet) : m_link.PADIP());
  appendLine(out, Reg::PCHAN, channel >= 0 ? uint32_t(channel) : m_link.PCHAN());
}

}  // namespace zelvan::gateway
