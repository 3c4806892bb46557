// Faults the simulator can show on purpose, for reliability tests: dropped
// replies, garbage bytes in front of replies, late replies, silence, TCP
// clients closed at once, the pseudo-terminal closed and reopened, and a
// spell of silence after a number of commands. Every random choice comes
// from one seeded generator, so a run with the same seed and the same
// traffic misbehaves the same way.
//
// The faults hold for the whole run, or only inside fault windows when a
// schedule is given: the first window opens `fromMs` after the start and
// lasts `forMs`; with `times` > 1 another opens every `everyMs`. The
// count-based silence (muteAfter/muteForMs) follows its own rule.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace zsim {

struct FaultConfig {
  double dropProbability = 0.0;     // each reply line is lost with this probability
  double garbageProbability = 0.0;  // each reply line gets random bytes in front of it
  int64_t delayMs = 0;              // every reply leaves this much later (the hub applies it)
  uint64_t muteAfter = 0;           // after this many commands (0: never) ...
  int64_t muteForMs = 0;            // ... the device ignores everything for this long
  bool refuseTcp = false;           // TCP clients are closed as soon as they connect
  bool mute = false;                // the device ignores everything and sends nothing
  bool closeSerial = false;         // the pseudo-terminal is closed (a new one opens after each window)

  // Fault windows (device milliseconds since the start, before the time
  // scale). Without a schedule the faults above hold all the time.
  bool scheduled = false;
  int64_t fromMs = 0;    // the first window opens
  int64_t forMs = -1;    // each window lasts this long; -1: until the end of the run
  int64_t everyMs = 0;   // distance between the starts of two windows (times > 1)
  uint64_t times = 1;    // number of windows

  bool any() const {
    return dropProbability > 0 || garbageProbability > 0 || delayMs > 0 || muteAfter > 0 || refuseTcp || mute ||
           closeSerial;
  }
};

class FaultInjector {
 public:
  static constexpr int kMaxGarbageBytes = 8;

  // Durations of the configuration are device milliseconds; the time scale
  // (percent) applies to them as to every other timing of the device.
  FaultInjector(const FaultConfig& cfg, uint64_t seed, int timeScalePercent = 100);

  // Counts one received command at time `now`; false while the device is
  // mute (the command is then ignored). The count-based silence starts with
  // the first command after the configured count, and happens once.
  bool admitCommand(int64_t now);
  // Mute at `now`: inside the count-based silence, or inside a fault window
  // of a device configured mute.
  bool muted(int64_t now) const {
    return (m_muteUntil >= 0 && now < m_muteUntil) || (m_cfg.mute && windowOpen(now));
  }
  int64_t muteEndsAt() const { return m_muteUntil; }

  // Whether the configured faults hold at `now` (always, without a schedule).
  bool windowOpen(int64_t now) const { return windowAt(now) > 0; }
  // The number (1, 2, ...) of the fault window open at `now`, 0 for none.
  uint64_t windowAt(int64_t now) const;
  // The next time after `now` at which a window opens or closes; -1: none.
  int64_t nextBoundary(int64_t now) const;

  // The bytes that go on the wire for one reply line sent at `now` (CR LF
  // appended), or nothing when the line is dropped. Outside the fault
  // windows the line passes unchanged.
  std::optional<std::string> shapeReply(const std::string& line, int64_t now = 0);

  int64_t scaledDelayMs() const { return m_delayMs; }
  // The delay of a reply sent at `now`: the configured one inside a window.
  int64_t delayAt(int64_t now) const { return windowOpen(now) ? m_delayMs : 0; }
  bool refusesTcp(int64_t now) const { return m_cfg.refuseTcp && windowOpen(now); }
  bool serialClosed(int64_t now) const { return m_cfg.closeSerial && windowOpen(now); }
  const FaultConfig& config() const { return m_cfg; }
  uint64_t commands() const { return m_commands; }
  uint64_t dropped() const { return m_dropped; }
  uint64_t garbled() const { return m_garbled; }

 private:
  double uniform();

  FaultConfig m_cfg;
  std::mt19937_64 m_rng;
  int64_t m_delayMs = 0;
  int64_t m_muteForMs = 0;
  // The schedule after the time scale.
  int64_t m_fromMs = 0;
  int64_t m_forMs = -1;
  int64_t m_everyMs = 0;
  uint64_t m_commands = 0;
  bool m_muteDone = false;
  int64_t m_muteUntil = -1;
  uint64_t m_dropped = 0;
  uint64_t m_garbled = 0;
};

}  // namespace zsim
