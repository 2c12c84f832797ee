// The simplified structural scheme of the SECAM encoder and its line-switching animation.
#pragma once

#include "services/screen.h"

namespace secamcoder {

inline constexpr int kSwitchSteps = 16;
inline constexpr double kSwitchPause = 2;  // seconds per line

// A graphics frame: the static picture, 16 alternating DR and DB steps, then a key.
void encoderSchemeFrame(tvlab::Screen& s);

}  // namespace secamcoder
