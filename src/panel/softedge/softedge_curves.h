// The soft-edge blending curves without any widget: the two curves the
// editor keeps (the current one and the other one), each with two Bezier
// control points and ten polyline points; the path the window draws; the
// 256 samples read from the drawn curve; and the 512-byte table uploaded to
// the device for an overlap size. Qt Core only, so it runs headless in the
// tests, the fuzzer and the benchmark.
#pragma once

#include <QPointF>
#include <array>
#include <cstdint>
#include <vector>

namespace zelvan::softedge {

struct TCurvePoint {
  int x = 0;
  int y = 0;
  bool operator==(const TCurvePoint&) const = default;
};

struct TCurve {
  std::array<TCurvePoint, 2> bezier{};
  std::array<TCurvePoint, 10> poly{};
  bool operator==(const TCurve&) const = default;
};

enum class CurveType { Bezier = 0, PolyLine = 1 };

// Graph geometry of the 307 x 307 paint box: graph (x, y) is drawn at pixel
// (x + 50, 307 - y); the curve runs from graph (0,0) to (257,257).
constexpr int kBox = 307, kOrigin = 50, kEnd = 257;
// Point ranges the editing allows: x in -50..257, y in 0..307 (the whole box).
constexpr int kMinX = -50, kMaxX = 257, kMinY = 0, kMaxY = 307;

using Samples = std::array<int, 256>;
using Table = std::array<uint8_t, 512>;

constexpr bool xInRange(int64_t x) {
  return x >= kMinX && x <= kMaxX;
}
constexpr bool yInRange(int64_t y) {
  return y >= kMinY && y <= kMaxY;
}
constexpr bool pointInRange(TCurvePoint p) {
  return xInRange(p.x) && yInRange(p.y);
}
// The point moved into the editing range.
TCurvePoint clampedPoint(TCurvePoint p);

class TSoftEdgeCurves {
 public:
  // Both curves linear (Bezier and polyline), current number 0, type Bezier.
  TSoftEdgeCurves();

  TCurve& current() { return current_; }
  const TCurve& current() const { return current_; }
  TCurve& other() { return other_; }
  const TCurve& other() const { return other_; }
  // The device's number of the current curve: 0 or 1.
  int currentNumber() const { return number_; }

  CurveType type() const { return type_; }
  void setType(CurveType t) { type_ = t; }

  // The current curve's Bezier points at (85,85) and (170,170).
  void bezierLinear();
  // The current curve's polyline point i (1..10) at (23i, 23i).
  void polyLinear();
  // Exchanges the two curves point by point (Bezier and polyline); the
  // current number becomes 1 - current number.
  void swap();

  // The curve as a chain of points in graph units: for Bezier the cubic from
  // (0,0) through control points 1 and 2 to (257,257), flattened so that
  // consecutive points are at most one unit apart in x and in y; for the
  // polyline (0,0) -> points 1..10 -> (257,257). Points outside the editing
  // range are clamped into it first.
  static std::vector<QPointF> graphPath(const TCurve& c, CurveType t);
  // The same chain in pixel coordinates of the paint box (what the window draws).
  static std::vector<QPointF> pixelPath(const TCurve& c, CurveType t);

  // One sample per column x = 0..255 of the drawn curve: in pixel column
  // x + 51 the lowest curve pixel, at row r, gives 255 when r <= 50 and
  // 307 - (r + 1) otherwise, kept within 0..255; a column without a curve
  // pixel gives 0. A linear curve samples x at x.
  static Samples sample(const TCurve& c, CurveType t);
  // Of the current curve and type.
  Samples sample() const;

  // Polyline point i (1..10) := (round(i * 255 / 11), sample of that x) of
  // the current curve as it is drawn now; the type becomes PolyLine.
  void toPolyLine();

  // The 512-entry upload table for an overlap size EDGSIZ: the curve
  // stretched over 2 * EDGSIZ + 1 entries, then held at 255; entry 511 is
  // always 255.
  static Table buildTable(const Samples& s, uint32_t edgsiz);
  // Index of the first 255 entry (511 when none): where the upload stops.
  static int firstFull(const Table& t);

 private:
  TCurve current_;
  TCurve other_;
  int number_ = 0;
  CurveType type_ = CurveType::Bezier;
};

// The x of polyline point i (1..10) that To PolyLine gives: round(i * 255 / 11).
constexpr int polyLineX(int i) {
  return (2 * i * 255 + 11) / 22;
}

}  // namespace zelvan::softedge
