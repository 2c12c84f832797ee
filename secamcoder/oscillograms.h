// Oscillograms of one line of the colour-bar signal: luminance, then for each of the DR and DB
// lines the pre-emphasised colour difference, the modulated subcarrier and the complete signal.
#pragma once

#include "secam/line_oscillogram.h"
#include "secamcoder/state.h"
#include "services/screen.h"

namespace secamcoder {

// The limiter lines of the difference pictures, colour-difference units, as the study marks them:
// near the deviation limits over the deviation per unit (DR: +350 and -500 kHz at 280 kHz per unit;
// DB: +500 and -350 kHz at 230 kHz per unit).
inline constexpr secam::LimiterLevels kDRLimiter{1.25, 1.81};
inline constexpr secam::LimiterLevels kDBLimiter{2.2, 1.52};

// Where a bar lies on the oscillograms: its left column and the row of its luminance level.
struct BarPlace {
    float xStart = 0;
    float yLum = 0;
};
// Places bars 1 to barCount side by side over the active line, each (500 - 50) / barCount wide.
std::array<BarPlace, kMaxBars> placeBars(const Coder& c);

// A graphics frame: black and white levels and the luminance staircase of bars 1 to barCount.
void luminanceOscillogramFrame(tvlab::Screen& s, const Coder& c);
// What a chroma frame shows: for each line, the colour difference after the LF pre-emphasis with
// the limiting levels, the subcarrier about zero, and the complete signal (the subcarrier on the
// luminance levels). Frames 9 to 14 show them in this order.
enum class ChromaView {
    DRPre,
    DRSubcarrier,
    DRComplete,
    DBPre,
    DBSubcarrier,
    DBComplete,
};

// A whole chroma frame, a graphics frame: title, picture, levels, marks. Returns the colour
// difference of the bar before the last bar, which the bar values dialogue evaluates with later.
float chromaFrame(tvlab::Screen& s, const Coder& c, ChromaView view);

}  // namespace secamcoder
