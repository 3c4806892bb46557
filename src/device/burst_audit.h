// Tells whether the device's answer to a full-state request ("#") arrived
// whole, and whether a per-channel or address report can still be trusted
// to belong to the channel or address set the last PCH or ADIP line chose.
//
// The protocol has no checksum and no counter, so loss shows only
// indirectly:
// - a report was cut as garbage (a line that matched no register, bytes
//   dropped because no line end came, a number out of 32 bits);
// - inside one PCH (or ADIP) block a register comes twice: the PCH line of
//   the next block was lost, and what follows belongs to another channel
//   than the mirror thinks. Such a block is "broken": its values are not
//   stored until the next PCH line opens a new block;
// - a register, or a channel's or address set's register, that this device
//   reported in an earlier read is missing from this one.
// The set of reports a device gives (by identity) is learned from its
// reads, so a device that reports fewer registers than the catalogue holds
// is judged by what it reports.
#pragma once

#include <bitset>
#include <cstdint>
#include <map>

#include "device/catalogue.h"

namespace zelvan {

class TBurstAudit {
 public:
  // A full-state read starts: `channel` and `addressSet` are the mirror's
  // PCHAN and PADIP, to which reports before the first PCH or ADIP line go.
  void begin(uint32_t channel, uint32_t addressSet);
  bool reading() const { return m_reading; }

  // A matched report. False when its value must not be stored: it is
  // addressed through a block known to be broken. Also watched outside a
  // read: garbage breaks the open blocks until the next PCH or ADIP line.
  bool report(int index, uint32_t value);
  // Bytes that could not be read as a report were thrown away.
  void garbage();

  // The read is over (the device has been quiet for a poll period). True
  // when nothing shows a loss; then the reports seen become what this
  // identity is known to report.
  bool finish(uint32_t identity);

  // Reports matched since begin().
  int reportsSeen() const { return m_reports; }
  // Garbage was cut outside a read since the last begin().
  bool garbageSinceRead() const { return m_garbageOutside; }
  // Whether the identity has been read whole before.
  bool knows(uint32_t identity) const { return m_known.count(identity) != 0; }
  void forget() {
    m_known.clear();
    m_reading = false;
  }

 private:
  using Keys = std::bitset<static_cast<size_t>(kRegisterCount) * kChannels>;
  using Block = std::bitset<static_cast<size_t>(kRegisterCount)>;
  static size_t key(int index, int slot) { return static_cast<size_t>(index) * kChannels + static_cast<size_t>(slot); }
  // Marks the register seen in `block` slots; false when it came twice in
  // the open block.
  bool addressed(int index, uint32_t selector, uint32_t slots, Block& block, bool& broken);

  bool m_reading = false;
  bool m_lost = false;
  bool m_garbageOutside = false;
  int m_reports = 0;
  Keys m_seen;
  Keys m_previous;  // the read before, to accept two equal reads of a device that changed
  bool m_hasPrevious = false;
  std::map<uint32_t, Keys> m_known;  // identity: the reports of its last whole read
  uint32_t m_channel = 0, m_addressSet = 0;
  Block m_channelBlock, m_addressBlock;
  bool m_channelBroken = false, m_addressBroken = false;
};

}  // namespace zelvan
