// Where the maintenance tools run among the features: the About window and
// the LAN dialogs follow every panel feature's routines (the soft-edge
// mode's are at 700).
#pragma once

#include "core/report_router.h"

namespace zelvan::tools {

constexpr core::RoutePos kToolsRoutes{800};

}  // namespace zelvan::tools
