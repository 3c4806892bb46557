// The adjustment triple of the signal panels: a register control (scroll
// bars, edit fields, a device register) bound to the signal link. The
// field shows the register as a decimal number, or, when `converted`, on
// the display scale of Conversion1. One triple may carry several views
// (the Brightness and Black level rows share BRGTM; the logo tabs carry
// second copies of position and size).
#pragma once

#include "panel/signal/signal_context.h"
#include "widgets/register_control.h"

namespace zelvan::signal {

class TAdjustTriple : public zelvan::ui::TRegisterControl {
  Q_OBJECT

 public:
  // The field accepts acceptMin..acceptMax.
  TAdjustTriple(TSignalContext& ctx, int reg, bool converted, int acceptMin, int acceptMax, QObject* parent);
};

}  // namespace zelvan::signal
