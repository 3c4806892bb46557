/*
 * Implements the field tables and the slot storage of EffectKeyMemory. Each numeric EffectSlot
 * field is paired with its settings-file key and file default as a pointer-to-member, so a reader
 * or writer can loop over the tables instead of naming each field. Both tables are function-local
 * statics, built on first use and shared by every caller. Slot access keeps keys inside 1..kSlots
 * and sends any other key to a throwaway slot. initDefaults rewrites only the twelve stored keys
 * and resets the selected key to 1.
 */
#include "panel/effects/effect_memory.h"

namespace zelvan::effects {

// Entry order is the block's file order, so moving an entry changes which file line feeds which
// field. fileDefault only covers a missing or non-numeric line: EFFPG, EFFPH, EFFPQ and EFFPR get
// 128 here but 255 from initDefaults.
const std::array<EffectField, 27>& effectBlockFields() {
  static const std::array<EffectField, 27> fields = {{
      {"NumEffByNumKey", &EffectSlot::kind, 0},
      {"EFFDUR", &EffectSlot::EFFDUR, 15},
      {"EFFPA", &EffectSlot::EFFPA, 128},
      {"EFFPB", &EffectSlot::EFFPB, 128},
      {"EFFPC", &EffectSlot::EFFPC, 128},
      {"EFFPD", &EffectSlot::EFFPD, 128},
      {"EFFPE", &EffectSlot::EFFPE, 128},
      {"EFFPF", &EffectSlot::EFFPF, 128},
      {"EFFPG", &EffectSlot::EFFPG, 128},
      {"EFFPH", &EffectSlot::EFFPH, 128},
      {"EFFPI", &EffectSlot::EFFPI, 0},
      {"EFFPJ", &EffectSlot::EFFPJ, 0},
      {"EFFPS", &EffectSlot::EFFPS, 128},
      {"EFFOPT", &EffectSlot::EFFOPT, 0},
      {"EFFPK", &EffectSlot::EFFPK, 128},
      {"EFFPL", &EffectSlot::EFFPL, 128},
      {"EFFPM", &EffectSlot::EFFPM, 128},
      {"EFFPN", &EffectSlot::EFFPN, 128},
      {"EFFPO", &EffectSlot::EFFPO, 128},
      {"EFFPP", &EffectSlot::EFFPP, 128},
      {"EFFPQ", &EffectSlot::EFFPQ, 128},
      {"EFFPR", &EffectSlot::EFFPR, 128},
      {"EFFOPEN", &EffectSlot::EFFOPEN, 0},
      {"EFFOPNDUR", &EffectSlot::EFFOPNDUR, 10},
      {"EFFCLOSE", &EffectSlot::EFFCLOSE, 0},
      {"EFFCLSDUR", &EffectSlot::EFFCLSDUR, 10},
      {"EFFADR", &EffectSlot::EFFADR, 0},
  }};
  return fields;
}

const std::array<EffectField, 6>& effectOldFields() {
  static const std::array<EffectField, 6> fields = {{
      {"OLD_DUR_", &EffectSlot::OLD_DUR, 15},
      {"OLD_EFFPC_", &EffectSlot::OLD_EFFPC, 128},
      {"OLD_EFFPD_", &EffectSlot::OLD_EFFPD, 128},
      {"OLD_EFFPM_", &EffectSlot::OLD_EFFPM, 128},
      {"OLD_EFFPN_", &EffectSlot::OLD_EFFPN, 128},
      {"OLD_EFFOPT_", &EffectSlot::OLD_EFFOPT, 0},
  }};
  return fields;
}

// An out-of-range n resets scratch_ to defaults before returning it, so each bad call starts clean
// and writes through it reach no stored slot. slots_ has an unused index 0, so the array index
// equals the key number.
EffectSlot& EffectKeyMemory::slot(int n) {
  if (n < 1 || n > kSlots) {
    scratch_ = EffectSlot{};
    return scratch_;
  }
  return slots_[static_cast<size_t>(n)];
}

// The const overload cannot reset scratch_, so it hands out a shared static default slot instead.
const EffectSlot& EffectKeyMemory::slot(int n) const {
  static const EffectSlot empty{};
  if (n < 1 || n > kSlots) return empty;
  return slots_[static_cast<size_t>(n)];
}

void EffectKeyMemory::initDefaults() {
  buttonEffect_ = 1;
  struct KindDur {
    int key, kind, dur;
  };
  static constexpr KindDur kDefaults[] = {{1, 0, 20},    {2, 1, 20},    {3, 2, 255},   {4, 3, 255},
                                          {5, 4, 255},   {6, 0, 255},   {101, 4, 255}, {102, 4, 255},
                                          {103, 4, 255}, {104, 14, 255}, {105, 14, 255}, {106, 14, 255}};
  // Only the listed keys are touched: slot 7 and every unlisted slot keep whatever they already
  // hold. For example, entry {3, 2, 255} gives key 3 kind 2 and EFFDUR 255.
  for (const auto& d : kDefaults) {
    EffectSlot& s = slots_[static_cast<size_t>(d.key)];
    s.kind = d.kind;
    s.EFFDUR = d.dur;
    s.OLD_DUR = 15;
    s.OLD_EFFPC = s.OLD_EFFPD = s.OLD_EFFPM = s.OLD_EFFPN = 128;
    s.OLD_EFFOPT = 0;
    s.EFFPA = s.EFFPB = s.EFFPC = s.EFFPD = s.EFFPE = s.EFFPF = 128;
    s.EFFPG = s.EFFPH = 255;
    s.EFFPI = 0;
    s.EFFPJ = 0;
    s.EFFPS = 128;
    s.EFFOPT = 0;
    s.EFFPK = s.EFFPL = s.EFFPM = s.EFFPN = s.EFFPO = s.EFFPP = 128;
    s.EFFPQ = s.EFFPR = 255;
    s.EFFOPEN = 0;
    s.EFFOPNDUR = 10;
    s.EFFCLOSE = 0;
    s.EFFCLSDUR = 10;
    s.EFFADR = 0;
  }
}

}  // namespace zelvan::effects
