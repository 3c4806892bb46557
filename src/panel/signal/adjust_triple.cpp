/*
 * Builds the register control for one adjustment. It reads and writes its register through the
 * context's link and, when converted, maps between register values and field text through
 * Conversion1.
 */
#include "panel/signal/adjust_triple.h"

#include <algorithm>

#include "device/zelvan_d.h"
#include "widgets/tconversion.h"

namespace zelvan::signal {

namespace {

// Both lambdas capture ctx by reference, so the context must outlive every control built from this
// link. Writes are narrowed to uint32_t.
zelvan::ui::TRegisterLink signalLink(TSignalContext& ctx) {
  return {[&ctx](int reg) -> std::optional<uint32_t> { return ctx.link->registerValue(reg); },
          [&ctx](int reg, int64_t v) { ctx.link->SendRegister(reg, static_cast<uint32_t>(v)); }};
}

}  // namespace

TAdjustTriple::TAdjustTriple(TSignalContext& ctx, int reg, bool converted, int acceptMin, int acceptMax,
                             QObject* parent)
    : TRegisterControl(reg, signalLink(ctx), Source::Device, parent) {
  setAccepted(acceptMin, acceptMax);
  if (!converted) return;
  // Conversion1 may come and go with the output format: looked up each time.
  setFieldText(
      [&ctx](int64_t v) {
        // Values above 0x7FFFFFFF are clamped before the narrowing to int32_t. Without Conversion1
        // the field shows plain decimal.
        return ctx.Conversion1 ? ctx.Conversion1->PositionDriver(static_cast<int32_t>(std::min<int64_t>(v, 0x7FFFFFFF)))
                               : QString::number(v);
      },
      [&ctx](int64_t typed) {
        const auto t = static_cast<int32_t>(typed);
        return ctx.Conversion1 ? int64_t{ctx.Conversion1->PositionAffichage(t)} : int64_t{t};
      });
}

}  // namespace zelvan::signal
