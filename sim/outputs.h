// The device's two outputs, Main and Preview, run the same logic on their
// own twin registers; the registers of each come from the catalogue's twin
// table (device/twins.h).
#pragma once

#include "device/twins.h"

namespace zsim {

enum class Output { Main = 0, Preview = 1 };

inline const zelvan::OutputRegs& outputRegisters(Output o) { return zelvan::regs(o == Output::Main ? 1 : 2); }

inline Output otherOutput(Output o) { return o == Output::Main ? Output::Preview : Output::Main; }

}  // namespace zsim
