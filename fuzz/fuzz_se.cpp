// Arbitrary bytes as a ".se" soft-edge curve file. A rejected file must
// leave the curves exactly as they were; an accepted one must come back
// unchanged through the writer and the reader again.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "panel/softedge/softedge_file.h"

using namespace zelvan::softedge;

namespace {
bool same(const TSoftEdgeCurves& a, const TSoftEdgeCurves& b) {
  return a.current() == b.current() && a.other() == b.other() && a.currentNumber() == b.currentNumber() &&
         a.type() == b.type();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // Start from edited, swapped curves so that "nothing changed" means something.
  TSoftEdgeCurves curves;
  curves.current().bezier[0] = {-7, 300};
  curves.current().poly[5] = {250, 3};
  curves.swap();
  curves.setType(CurveType::PolyLine);
  const TSoftEdgeCurves before = curves;

  QString error;
  if (!readSeFile(bytes, QStringLiteral("fuzz.se"), curves, &error)) {
    if (!same(curves, before) || error.isEmpty()) std::abort();
    return 0;
  }
  if (curves.currentNumber() != before.currentNumber() || curves.type() != before.type()) std::abort();
  for (const TCurve* c : {&curves.current(), &curves.other()}) {
    for (const TCurvePoint& p : c->bezier)
      if (!pointInRange(p)) std::abort();
    for (const TCurvePoint& p : c->poly)
      if (!pointInRange(p)) std::abort();
  }
  TSoftEdgeCurves again;
  if (!readSeFile(seFileBytes(curves), QStringLiteral("fuzz.se"), again, &error)) std::abort();
  if (again.current() != curves.current() || again.other() != curves.other()) std::abort();
  // The curves read draw and sample without trouble.
  (void)TSoftEdgeCurves::buildTable(curves.sample(), 255);
  return 0;
}
