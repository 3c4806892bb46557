/*
 * Implements the simulated device: receive() parses bytes into commands, and execute() answers
 * queries and the full-state request itself. Value commands pass through executeValue(), which
 * checks each one, then stores and reports it or hands it to the logic for inputs, takes,
 * references, memories, curve tables and device-wide actions. Every report line goes through
 * emitLine to the reply sink, and per-channel and address registers are reported in their
 * addressed form. Timed activities each run in their own TaskSlot on the scheduler, so repeating a
 * request restarts its delay instead of stacking tasks. The take engine and memory unit call back
 * into the public services set, report, switchTo and completeTake.
 */
#include "sim/sim_device.h"

#include "device/catalogue.h"
#include "sim/memory_unit.h"
#include "sim/signal_tables.h"
#include "sim/take_engine.h"
#include "sim/value_rules.h"

#include <algorithm>

namespace zsim {

using namespace zelvan;

namespace {

// Octet and port registers are addressed through the PADIP set rather than held as one value.
bool isAddressType(RegType t) { return t == RegType::OCTET || t == RegType::PORT; }

}  // namespace

uint32_t expectedFirmware(uint32_t model) { return model == 27 || model == 29 || model == 31 ? 13 : 27; }
bool hasExtraFrames(uint32_t model) { return model == 36; }

SimDevice::SimDevice(const SimConfig& cfg)
    : m_cfg(cfg),
      m_burstRng(cfg.burstSeed),
      m_switchMain(m_sched),
      m_switchPreview(m_sched),
      m_refMain(m_sched),
      m_refPreview(m_sched),
      m_scanMain(m_sched),
      m_scanPreview(m_sched),
      m_centreMain(m_sched),
      m_centrePreview(m_sched),
      m_settingsStore(m_sched),
      m_lanStore(m_sched),
      m_demo(m_sched),
      m_echoRelease(m_sched) {
  // Curve table notes go to the same note sink as the device's own.
  m_curves.setNoteSink([this](const std::string& text) { note(text); });
  m_take = std::make_unique<TakeEngine>(*this);
  // Both parts hold a reference to this device and exist before applyDefaults runs.
  m_memory = std::make_unique<MemoryUnit>(*this);
  applyDefaults();
}

SimDevice::~SimDevice() = default;

// ------------------------------------------------------------------ reporting

void SimDevice::emitLine(int index, uint32_t value) {
  // Without a sink nothing is emitted; a line is the register name followed directly by the
  // decimal value.
  if (!m_sink) return;
  std::string line(registerInfo(index).name);
  line += std::to_string(value);
  m_sink(line);
}

void SimDevice::note(const std::string& text) {
  if (m_noteSink) m_noteSink(text);
}

void SimDevice::set(int index, uint32_t v) {
  m_regs.set(index, v);
  emitLine(index, v);
}

uint32_t SimDevice::addressedValue(int index) const {
  const RegType t = registerInfo(index).type;
  if (isPerChannel(t)) {
    const uint32_t pch = m_regs.get(Reg::PCHAN);
    // A PCHAN outside 1..8, 0 included, reads channel 1.
    return m_regs.channel(index, pch >= 1 && pch <= 8 ? static_cast<int>(pch) : 1);
  }
  const uint32_t set = m_regs.get(Reg::PADIP);
  if (t == RegType::OCTET) return m_regs.octet(set >= 1 && set <= 3 ? static_cast<int>(set) : 1, index - Reg::IPA_);
  // Only set 2 reads port 2; every other set, the gateway set 3 included, reads port 1.
  if (t == RegType::PORT) return m_regs.port(set == 2 ? 2 : 1);
  return m_regs.get(index);
}

void SimDevice::report(int index) {
  if (index < 0 || index >= kRegisterCount) return;
  const RegType t = registerInfo(index).type;
  if (isPerChannel(t)) reportPerChannel(index);
  else if (isAddressType(t)) reportAddressRegister(index);
  else emitLine(index, m_regs.get(index));
}

void SimDevice::reportPerChannel(int index) {
  const uint32_t pch = m_regs.get(Reg::PCHAN);
  // A single line when one channel is selected or all channels agree.
  if ((pch >= 1 && pch <= 8) || m_regs.channelsEqual(index)) {
    emitLine(index, addressedValue(index));
    return;
  }
  // Addressed to all channels but they differ: one value per channel, each
  // after its channel selection, then the selection as it was.
  for (int c = 1; c <= kChannels; ++c) {
    emitLine(Reg::PCHAN, static_cast<uint32_t>(c));
    emitLine(index, m_regs.channel(index, c));
  }
  emitLine(Reg::PCHAN, pch);
}

void SimDevice::reportAddressRegister(int index) {
  const uint32_t set = m_regs.get(Reg::PADIP);
  const bool port = registerInfo(index).type == RegType::PORT;
  // Any nonzero set, even one out of range, is answered with the addressed value alone.
  if (set != 0) {
    emitLine(index, addressedValue(index));
    return;
  }
  // Ports exist for sets 1 and 2 only, octets for sets 1 to 3; equal values across the sets give
  // one line.
  const int sets = port ? 2 : 3;
  auto valueOf = [&](int s) { return port ? m_regs.port(s) : m_regs.octet(s, index - Reg::IPA_); };
  bool equal = true;
  for (int s = 2; s <= sets; ++s) equal = equal && valueOf(s) == valueOf(1);
  if (equal) {
    emitLine(index, valueOf(1));
    return;
  }
  for (int s = 1; s <= sets; ++s) {
    emitLine(Reg::PADIP, static_cast<uint32_t>(s));
    emitLine(index, valueOf(s));
  }
  emitLine(Reg::PADIP, 0);
}

// ------------------------------------------------------------------ commands

void SimDevice::receive(std::string_view bytes) {
  std::vector<Command> cmds;
  m_parser.feed(bytes, cmds);
  // Commands run in parse order only after the whole chunk has been parsed.
  for (const Command& c : cmds) execute(c);
}

void SimDevice::execute(const Command& c) {
  switch (c.kind) {
    case Command::Kind::FullState:
      reportFullState();
      return;
    case Command::Kind::Query:
      report(c.index);
      return;
    case Command::Kind::Value:
      executeValue(c);
      return;
  }
}

bool SimDevice::addressedWrite(int index, uint32_t v) {
  const RegType t = registerInfo(index).type;
  if (isPerChannel(t)) {
    const uint32_t pch = m_regs.get(Reg::PCHAN);
    // PCHAN 0 writes the value to every channel.
    if (pch == 0) {
      for (int c = 1; c <= kChannels; ++c) m_regs.setChannel(index, c, v);
    } else {
      m_regs.setChannel(index, static_cast<int>(pch), v);
    }
    return true;
  }
  const uint32_t set = m_regs.get(Reg::PADIP);
  if (t == RegType::OCTET) {
    for (int s = 1; s <= 3; ++s)
      if (set == 0 || set == static_cast<uint32_t>(s)) m_regs.setOctet(s, index - Reg::IPA_, v);
    return true;
  }
  if (t == RegType::PORT) {
    // The only refusal addressedWrite makes; canImpose checks the same condition.
    if (set == 3) return false;  // the gateway has no port
    if (set == 0 || set == 1) m_regs.setPort(1, v);
    if (set == 0 || set == 2) m_regs.setPort(2, v);
    return true;
  }
  m_regs.set(index, v);
  return true;
}

bool SimDevice::canImpose(int index) const {
  if (index < 0 || index >= kRegisterCount) return false;
  return registerInfo(index).type != RegType::PORT || m_regs.get(Reg::PADIP) != 3;
}

bool SimDevice::impose(int index, uint32_t v) {
  if (!canImpose(index)) return false;
  // The result is ignored because canImpose already excluded the one refusal.
  addressedWrite(index, v);
  report(index);
  return true;
}

// Stores through the current channel or address selection, then reports in query form.
void SimDevice::storeAddressed(int index, uint32_t v) {
  addressedWrite(index, v);
  report(index);
}

void SimDevice::executeValue(const Command& c) {
  const int idx = c.index;
  // Out-of-range indexes are ignored without any reply.
  if (idx < 0 || idx >= kRegisterCount) return;
  const RegisterInfo& info = registerInfo(idx);
  // Address registers and NTMK pass even when not marked writable.
  const bool viaAddress = isAddressType(info.type) || info.type == RegType::NTMK;
  // A refused command is answered with the register as it stands, so the
  // sender sees the device's truth and anything waiting for the report goes on.
  if (!info.writable && !viaAddress) {
    report(idx);
    return;
  }
  const auto wire = c.wireValue();
  // A value missing on the wire or failing acceptValue is refused and answered with the current
  // register.
  const auto accepted = wire ? acceptValue(idx, *wire) : std::nullopt;
  if (!accepted) {
    report(idx);
    return;
  }
  const uint32_t v = *accepted;

  // The Preview capture size shares its command code with logo 2's size:
  // one command sets both, and both are reported.
  if (idx == Reg::LHSIZ1P || idx == Reg::LHSIZ2P || idx == Reg::LVSIZ1P || idx == Reg::LVSIZ2P) {
    const bool horizontal = idx == Reg::LHSIZ1P || idx == Reg::LHSIZ2P;
    storeAddressed(horizontal ? Reg::LHSIZ1P : Reg::LVSIZ1P, v);
    storeAddressed(horizontal ? Reg::LHSIZ2P : Reg::LVSIZ2P, v);
    return;
  }

  switch (idx) {
    case Reg::FRESET:
      // Only a nonzero value resets; zero just reports FRESET as 0.
      if (v) factoryReset();
      else set(idx, 0);
      return;
    case Reg::ERAPOS:
      if (v) m_memory->eraseAll();
      else if (m_memory->erasingAll()) report(idx);
      else set(idx, 0);
      return;
    case Reg::ICHNM: requestInput(Output::Main, v); return;
    case Reg::ICHNP: requestInput(Output::Preview, v); return;
    case Reg::TAKE: m_take->requestTake(v != 0); return;
    case Reg::TBARPO: m_take->tbarPosition(v); return;
    case Reg::LMODEM: case Reg::LCURRENTM: case Reg::LSTOREM: case Reg::LABORTM:
    case Reg::LMODEP: case Reg::LCURRENTP: case Reg::LSTOREP: case Reg::LABORTP:
      m_memory->command(idx, v);
      return;
    case Reg::LQTY: m_memory->setQuality(v); return;
    // The request is stored and reported at once; the lock follows after kReferenceSettle in
    // updateReference.
    case Reg::REFREQM: set(idx, v); requestReference(Output::Main, false); return;
    case Reg::REFREQP: set(idx, v); requestReference(Output::Preview, false); return;
    case Reg::SCANREQM: set(idx, v); requestReference(Output::Main, true); return;
    case Reg::SCANREQP: set(idx, v); requestReference(Output::Preview, true); return;
    case Reg::OFMTM: set(idx, v); formatChanged(Output::Main); return;
    case Reg::OFMTP: set(idx, v); formatChanged(Output::Preview); return;
    // Any tally assignment change re-evaluates every TAnON against the Main input.
    case Reg::TALLY1: case Reg::TALLY2: case Reg::TALLY3: set(idx, v); updateTally(true); return;
    case Reg::PRESETM: if (v) preset(Output::Main); else set(idx, 0); return;
    case Reg::PRESETP: if (v) preset(Output::Preview); else set(idx, 0); return;
    // Zero starts nothing and only reports the register.
    case Reg::AUTOCADM: if (v) autoCentre(Output::Main); else report(idx); return;
    case Reg::AUTOCADP: if (v) autoCentre(Output::Preview); else report(idx); return;
    case Reg::STORE: if (v) storeSettings(); else report(idx); return;
    case Reg::LANRESET: if (v) lanReset(); else set(idx, 0); return;
    case Reg::LANSTORE: if (v) lanStore(); else report(idx); return;
    case Reg::LPLOGO1M: case Reg::LPLOGO2M: case Reg::LDISPLAYM:
      storeAddressed(idx, v);
      m_memory->refreshKeyed(Output::Main, true);
      return;
    case Reg::LPLOGO1P: case Reg::LPLOGO2P: case Reg::LDISPLAYP:
      storeAddressed(idx, v);
      m_memory->refreshKeyed(Output::Preview, true);
      return;
    case Reg::DEMO: set(idx, v); setDemo(v != 0); return;
    case Reg::LUTCTRL:
      set(idx, v);
      m_curves.control(v);
      return;
    // Stored without a report: echoCurveEntry decides the echo by config before the curve table
    // takes the entry.
    case Reg::LUTDATA:
      m_regs.set(idx, v);
      echoCurveEntry(v);
      m_curves.data(v);
      return;
    case Reg::TAKEAUTO:
      set(idx, v);
      // Autotake back on: requests left waiting for a take go through now.
      for (Output o : {Output::Main, Output::Preview}) {
        // Only a nonzero TAKEAUTO acts, and only on outputs whose request differs from the input
        // on air; the pending settle is cancelled so the request does not complete twice.
        if (!v || m_regs.get(outputRegisters(o).ICHN) == m_regs.get(outputRegisters(o).ICH)) continue;
        (o == Output::Main ? m_switchMain : m_switchPreview).cancel();
        completeRequest(o);
      }
      return;
    default:
      break;
  }
  Output o;
  // Picture parameters of either output are held per input in the image bank; anything else is
  // stored plainly.
  const int param = ImageBank::paramOf(idx, &o);
  if (param >= 0) {
    setImage(o, param, v);
    return;
  }
  storeAddressed(idx, v);
}

// ------------------------------------------------------------------ curve tables

void SimDevice::echoCurveEntry(uint32_t v) {
  switch (m_cfg.lutEcho) {
    case LutEcho::On:
      // On echoes at once, and Off only notes the withheld echo.
      emitLine(Reg::LUTDATA, v);
      return;
    case LutEcho::Off:
      note(noteText("L", v, " not echoed (lut-echo off)"));
      return;
    case LutEcho::Delay:
      break;
  }
  // When full, the entry is dropped, and the overflow is noted once until releaseHeldEchoes finds
  // room.
  if (m_heldEchoes.size() >= kMaxHeldEchoes) {
    if (!m_heldOverflow) {
      m_heldOverflow = true;
      note(noteText("lut-echo: ", kMaxHeldEchoes, " echoes held back already, further echoes dropped"));
    }
    return;
  }
  // The delay is the same for every echo, so the queue stays in due order.
  m_heldEchoes.emplace_back(m_sched.now() + std::max<int64_t>(0, m_cfg.lutEchoDelayMs), v);
  // A release already pending is due no later than this entry, so it is left as it is.
  if (!m_echoRelease.active()) m_echoRelease.startAt(m_heldEchoes.front().first, [this] { releaseHeldEchoes(); });
}

void SimDevice::releaseHeldEchoes() {
  // Sends every echo already due, in order, then rearms for the next head.
  while (!m_heldEchoes.empty() && m_heldEchoes.front().first <= m_sched.now()) {
    const uint32_t v = m_heldEchoes.front().second;
    m_heldEchoes.pop_front();
    emitLine(Reg::LUTDATA, v);
  }
  // Clearing the flag lets a later overflow be noted again.
  if (m_heldEchoes.size() < kMaxHeldEchoes) m_heldOverflow = false;
  if (!m_heldEchoes.empty()) m_echoRelease.startAt(m_heldEchoes.front().first, [this] { releaseHeldEchoes(); });
}

// ------------------------------------------------------------------ inputs

void SimDevice::requestInput(Output o, uint32_t input) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  set(r.ICHN, input);
  (o == Output::Main ? m_switchMain : m_switchPreview).start(timing::kInputSettle, [this, o] { completeRequest(o); });
}

// An unused input, or one without signal while switching to such inputs is
// refused, is not taken.
bool SimDevice::refuseInput(uint32_t n) const {
  const int in = static_cast<int>(n);
  // Only inputs 1..8 can be refused: disabled in PENA, or without signal while EIPSIGP is 0.
  return n >= 1 && n <= 8 &&
         (m_regs.channel(Reg::PENA, in) == 0 || (m_regs.get(Reg::EIPSIGP) == 0 && !inputSignal(in).present));
}

bool SimDevice::requestsWaitForTake() const {
  return m_regs.get(Reg::MTRXMOD) != 0 && m_regs.get(Reg::TAKEAUTO) == 0;
}

// Runs when the settle time ends: a refused request reverts ICHN to the input on air, a Matrix
// request without autotake waits, and any other request switches.
void SimDevice::completeRequest(Output o) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  const uint32_t n = m_regs.get(r.ICHN);
  if (refuseInput(n)) {
    // The request falls back to the input on air.
    set(r.ICHN, m_regs.get(r.ICH));
    return;
  }
  // In Matrix mode without autotake the request stays pending until a take.
  if (requestsWaitForTake()) return;
  switchTo(o, static_cast<int>(n));
}

// MTRXMOD 0 means Mixer mode and the two outputs exchange; in Matrix mode each output with a
// differing request takes it now, with the same refusal check.
void SimDevice::completeTake() {
  if (m_regs.get(Reg::MTRXMOD) == 0) {
    swapOutputs();
    return;
  }
  for (Output o : {Output::Main, Output::Preview}) {
    const zelvan::OutputRegs& r = outputRegisters(o);
    const uint32_t n = m_regs.get(r.ICHN);
    if (n == m_regs.get(r.ICH)) continue;
    (o == Output::Main ? m_switchMain : m_switchPreview).cancel();
    if (refuseInput(n)) set(r.ICHN, m_regs.get(r.ICH));
    else switchTo(o, static_cast<int>(n));
  }
}

void SimDevice::loadInputStatus(Output o, bool notify) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  // Reads the signal of the input now on air; with no signal present every status value is 0.
  const InputSignal& s = inputSignal(static_cast<int>(m_regs.get(r.ICH)));
  const bool p = s.present;
  const std::pair<int, uint32_t> values[] = {
      {r.ILD, p ? s.lineDuration : 0},     {r.ILSD, p ? s.lineSyncDuration : 0},
      {r.IFD, p ? s.frameDuration : 0},    {r.IFSD, p ? s.frameSyncDuration : 0},
      {r.ISYNC, p ? s.syncKind : 0},       {r.IPSIG, p ? 1u : 0u},
      {r.IHPOL, p && s.hPositive ? 1u : 0u}, {r.IVPOL, p && s.vPositive ? 1u : 0u},
      {r.IINT, p && s.interlaced ? 1u : 0u}, {r.IOOR, p && s.outOfRange ? 1u : 0u},
      {r.IFAM, p ? s.family : 0},
  };
  for (const auto& [index, v] : values) {
    if (notify) set(index, v);
    else store(index, v);
  }
}

// Order matters: ICH is stored first so the status, picture and memory steps see the new input,
// and the ICH line follows the status lines. The tally is updated only for Main, because it
// depends on ICHM.
void SimDevice::switchTo(Output o, int input) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  m_regs.set(r.ICH, static_cast<uint32_t>(input));
  loadInputStatus(o, true);
  emitLine(r.ICH, static_cast<uint32_t>(input));
  reportImage(o);
  m_memory->refreshKeyed(o, true);
  if (o == Output::Main) updateTally(true);
}

void SimDevice::swapOutputs() {
  // Pending settles are cancelled so a stale request cannot override the swap.
  m_switchMain.cancel();
  m_switchPreview.cancel();
  // Both inputs are read before either is written, and the requests are set to match the swapped
  // inputs.
  const uint32_t main = m_regs.get(Reg::ICHM);
  const uint32_t preview = m_regs.get(Reg::ICHP);
  set(Reg::ICHNM, preview);
  set(Reg::ICHNP, main);
  switchTo(Output::Main, static_cast<int>(preview));
  switchTo(Output::Preview, static_cast<int>(main));
}

void SimDevice::updateTally(bool notify) {
  const uint32_t m = m_regs.get(Reg::ICHM);
  const int tally[3] = {Reg::TALLY1, Reg::TALLY2, Reg::TALLY3};
  const int on[3] = {Reg::TA1ON, Reg::TA2ON, Reg::TA3ON};
  for (int i = 0; i < 3; ++i) {
    // For example, ICHM 3 with TALLY2 at 3 turns TA2ON to 1; ICHM 0 lights no tally, and only
    // changed TAnON values are written.
    const uint32_t v = m != 0 && m_regs.get(tally[i]) == m ? 1 : 0;
    if (m_regs.get(on[i]) == v) continue;
    if (notify) set(on[i], v);
    else store(on[i], v);
  }
}

// ------------------------------------------------------------------ picture

void SimDevice::reportImage(Output o) {
  const int input = static_cast<int>(m_regs.get(outputRegisters(o).ICH));
  // Reports every picture parameter of the input on air through this output's registers.
  for (int p = 0; p < ImageBank::kParams; ++p) set(ImageBank::registerOf(o, p), m_images.value(input, p));
}

void SimDevice::setImage(Output o, int param, uint32_t v) {
  const int input = static_cast<int>(m_regs.get(outputRegisters(o).ICH));
  // Stored under the input, not the output.
  m_images.set(input, param, v);
  set(ImageBank::registerOf(o, param), v);
  // The settings belong to the input: an input on both outputs changes on both.
  const Output other = otherOutput(o);
  if (static_cast<int>(m_regs.get(outputRegisters(other).ICH)) == input) set(ImageBank::registerOf(other, param), v);
}

void SimDevice::preset(Output o) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  set(r.PRESET, 1);
  // PRESET is reported as 1 around the reset and as 0 after it, a pulse that brackets the reports.
  m_images.resetInput(static_cast<int>(m_regs.get(r.ICH)));
  reportImage(o);
  const Output other = otherOutput(o);
  if (m_regs.get(outputRegisters(other).ICH) == m_regs.get(r.ICH)) reportImage(other);
  set(r.PRESET, 0);
}

void SimDevice::autoCentre(Output o) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  set(r.AUTOCAD, 1);
  (o == Output::Main ? m_centreMain : m_centrePreview).start(timing::kCentering, [this, o] {
    const zelvan::OutputRegs& rr = outputRegisters(o);
    // The input is read when centering ends, not when it was requested, and parameters 0 to 3, 14
    // and 15 return to their defaults.
    const int input = static_cast<int>(m_regs.get(rr.ICH));
    for (int p : {0, 1, 2, 3, 14, 15}) m_images.set(input, p, ImageBank::defaultValue(input, p));
    reportImage(o);
    const Output other = otherOutput(o);
    if (static_cast<int>(m_regs.get(outputRegisters(other).ICH)) == input) reportImage(other);
    set(rr.AUTOCAD, 0);
  });
}

// ------------------------------------------------------------------ references and format

void SimDevice::requestReference(Output o, bool scan) {
  // Reference and scan have separate slots per output, so each restarts only its own delay.
  TaskSlot& slot = scan ? (o == Output::Main ? m_scanMain : m_scanPreview) : (o == Output::Main ? m_refMain : m_refPreview);
  slot.start(timing::kReferenceSettle, [this, o, scan] { updateReference(o, scan, true); });
}

void SimDevice::updateReference(Output o, bool scan, bool notify) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  const uint32_t req = m_regs.get(scan ? r.SCANREQ : r.REFREQ);
  const int in = static_cast<int>(req);
  const InputSignal& s = inputSignal(in);
  // A requested input is used only while it is enabled and carries a valid
  // signal; otherwise the output runs on its internal rate.
  const bool usable = req >= 1 && req <= 8 && m_regs.channel(Reg::PENA, in) != 0 && s.present && !s.outOfRange;
  const uint32_t sta = usable ? req : 0;
  const uint32_t fam = usable ? s.family : 0;
  const uint32_t frq = usable ? frameRateCentiHz(s) : outputMode(m_regs.get(r.OFMT)).centiHz;
  const std::pair<int, uint32_t> values[] = {
      {scan ? r.SCANFAM : r.REFFAM, fam}, {scan ? r.SCANFRQ : r.REFFRQ, frq}, {scan ? r.SCANSTA : r.REFSTA, sta}};
  for (const auto& [index, v] : values) {
    if (notify) set(index, v);
    else store(index, v);
  }
}

void SimDevice::formatChanged(Output o) {
  const zelvan::OutputRegs& r = outputRegisters(o);
  // An output on its internal rate follows the rate of its new format.
  const uint32_t rate = outputMode(m_regs.get(r.OFMT)).centiHz;
  // Only an output on its internal rate (status 0) changes, and only when the rate differs, so an
  // unchanged rate sends no line.
  if (m_regs.get(r.REFSTA) == 0 && m_regs.get(r.REFFRQ) != rate) set(r.REFFRQ, rate);
  if (m_regs.get(r.SCANSTA) == 0 && m_regs.get(r.SCANFRQ) != rate) set(r.SCANFRQ, rate);
  m_memory->refreshKeyed(o, true);
}

// ------------------------------------------------------------------ device-wide commands

void SimDevice::storeSettings() {
  set(Reg::STORE, 1);
  // STORE reads 1 for the scaled kSettingsStore time; a repeat restarts that time.
  m_settingsStore.start(timing::kSettingsStore, [this] { set(Reg::STORE, 0); });
}

void SimDevice::lanStore() {
  set(Reg::LANSTORE, 1);
  // Same pulse as STORE, for LANSTORE over kLanStore.
  m_lanStore.start(timing::kLanStore, [this] { set(Reg::LANSTORE, 0); });
}

void SimDevice::setDemo(bool on) {
  // Phase 0 makes the next step pick a Preview input, whether demo mode starts or stops.
  m_demoPhase = 0;
  if (on) m_demo.start(timing::kDemoPeriod, [this] { demoStep(); });
  else m_demo.cancel();
}

// Demo mode: the next input with signal goes to Preview, then a take puts it on Main.
void SimDevice::demoStep() {
  if (m_demoPhase == 0) {
    const int main = static_cast<int>(m_regs.get(Reg::ICHM));
    const int preview = static_cast<int>(m_regs.get(Reg::ICHP));
    for (int k = 1; k <= 8; ++k) {
      // Walks the inputs after Preview, wrapping from 8 to 1: Preview 8 tries 1 first, and Preview
      // 0 also starts at 1. Main, disabled inputs and inputs without signal are skipped, and when
      // none fits nothing is requested.
      const int cand = (preview + k - 1) % 8 + 1;
      if (cand != main && m_regs.channel(Reg::PENA, cand) != 0 && inputSignal(cand).present) {
        requestInput(Output::Preview, static_cast<uint32_t>(cand));
        break;
      }
    }
    m_demoPhase = 1;
    // Waits four settle times, so the Preview request completes before the take.
    m_demo.start(timing::kInputSettle * 4, [this] { demoStep(); });
    return;
  }
  // The take is skipped while the engine is busy, but the cycle continues either way.
  if (m_take->idle()) m_take->requestTake(true);
  m_demoPhase = 0;
  m_demo.start(timing::kDemoPeriod, [this] { demoStep(); });
}

}  // namespace zsim
