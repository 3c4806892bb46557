// The soft-edge curve graph PBx_softedge: a 307 x 307 box where graph
// point (x, y) sits at pixel (x + 50, 307 - y) and the curve runs from
// graph (0, 0) to (257, 257). It shows the frame, the current curve's
// control points (the selected one in red), the other curve dashed and the
// current curve in blue, and lets the operator drag a control point.
#pragma once

#include <QWidget>

#include "panel/softedge/softedge_curves.h"

namespace zelvan::softedge {

class TSoftEdgeGraph : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHitRadius = 4;

  TSoftEdgeGraph(TSoftEdgeCurves& curves, QWidget* parent = nullptr);

  // Selected Bezier point 1..2 and polyline point 1..10; the point being
  // dragged (0 = none, else its number in the current type).
  int selectedBezier() const { return selectedBezier_; }
  int selectedPoly() const { return selectedPoly_; }
  int dragged() const { return dragged_; }
  void setSelectedBezier(int n);
  void setSelectedPoly(int n);
  // The selected point of the current type.
  TCurvePoint& selectedPoint();

  // The control point of the current type under a pixel (1-based, 0 when none).
  int hitTest(const QPoint& pixel) const;
  // Pixel of a graph point and back.
  static QPoint toPixel(const TCurvePoint& p) { return QPoint(p.x + kOrigin, kBox - p.y); }

 Q_SIGNALS:
  // A point was chosen or moved: the labels and whatever shows the points follow.
  void pointsChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TSoftEdgeCurves& curves_;
  int selectedBezier_ = 1;
  int selectedPoly_ = 1;
  int dragged_ = 0;
};

}  // namespace zelvan::softedge
