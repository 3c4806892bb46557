// What the control surface fuzzers share: the control actions and feedback
// over a link without a device, built once for every input.
#pragma once

#include <QCoreApplication>

#include "control/control_actions.h"
#include "control/feedback_model.h"
#include "fuzz_support.h"

namespace control_fuzz {

// Labels as the defaults; an effect key is never pressed, since the link is
// never Ready here.
struct Host final : zelvan::control::ControlHost {
  QString inputLabel(int n) const override { return QStringLiteral("Input %1").arg(n); }
  QString outputLabel(int n) const override { return QStringLiteral("Output %1").arg(n); }
  bool pressEffectKey(int, QString*) override {
    CHECK(false);
    return false;
  }
};

struct Rig {
  explicit Rig(char* name) : argv{name, nullptr}, app(argc, argv) {}
  int argc = 1;
  char* argv[2];
  QCoreApplication app;
  TZelvan_d link;
  Host host;
  zelvan::control::TFeedbackModel feedback{link, host};
  zelvan::control::TControlActions actions{link, host, feedback};
};

}  // namespace control_fuzz
