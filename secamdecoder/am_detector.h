// Frames 4 and 5: one line of colour bars at the AM detector output, DR' then DB'.
#pragma once

#include "secamdecoder/state.h"
#include "services/screen.h"

namespace secamdecoder {

void amDetectorFrameDR(tvlab::Screen& s, DecoderState& st);  // frame 4
void amDetectorFrameDB(tvlab::Screen& s, DecoderState& st);  // frame 5

}  // namespace secamdecoder
