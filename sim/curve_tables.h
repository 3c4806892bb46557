// The device's soft-edge curve tables: two tables of 512 blending entries
// (curve 0 and curve 1, all 255 at power-on) and the number of the current
// curve, written through two registers:
//
//   LUTCTRL 5         opens an upload session (an open one is discarded);
//   LUTCTRL 1, 3      keep an open session open; ignored outside a session;
//   LUTDATA v         inside a session: appends v (at most 512 entries,
//                     further ones are dropped and noted once);
//   LUTCTRL 0         commits the session: its entries replace the start of
//                     the current curve's table, the rest becomes 255;
//                     ignored outside a session;
//   LUTCTRL 9, LUTDATA a, LUTCTRL 10, LUTDATA b
//                     swaps the curves: the current curve becomes the other
//                     table (current := 1 - current); both tables keep their
//                     content, so the current table always holds the curve
//                     the sender last called current. The data values are
//                     only noted. The four steps must follow each other
//                     among the curve commands; any other LUTCTRL breaks
//                     the sequence (9 restarts it), and a LUTDATA where 10
//                     was expected ends it and counts as an ordinary entry.
//
// The swap's two data values never become session entries, so a swap in
// the middle of an upload leaves the session as it was. Other LUTCTRL values
// (2, 4, 6, 7, 8) change nothing. LUTDATA outside a session and outside a
// swap only sets the register. Notes for the transcript go to a sink:
//
//   lut commit curve C (N entries): v0,v1,...      (", D dropped" after
//                                                   "entries" when D > 0)
//   lut swap: current curve C -> C' (data a, b)
//   lut session full: entries beyond 512 dropped   (once per session)
//   lut session discarded (N entries)              (a new 5, a factory reset)
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zsim {

// Builds a note from text pieces and integers, appended in order.
namespace note_detail {
inline void append(std::string& s, std::string_view v) { s.append(v); }
template <class T>
  requires std::is_integral_v<T>
void append(std::string& s, T v) {
  s += std::to_string(v);
}
}  // namespace note_detail
template <class... Parts>
std::string noteText(const Parts&... parts) {
  std::string s;
  (note_detail::append(s, parts), ...);
  return s;
}

class CurveTables {
 public:
  static constexpr int kCurves = 2;
  static constexpr size_t kEntries = 512;
  static constexpr uint8_t kFill = 255;
  using Table = std::array<uint8_t, kEntries>;
  using NoteSink = std::function<void(const std::string& text)>;

  // LUTCTRL values with a meaning.
  enum Control : uint32_t { Commit = 0, Keep1 = 1, Keep3 = 3, Open = 5, SwapFirst = 9, SwapSecond = 10 };

  CurveTables();

  void setNoteSink(NoteSink sink) { m_note = std::move(sink); }

  // A LUTCTRL value the device accepted.
  void control(uint32_t code);
  // A LUTDATA value the device accepted (0..255).
  void data(uint32_t value);
  // Forgets an open session and a swap sequence under way (noted when a
  // session was open); the tables and the current curve stay.
  void abandon();

  const Table& table(int curve) const { return m_tables[curve == 1 ? 1 : 0]; }
  int current() const { return m_current; }
  bool sessionOpen() const { return m_open; }
  const std::vector<uint8_t>& sessionEntries() const { return m_session; }
  uint64_t sessionDropped() const { return m_dropped; }
  uint64_t commits() const { return m_commits; }
  uint64_t swaps() const { return m_swaps; }

  // The state as transcript lines: "lut current curve C", then
  // "lut table curve 0: v0,...,v511" and the same for curve 1.
  std::vector<std::string> describe() const;
  // Decimal values separated by commas.
  static std::string joined(const uint8_t* values, size_t count);

 private:
  enum class Swap { Idle, AfterFirst, AfterFirstData, AfterSecond };

  void commit();
  void discardSession();
  void note(const std::string& text) const;

  std::array<Table, kCurves> m_tables;
  int m_current = 0;
  bool m_open = false;
  std::vector<uint8_t> m_session;  // never more than kEntries
  uint64_t m_dropped = 0;          // entries beyond kEntries in this session
  Swap m_swap = Swap::Idle;
  uint32_t m_swapData = 0;         // the data value after LUTCTRL 9
  uint64_t m_commits = 0;
  uint64_t m_swaps = 0;
  NoteSink m_note;
};

}  // namespace zsim
