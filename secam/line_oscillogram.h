// One television line of the colour-bar signal as an oscilloscope shows it, the same in the encoder
// and the decoder studies: the screen geometry and the scales of the line, the limiter lines, the
// blanking with its sync pulse, and the loop that traces a bar as segments from one time point to
// the next.
#pragma once

#include "services/screen.h"

namespace secam {

// Scales of the traces: pixels per unit of the signal, upwards from its reference row.
inline constexpr double kLumaScale = 150;              // per unit of luminance (1 is white)
inline constexpr double kAmplitudeScale = kLumaScale;  // per unit of subcarrier amplitude, as of luminance
inline constexpr double kDifferenceScale = 30;         // per unit of the colour difference

// Screen geometry of the line (pixels, y downwards).
inline constexpr double kLineStart = 50;  // left end of the active line
inline constexpr double kLineEnd = 500;   // right end of the active line
inline constexpr double kBlackRow = 250;  // row of the black level (luminance 0)
inline constexpr double kWhiteRow = kBlackRow - kLumaScale;
inline constexpr double kZeroLine = 160;  // zero of the colour-difference and subcarrier pictures
inline constexpr double kPixelsPerMicrosecond = 9;
inline constexpr double kActiveLineTime = 50;  // microseconds drawn over the active line
inline constexpr float kTimeStep = 0.1f;       // microseconds between two time points

// The limiter lines of a colour-difference picture: the colour differences above and below zero at
// which the line's deviation reaches its limits, in colour-difference units. Each study marks them
// with its own rounding of the deviation limit over the kHz per unit.
struct LimiterLevels {
    double above;
    double below;
};
// Rows of the two limiter lines on the difference scale about the zero line.
inline constexpr double limiterRowAbove(const LimiterLevels& l) { return kZeroLine - kDifferenceScale * l.above; }
inline constexpr double limiterRowBelow(const LimiterLevels& l) { return kZeroLine + kDifferenceScale * l.below; }

// A horizontal line across the active line.
void levelLine(tvlab::Screen& s, double y, tvlab::Colour colour);
// The black and white levels, dark grey.
void drawBlackAndWhiteLevels(tvlab::Screen& s);
// Line blanking right of the active line, with the sync pulse below the black level.
void drawSyncPulse(tvlab::Screen& s);

// Traces one bar of the given duration (microseconds) that starts at column xStart: t runs from 0
// by repeated single-precision addition of 0.1 while it is not above the duration, and segment(ta,
// xa, tb, xb) draws from time point ta at column xa to tb = ta + 0.1 at column xb. Every time point
// but the first and the last is thus the end of one segment and the start of the next.
template <typename Segment>
void traceBar(float duration, float xStart, Segment&& segment) {
    float t = 0;
    while (t <= duration) {
        const float ta = t;
        const float xa = tvlab::store(kPixelsPerMicrosecond * ta + xStart);
        t = tvlab::store(double(t) + kTimeStep);
        const float xb = tvlab::store(kPixelsPerMicrosecond * t + xStart);
        segment(ta, xa, t, xb);
    }
}

}  // namespace secam
