/*
 * Forwards register writes and device-model queries to the link. When no link is set, send does
 * nothing and both queries answer false. Values are cast to uint32_t, so a negative value wraps
 * modulo 2^32.
 */
#include "panel/effects/effects_context.h"

#include "device/zelvan_d.h"

namespace zelvan::effects {

void TEffectsContext::send(int reg, int64_t value) const {
  if (!link) return;
  link->SendRegister(reg, static_cast<uint32_t>(value));
}

bool TEffectsContext::model36() const { return link && link->DEV() == 36; }
bool TEffectsContext::embeddedSoftEdge() const { return link && link->EDSEB(); }

}  // namespace zelvan::effects
