// TTickSchedule: the steps of the one-second tick, run in step order.
//
// Like the report router, the schedule knows no feature: each feature
// declares the steps it adds (constants in its folder, e.g.
// `constexpr TickStep kFreezeStep{2}`) and the order between features is
// stated by the numbers they choose; the tick test states it once more.
// Steps with the same number run in the order they were added.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zelvan::core {

// A step's place in the tick; lower steps first.
enum class TickStep : int {};

class TTickSchedule {
 public:
  void add(TickStep step, const QString& name, std::function<void()> run);
  void run() const;
  // Step names in the order they run.
  QStringList names() const;

 private:
  struct Step {
    TickStep step;
    QString name;
    std::function<void()> run;
  };
  std::vector<Step> steps_;
};

}  // namespace zelvan::core
