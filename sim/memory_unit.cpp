/*
 * Models the device's fourteen memories and the store sequencer of each output. A store or erase
 * sets its status registers and starts a TaskSlot on the device scheduler. finishStore then
 * updates the shared m_mem array and the empty mask, and refreshes both outputs. Both outputs key
 * from the same memories, so any change to content is followed by refreshKeyed on each.
 * refreshKeyed recomputes the keyed formats and sizes for the output's on-air input. It also
 * starts a short recall status when a new memory goes on air, and sets LSTATUS unless a sequencer
 * or the erase of all memories owns it.
 */
#include "sim/memory_unit.h"

#include "device/catalogue.h"
#include "sim/signal_tables.h"
#include "sim/sim_device.h"

namespace zsim {

using namespace zelvan;

namespace {

// Memory indices: 1, 2 and 11 to 14 are frames, 3 to 10 are logos.
bool isFrameMemory(int m) { return m == 1 || m == 2 || (m >= 11 && m <= 14); }
bool isLogoMemory(int m) { return m >= 3 && m <= 10; }

// Which output a sequencer register belongs to; false when it is none.
bool sequencerOutput(int index, Output* o) {
  for (Output out : {Output::Main, Output::Preview}) {
    const zelvan::OutputRegs& r = outputRegisters(out);
    if (index == r.LMODE || index == r.LCURRENT || index == r.LSTORE || index == r.LABORT) {
      *o = out;
      return true;
    }
  }
  return false;
}

}  // namespace

MemoryUnit::MemoryUnit(SimDevice& dev)
    : m_dev(dev),
      m_slotMain(dev.scheduler()),
      m_slotPreview(dev.scheduler()),
      m_eraseAllSlot(dev.scheduler()),
      m_recall{TaskSlot(dev.scheduler()), TaskSlot(dev.scheduler())} {
  resetContent();
}

void MemoryUnit::resetContent() {
  m_mem = {};
  // Fields in order: empty, format, width, height, logo. Memories 1 and 2 hold 1024 by 768 frames
  // and 3 and 4 hold 256 by 144 logos, all in format 5.
  m_mem[slot(1)] = {false, 5, 1024, 768, false};
  m_mem[slot(2)] = {false, 5, 1024, 768, false};
  m_mem[slot(3)] = {false, 5, 256, 144, true};
  m_mem[slot(4)] = {false, 5, 256, 144, true};
}

// Register values are left as they are; only the running work stops.
void MemoryUnit::abortSilently() {
  m_slotMain.cancel();
  m_slotPreview.cancel();
  m_eraseAllSlot.cancel();
  for (auto& s : m_seq) s.running = false;
}

// Example: 1024 by 768 is 2359296 bytes, which is 36 units of 65536, so 400 + 36 × 150 = 5800 ms.
// A 256 by 144 logo is 110592 bytes, one unit, so 550 ms.
int64_t MemoryUnit::storeDurationMs(uint32_t width, uint32_t height, int64_t per64KiBMs) {
  const uint64_t bytes = static_cast<uint64_t>(width) * height * 3;
  return kStoreBaseMs + static_cast<int64_t>(bytes >> 16) * per64KiBMs;
}

// Memories 1 to 10 always exist. 11 and 12 need a model with extra frames, and 13 and 14 also need
// LQTY set to 1.
bool MemoryUnit::exists(int index) const {
  if (index >= 1 && index <= 10) return true;
  if (index < 11 || index > kMemories || !hasExtraFrames(m_dev.config().model)) return false;
  // Native quality holds four frames, optimized six.
  return index <= 12 || m_dev.value(Reg::LQTY) == 1;
}

// On a model without extra frames, bits 10 to 13 are always set.
uint32_t MemoryUnit::emptyMask() const {
  uint32_t mask = 0;
  for (int n = 1; n <= kMemories; ++n)
    if (!exists(n) || m_mem[slot(n)].empty) mask |= 1u << (n - 1);
  return mask;
}

void MemoryUnit::reportEmpty() { m_dev.set(Reg::LEMPTY, emptyMask()); }

void MemoryUnit::command(int index, uint32_t v) {
  Output o;
  if (!sequencerOutput(index, &o)) return;
  const zelvan::OutputRegs& r = outputRegisters(o);
  Sequencer& seq = m_seq[static_cast<size_t>(o)];
  // A new mode or a new store request clears the output's flash-error status.
  if (index == r.LMODE || (index == r.LSTORE && v != 0)) m_flashError[static_cast<size_t>(o)] = false;
  if (index == r.LABORT) {
    // A nonzero LABORT aborts. A zero is only written back.
    if (v != 0) abort(o);
    else m_dev.set(r.LABORT, 0);
    return;
  }
  if (index == r.LSTORE) {
    // A store starts only on an idle sequencer. Writing zero while idle echoes zero. Any write
    // while running leaves LSTORE as it is and only reports it.
    if (v != 0 && !seq.running) startStore(o);
    else if (v == 0 && !seq.running) m_dev.set(r.LSTORE, 0);
    else m_dev.report(r.LSTORE);  // a running action ends by itself or by abort
    return;
  }
  // Mode and current memory cannot change under a running action.
  if (seq.running) {
    m_dev.report(index);
    return;
  }
  m_dev.set(index, v);
  // A new mode reruns refreshKeyed, which moves the status out of or back into the keyed states.
  if (index == r.LMODE) refreshKeyed(o, true);
}

void MemoryUnit::startStore(Output o) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  Sequencer& seq = m_seq[static_cast<size_t>(o)];
  const uint32_t mode = m_dev.value(r.LMODE);
  const int mem = static_cast<int>(m_dev.value(r.LCURRENT));
  // Use mode never validates, so a store request in Use mode only resets LSTORE to 0. Erase
  // accepts memory 0 as every memory and then takes kEraseAllMs.
  bool valid = false;
  if (mode == RecordLogo) valid = isLogoMemory(mem);
  else if (mode == RecordFrame) valid = isFrameMemory(mem) && exists(mem);
  else if (mode == Erase) valid = mem == 0 || (mem >= 1 && mem <= kMemories && exists(mem));
  // A store is refused while the erase of all memories runs.
  if (!valid || erasingAll()) {
    m_dev.set(r.LSTORE, 0);
    return;
  }
  seq.running = true;
  seq.mode = mode;
  seq.memory = mem;
  int64_t ms = 0;
  if (mode == Erase) {
    m_dev.set(r.LSTATUS, Erasing);
    ms = mem == 0 ? kEraseAllMs : kEraseMs;
  } else {
    if (mode == RecordLogo) {
      // The capture window's size setting, 4 pixels and 3 lines a step.
      const uint32_t hs = m_dev.value(r.LHSIZ1), vs = m_dev.value(r.LVSIZ1);
      // Example: LHSIZ1 64 and LVSIZ1 48 give 256 by 144. A zero setting counts as 1.
      seq.width = (hs ? hs : 1) * 4;
      seq.height = (vs ? vs : 1) * 3;
    } else {
      const OutputMode om = outputMode(m_dev.value(r.OFMT));
      seq.width = om.width;
      seq.height = om.height;
    }
    m_dev.set(r.LPIXELSIZ1, seq.width);
    m_dev.set(r.LLINESIZ1, seq.height);
    m_dev.set(r.LSTATUS, Recording);
    ms = storeDurationMs(seq.width, seq.height, m_dev.config().storeMsPer64KiB);
    ++m_stores;
    // Only record stores are counted, so flashErrorStore n fails the n-th record store since
    // power-up, and erases do not count toward it.
    seq.flashError = m_dev.config().flashErrorStore == m_stores;
  }
  m_dev.set(r.LSTORE, 1);
  (o == Output::Main ? m_slotMain : m_slotPreview).start(ms, [this, o] { finishStore(o); });
}

// Ordered so that content and the empty mask change before status is recomputed, and LSTORE drops
// only once the status is final. The other output is refreshed last because it may key the memory
// just changed.
void MemoryUnit::finishStore(Output o) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  Sequencer& seq = m_seq[static_cast<size_t>(o)];
  seq.running = false;
  if (seq.mode == Erase) {
    if (seq.memory == 0) {
      for (auto& m : m_mem) m.empty = true;
    } else {
      m_mem[slot(seq.memory)].empty = true;
    }
  } else if (seq.flashError) {
    // The flash write failed: the memory stays empty and the status says so.
    m_mem[slot(seq.memory)].empty = true;
    m_flashError[static_cast<size_t>(o)] = true;
  } else {
    const bool logo = seq.mode == RecordLogo;
    // The format saved is the output format in force when the store ends.
    m_mem[slot(seq.memory)] = {false, m_dev.value(r.OFMT), seq.width, seq.height, logo};
    m_dev.set(r.LSTYLE1, logo ? 1 : 0);
  }
  reportEmpty();
  refreshKeyed(o, true);  // status back from recording or erasing, keyed formats
  m_dev.set(r.LSTORE, 0);
  if (seq.mode == Erase) {
    // An erase returns the sequencer to use mode.
    m_dev.set(r.LMODE, Use);
    refreshKeyed(o, true);
  }
  refreshKeyed(otherOutput(o), true);
}

// LABORT is set to 1 and then 0, so both values are reported. The status is computed after running
// is cleared, so it is never Recording or Erasing.
void MemoryUnit::abort(Output o) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  Sequencer& seq = m_seq[static_cast<size_t>(o)];
  if (!seq.running) {
    m_dev.set(r.LABORT, 0);
    return;
  }
  (o == Output::Main ? m_slotMain : m_slotPreview).cancel();
  seq.running = false;
  m_dev.set(r.LABORT, 1);
  m_dev.set(r.LSTATUS, keyedStatus(o));
  m_dev.set(r.LSTORE, 0);
  m_dev.set(r.LABORT, 0);
}

// While an erase of all memories runs, a further request only reports ERAPOS. Running stores on
// both outputs are cancelled without finishing, and memory content stays as it is until the timer
// ends.
void MemoryUnit::eraseAll() {
  if (erasingAll()) {
    m_dev.report(Reg::ERAPOS);
    return;
  }
  m_dev.set(Reg::ERAPOS, 1);
  for (Output o : {Output::Main, Output::Preview}) {
    if (!busy(o)) continue;
    (o == Output::Main ? m_slotMain : m_slotPreview).cancel();
    m_seq[static_cast<size_t>(o)].running = false;
    m_dev.set(outputRegisters(o).LSTORE, 0);
  }
  m_dev.set(Reg::LSTATUSM, Erasing);
  m_eraseAllSlot.start(kEraseAllMs, [this] {
    for (auto& m : m_mem) m.empty = true;
    reportEmpty();
    refreshKeyed(Output::Main, true);  // also ends the erasing status
    refreshKeyed(Output::Preview, true);
    m_dev.set(Reg::ERAPOS, 0);
  });
}

// An unchanged quality is written back without erasing anything.
void MemoryUnit::setQuality(uint32_t q) {
  if (q == m_dev.value(Reg::LQTY)) {
    m_dev.set(Reg::LQTY, q);
    return;
  }
  // Changing the frame layout of the memory loses every frame and logo.
  for (Output o : {Output::Main, Output::Preview}) {
    if (!busy(o)) continue;
    (o == Output::Main ? m_slotMain : m_slotPreview).cancel();
    m_seq[static_cast<size_t>(o)].running = false;
    m_dev.set(outputRegisters(o).LSTORE, 0);
  }
  for (auto& m : m_mem) m.empty = true;
  m_dev.set(Reg::LQTY, q);
  reportEmpty();
  refreshKeyed(Output::Main, true);
  refreshKeyed(Output::Preview, true);
}

// Priority: a running action, then a flash error, then any mode other than Use, then a running
// recall, then an on-air input outside 1 to 8, then a recorded logo or frame whose format differs
// from the output's. Example: input 2 keys memory 3 recorded in format 5 while OFMT is 7, which
// gives FormatMismatch.
uint32_t MemoryUnit::keyedStatus(Output o) const {
  const zelvan::OutputRegs& r = outputRegisters(o);
  const Sequencer& seq = m_seq[static_cast<size_t>(o)];
  if (seq.running) return seq.mode == Erase ? Erasing : Recording;
  if (m_flashError[static_cast<size_t>(o)]) return FlashError;
  if (m_dev.value(r.LMODE) != Use) return Idle;
  if (m_recalling[static_cast<size_t>(o)]) return Recalling;
  const int input = static_cast<int>(m_dev.value(r.ICH));
  if (input < 1 || input > 8) return Idle;
  const uint32_t fmt = m_dev.value(r.OFMT);
  for (int reg : {r.LPLOGO1, r.LPLOGO2}) {
    const int m = static_cast<int>(m_dev.channelValue(reg, input));
    if (m >= 1 && m <= kMemories && exists(m) && !m_mem[slot(m)].empty && m_mem[slot(m)].format != fmt)
      return FormatMismatch;
  }
  return Idle;
}

void MemoryUnit::refreshKeyed(Output o, bool notify) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  const int input = static_cast<int>(m_dev.value(r.ICH));
  const uint32_t fmt = m_dev.value(r.OFMT);
  // Returns null for an input outside 1 to 8 or for a memory that is out of range, missing on this
  // model or empty.
  auto keyed = [&](int reg) -> const Memory* {
    if (input < 1 || input > 8) return nullptr;
    const int m = static_cast<int>(m_dev.channelValue(reg, input));
    if (m < 1 || m > kMemories || !exists(m) || m_mem[slot(m)].empty) return nullptr;
    return &m_mem[slot(m)];
  };
  const Memory* one = keyed(r.LPLOGO1);
  const Memory* two = keyed(r.LPLOGO2);
  auto update = [&](int index, uint32_t v) {
    // Only changed values are written. notify chooses set, which reports the change, over store.
    if (m_dev.value(index) == v) return;
    if (notify) m_dev.set(index, v);
    else m_dev.store(index, v);
  };
  update(r.LOFMT1, one ? one->format : fmt);
  // The type of slot 1 is kept when nothing is keyed; the type of slot 2 falls back to 0.
  if (one) update(r.LSTYLE1, one->logo ? 1 : 0);
  update(r.LOFMT2, two ? two->format : fmt);
  update(r.LSTYLE2, two && two->logo ? 1 : 0);
  update(r.LPIXELSIZ2, two ? two->width : 0);
  update(r.LLINESIZ2, two ? two->height : 0);
  // A memory that goes on air (a new assignment of the on-air input, or a
  // new on-air input keying one) is recalled from flash for a moment.
  const size_t oi = static_cast<size_t>(o);
  const OnAir now{input, one ? static_cast<int>(m_dev.channelValue(r.LPLOGO1, input)) : 0,
                  two ? static_cast<int>(m_dev.channelValue(r.LPLOGO2, input)) : 0};
  const OnAir before = m_onAir[oi];
  // m_onAir is updated even without notify, so a silent refresh uses up the change and no recall
  // follows it.
  m_onAir[oi] = now;
  // Example: input 3 keys memory 4. Switching to input 5, which also keys memory 4, still counts
  // as a recall because the input changed.
  const bool recalled = (now.one != 0 && (now.one != before.one || now.input != before.input)) ||
                        (now.two != 0 && (now.two != before.two || now.input != before.input));
  if (recalled && notify && !busy(o) && m_dev.value(r.LMODE) == Use) {
    m_recalling[oi] = true;
    m_recall[oi].start(kRecallMs, [this, o] {
      m_recalling[static_cast<size_t>(o)] = false;
      refreshKeyed(o, true);
    });
  }
  // LSTATUS is left alone while the sequencer runs, or on Main during the erase of all memories,
  // because those set it themselves.
  if (!busy(o) && !(o == Output::Main && erasingAll())) update(r.LSTATUS, keyedStatus(o));
}

}  // namespace zsim
