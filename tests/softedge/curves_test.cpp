// The soft-edge curves: the linear defaults, swap, the drawn path, the
// samples read column by column from the rasterised curve, To PolyLine and
// the upload table, against values worked out by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "panel/softedge/softedge_curves.h"

namespace zelvan::softedge {
namespace {

TCurve polyline(std::array<TCurvePoint, 10> pts) {
  TCurve c;
  c.poly = pts;
  return c;
}

// Polyline points i = 1..10 at (23i, y).
TCurve flatPolyline(int y) {
  std::array<TCurvePoint, 10> pts{};
  for (int i = 1; i <= 10; ++i) pts[static_cast<size_t>(i - 1)] = {23 * i, y};
  return polyline(pts);
}

// (0,0) -> (-40,40) -> (60,307) -> (150,150) eight times -> (257,257): a
// piece going backwards, a corner on the top row, a piece going down.
TCurve backwardsPolyline() {
  std::array<TCurvePoint, 10> pts{};
  pts.fill({150, 150});
  pts[0] = {-40, 40};
  pts[1] = {60, 307};
  return polyline(pts);
}

Samples descending() {  // s[x] = 254 - x: every entry tells which sample it took
  Samples s{};
  for (int x = 0; x < 256; ++x) s[static_cast<size_t>(x)] = 254 - x;
  return s;
}

// ---------------------------------------------------------------------------
// The two curves

TEST(SoftEdgeCurves, StartLinearWithCurveZeroAndBezier) {
  const TSoftEdgeCurves curves;
  EXPECT_EQ(curves.currentNumber(), 0);
  EXPECT_EQ(curves.type(), CurveType::Bezier);
  for (const TCurve* c : {&curves.current(), &curves.other()}) {
    EXPECT_EQ(c->bezier[0], (TCurvePoint{85, 85}));
    EXPECT_EQ(c->bezier[1], (TCurvePoint{170, 170}));
    EXPECT_EQ(c->poly[0], (TCurvePoint{23, 23}));
    EXPECT_EQ(c->poly[4], (TCurvePoint{115, 115}));
    EXPECT_EQ(c->poly[9], (TCurvePoint{230, 230}));
  }
}

TEST(SoftEdgeCurves, LinearButtonsResetOnlyTheirPartOfTheCurrentCurve) {
  TSoftEdgeCurves curves;
  curves.current().bezier[0] = {10, 300};
  curves.current().poly[3] = {-50, 0};
  curves.other().bezier[1] = {1, 2};
  curves.other().poly[0] = {3, 4};

  curves.bezierLinear();
  EXPECT_EQ(curves.current().bezier[0], (TCurvePoint{85, 85}));
  EXPECT_EQ(curves.current().poly[3], (TCurvePoint{-50, 0}));  // polyline untouched
  curves.polyLinear();
  EXPECT_EQ(curves.current().poly[3], (TCurvePoint{92, 92}));
  // The other curve keeps its edits.
  EXPECT_EQ(curves.other().bezier[1], (TCurvePoint{1, 2}));
  EXPECT_EQ(curves.other().poly[0], (TCurvePoint{3, 4}));
}

TEST(SoftEdgeCurves, SwapExchangesCurvesAndFlipsTheNumber) {
  TSoftEdgeCurves curves;
  curves.current().bezier[1] = {200, 20};
  curves.other().poly[9] = {257, 0};
  curves.setType(CurveType::PolyLine);

  curves.swap();
  EXPECT_EQ(curves.currentNumber(), 1);
  EXPECT_EQ(curves.current().poly[9], (TCurvePoint{257, 0}));
  EXPECT_EQ(curves.current().bezier[1], (TCurvePoint{170, 170}));
  EXPECT_EQ(curves.other().bezier[1], (TCurvePoint{200, 20}));
  EXPECT_EQ(curves.other().poly[9], (TCurvePoint{230, 230}));
  EXPECT_EQ(curves.type(), CurveType::PolyLine);  // the type is the window's, not the curve's

  curves.swap();
  EXPECT_EQ(curves.currentNumber(), 0);
  EXPECT_EQ(curves.current().bezier[1], (TCurvePoint{200, 20}));
}

// ---------------------------------------------------------------------------
// The drawn path

TEST(SoftEdgePath, PolylineRunsThroughItsPointsInPixels) {
  const std::vector<QPointF> path = TSoftEdgeCurves::pixelPath(backwardsPolyline(), CurveType::PolyLine);
  ASSERT_EQ(path.size(), 12u);
  EXPECT_EQ(path[0], QPointF(50, 307));   // graph origin
  EXPECT_EQ(path[1], QPointF(10, 267));   // (-40, 40)
  EXPECT_EQ(path[2], QPointF(110, 0));    // (60, 307) on the top row
  EXPECT_EQ(path[3], QPointF(200, 157));  // (150, 150)
  EXPECT_EQ(path[11], QPointF(307, 50));  // graph (257, 257)
}

TEST(SoftEdgePath, BezierFollowsTheCubicInSteepSmallSteps) {
  TCurve c;
  c.bezier = {TCurvePoint{0, 257}, TCurvePoint{0, 257}};
  const std::vector<QPointF> path = TSoftEdgeCurves::pixelPath(c, CurveType::Bezier);
  ASSERT_GT(path.size(), 257u);
  EXPECT_EQ(path.front(), QPointF(50, 307));
  EXPECT_EQ(path.back(), QPointF(307, 50));
  for (size_t i = 1; i < path.size(); ++i) {
    EXPECT_LE(std::abs(path[i].x() - path[i - 1].x()), 1.0);
    EXPECT_LE(std::abs(path[i].y() - path[i - 1].y()), 1.0);
    // On x = 257 t^3, y = 257 (1 - (1 - t)^3).
    const double t = std::cbrt((path[i].x() - 50) / 257);
    EXPECT_NEAR(307 - path[i].y(), 257 * (1 - std::pow(1 - t, 3)), 1e-6);
  }
}

TEST(SoftEdgePath, LinearBezierStaysOnTheDiagonal) {
  const TSoftEdgeCurves curves;
  for (const QPointF& p : TSoftEdgeCurves::graphPath(curves.current(), CurveType::Bezier))
    EXPECT_EQ(p.x(), p.y());
}

// ---------------------------------------------------------------------------
// Samples

TEST(SoftEdgeSamples, LinearCurvesSampleXAtX) {
  // Column x + 51 holds graph (x + 1, x + 1) at row 306 - x: 307 - (306 - x + 1) = x.
  const TSoftEdgeCurves curves;
  const Samples bezier = TSoftEdgeCurves::sample(curves.current(), CurveType::Bezier);
  const Samples poly = TSoftEdgeCurves::sample(curves.current(), CurveType::PolyLine);
  for (int x = 0; x < 256; ++x) {
    EXPECT_EQ(bezier[static_cast<size_t>(x)], x) << "Bezier column " << x;
    EXPECT_EQ(poly[static_cast<size_t>(x)], x) << "polyline column " << x;
  }
  EXPECT_EQ(curves.sample(), bezier);
}

TEST(SoftEdgeSamples, SteepPolylineReachesTheTopAtColumn23) {
  // First segment (0,0) -> (23,257): 257 steps, step k at (round(23k/257), k).
  // Graph column c first appears at k = ceil((2c - 1) * 257 / 46); sample c - 1 is k - 1.
  const Samples s = TSoftEdgeCurves::sample(flatPolyline(257), CurveType::PolyLine);
  EXPECT_EQ(s[0], 5);     // k = ceil(5.59) = 6
  EXPECT_EQ(s[1], 16);    // k = ceil(16.76) = 17
  EXPECT_EQ(s[2], 27);    // k = ceil(27.93) = 28
  EXPECT_EQ(s[10], 117);  // k = ceil(117.33) = 118
  EXPECT_EQ(s[21], 240);  // k = ceil(240.24) = 241
  EXPECT_EQ(s[22], 251);  // k = ceil(251.41) = 252
  for (int x = 23; x < 256; ++x) EXPECT_EQ(s[static_cast<size_t>(x)], 255) << x;
}

TEST(SoftEdgeSamples, BottomRowIsKeptAtZero) {
  // Along y = 0 a column's lowest pixel is on row 307, which reads as -1: kept at 0.
  // Last segment (230,0) -> (257,257): column c first at k = ceil((c - 230.5) * 257 / 27).
  const Samples s = TSoftEdgeCurves::sample(flatPolyline(0), CurveType::PolyLine);
  for (int x = 0; x < 230; ++x) EXPECT_EQ(s[static_cast<size_t>(x)], 0) << x;
  EXPECT_EQ(s[230], 4);    // k = ceil(4.76) = 5
  EXPECT_EQ(s[240], 99);   // k = ceil(99.94) = 100
  EXPECT_EQ(s[255], 242);  // k = ceil(242.72) = 243
}

TEST(SoftEdgeSamples, BackwardsPolylineTakesEachColumnsLowestPixel) {
  // (-40,40) -> (60,307): 267 steps at (-40 + round(100k/267), 40 + k); column c
  // first at k = ceil((2c + 79) * 267 / 200).
  // (60,307) -> (150,150): 157 steps at (60 + round(90k/157), 307 - k); the lowest
  // pixel of column c is the last k with 90k/157 < c - 59.5.
  const Samples s = TSoftEdgeCurves::sample(backwardsPolyline(), CurveType::PolyLine);
  EXPECT_EQ(s[0], 148);    // k = 109, y = 149
  EXPECT_EQ(s[10], 174);   // k = 135, y = 175
  EXPECT_EQ(s[40], 254);   // k = 215, y = 255
  EXPECT_EQ(s[41], 255);   // k = 218, y = 258: above the frame
  EXPECT_EQ(s[59], 255);   // the corner on the top row
  EXPECT_EQ(s[60], 255);   // going down: k = 2, y = 305
  EXPECT_EQ(s[89], 253);   // k = 53, y = 254
  EXPECT_EQ(s[99], 236);   // k = 70, y = 237
  EXPECT_EQ(s[149], 149);  // reaches (150,150)
  EXPECT_EQ(s[150], 150);  // then the diagonal to (257,257)
  EXPECT_EQ(s[200], 200);
  EXPECT_EQ(s[255], 255);
}

TEST(SoftEdgeSamples, HalvesRoundUpInGraphUnits) {
  // (0,0) -> (1,2): the middle step (0.5, 1) goes to (1, 1), so column 1's lowest pixel is y = 1.
  // (1,2) -> (257,257): 256 steps at (1 + k, 2 + round(255k/256)); k = 128 is exactly 127.5 -> 128.
  std::array<TCurvePoint, 10> pts{};
  pts.fill({257, 257});
  pts[0] = {1, 2};
  const Samples s = TSoftEdgeCurves::sample(polyline(pts), CurveType::PolyLine);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[1], 2);      // 2 + round(0.996) - 1
  EXPECT_EQ(s[128], 129);  // 2 + 128 - 1
  EXPECT_EQ(s[255], 255);  // 2 + round(254.004) - 1
}

TEST(SoftEdgeSamples, BezierWithBothControlPointsTopLeft) {
  // x = 257 t^3, y = 257 (1 - (1 - t)^3); column x + 1 starts at t = ((x + 0.5) / 257)^(1/3)
  // and the sample is round(y(t)) - 1, give or take the rounding of the pixel.
  TCurve c;
  c.bezier = {TCurvePoint{0, 257}, TCurvePoint{0, 257}};
  const Samples s = TSoftEdgeCurves::sample(c, CurveType::Bezier);
  EXPECT_NEAR(s[0], 84, 1);     // t = 0.1248, y = 84.73
  EXPECT_NEAR(s[1], 114, 1);    // t = 0.1800, y = 115.32
  EXPECT_NEAR(s[4], 152, 1);    // t = 0.2597, y = 152.72
  EXPECT_NEAR(s[10], 184, 1);   // t = 0.3444, y = 184.59
  EXPECT_NEAR(s[32], 224, 1);   // t = 0.5019, y = 225.25
  EXPECT_NEAR(s[64], 243, 1);   // t = 0.6308, y = 244.06
  EXPECT_NEAR(s[128], 254, 1);  // t = 0.7937, y = 254.74
  EXPECT_EQ(s[199], 255);       // t = 0.9190, y = 256.86 rounds to the frame's top
  EXPECT_EQ(s[255], 255);
}

TEST(SoftEdgeSamples, PointsOutsideTheRangeAreClampedNotTrusted) {
  TCurve wild;
  wild.bezier = {TCurvePoint{INT_MIN, INT_MAX}, TCurvePoint{INT_MAX, INT_MIN}};
  wild.poly.fill({INT_MAX, INT_MIN});
  TCurve clamped;
  clamped.bezier = {TCurvePoint{-50, 307}, TCurvePoint{257, 0}};
  clamped.poly.fill({257, 0});
  EXPECT_EQ(TSoftEdgeCurves::sample(wild, CurveType::Bezier),
            TSoftEdgeCurves::sample(clamped, CurveType::Bezier));
  EXPECT_EQ(TSoftEdgeCurves::sample(wild, CurveType::PolyLine),
            TSoftEdgeCurves::sample(clamped, CurveType::PolyLine));
  // Polyline (0,0) -> (257,0) ten times -> (257,257): the bottom row, then the right edge.
  const Samples s = TSoftEdgeCurves::sample(wild, CurveType::PolyLine);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[255], 0);
  EXPECT_LT(TSoftEdgeCurves::graphPath(wild, CurveType::Bezier).size(), 1000u);
}

// ---------------------------------------------------------------------------
// To PolyLine

TEST(SoftEdgeToPolyLine, LinearBezierGivesDiagonalPoints) {
  TSoftEdgeCurves curves;
  curves.current().poly.fill({0, 0});
  curves.toPolyLine();
  EXPECT_EQ(curves.type(), CurveType::PolyLine);
  const int xs[10] = {23, 46, 70, 93, 116, 139, 162, 185, 209, 232};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(curves.current().poly[static_cast<size_t>(i)], (TCurvePoint{xs[i], xs[i]}));
  EXPECT_EQ(curves.current().bezier[0], (TCurvePoint{85, 85}));
  EXPECT_EQ(curves.other(), TSoftEdgeCurves().other());
}

TEST(SoftEdgeToPolyLine, SamplesThePolylineAsDrawn) {
  // On the bottom polyline only x = 232 is past (230, 0): k = ceil(2.5 * 257 / 27) = 24, sample 23.
  TSoftEdgeCurves curves;
  curves.current() = flatPolyline(0);
  curves.setType(CurveType::PolyLine);
  curves.toPolyLine();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(curves.current().poly[static_cast<size_t>(i)].y, 0) << i;
  EXPECT_EQ(curves.current().poly[8], (TCurvePoint{209, 0}));
  EXPECT_EQ(curves.current().poly[9], (TCurvePoint{232, 23}));
}

// ---------------------------------------------------------------------------
// Upload table

TEST(SoftEdgeTable, SizeZeroIsAllFull) {
  const Table t = TSoftEdgeCurves::buildTable(descending(), 0);
  for (uint8_t e : t) EXPECT_EQ(e, 255);
  EXPECT_EQ(TSoftEdgeCurves::firstFull(t), 0);
}

TEST(SoftEdgeTable, SizeTwoStepsBy51) {
  const Table t = TSoftEdgeCurves::buildTable(descending(), 2);
  EXPECT_EQ(t[0], 254 - 51);
  EXPECT_EQ(t[1], 254 - 102);
  EXPECT_EQ(t[2], 254 - 153);
  EXPECT_EQ(t[3], 254 - 204);
  for (size_t i = 4; i < t.size(); ++i) EXPECT_EQ(t[i], 255) << i;
  EXPECT_EQ(TSoftEdgeCurves::firstFull(t), 4);
  // With the linear curve: 51, 102, 153, 204.
  const Table lin = TSoftEdgeCurves::buildTable(TSoftEdgeCurves().sample(), 2);
  EXPECT_EQ((std::array<uint8_t, 5>{lin[0], lin[1], lin[2], lin[3], lin[4]}),
            (std::array<uint8_t, 5>{51, 102, 153, 204, 255}));
}

TEST(SoftEdgeTable, Size255SpreadsOver511Entries) {
  // n = 511: entry i takes sample round((i + 1) * 255 / 511).
  const Table t = TSoftEdgeCurves::buildTable(descending(), 255);
  EXPECT_EQ(t[0], 254);          // 0.499 -> 0
  EXPECT_EQ(t[1], 253);          // 0.998 -> 1
  EXPECT_EQ(t[2], 253);          // 1.497 -> 1
  EXPECT_EQ(t[3], 252);          // 1.996 -> 2
  EXPECT_EQ(t[255], 254 - 128);  // 127.75 -> 128
  EXPECT_EQ(t[508], 0);          // 254.002 -> 254
  EXPECT_EQ(t[509], 255);        // 254.501 -> 255
  EXPECT_EQ(t[510], 255);
  EXPECT_EQ(t[511], 255);
  EXPECT_EQ(TSoftEdgeCurves::firstFull(t), 509);
}

TEST(SoftEdgeTable, LargeSizesNeverReachTheTop) {
  // n = 2001: entry 2 is 0.382 -> 0, entry 3 is 0.510 -> 1, entry 510 is 65.12 -> 65.
  const Table t = TSoftEdgeCurves::buildTable(descending(), 1000);
  EXPECT_EQ(t[2], 254);
  EXPECT_EQ(t[3], 253);
  EXPECT_EQ(t[510], 254 - 65);
  EXPECT_EQ(t[511], 255);
  EXPECT_EQ(TSoftEdgeCurves::firstFull(t), 511);
  // 2 * EDGSIZ + 1 does not fit 32 bits: every entry is sample 0.
  for (uint32_t size : {0x80000000u, 0xFFFFFFFFu}) {
    const Table h = TSoftEdgeCurves::buildTable(descending(), size);
    for (size_t i = 0; i < 511; ++i) EXPECT_EQ(h[i], 254) << i;
    EXPECT_EQ(h[511], 255);
    EXPECT_EQ(TSoftEdgeCurves::firstFull(h), 511);
  }
}

TEST(SoftEdgeTable, RampEndsExactlyAfter2SizeEntries) {
  // For EDGSIZ 1..254 (n <= 509) entry 2 * EDGSIZ - 1 stands for 255 - 255 / n,
  // below 254.5, and entry 2 * EDGSIZ for exactly 255: the ramp has n - 1 entries.
  for (uint32_t size = 1; size < 255; ++size) {
    const Table t = TSoftEdgeCurves::buildTable(descending(), size);
    ASSERT_EQ(TSoftEdgeCurves::firstFull(t), static_cast<int>(2 * size)) << size;
  }
}

TEST(SoftEdgeTable, CurveFullBeforeTheRampEndStopsEarly) {
  // The steep polyline is 255 from sample 23: with n = 511 entry 44 takes
  // sample round(22.46) = 22 (251) and entry 45 sample round(22.95) = 23.
  const Samples s = TSoftEdgeCurves::sample(flatPolyline(257), CurveType::PolyLine);
  const Table t = TSoftEdgeCurves::buildTable(s, 255);
  EXPECT_EQ(t[0], 5);
  EXPECT_EQ(t[44], 251);
  EXPECT_EQ(t[45], 255);
  EXPECT_EQ(TSoftEdgeCurves::firstFull(t), 45);
}

TEST(SoftEdgeTable, SamplesOutsideAByteAreClamped) {
  Samples s{};
  s[51] = -7;
  s[102] = 300;
  const Table t = TSoftEdgeCurves::buildTable(s, 2);
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[1], 255);
  EXPECT_EQ(TSoftEdgeCurves::firstFull(t), 1);
  Table none{};
  EXPECT_EQ(TSoftEdgeCurves::firstFull(none), 511);
}

}  // namespace
}  // namespace zelvan::softedge
