// The colour-bar line as it arrives at the decoder, evaluated point by point, and its plotter.
#pragma once

#include "secam/line_oscillogram.h"
#include "secam/signal_chain.h"
#include "secamdecoder/state.h"
#include "services/screen.h"

namespace secamdecoder {

// Plot geometry of every frame that draws the line: the line oscillogram's (secam/), with the
// eight bars of the test line.
using secam::kLineStart;
using secam::kLineEnd;
using secam::kBlackRow;
using secam::kWhiteRow;
using secam::kLumaScale;
using secam::kDifferenceScale;
inline constexpr double kAxisY = secam::kZeroLine;  // axis of the centred traces
inline constexpr double kBarWidth = (kLineEnd - kLineStart) / kBarCount;       // 56.25 pixels
inline constexpr double kBarDuration = secam::kActiveLineTime / kBarCount;  // 6.25 microseconds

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
