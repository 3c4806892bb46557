// Where logo and frame keying runs among the features: its report routines
// follow the signal panels' (300) and come before the effects' (500). Its
// tick steps share the shell's store progress (3) and status blink (4)
// steps and run after them (the shell adds its steps first); the Main logo
// transparency slider follows the pointer last of all.
#pragma once

#include "core/report_router.h"
#include "core/tick_schedule.h"

namespace zelvan::keying {

constexpr core::RoutePos kKeyingRoutes{400};

constexpr core::TickStep kStoreProgressStep{3};       // store progress, once per storing output
constexpr core::TickStep kLogoStatusStep{4};          // logo status blinkers
constexpr core::TickStep kTransparencySliderStep{14};  // the Main logo transparency slider

}  // namespace zelvan::keying
