// The application's own picture strip for the effect animation preview.
#pragma once

#include <QImage>

namespace zelvan::effects {

// Draws the application's own strip: `frames` 64 x 64 frames in one row on
// a white background, each block of the preview table drawing its opening
// or closing (fade, slides, wipes, squares; the PiP blocks from 398 on as a
// small picture over a larger one). Frames past the table are white; a
// count below 1 or above kMaxFrames gives a null image.
QImage drawAnimationStrip(int frames);

}  // namespace zelvan::effects
