// Frames 4 and 5: one line of colour bars at the AM detector output, DR' then DB'.
#pragma once

#include "secamdecoder/state.h"
#include "services/screen.h"

namespace secamdecoder {

// The luminance levels of the eight bars.
void drawStaircase(tvlab::Screen& s);
// The strip of colour bars that names them above the oscillogram, then a pause of 2 seconds.
void drawBarStrip(tvlab::Screen& s);
// The white and black level lines with their labels.
void drawLevels(tvlab::Screen& s);

void amDetectorFrameDR(tvlab::Screen& s, DecoderState& st);  // frame 4
void amDetectorFrameDB(tvlab::Screen& s, DecoderState& st);  // frame 5

}  // namespace secamdecoder
