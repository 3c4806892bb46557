// Writes the effect animation strip the preview reads ("AnimationEffects.bmp").
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "panel/effects/animation_strip.h"
#include "panel/effects/animation_strip_draw.h"
#include "panel/effects/effect_tables.h"

// Draws kStripMinimumFrames frames of the application's strip and saves them as BMP to the path
// given; 2 without an argument, 1 when drawing or saving fails, 0 otherwise.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: zelvan-animation-strip OUTPUT.bmp\n");
    return 2;
  }
  const QImage strip = zelvan::effects::drawAnimationStrip(zelvan::effects::kStripMinimumFrames);
  if (strip.isNull() || !strip.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
    std::fprintf(stderr, "zelvan-animation-strip: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
