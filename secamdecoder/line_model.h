// The colour-bar line as it arrives at the decoder, evaluated point by point, and its plotter.
#pragma once

#include "secamdecoder/state.h"
#include "services/screen.h"

namespace secamdecoder {

// Plot geometry shared by every frame that draws the line (pixels, y downwards).
inline constexpr double kLineLeft = 50;
inline constexpr double kLineRight = 500;
inline constexpr double kBarWidth = (kLineRight - kLineLeft) / kBarCount;  // 56.25 pixels
inline constexpr double kBarDuration = 50.0 / kBarCount;                  // 6.25 microseconds
inline constexpr double kPixelsPerMicrosecond = 9;
inline constexpr double kTimeStep = 0.1;       // microseconds
inline constexpr double kBlackLevelY = 250;    // luminance 0
inline constexpr double kLevelScale = 150;     // pixels per unit of luminance and subcarrier
inline constexpr double kWhiteLevelY = kBlackLevelY - kLevelScale;
inline constexpr double kAxisY = 160;          // axis of the centred traces
inline constexpr double kDifferenceScale = 30; // pixels per unit of colour difference

// Trace modes of the plotter.
inline constexpr float kTraceDRCurves = 1;    // frame 13, DR'
inline constexpr float kTraceDRCorrected = 2; // frame 9
inline constexpr float kTraceDRSwing = 3;     // frame 4
inline constexpr float kTraceDBCurves = 4;    // frame 13, DB'
inline constexpr float kTraceDBSwing = 6;     // frame 5

// Fills Y, DR', DB' of the eight bars from their primaries; sets Fres to its nominal 4286 kHz.
void buildColourBars(DecoderState& st);
// x start and luminance row of bar i (1 to 8).
float barXStart(int bar);
float barLumaY(float Y);
// Values of one time point t (microseconds from the start of the bar) of bar 1 to 8: Dpre, fInst,
// Apre, Hk, Acor, and knpOut when the LF corrector runs.
void evaluateSample(DecoderState& st, int bar, float t);
// Draws the whole line in the current trace mode; the caller sets the bar counter to 0 first.
void plotLine(tvlab::Screen& s, DecoderState& st);

}  // namespace secamdecoder
