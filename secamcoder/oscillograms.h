// Oscillograms of one line of the colour-bar signal: luminance, then for each of the DR and DB
// lines the pre-emphasised colour difference, the modulated subcarrier and the complete signal.
#pragma once

#include "secamcoder/coder_state.h"

namespace secamcoder {

// Screen geometry of the line, pixels.
inline constexpr double kLineStart = 50;      // left end of the active line
inline constexpr double kLineEnd = 500;       // right end of the active line
inline constexpr double kBlackRow = 250;      // row of the black level
inline constexpr double kLumaScale = 150;     // pixels per unit of EY' (white at row 100)
inline constexpr double kWhiteRow = kBlackRow - kLumaScale;
inline constexpr double kZeroLine = 160;      // zero of the colour-difference and subcarrier pictures
inline constexpr double kDifferenceScale = 30;  // pixels per unit of the colour difference
inline constexpr double kAmplitudeScale = 150;  // pixels per unit of the subcarrier amplitude
inline constexpr double kPixelsPerMicrosecond = 9;
inline constexpr double kActiveLineTime = 50;   // microseconds drawn over the active line
inline constexpr float kTimeStep = 0.1f;        // microseconds between evaluations

// Colour differences at which the deviation reaches its limits, as the limit lines mark them.
inline constexpr double kDRUpperLevel = 1.25;
inline constexpr double kDRLowerLevel = 1.81;
inline constexpr double kDBUpperLevel = 2.2;
inline constexpr double kDBLowerLevel = 1.52;

// Luminance staircase; fills xStart and yLum of bars 1 to barCount.
void luminanceOscillogramFrame(tvlab::Screen& s, Coder& c);
// Blanking and sync pulse after the active line.
void drawSyncPulse(tvlab::Screen& s);
// One chroma picture over all bars: oscMode 1 to 3 on the DR line, 4 to 6 on the DB line
// (pre-emphasised difference, subcarrier about zero, subcarrier on the luminance level).
void drawChromaOscillogram(tvlab::Screen& s, Coder& c, int oscMode);
// A whole chroma frame 9 to 14 (oscMode 1 to 6) on a cleared screen: title, picture, levels, marks.
void chromaFrame(tvlab::Screen& s, Coder& c, int oscMode);

}  // namespace secamcoder
