// What the control actions need from the program around them that the
// device link does not hold: the operator's labels, the effect keys and
// the T-bar. The windowed program answers from its windows; the headless
// one from the customization file (FileControlHost).
#pragma once

#include <QString>

namespace zelvan::control {

class ControlHost {
 public:
  virtual ~ControlHost() = default;
  // The operator's name of input 1..8 and output 1..2.
  virtual QString inputLabel(int n) const = 0;
  virtual QString outputLabel(int n) const = 0;
  // Presses effect key 1..6 as the operator would. False, with `error` set,
  // when it cannot.
  virtual bool pressEffectKey(int key, QString* error) = 0;
  // Moves the T-bar to 0..255 through its own control; false when there is
  // none (the actions then write the position themselves, paced).
  virtual bool moveTBar(int position) {
    (void)position;
    return false;
  }
};

}  // namespace zelvan::control
