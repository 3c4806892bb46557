// The operating mode the device reports (MTRXMOD, EDSEB).
#pragma once

namespace zelvan::core {

enum class OperatingMode { Mixer, Matrix, EmbeddedSoftEdge };

}  // namespace zelvan::core
