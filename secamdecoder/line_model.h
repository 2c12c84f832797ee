// The colour-bar line as it arrives at the decoder, evaluated point by point, and its plotter.
#pragma once

#include <array>

#include "secam/line_oscillogram.h"
#include "secam/signal_chain.h"
#include "secamdecoder/state.h"
#include "services/screen.h"

namespace secamdecoder {

// One bar of the colour-bar test line: its primaries and the luminance and colour-difference
// signals computed from them.
struct ColourBar {
    float R = 0;
    float G = 0;
    float B = 0;
    float Y = 0;
    float DR = 0;  // DR'
    float DB = 0;  // DB'
};

inline constexpr int kBarCount = 8;

// The coder's frequency modulators as the decoder models them, the DR line resting at 4406 kHz
// (not 4406.25); the FM detector undoes them.
inline constexpr secam::Modulator kCoderDR{4406, 280, 350, -500};
inline constexpr secam::Modulator kCoderDB{4250, 230, 500, -350};
// The limiter lines frame 13 draws on the coder signal's scale, colour-difference units: near the
// deviation limits over the deviation per unit.
inline constexpr secam::LimiterLevels kDRLimiter{1.25, 1.81};
inline constexpr secam::LimiterLevels kDBLimiter{2.17, 1.52};

// Plot geometry of every frame that draws the line: the line oscillogram's (secam/), with the
// eight bars of the test line.
using secam::kAmplitudeScale;
using secam::kBlackRow;
using secam::kDifferenceScale;
using secam::kLineEnd;
using secam::kLineStart;
using secam::kLumaScale;
inline constexpr double kAxisY = secam::kZeroLine;                          // axis of the centred traces
inline constexpr double kBarWidth = (kLineEnd - kLineStart) / kBarCount;    // 56.25 pixels
inline constexpr double kBarDuration = secam::kActiveLineTime / kBarCount;  // 6.25 microseconds
// Frame 13 draws the FM detector's output and the LF corrector's output on the difference scale
// times these factors (the coder signal at 1); both outputs are in colour-difference units.
inline constexpr double kDetectorTraceFactor = 0.8;
inline constexpr double kCorrectorTraceFactor = 1.7;

// What a plot of the line shows; the frames use no other values.
enum class TraceMode {
    DRCurves = 1,     // frame 13, DR': coder signal, FM detector output, LF corrector output
    DRCorrected = 2,  // frame 9: subcarrier before and after the HF corrector
    DRSwing = 3,      // frame 4: subcarrier on the luminance levels
    DBCurves = 4,     // frame 13, DB'
    DBSwing = 6,      // frame 5
};

// The HF corrector's circuit constants: 2 pi as the study writes it, and the capacitance 350 pF.
inline constexpr float kTwoPi = 6.28318f;
float circuitCk();

// Y, DR', DB' of the eight bars: white, yellow, cyan, green, magenta, red, blue at 75 %, black.
std::array<ColourBar, kBarCount> buildColourBars();
// x start and luminance row of bar i (1 to 8).
float barXStart(int bar);
float barLumaY(float Y);

// The values of one time point.
struct Sample {
    float Dpre = 0;   // coder colour-difference signal after LF pre-emphasis
    float fInst = 0;  // instantaneous subcarrier frequency, kHz
    float Apre = 0;   // subcarrier amplitude after the coder's HF pre-emphasis
    float Hk = 0;     // response of the decoder's HF corrector at fInst
    float Acor = 0;   // subcarrier amplitude after the HF corrector
};
// Time point t (microseconds from the start of the bar) of bar 1 to 8 on the line that `mode`
// carries, through the HF corrector circuit st.Lk, st.rk. Changes nothing: the LF corrector, which
// has a state, takes its steps in plotLine (stepLfCorrector).
Sample evaluateSample(const DecoderState& st, const std::array<ColourBar, kBarCount>& bars, TraceMode mode, int bar,
                      float t);

// The running maximum A and minimum B of the corrected amplitude over one plot.
struct Extremes {
    float A = 0;
    float B = 99999;
};
// Draws the whole line, bar 1 to 8, in the given mode. Only the corrected mode gathers extremes; in
// the curve modes the LF corrector network steps along with the points drawn (st.vC moves on).
Extremes plotLine(tvlab::Screen& s, DecoderState& st, TraceMode mode);

}  // namespace secamdecoder
