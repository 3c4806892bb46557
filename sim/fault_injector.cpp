/*
 * Applies a FaultConfig to a simulated device. The constructor scales every duration by the
 * time-scale percent once; windowAt and nextBoundary measure a time against that scaled schedule;
 * admitCommand tracks the one-shot count-based silence; shapeReply turns a reply line into wire
 * bytes. Every random draw comes from the one generator seeded here, so the faults depend on the
 * order and number of shapeReply calls.
 */
#include "sim/fault_injector.h"

namespace zsim {

FaultInjector::FaultInjector(const FaultConfig& cfg, uint64_t seed, int timeScalePercent)
    : m_cfg(cfg), m_rng(seed) {
  const int scale = timeScalePercent < 1 ? 1 : timeScalePercent;
  // Integer scaling truncates: delayMs 3 at 50 percent becomes 1. A scale below 1 is taken as 1.
  m_delayMs = cfg.delayMs > 0 ? cfg.delayMs * scale / 100 : 0;
  m_muteForMs = cfg.muteForMs > 0 ? cfg.muteForMs * scale / 100 : 0;
  m_fromMs = cfg.fromMs > 0 ? cfg.fromMs * scale / 100 : 0;
  // A negative forMs stays -1, the window that never closes.
  m_forMs = cfg.forMs >= 0 ? cfg.forMs * scale / 100 : -1;
  m_everyMs = cfg.everyMs > 0 ? cfg.everyMs * scale / 100 : 0;
}

uint64_t FaultInjector::windowAt(int64_t now) const {
  if (!m_cfg.scheduled) return 1;
  if (now < m_fromMs || m_cfg.times == 0) return 0;
  // The latest window that has opened by now.
  uint64_t k = 0;
  if (m_cfg.times > 1 && m_everyMs > 0) {
    // Example: from 1000, every 5000, for 2000, three times. At now 7500, k is 1 and the window
    // starts at 6000 and is open until 8000, so the result is window 2. At now 30000, k is clamped
    // to 2 and that window has closed.
    k = static_cast<uint64_t>((now - m_fromMs) / m_everyMs);
    if (k >= m_cfg.times) k = m_cfg.times - 1;
  }
  const int64_t start = m_fromMs + static_cast<int64_t>(k) * m_everyMs;
  if (m_forMs >= 0 && now >= start + m_forMs) return 0;
  return k + 1;
}

int64_t FaultInjector::nextBoundary(int64_t now) const {
  if (!m_cfg.scheduled || m_cfg.times == 0) return -1;
  if (now < m_fromMs) return m_fromMs;
  if (m_forMs < 0) return -1;  // the only window never closes
  uint64_t k = 0;
  if (m_cfg.times > 1 && m_everyMs > 0) {
    k = static_cast<uint64_t>((now - m_fromMs) / m_everyMs);
    if (k >= m_cfg.times) k = m_cfg.times - 1;
  }
  const int64_t start = m_fromMs + static_cast<int64_t>(k) * m_everyMs;
  if (now < start + m_forMs) return start + m_forMs;
  // Once the current window has closed, the next boundary is the opening of the following window,
  // if one is left.
  if (k + 1 < m_cfg.times && m_everyMs > 0) return start + m_everyMs;
  return -1;
}

double FaultInjector::uniform() {
  // 53 random bits: the same sequence on every platform for the same seed.
  return static_cast<double>(m_rng() >> 11) * (1.0 / 9007199254740992.0);
}

bool FaultInjector::admitCommand(int64_t now) {
  // A command that arrives while mute is not counted.
  if (muted(now)) return false;
  ++m_commands;
  // With muteAfter 3, the fourth command starts the silence and is itself ignored. If muteForMs
  // scales to 0, the one-shot is spent and no silence follows.
  if (m_cfg.muteAfter > 0 && !m_muteDone && m_commands > m_cfg.muteAfter) {
    m_muteDone = true;
    if (m_muteForMs > 0) {
      m_muteUntil = now + m_muteForMs;
      return false;
    }
  }
  return true;
}

std::optional<std::string> FaultInjector::shapeReply(const std::string& line, int64_t now) {
  if (!windowOpen(now)) return line + "\r\n";
  // Each probability draws from the generator only when it is above zero, so turning on one fault
  // shifts the random sequence seen by the other.
  if (m_cfg.dropProbability > 0 && uniform() < m_cfg.dropProbability) {
    ++m_dropped;
    return std::nullopt;
  }
  std::string out;
  if (m_cfg.garbageProbability > 0 && uniform() < m_cfg.garbageProbability) {
    ++m_garbled;
    const int n = 1 + static_cast<int>(m_rng() % kMaxGarbageBytes);
    for (int i = 0; i < n; ++i) {
      // Any byte but CR, LF and zero: the garbage sticks to the line and spoils it.
      char b;
      do {
        b = static_cast<char>(1 + m_rng() % 255);
      } while (b == '\r' || b == '\n');
      out.push_back(b);
    }
  }
  out.append(line);
  out.append("\r\n");
  return out;
}

}  // namespace zsim
