// Where the embedded soft-edge mode runs among the features: its report
// routines follow every panel feature's (the effects' are at 500) and come
// before the maintenance tools' (800): a lost connection ends a curve
// upload before the LAN dialog follows. Its tick step follows the effect
// animation's (12).
#pragma once

#include "core/report_router.h"
#include "core/tick_schedule.h"

namespace zelvan::softedge {

constexpr core::RoutePos kSoftEdgeRoutes{700};

constexpr core::TickStep kEmbeddedTakeStep{13};  // the embedded soft-edge TAKE frame blinks

}  // namespace zelvan::softedge
