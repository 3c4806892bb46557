/*
 * Builds the headless program's labels and effect key memories. The constructor fills the default
 * names, then overlays the non-empty names and the effect memories of a customization file that
 * reads and verifies. pressEffectKey replays one key's memory to the device link, one register at
 * a time.
 */
#include "control/file_control_host.h"

#include "app/customization_file.h"
#include "panel/effects/effect_tables.h"

namespace zelvan::control {

FileControlHost::FileControlHost(TZelvan_d& link, const QString& customizationPath) : m_link(link) {
  for (int n = 1; n <= 8; ++n) m_inputs[size_t(n - 1)] = app::defaultInputName(n);
  for (int n = 1; n <= 2; ++n) m_outputs[size_t(n - 1)] = app::defaultOutputName(n);
  const auto lines = app::IniLines::readFile(customizationPath);
  // A file that is missing or fails verification leaves every default in place and loaded() false.
  if (!lines || !app::verifyCustomization(*lines)) return;
  const app::LoadedCustomization file = app::readCustomization(*lines);
  for (int n = 1; n <= 8; ++n)
    if (!file.inputNames[size_t(n - 1)].isEmpty()) m_inputs[size_t(n - 1)] = file.inputNames[size_t(n - 1)];
  for (int n = 1; n <= 2; ++n)
    if (!file.outputNames[size_t(n - 1)].isEmpty()) m_outputs[size_t(n - 1)] = file.outputNames[size_t(n - 1)];
  app::readEffectMemory(*lines, m_effects);
  m_loaded = true;
}

QString FileControlHost::inputLabel(int n) const { return n >= 1 && n <= 8 ? m_inputs[size_t(n - 1)] : QString(); }
QString FileControlHost::outputLabel(int n) const { return n >= 1 && n <= 2 ? m_outputs[size_t(n - 1)] : QString(); }

bool FileControlHost::pressEffectKey(int key, QString* error) {
  if (key < 1 || key > 6) {
    if (error) *error = QStringLiteral("K must be 1 to 6");
    return false;
  }
  m_effects.setButtonEffect(key);
  const effects::EffectSlot& slot = m_effects.slot(key);
  // Each entry pairs a register with the slot field that feeds it, and the registers go out in the
  // list's order.
  for (const effects::EffectRegister& r : effects::keyDownOrder()) m_link.SendRegister(r.reg, uint32_t(slot.*r.member));
  return true;
}

}  // namespace zelvan::control
