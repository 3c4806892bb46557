/*
 * Draws and edits the curves held in the shared TSoftEdgeCurves. paintEvent shows the control
 * points of the current curve type and the pixel paths of both curves. The mouse handlers pick a
 * control point with hitTest on press and move it while the button is held. A selection is kept
 * for each type, and every selection or move emits pointsChanged so the owner can refresh its
 * labels.
 */
#include "panel/softedge/softedge_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>

namespace zelvan::softedge {

namespace {
// Copies the point list from pixelPath into the polygon QPainter draws; an empty list gives an
// empty polygon, and nothing is drawn.
QPolygonF polygonOf(const std::vector<QPointF>& path) {
  QPolygonF poly;
  poly.reserve(qsizetype(path.size()));
  for (const QPointF& p : path) poly << p;
  return poly;
}
}  // namespace

TSoftEdgeGraph::TSoftEdgeGraph(TSoftEdgeCurves& curves, QWidget* parent) : QWidget(parent), curves_(curves) {
  setObjectName(QStringLiteral("PBx_softedge"));
  // The widget is one pixel larger than kBox each way so the frame drawn from 0 to kBox fits
  // inside it.
  setFixedSize(kBox + 1, kBox + 1);
  // Without mouse tracking, move events arrive only while a button is held, so mouseMoveEvent acts
  // only during a drag.
  setMouseTracking(false);
}

void TSoftEdgeGraph::setSelectedBezier(int n) {
  // Numbers out of range are clamped: 0 selects point 1 and 5 selects point 2, which keeps the
  // index in selectedPoint valid.
  selectedBezier_ = std::clamp(n, 1, 2);
  update();
  emit pointsChanged();
}

void TSoftEdgeGraph::setSelectedPoly(int n) {
  selectedPoly_ = std::clamp(n, 1, 10);
  update();
  emit pointsChanged();
}

TCurvePoint& TSoftEdgeGraph::selectedPoint() {
  TCurve& c = curves_.current();
  // The selection of the type not shown is kept, so switching back to that type returns to the
  // point chosen before.
  return curves_.type() == CurveType::Bezier ? c.bezier[size_t(selectedBezier_ - 1)] : c.poly[size_t(selectedPoly_ - 1)];
}

int TSoftEdgeGraph::hitTest(const QPoint& pixel) const {
  const TCurve& c = curves_.current();
  auto near = [&pixel](const TCurvePoint& p) {
    const QPoint q = toPixel(p);
    // The comparison is strict on both axes: a press counts within 3 pixels of the point, a 7 x 7
    // square. Where points overlap, the lowest number wins.
    return std::abs(q.x() - pixel.x()) < kHitRadius && std::abs(q.y() - pixel.y()) < kHitRadius;
  };
  if (curves_.type() == CurveType::Bezier) {
    for (int i = 0; i < 2; ++i)
      if (near(c.bezier[size_t(i)])) return i + 1;
  } else {
    for (int i = 0; i < 10; ++i)
      if (near(c.poly[size_t(i)])) return i + 1;
  }
  return 0;
}

void TSoftEdgeGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, kBox, kBox);
  // The inner square marks graph x and y from 0 to kBox - kOrigin, the range the curve runs in.
  p.drawRect(kOrigin, kOrigin, kBox - kOrigin, kBox - kOrigin);

  const CurveType type = curves_.type();
  const TCurve& current = curves_.current();
  // The current curve's control points, the selected one in red.
  if (type == CurveType::Bezier) {
    for (int i = 0; i < 2; ++i) {
      const QPoint q = toPixel(current.bezier[size_t(i)]);
      p.setPen(QPen(i + 1 == selectedBezier_ ? Qt::red : Qt::black, 1));
      p.drawRect(q.x() - 4, q.y() - 4, 8, 8);
    }
  } else {
    for (int i = 0; i < 10; ++i) {
      const QPoint q = toPixel(current.poly[size_t(i)]);
      p.setPen(QPen(i + 1 == selectedPoly_ ? Qt::red : Qt::black, 1));
      const QPoint diamond[4] = {{q.x(), q.y() - 4}, {q.x() + 4, q.y()}, {q.x(), q.y() + 4}, {q.x() - 4, q.y()}};
      p.drawPolygon(diamond, 4);
    }
  }
  // The other curve dashed, the current one solid blue.
  p.setPen(QPen(Qt::black, 1, Qt::DashLine));
  // The other curve is drawn with the current type's path, so both curves are shown the same way.
  p.drawPolyline(polygonOf(TSoftEdgeCurves::pixelPath(curves_.other(), type)));
  p.setPen(QPen(Qt::blue, 1, Qt::SolidLine));
  p.drawPolyline(polygonOf(TSoftEdgeCurves::pixelPath(current, type)));
}

void TSoftEdgeGraph::mousePressEvent(QMouseEvent* event) {
  const int hit = hitTest(event->position().toPoint());
  // A miss leaves dragged_ at 0, so a drag that starts in empty space moves nothing and the
  // selection stays as it was.
  dragged_ = hit;
  if (hit == 0) return;
  if (curves_.type() == CurveType::Bezier)
    selectedBezier_ = hit;
  else
    selectedPoly_ = hit;
  update();
  emit pointsChanged();
}

void TSoftEdgeGraph::mouseMoveEvent(QMouseEvent* event) {
  if (dragged_ == 0) return;
  const QPoint m = event->position().toPoint();
  // Clamping to the box bounds the stored point. With the header's 307 box and origin 50, pixel x
  // 0..307 gives graph x -50..257, and pixel y 0..307 gives graph y 307..0. For example, a drag to
  // pixel (100, 200) stores (50, 107).
  const int x = std::clamp(m.x(), 0, kBox);
  const int y = std::clamp(m.y(), 0, kBox);
  // The press set the selection to the point it hit, so this is the point being dragged.
  TCurvePoint& pt = selectedPoint();
  pt.x = x - kOrigin;
  pt.y = kBox - y;
  update();
  emit pointsChanged();
}

void TSoftEdgeGraph::mouseReleaseEvent(QMouseEvent*) { dragged_ = 0; }

}  // namespace zelvan::softedge
