// Frame 3: the structural scheme of the decoder and the animation of successive lines through
// the direct path and the 64-microsecond delay line.
#pragma once

#include "services/screen.h"

namespace secamdecoder {

inline constexpr int kSchemeLines = 7;
inline constexpr int kFillSteps = 40;      // steps to fill the delay line with one line
inline constexpr int kAnimationSteps = 270;
inline constexpr double kFillWait = 0.15;  // seconds per step

// Draws the scheme, runs the animation, removes the waiting notice and waits for a key.
void showScheme(tvlab::Screen& s);

}  // namespace secamdecoder
