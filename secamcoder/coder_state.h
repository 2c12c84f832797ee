// The values the encoder study keeps for the whole run, all starting at zero.
#pragma once

#include <array>

#include "services/screen.h"

namespace secamcoder {

inline constexpr int kMaxBars = 8;

// One vertical colour bar of the test line.
struct BarEntry {
    float EY = 0;
    float DR = 0;
    float DB = 0;
    float xStart = 0;  // left pixel column of the bar on the oscillograms
    float yLum = 0;    // pixel row of its luminance level
};

struct Coder {
    // The test line: bars 1 to barCount are meaningful; entries above keep older values.
    float barCount = 0;
    std::array<BarEntry, kMaxBars> barTable{};
    // Primary signals of the bar being typed.
    float ER = 0;
    float EG = 0;
    float EB = 0;
    // Colour difference of the bar before, as the oscillograms last used it.
    float prev = 0;
    // The chroma picture being drawn, 1 to 6.
    float oscMode = 0;
    // Amplitude explorer: its frequency (kHz) and the column of the marker last drawn.
    float explorerF = 0;
    float markerColumn = 0;
    // The last menu choice.
    float code = 0;
};

}  // namespace secamcoder
