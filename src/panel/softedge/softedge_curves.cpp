#include "panel/softedge/softedge_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zelvan::softedge {

namespace {

// The rounding of the rasteriser: halves go up (floor(v + 0.5)), applied
// to graph x and graph y alike. Rounding in graph units rather than in
// pixel rows keeps a point that lies on the diagonal on the diagonal: the
// row axis points the other way, and rounding rows half up would put such
// a point one pixel below the line.
int roundHalfUp(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

// Per sampled column (graph x = 1..256, index graph x - 1) the lowest graph
// y of a curve pixel, i.e. the largest pixel row.
class TColumnRaster {
 public:
  static constexpr int kNone = std::numeric_limits<int>::max();

  TColumnRaster() { lowest_.fill(kNone); }

  void mark(int gx, int gy) {
    if (gx < 1 || gx > 256) return;
    int& low = lowest_[static_cast<size_t>(gx - 1)];
    low = std::min(low, gy);
  }

  // One segment of the path, walked in n equal steps with n the segment's
  // larger extent in x or y rounded up, so that no step is longer than one
  // unit in either direction; every step's rounded point is a curve pixel.
  // With integer end points (the polyline) (d * k) / n is one correctly
  // rounded division of exact integers: a quotient that is exactly a half
  // stays a half, and no other quotient is close enough to one to cross it.
  void segment(QPointF a, QPointF b) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const int n = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)))));
    for (int k = 0; k < n; ++k) mark(roundHalfUp(a.x() + dx * k / n), roundHalfUp(a.y() + dy * k / n));
    mark(roundHalfUp(b.x()), roundHalfUp(b.y()));
  }

  int lowest(int x) const { return lowest_[static_cast<size_t>(x)]; }

 private:
  std::array<int, 256> lowest_{};
};

std::vector<QPointF> bezierPath(TCurvePoint c1, TCurvePoint c2) {
  const std::array<QPointF, 4> p{QPointF(0, 0), QPointF(c1.x, c1.y), QPointF(c2.x, c2.y),
                                 QPointF(kEnd, kEnd)};
  // The derivative of a cubic Bezier is 3 times a blend of the control
  // polygon's edges, so no step of 1/N moves more than 3 * (longest edge
  // extent) / N in x or in y: with N = 3 * that extent every step is at most
  // one unit and the chain follows the curve to well under a pixel.
  double extent = 0;
  for (size_t i = 0; i < 3; ++i) {
    extent = std::max(extent, std::abs(p[i + 1].x() - p[i].x()));
    extent = std::max(extent, std::abs(p[i + 1].y() - p[i].y()));
  }
  const int n = std::max(1, static_cast<int>(std::ceil(3 * extent)));
  std::vector<QPointF> path;
  path.reserve(static_cast<size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    // x and y go through the same operations, so equal coordinates give
    // equal results (a diagonal curve stays exactly diagonal).
    path.emplace_back(b0 * p[0].x() + b1 * p[1].x() + b2 * p[2].x() + b3 * p[3].x(),
                      b0 * p[0].y() + b1 * p[1].y() + b2 * p[2].y() + b3 * p[3].y());
  }
  return path;
}

}  // namespace

TCurvePoint clampedPoint(TCurvePoint p) {
  return {std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY)};
}

TSoftEdgeCurves::TSoftEdgeCurves() {
  bezierLinear();
  polyLinear();
  other_ = current_;
}

void TSoftEdgeCurves::bezierLinear() {
  current_.bezier = {TCurvePoint{85, 85}, TCurvePoint{170, 170}};
}

void TSoftEdgeCurves::polyLinear() {
  for (int i = 1; i <= 10; ++i) current_.poly[static_cast<size_t>(i - 1)] = {23 * i, 23 * i};
}

void TSoftEdgeCurves::swap() {
  std::swap(current_, other_);
  number_ = 1 - number_;
}

std::vector<QPointF> TSoftEdgeCurves::graphPath(const TCurve& c, CurveType t) {
  if (t == CurveType::Bezier) return bezierPath(clampedPoint(c.bezier[0]), clampedPoint(c.bezier[1]));
  std::vector<QPointF> path;
  path.reserve(c.poly.size() + 2);
  path.emplace_back(0, 0);
  for (const TCurvePoint& p : c.poly) {
    const TCurvePoint q = clampedPoint(p);
    path.emplace_back(q.x, q.y);
  }
  path.emplace_back(kEnd, kEnd);
  return path;
}

std::vector<QPointF> TSoftEdgeCurves::pixelPath(const TCurve& c, CurveType t) {
  std::vector<QPointF> path = graphPath(c, t);
  for (QPointF& p : path) p = QPointF(p.x() + kOrigin, kBox - p.y());
  return path;
}

Samples TSoftEdgeCurves::sample(const TCurve& c, CurveType t) {
  const std::vector<QPointF> path = graphPath(c, t);
  TColumnRaster raster;
  for (size_t i = 0; i + 1 < path.size(); ++i) raster.segment(path[i], path[i + 1]);
  Samples s{};
  for (int x = 0; x < 256; ++x) {
    // Column x + 51 is graph x + 1; row r is graph y = 307 - r, so r <= 50
    // is y >= 257 and 307 - (r + 1) is y - 1. The graph's bottom line
    // (y = 0, row 307) would give -1: it is kept at 0.
    const int y = raster.lowest(x);
    if (y == TColumnRaster::kNone)
      s[static_cast<size_t>(x)] = 0;
    else if (y >= kEnd)
      s[static_cast<size_t>(x)] = 255;
    else
      s[static_cast<size_t>(x)] = std::clamp(y - 1, 0, 255);
  }
  return s;
}

Samples TSoftEdgeCurves::sample() const {
  return sample(current_, type_);
}

void TSoftEdgeCurves::toPolyLine() {
  const Samples s = sample();
  for (int i = 1; i <= 10; ++i) {
    const int x = polyLineX(i);
    current_.poly[static_cast<size_t>(i - 1)] = {x, s[static_cast<size_t>(x)]};
  }
  type_ = CurveType::PolyLine;
}

Table TSoftEdgeCurves::buildTable(const Samples& s, uint32_t edgsiz) {
  // Entry i stands for d = min(255, (i + 1) * 255 / n) with n = 2 * EDGSIZ + 1,
  // rounded to the nearest integer. Working on the exact fraction keeps the
  // end of the ramp where it belongs (a running sum of 255 / n in floating
  // point can stop just short of 255). n is odd, so (i + 1) * 255 / n is
  // never a half: nearest is simply floor((2 * num + n) / (2 * n)).
  const uint64_t n = 2 * static_cast<uint64_t>(edgsiz) + 1;
  Table table{};
  for (uint64_t i = 0; i < table.size(); ++i) {
    const uint64_t num = (i + 1) * 255;
    const uint64_t g = num >= 255 * n ? 255 : (2 * num + n) / (2 * n);
    table[i] = g < 255 ? static_cast<uint8_t>(std::clamp(s[g], 0, 255)) : uint8_t{255};
  }
  table[511] = 255;
  return table;
}

int TSoftEdgeCurves::firstFull(const Table& t) {
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == 255) return static_cast<int>(i);
  return 511;
}

}  // namespace zelvan::softedge
