// Where the effects run among the features: their report routines follow
// the keying's (400) and so the signal panels' (300): on EFFON the T-bar
// turns round first, then the effect controls lock or unlock. Their tick
// step comes after the shell's update notice (11).
#pragma once

#include "core/report_router.h"
#include "core/tick_schedule.h"

namespace zelvan::effects {

constexpr core::RoutePos kEffectsRoutes{500};

constexpr core::TickStep kEffectAnimationStep{12};  // effect animation requests

}  // namespace zelvan::effects
