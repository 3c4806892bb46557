#include "panel/effects/animation_strip_draw.h"

#include <QColor>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <algorithm>

#include "panel/effects/animation_strip.h"

namespace zelvan::effects {

namespace {

constexpr int kFrame = TAnimationStrip::kFrameSize;

// What a block of the preview table shows; each block is 33 frames, step
// k = 0..32 (the PiP fade 34 frames, k = 0..33).
enum class Motion {
  Blank,
  Fade,             // the picture fades in
  SlideFromLeft,    // slides in from the left edge
  SlideFromRight,
  SlideFromBottom,
  SlideToTop,       // in place at k = 0, gone through the top at the end
  WipeFromLeft,     // revealed from the left edge
  WipeFromRight,
  WipeFromBottom,
  WipeFromTop,
  WipeHCenter,      // revealed in a vertical band growing from the centre
  WipeVCenter,      // in a horizontal band growing from the centre
  WipeHVCenter,     // in a square growing from the centre
};

struct Step {
  Motion motion = Motion::Blank;
  int k = 0;
  int steps = 32;
  bool pip = false;
};

constexpr int kBlockFrames = 33;
constexpr int kPipFadeFirst = 398;  // PiP Cut In / Fade In start here
constexpr int kPipFadeFrames = 34;  // 398..431
constexpr int kPipOffset = 399;     // every other PiP block: the full-frame block + 399

struct Block {
  int first;
  Motion motion;
};
constexpr Block kBlocks[] = {
    {0, Motion::Fade},           {33, Motion::SlideFromLeft},   {66, Motion::SlideFromRight},
    {99, Motion::SlideFromBottom}, {132, Motion::SlideToTop},   {165, Motion::WipeFromLeft},
    {198, Motion::WipeFromRight}, {231, Motion::WipeFromBottom}, {264, Motion::WipeFromTop},
    {297, Motion::WipeHCenter},  {330, Motion::WipeVCenter},    {363, Motion::WipeHVCenter},
};

Step stepOf(int i) {
  if (i >= kPipFadeFirst && i < kPipFadeFirst + kPipFadeFrames) return {Motion::Fade, i - kPipFadeFirst, kPipFadeFrames - 1, true};
  const bool pip = i >= kPipOffset;
  const int j = pip ? i - kPipOffset : i;
  for (const Block& b : kBlocks)
    if (j >= b.first && j < b.first + kBlockFrames) return {b.motion, j - b.first, kBlockFrames - 1, pip};
  return {};
}

// The effect's picture, drawn into r: sky, sun and hills, with a red band
// on its left edge so that its direction shows in the slides.
void drawEffectPicture(QPainter& p, const QRect& r) {
  const double w = r.width(), h = r.height();
  const double x = r.x(), y = r.y();
  p.fillRect(r, QColor(52, 110, 210));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 212, 50));
  p.drawEllipse(QRectF(x + 0.58 * w, y + 0.10 * h, 0.26 * w, 0.26 * h));
  p.setBrush(QColor(40, 150, 70));
  const QPolygonF hills({QPointF(x, y + 0.72 * h), QPointF(x + 0.34 * w, y + 0.46 * h), QPointF(x + 0.62 * w, y + 0.70 * h),
                         QPointF(x + w, y + 0.52 * h), QPointF(x + w, y + h), QPointF(x, y + h)});
  p.drawPolygon(hills);
  p.fillRect(QRectF(x, y, std::max(2.0, 0.1 * w), h), QColor(215, 40, 40));
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(20, 40, 90));
  p.drawRect(QRectF(x + 0.5, y + 0.5, w - 1, h - 1));
}

// The larger picture a PiP sits on: a warm room with a floor and a window.
void drawMainPicture(QPainter& p, const QRect& r) {
  p.fillRect(r, QColor(228, 214, 190));
  p.fillRect(QRect(r.x(), r.y() + 44, r.width(), r.height() - 44), QColor(150, 105, 70));
  p.fillRect(QRect(r.x() + 6, r.y() + 10, 14, 22), QColor(170, 200, 225));
  p.fillRect(QRect(r.x() + 6, r.y() + 20, 14, 2), QColor(110, 80, 55));
}

// Where the small picture of a PiP sits in its frame.
QRect pipInset(const QRect& cell) { return QRect(cell.x() + 28, cell.y() + 6, 32, 24); }

void drawFrame(QPainter& p, const QRect& cell, const Step& s) {
  if (s.pip)
    drawMainPicture(p, cell);
  else
    p.fillRect(cell, Qt::white);
  if (s.motion == Motion::Blank) {
    p.fillRect(cell, Qt::white);
    return;
  }
  const QRect target = s.pip ? pipInset(cell) : cell;
  const int k = s.k, n = s.steps;
  QRect shown = target;  // the part of the picture that is visible
  QPoint offset(0, 0);   // where the picture is, relative to its place
  double opacity = 1.0;
  auto part = [n, k](int length) { return length * k / n; };
  switch (s.motion) {
    case Motion::Fade: opacity = double(k) / n; break;
    case Motion::SlideFromLeft: offset.setX(-(target.right() - cell.left() + 1) * (n - k) / n); break;
    case Motion::SlideFromRight: offset.setX((cell.right() - target.left() + 1) * (n - k) / n); break;
    case Motion::SlideFromBottom: offset.setY((cell.bottom() - target.top() + 1) * (n - k) / n); break;
    case Motion::SlideToTop: offset.setY(-(target.bottom() - cell.top() + 1) * k / n); break;
    case Motion::WipeFromLeft: shown.setWidth(part(target.width())); break;
    case Motion::WipeFromRight: shown.setLeft(target.right() + 1 - part(target.width())); break;
    case Motion::WipeFromBottom: shown.setTop(target.bottom() + 1 - part(target.height())); break;
    case Motion::WipeFromTop: shown.setHeight(part(target.height())); break;
    case Motion::WipeHCenter: {
      const int w = part(target.width());
      shown = QRect(target.x() + (target.width() - w) / 2, target.y(), w, target.height());
      break;
    }
    case Motion::WipeVCenter: {
      const int h = part(target.height());
      shown = QRect(target.x(), target.y() + (target.height() - h) / 2, target.width(), h);
      break;
    }
    case Motion::WipeHVCenter: {
      const int w = part(target.width()), h = part(target.height());
      shown = QRect(target.x() + (target.width() - w) / 2, target.y() + (target.height() - h) / 2, w, h);
      break;
    }
    case Motion::Blank: break;
  }
  if (opacity <= 0.0 || shown.isEmpty()) return;
  p.save();
  p.setClipRect(cell);
  p.setClipRect(shown, Qt::IntersectClip);
  p.setOpacity(opacity);
  drawEffectPicture(p, target.translated(offset));
  p.restore();
}

}  // namespace

QImage drawAnimationStrip(int frames) {
  if (frames < 1 || frames > TAnimationStrip::kMaxFrames) return {};
  QImage strip(kFrame * frames, kFrame, QImage::Format_RGB32);
  // Each frame is drawn at the origin of its own picture, then copied into
  // place: the same step draws the same pixels in every block.
  QImage cell(kFrame, kFrame, QImage::Format_RGB32);
  for (int i = 0; i < frames; ++i) {
    {
      QPainter p(&cell);
      p.setRenderHint(QPainter::Antialiasing, true);
      drawFrame(p, cell.rect(), stepOf(i));
    }
    for (int y = 0; y < kFrame; ++y)
      std::copy_n(reinterpret_cast<const QRgb*>(cell.constScanLine(y)), kFrame,
                  reinterpret_cast<QRgb*>(strip.scanLine(y)) + i * kFrame);
  }
  return strip;
}

}  // namespace zelvan::effects
