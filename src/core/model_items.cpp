/*
 * Stores each declared item under its kind and frame, ignoring nullptr.
 */
#include "core/model_items.h"

namespace zelvan::core {

void TModelItems::declare(ModelItem kind, QObject* item, int frame) {
  if (item) items_[{kind, frame}].emplace_back(item);
}

}  // namespace zelvan::core
