// What the SECAM decoder study keeps for the whole run: the student's inputs and the results
// computed from them, all starting at zero. What one frame merely hands to the next (the trace
// mode of a plot, the extremes of the corrected amplitude) passes as arguments and return values.
#pragma once

namespace secamdecoder {

struct DecoderState {
    // HF corrector study: the typed increments, the parameters they give (always from the nominal
    // values), the modelled circuit and the residual modulation coefficient.
    float DQ = 0;
    float DF = 0;
    float Q = 0;
    float Fres = 0;  // kHz
    // The series resonant circuit of the corrector: inductance and loss resistance, both 1 from
    // every start at the title frame until frame 7 computes them from Q and Fres (its capacitance
    // is the constant kCk).
    float Lk = 0;
    float rk = 0;
    float M = 0;

    // LF corrector study: the typed signal choice, time constant and inclusion coefficient, and
    // the voltage of the network's capacitor, which the plots carry on and nothing resets.
    float signalChoice = 0;
    float tau = 0;   // (R+R1)C, microseconds
    float Kvkl = 0;  // R1/(R1+R)
    float vC = 0;    // colour-difference units
};

}  // namespace secamdecoder
