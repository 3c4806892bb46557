// The windowed program's answers to the control actions: the labels the
// Customize menu keeps, the effect keys of the Effects page (a remote press
// is the operator's click: the key goes down, the page follows and the
// key's memory is sent) and the T-bar of the transition panel.
#pragma once

#include "control/control_host.h"

class TZelvan_main;

namespace zelvan::app {

class TWindowControlHost : public zelvan::control::ControlHost {
 public:
  explicit TWindowControlHost(TZelvan_main& shell) : shell_(shell) {}

  QString inputLabel(int n) const override;
  QString outputLabel(int n) const override;
  bool pressEffectKey(int key, QString* error) override;
  bool moveTBar(int position) override;

 private:
  TZelvan_main& shell_;
};

}  // namespace zelvan::app
