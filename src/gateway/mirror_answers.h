// Answers to a client's queries from the link's register mirror, in the
// device's own reply form ("NAME" followed by the value, CR LF), so that a
// client's start-up and polling cost the device nothing.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "device/catalogue.h"

class TZelvan_d;

namespace zelvan::gateway {

class MirrorAnswers {
 public:
  // A link that is Ready already holds every register: it became Ready after
  // the device's full-state burst.
  explicit MirrorAnswers(const TZelvan_d& link);

  // The link received a line: a register it reports is held from now on.
  void lineReceived(const LineMatch& line);
  // The link became Ready: the full-state burst has been received.
  void holdAll() { m_held.set(); }
  // The link lost the device: nothing is held until it reports again.
  void forget() { m_held.reset(); }
  bool holds(int index) const { return index >= 0 && index < kRegisterCount && m_held.test(size_t(index)); }

  // Appends the report of one register as the device answers its query with
  // PCHAN at `channel` and PADIP at `addressSet` (-1: as the mirror has them).
  // False, with nothing appended, when the mirror does not hold the register
  // or the device would answer with more than one value (channels or address
  // sets that differ while all are selected).
  bool report(int index, int channel, int addressSet, std::string& out) const;
  // Appends the full-state burst in the device's order: single registers,
  // each channel's registers after its PCHAN, each address set after its
  // PADIP, the netmask, then PADIP and PCHAN as given (-1: the mirror's).
  void fullState(int channel, int addressSet, std::string& out) const;

  static void appendLine(std::string& out, int index, uint32_t value);

 private:
  std::bitset<kRegisterCount> m_held;
  const TZelvan_d& m_link;
};

}  // namespace zelvan::gateway
