// Control lines: what a test harness writes to the simulator's standard
// input (with --control) to change the device while it runs, as the real
// device changes on its own (a new signal family, a new option word, ...).
//
//   set CODE=VALUE   stores VALUE in the register with command code CODE and
//                    reports the register to every peer; read-only registers
//                    (OPT, the status registers) included, VALUE within the
//                    register's accepted range, decimal or 0x hex.
//   burst            sends the full-state burst (the answer to "#") to every peer.
//   lut              writes the current curve number and both curve tables
//                    to the transcript (nothing goes to the peers).
//   dump             writes every register's value to standard output (see
//                    SimHub::dumpLines), so a test can compare a mirror with
//                    the whole device state; nothing goes to the peers.
//   stats            writes the simulator's counters to standard output
//                    (SimHub::statsLine): TCP connections, commands, "#".
//
// There is no way to send a report line the device could not produce: the
// registers whose values come from the outside world (option word, signal
// families and rates, used references, ...) accept every 32-bit value, so
// "set" reaches every value the application's tables do not cover.
// Lines end with LF or CR LF; blank lines are ignored; a line longer than
// kMaxLine bytes is discarded as a whole.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zsim {

// A register assignment CODE=VALUE as --set and the control line "set" take
// it: the register is the last one in index order with the command code,
// VALUE is decimal or 0x hex within the register's accepted range. On
// failure `error` says why (without naming the option or line).
bool parseRegisterAssignment(const QString& item, int* index, uint32_t* value, QString* error);

struct ControlAction {
  enum class Kind { None, Set, Burst, Lut, Dump, Stats, Invalid };
  Kind kind = Kind::None;  // None: a blank line
  int index = -1;          // Set: the register
  uint32_t value = 0;      // Set: its new value
  QString error;           // Invalid: why, naming the line
};

// Reads one control line (without its line end).
ControlAction parseControlLine(std::string_view line);

// Cuts the control input into lines, with a bounded buffer.
class ControlLineFramer {
 public:
  static constexpr size_t kMaxLine = 4096;

  // Appends the bytes; every line they complete goes to `lines` without its
  // CR LF. A line that grows past kMaxLine is dropped up to its end and
  // counted in `overlong`.
  void feed(std::string_view bytes, std::vector<std::string>& lines, int* overlong);
  // End of input: a last line without a line end is complete too.
  void finish(std::vector<std::string>& lines, int* overlong);
  // Bytes held for the line being read (at most kMaxLine + 1).
  size_t pending() const { return m_line.size(); }

 private:
  void complete(std::vector<std::string>& lines, int* overlong);

  std::string m_line;
  bool m_skipping = false;  // inside an overlong line, until its LF
};

}  // namespace zsim
