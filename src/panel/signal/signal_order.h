// Where the signal path panels run among the features: their report
// routines follow the shell's own (identity, connection, menus) and come
// before every other feature's, so that the logo, effect and Matrix
// routines of a register see the signal panels already updated. Their tick
// steps: freeze buttons, then (after the logo store and status steps) the
// input buttons, TAKE and the PIP switches.
#pragma once

#include "core/report_router.h"
#include "core/tick_schedule.h"

namespace zelvan::signal {

constexpr core::RoutePos kSignalRoutes{300};

constexpr core::TickStep kFreezeStep{2};       // freeze buttons blink
constexpr core::TickStep kInputsStep{5};       // Matrix rows, last pending Main input, input buttons
constexpr core::TickStep kTakeStep{8};         // TAKE blinks while an effect runs
constexpr core::TickStep kPipSwitchesStep{9};  // PIP switch buttons during a PIP take

}  // namespace zelvan::signal
