// The one flat state of the SECAM decoder study: every value the program keeps, all starting at
// zero, living for the whole run.
#pragma once

#include <array>
#include <string_view>

namespace secamdecoder {

// One bar of the colour-bar test line: its primaries, the luminance and colour-difference signals
// computed from them, and where its part of the line lies on the screen.
struct ColourBar {
    float R = 0;
    float G = 0;
    float B = 0;
    float Y = 0;
    float DR = 0;  // DR'
    float DB = 0;  // DB'
    float xStart = 0;
    float lumaY = 0;  // screen row of the bar's luminance level
};

inline constexpr int kBarCount = 8;

struct DecoderState {
    // Circuit constants of the HF corrector (set at start-up, Lk and rk recomputed in frame 7).
    float twoPi = 0;
    float Ck = 0;
    float Lk = 0;
    float rk = 0;

    // HF corrector study.
    float Q = 0;
    float Fres = 0;  // kHz
    float DQ = 0;
    float DF = 0;
    float f0 = 0;  // kHz, resonance of the modelled circuit
    float A = 0;   // running maximum of the corrected subcarrier amplitude
    float B = 0;   // running minimum
    float M = 0;   // residual modulation coefficient
    float passCount = 0;  // passes of the frequency-response sweep

    // The line model and its plotter.
    std::array<ColourBar, kBarCount> colourBars{};
    float barCounter = 0;
    float traceMode = 0;
    bool knpActive = false;
    float Dpre = 0;   // coder colour-difference signal after LF pre-emphasis
    float fInst = 0;  // instantaneous subcarrier frequency, kHz
    float Apre = 0;   // subcarrier amplitude after the coder's HF pre-emphasis
    float Hk = 0;     // response of the decoder's HF corrector at fInst
    float Acor = 0;   // subcarrier amplitude after the HF corrector

    // LF corrector study.
    float signalChoice = 0;
    float tau = 0;      // (R+R1)C, microseconds
    float Kvkl = 0;     // R1/(R1+R)
    float knpStep = 0;  // weight of one simulation sub-step
    float vC = 0;       // capacitor voltage, colour-difference units; never reset in a run
    float carried = 0;  // vC as the previous sub-step left it
    float knpOut = 0;   // corrector output

    // Number pictures and unit kept for the frames that print through them.
    std::string_view numberPicture;  // Q and M
    std::string_view tauPicture;     // tau and Kvkl
    std::string_view tauUnit;

    // Structural scheme animation.
    float lineColour = 0;
    float delayedColour = 0;
    float switchState = 0;
    float fillBottom = 0;
    float stepCount = 0;
};

}  // namespace secamdecoder
