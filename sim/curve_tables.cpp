/*
 * Models the two curve tables and their upload and swap state machine: control takes LUTCTRL
 * values, data takes LUTDATA values, and the swap state left by control decides whether a data
 * value completes a swap step, becomes a session entry or only sets the register. Commit and
 * discardSession both close the session and clear its entries and drop count; every note goes
 * through the optional sink.
 */
#include "sim/curve_tables.h"

#include <algorithm>

namespace zsim {

CurveTables::CurveTables() {
  // The reserve lets a session grow to its limit without reallocating.
  for (Table& t : m_tables) t.fill(kFill);
  m_session.reserve(kEntries);
}

void CurveTables::note(const std::string& text) const {
  if (m_note) m_note(text);
}

std::string CurveTables::joined(const uint8_t* values, size_t count) {
  std::string out;
  out.reserve(count * 4);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out.push_back(',');
    out += std::to_string(values[i]);
  }
  return out;
}

void CurveTables::control(uint32_t code) {
  // The swap sequence: 9 (re)starts it, 10 continues it only right after
  // 9 and its data value; every other control breaks it.
  if (code == SwapFirst) {
    m_swap = Swap::AfterFirst;
    return;
  }
  if (code == SwapSecond) {
    // For example 9, 10 without a data value between them returns to Idle rather than swapping.
    m_swap = m_swap == Swap::AfterFirstData ? Swap::AfterSecond : Swap::Idle;
    return;
  }
  // Reset before the switch, so an Open or Commit in the middle of a swap also breaks it.
  m_swap = Swap::Idle;

  switch (code) {
    case Open:
      if (m_open) discardSession();
      m_open = true;
      m_session.clear();
      m_dropped = 0;
      return;
    case Commit:
      if (m_open) commit();
      return;
    default:
      // 1 and 3 keep an open session open and are ignored outside one; the
      // values without a meaning change nothing either.
      return;
  }
}

void CurveTables::data(uint32_t value) {
  switch (m_swap) {
    case Swap::AfterFirst:
      m_swapData = value;
      m_swap = Swap::AfterFirstData;
      return;
    case Swap::AfterSecond: {
      // Only the index flips; neither table is copied or changed.
      const int from = m_current;
      m_current = 1 - m_current;
      m_swap = Swap::Idle;
      ++m_swaps;
      note(noteText("lut swap: current curve ", from, " -> ", m_current, " (data ", m_swapData, ", ", value, ")"));
      return;
    }
    case Swap::AfterFirstData:
      // The sequence is broken: this is an ordinary entry.
      m_swap = Swap::Idle;
      // Falls through to the session handling below, so the value can become an entry.
      break;
    case Swap::Idle:
      break;
  }
  if (!m_open) return;
  if (m_session.size() >= kEntries) {
    // The post-increment notes only the first drop of a session, while m_dropped still counts
    // every one.
    if (m_dropped++ == 0) note(noteText("lut session full: entries beyond ", kEntries, " dropped"));
    return;
  }
  // Values above 255 are clamped: 300 is stored as 255.
  m_session.push_back(static_cast<uint8_t>(value > kFill ? kFill : value));
}

void CurveTables::commit() {
  Table& t = m_tables[static_cast<size_t>(m_current)];
  // Filling first means a short session overwrites the whole table: 3 entries set positions 0..2
  // and positions 3..511 become 255.
  t.fill(kFill);
  std::copy(m_session.begin(), m_session.end(), t.begin());
  ++m_commits;
  std::string line = noteText("lut commit curve ", m_current, " (", m_session.size(), " entries");
  if (m_dropped > 0) line += noteText(", ", m_dropped, " dropped");
  line += "):";
  if (!m_session.empty()) line += ' ' + joined(m_session.data(), m_session.size());
  note(line);
  m_open = false;
  m_session.clear();
  m_dropped = 0;
}

void CurveTables::discardSession() {
  note(noteText("lut session discarded (", m_session.size(), " entries)"));
  m_open = false;
  m_session.clear();
  m_dropped = 0;
}

void CurveTables::abandon() {
  if (m_open) discardSession();
  m_swap = Swap::Idle;
}

std::vector<std::string> CurveTables::describe() const {
  std::vector<std::string> lines;
  lines.push_back(noteText("lut current curve ", m_current));
  for (int c = 0; c < kCurves; ++c) {
    const Table& t = m_tables[static_cast<size_t>(c)];
    lines.push_back(noteText("lut table curve ", c, ": ", joined(t.data(), t.size())));
  }
  return lines;
}

}  // namespace zsim
