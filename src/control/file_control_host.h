// The headless program's answers to the control actions: the labels and the
// effect key memories as the customization file of the working directory
// holds them (the defaults when it is missing or not valid), read once at
// start-up. An effect key sends its memory in the order a key press of the
// Effects page sends it; the page's own corrections of a key (the kind's
// animation refresh) and the key's look are the windowed program's only.
#pragma once

#include <array>

#include "control/control_host.h"
#include "device/zelvan_d.h"
#include "panel/effects/effect_memory.h"

namespace zelvan::control {

class FileControlHost : public ControlHost {
 public:
  FileControlHost(TZelvan_d& link, const QString& customizationPath);

  bool loaded() const { return m_loaded; }
  QString inputLabel(int n) const override;
  QString outputLabel(int n) const override;
  bool pressEffectKey(int key, QString* error) override;

 private:
  TZelvan_d& m_link;
  bool m_loaded = false;
  std::array<QString, 8> m_inputs;
  std::array<QString, 2> m_outputs;
  zelvan::effects::EffectKeyMemory m_effects;
};

}  // namespace zelvan::control
