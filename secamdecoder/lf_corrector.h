// The LF de-emphasis corrector study: the choice of the signal, the R, R1, C network, its
// parameters, the simulation step the line plot takes, and the oscillograms of frame 13.
#pragma once

#include "secamdecoder/state.h"
#include "services/screen.h"

namespace secamdecoder {

inline constexpr float kNominalTau = 1.87f;    // microseconds
inline constexpr float kNominalKvkl = 0.333f;  // R1 = 0.5 R

// The weight of one simulation sub-step for a time constant tau.
float knpStepOf(float tau);
// One step of the corrector network at the frequency fInst: 25 forward-Euler sub-steps that move
// the capacitor voltage st.vC on; returns the corrector output knpOut.
float stepLfCorrector(DecoderState& st, float fInst);

void lfDescriptionFrame(tvlab::Screen& s, DecoderState& st);  // frame 10
void lfCircuitFrame(tvlab::Screen& s);                        // frame 11
void lfParameterFrame(tvlab::Screen& s, DecoderState& st);    // frame 12
void lfOscillogramFrame(tvlab::Screen& s, DecoderState& st);  // frame 13, without its menu

}  // namespace secamdecoder
