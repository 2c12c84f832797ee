// The SECAM decoder study from its title frame to its closing frame: the order of the frames and
// the three menus.
#pragma once

#include "secamdecoder/state.h"
#include "services/screen.h"

namespace secamdecoder {

// Frames in the order of the study. Every frame is a graphics frame and begins on its own
// (secam::enterFrame): the text colours, then the graphics mode, which clears the screen. It needs
// nothing of the screen the frame before left, only the state; it ends with its picture, and its
// menu if it has one, still on the screen.
enum class Frame {
    Title = 1,
    ColourText,      // text T2: colour, sequential transmission, matrix equations, delay line
    Scheme,          // structural scheme with the switching and delay-line animation
    AmDetectorDR,    // the DR line at the AM detector output
    AmDetectorDB,    // the DB line
    HfText,          // text T6 on the HF corrector and the residual modulation
    HfParameters,    // text T7, the increments of Q and Fres
    HfResponse,      // frequency responses of the corrector, nominal and changed
    HfCorrected,     // the corrected DR subcarrier, M and menu 1
    LfDescription,   // the LF corrector and the signal choice
    LfCircuit,       // the R, R1, C network
    LfParameters,    // text T12, tau and Kvkl
    LfOscillogram,   // the chosen signal through limiter, FM detector and LF corrector, menu 2
    Closing,
    End,
};

// Shows one frame, its menu included, and returns the frame that follows it.
Frame showFrame(tvlab::Screen& s, DecoderState& st, Frame frame);
// The whole dialogue.
void run(tvlab::Screen& s);

}  // namespace secamdecoder
