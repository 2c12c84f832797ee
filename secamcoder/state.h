// The values the encoder study keeps for the whole run, all starting at zero.
#pragma once

#include <array>

namespace secamcoder {

inline constexpr int kMaxBars = 8;

// One vertical colour bar of the test line, as the encoder forms its signals.
struct BarEntry {
    float EY = 0;
    float DR = 0;
    float DB = 0;
};

struct Coder {
    // The test line: bars 1 to barCount are meaningful; entries above keep older values.
    float barCount = 0;
    std::array<BarEntry, kMaxBars> barTable{};
    // barCount as a count: the bar count frame accepts only whole numbers from 1 to 8.
    int bars() const { return static_cast<int>(barCount); }
    // The colour difference of the bar before the last bar that the chroma oscillograms drew; the
    // bar values dialogue evaluates the subcarrier with it (0 before any oscillogram).
    float prev = 0;
    // The column of the marker the amplitude explorer drew last, kept from one visit to the next.
    float markerColumn = 0;
};

}  // namespace secamcoder
