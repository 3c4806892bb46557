/*
 * Answers the control surfaces' requests through the main window. Label lookups read the shell's
 * label customisation, and the other actions reach widgets through the effects and signal
 * features' panels. Each action returns false when the feature, its panels or the widget is
 * absent, so a remote request does nothing where the window has nothing to act on.
 */
#include "app/window_control_host.h"

#include <QSlider>
#include <QToolButton>

#include "panel/effects/effects_feature.h"
#include "app/labels.h"
#include "panel/signal/signal_feature.h"
#include "app/tzelvan_main.h"
#include "panel/effects/effect_keys.h"
#include "panel/effects/effects_panels.h"
#include "panel/signal/signal_panels.h"
#include "panel/signal/transition_panel.h"

namespace zelvan::app {

QString TWindowControlHost::inputLabel(int n) const {
  return shell_.labels().name(TLabelCustomisation::Group::Input, n);
}

QString TWindowControlHost::outputLabel(int n) const {
  return shell_.labels().name(TLabelCustomisation::Group::Output, n);
}

// A failure reason is written only when the caller passes a place for it. A key that does not
// exist and a key that exists but is disabled get different messages.
bool TWindowControlHost::pressEffectKey(int key, QString* error) {
  auto* effects = shell_.feature<effects::TEffectsFeature>();
  zelvan::effects::TEffectKeys* keys = effects && effects->panels() ? effects->panels()->keys() : nullptr;
  if (!keys || !keys->SpeedButton_Effet(key)) {
    if (error) *error = QStringLiteral("there is no effect key %1").arg(key);
    return false;
  }
  if (!keys->SpeedButton_Effet(key)->isEnabled()) {
    if (error) *error = QStringLiteral("effect key %1 is disabled for this model or mode").arg(key);
    return false;
  }
  keys->pressKey(key);
  return true;
}

bool TWindowControlHost::moveTBar(int position) {
  auto* signal = shell_.feature<signal::TSignalFeature>();
  zelvan::signal::TTransitionPanel* t = signal && signal->panels() ? signal->panels()->transition() : nullptr;
  if (!t || !t->TBar()) return false;
  // The slider clamps the value to its own range. When the value changes, whatever is connected to
  // valueChanged runs.
  t->TBar()->setValue(position);
  return true;
}

}  // namespace zelvan::app
