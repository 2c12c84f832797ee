// Frames 7 to 9: the HF de-emphasis corrector, its parameters, its frequency response and the
// corrected subcarrier with the residual modulation coefficient.
#pragma once

#include "secamdecoder/state.h"
#include "services/screen.h"

namespace secamdecoder {

inline constexpr float kNominalQ = 15.5f;
inline constexpr float kNominalFres = 4286;  // kHz

void hfParameterFrame(tvlab::Screen& s, DecoderState& st);  // frame 7
void hfResponseFrame(tvlab::Screen& s, DecoderState& st);   // frame 8
void hfCorrectedFrame(tvlab::Screen& s, DecoderState& st);  // frame 9, without its menu

}  // namespace secamdecoder
