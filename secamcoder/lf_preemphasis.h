// The LF pre-emphasis circuit: its frequency characteristic and how it reproduces a pulse front.
#pragma once

#include "services/screen.h"

namespace secamcoder {

// A graphics frame: circuit, axes and the fixed characteristic; ends with a key.
void lfCharacteristicFrame(tvlab::Screen& s);

struct PulseResponse {
    float rc = 0;      // output of the over-corrected RC divider, pixels above its axis
    float result = 0;  // output after the low-pass filter, pixels above its axis
};
// Responses to a step of 60 pixels, t in pixel columns after the front.
PulseResponse pulseResponse(float t);

// A graphics frame: labels, fronts and the 180-step animation of the three traces; ends with a key.
void pulseFrontFrame(tvlab::Screen& s);

}  // namespace secamcoder
