// Where the shell's own routines and tick steps run among the features':
// its routines (identity, connection, menus, the operating mode) come before
// every feature's (the signal panels start at 300), and the option word's
// layout after every feature's (the tools end at 800). Its tick steps
// frame the features': the no-device step first, the store progress and
// status blink before the keying's steps of the same number, the no-signal
// countdown and the update notice after the signal panels' (up to 9).
#pragma once

#include "core/report_router.h"
#include "core/tick_schedule.h"

namespace zelvan::app {

constexpr core::RoutePos kShellRoutes{100};
constexpr core::RoutePos kShellLastRoutes{900};

constexpr core::TickStep kNoDeviceStep{1};       // busy link, About picture cycle, label blink
constexpr core::TickStep kStoreProgressStep{3};  // store progress, once per storing output
constexpr core::TickStep kStatusBlinkStep{4};    // the status blink the logo status follows
constexpr core::TickStep kNoSignalStep{10};      // no-signal texts count down
constexpr core::TickStep kUpdateNoticeStep{11};  // the update notice counts down

}  // namespace zelvan::app
