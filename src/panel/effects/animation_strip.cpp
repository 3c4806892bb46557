#include "panel/effects/animation_strip.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <cstdint>

namespace zelvan::effects {

namespace {

constexpr int kFrame = TAnimationStrip::kFrameSize;
constexpr int kPreview = TAnimationStrip::kPreviewSize;
static_assert(kFrame == 2 * kPreview, "frames are halved for the preview");

// The most bytes a strip may take once decoded (32-bit pixels): twice what
// kMaxFrames whole frames need, which leaves room for the partial cells at
// the right and bottom edges of a grid and still bounds a hostile header.
constexpr int64_t kMaxDecodedBytes = int64_t(2) * TAnimationStrip::kMaxFrames * kFrame * kFrame * 4;

// Little-endian fields of a file header.
uint32_t u16At(const QByteArray& b, int at) { return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8; }
uint32_t u32At(const QByteArray& b, int at) { return u16At(b, at) | u16At(b, at + 2) << 16; }

// An uncompressed BMP holds every pixel row in full; one cut short would
// decode with its missing rows black, so it is refused. Other pictures,
// and compressed BMPs, are left to their decoder.
bool bmpComplete(QIODevice& file) {
  const QByteArray h = file.peek(54);
  if (h.size() < 2 || h[0] != 'B' || h[1] != 'M') return true;
  if (h.size() < 26) return false;
  const int64_t pixelsAt = u32At(h, 10);
  const uint32_t infoSize = u32At(h, 14);
  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = 0;
  if (infoSize == 12) {  // the old core header
    width = u16At(h, 18);
    height = u16At(h, 20);
    bits = u16At(h, 24);
  } else {
    if (h.size() < 34) return false;
    width = int32_t(u32At(h, 18));
    height = int32_t(u32At(h, 22));
    bits = u16At(h, 28);
    compression = u32At(h, 30);
  }
  constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) return true;
  if (width <= 0 || bits == 0) return false;
  const int64_t stride = (width * bits + 31) / 32 * 4;
  // 128 bits: a hostile header's rows times their length exceed 64.
  return __int128(file.size()) >= __int128(pixelsAt) + __int128(stride) * (height < 0 ? -height : height);
}

// One 32 x 32 preview frame from a 64 x 64 cell of a 32-bit opaque strip:
// each preview pixel is the mean of its 2 x 2 block.
QImage halveCell(const QImage& strip, int x0, int y0) {
  QImage out(kPreview, kPreview, QImage::Format_RGB32);
  for (int y = 0; y < kPreview; ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(strip.constScanLine(y0 + 2 * y)) + x0;
    const auto* b = reinterpret_cast<const QRgb*>(strip.constScanLine(y0 + 2 * y + 1)) + x0;
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < kPreview; ++x) {
      const QRgb p0 = a[2 * x], p1 = a[2 * x + 1], p2 = b[2 * x], p3 = b[2 * x + 1];
      const int r = (qRed(p0) + qRed(p1) + qRed(p2) + qRed(p3) + 2) / 4;
      const int g = (qGreen(p0) + qGreen(p1) + qGreen(p2) + qGreen(p3) + 2) / 4;
      const int bl = (qBlue(p0) + qBlue(p1) + qBlue(p2) + qBlue(p3) + 2) / 4;
      o[x] = qRgb(r, g, bl);
    }
  }
  return out;
}

// The same for any other pixel format: scaled by Qt, transparent parts on white.
QImage scaleCell(const QImage& strip, int x0, int y0) {
  const QImage small =
      strip.copy(x0, y0, kFrame, kFrame).scaled(kPreview, kPreview, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage out(kPreview, kPreview, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, small);
  return out;
}

}  // namespace

int TAnimationStrip::framesIn(const QSize& size) {
  if (size.width() < kFrame || size.height() < kFrame) return 0;
  const int64_t frames = int64_t(size.width() / kFrame) * int64_t(size.height() / kFrame);
  const int64_t bytes = int64_t(size.width()) * int64_t(size.height()) * 4;
  if (frames > kMaxFrames || bytes > kMaxDecodedBytes) return 0;
  return static_cast<int>(frames);
}

TAnimationStrip TAnimationStrip::load(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return {};
  return read(file);
}

TAnimationStrip TAnimationStrip::fromBytes(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  return read(buffer);
}

TAnimationStrip TAnimationStrip::read(QIODevice& file) {
  // The header alone tells the size: a file cut short, anything that is no
  // strip, or too large a one, is refused before a pixel is decoded.
  if (!bmpComplete(file)) return {};
  QImageReader reader(&file);
  const QSize size = reader.size();
  if (!size.isValid() || framesIn(size) == 0) return {};
  reader.setAllocationLimit(static_cast<int>(kMaxDecodedBytes >> 20));
  QImage image;
  if (!reader.read(&image) || image.size() != size) return {};
  return fromImage(image);
}

TAnimationStrip TAnimationStrip::fromImage(const QImage& strip) {
  if (strip.isNull()) return {};
  const int frames = framesIn(strip.size());
  if (frames == 0) return {};
  const int columns = strip.width() / kFrame;
  const bool opaque32 = strip.format() == QImage::Format_RGB32;
  TAnimationStrip s;
  s.frames_.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const int x = (i % columns) * kFrame, y = (i / columns) * kFrame;
    s.frames_.push_back(opaque32 ? halveCell(strip, x, y) : scaleCell(strip, x, y));
  }
  return s;
}

QImage TAnimationStrip::frame(int i) const {
  if (i < 0 || i >= count()) return {};
  return frames_[static_cast<size_t>(i)];
}

}  // namespace zelvan::effects
