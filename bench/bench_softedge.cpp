// Soft-edge curve model: sampling the drawn curve and building the upload
// table, as "Send" does, for a Bezier and a polyline curve (budget: 2 ms).
#include <benchmark/benchmark.h>

#include "panel/softedge/softedge_curves.h"

namespace {

using zelvan::softedge::CurveType;
using zelvan::softedge::TCurve;
using zelvan::softedge::TSoftEdgeCurves;

// A steep Bezier (control points in the top left corner: the longest
// flattened path the editing range allows) and a polyline that goes back
// and forth across the box.
TCurve benchCurve() {
  TCurve c;
  c.bezier = {zelvan::softedge::TCurvePoint{-50, 307}, zelvan::softedge::TCurvePoint{257, 0}};
  for (int i = 0; i < 10; ++i) c.poly[static_cast<size_t>(i)] = {i % 2 ? 257 : -50, i % 2 ? 0 : 307};
  return c;
}

void sampleAndTable(benchmark::State& state, CurveType type) {
  const TCurve curve = benchCurve();
  for (auto _ : state) {
    const auto samples = TSoftEdgeCurves::sample(curve, type);
    const auto table = TSoftEdgeCurves::buildTable(samples, 255);
    benchmark::DoNotOptimize(table);
    benchmark::DoNotOptimize(TSoftEdgeCurves::firstFull(table));
  }
}

void BM_SoftEdgeSendBezier(benchmark::State& state) {
  sampleAndTable(state, CurveType::Bezier);
}
void BM_SoftEdgeSendPolyLine(benchmark::State& state) {
  sampleAndTable(state, CurveType::PolyLine);
}

BENCHMARK(BM_SoftEdgeSendBezier)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftEdgeSendPolyLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
