// Arbitrary bytes as the picture strip file of the effect animation
// preview ("AnimationEffects.bmp"), read from memory. A strip read is whole
// frames only, within the bound, each 32 x 32; a frame past the end is a
// null picture. A strip accepted came from a picture of as many frames; a
// 32-bit opaque one reads the same from that picture and from the picture
// saved as a BMP.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "panel/effects/animation_strip.h"
#include "fuzz_support.h"

using zelvan::effects::TAnimationStrip;

namespace {

bool sameFrames(const TAnimationStrip& a, const TAnimationStrip& b) {
  if (a.count() != b.count()) return false;
  for (int i = 0; i < a.count(); ++i)
    if (a.frame(i) != b.frame(i)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const TAnimationStrip strip = TAnimationStrip::fromBytes(bytes);
  CHECK(strip.count() <= TAnimationStrip::kMaxFrames);
  CHECK(strip.frame(-1).isNull() && strip.frame(strip.count()).isNull());
  for (int i = 0; i < strip.count(); ++i) {
    const QImage f = strip.frame(i);
    CHECK(f.width() == TAnimationStrip::kPreviewSize && f.height() == TAnimationStrip::kPreviewSize);
    CHECK(f.format() == QImage::Format_RGB32);
  }
  if (strip.isEmpty()) return 0;

  // The picture the strip came from holds as many whole frames. A 32-bit
  // opaque one (the kind the application draws, where each preview pixel is
  // the mean of four) gives the same frames from the picture, and from the
  // picture saved as a BMP and read again.
  QBuffer buffer;
  buffer.setData(bytes);
  CHECK(buffer.open(QIODevice::ReadOnly));
  QImageReader reader(&buffer);
  const QImage picture = reader.read();
  CHECK(!picture.isNull());
  CHECK(TAnimationStrip::framesIn(picture.size()) == strip.count());
  if (picture.format() == QImage::Format_RGB32) {
    CHECK(sameFrames(TAnimationStrip::fromImage(picture), strip));
    QByteArray saved;
    QBuffer out(&saved);
    CHECK(out.open(QIODevice::WriteOnly));
    CHECK(picture.save(&out, "BMP"));
    CHECK(sameFrames(TAnimationStrip::fromBytes(saved), strip));
  }
  return 0;
}
