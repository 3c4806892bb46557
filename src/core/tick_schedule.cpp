/*
 * Keeps the schedule's steps in a vector sorted by step number, so run() and names() just walk it
 * in order.
 */
#include "core/tick_schedule.h"

#include <algorithm>

namespace zelvan::core {

void TTickSchedule::add(TickStep step, const QString& name, std::function<void()> run) {
  if (!run) return;
  Step s{step, name, std::move(run)};
  // upper_bound finds the first step with a higher number, so adding a step 2 to steps 1, 2, 3
  // puts it after the existing 2 and before 3.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), step,
                             [](TickStep t, const Step& x) { return int(t) < int(x.step); });
  steps_.insert(at, std::move(s));
}

void TTickSchedule::run() const {
  for (const Step& s : steps_) s.run();
}

QStringList TTickSchedule::names() const {
  QStringList out;
  for (const Step& s : steps_) out << s.name;
  return out;
}

}  // namespace zelvan::core
