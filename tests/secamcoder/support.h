// Helpers of the encoder study's tests: driving frames through the stream display, the reference
// colour bars, and looking at pixels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "secamcoder/state.h"
#include "services/stream/stream_device.h"
#include "tests/support/recording_stream.h"

namespace secamcoder::testing {

// The colour bars of GOST 7845-92 as the encoder must see them (EY', DR', DB').
struct ReferenceBar {
    const char* name;
    float ER, EG, EB;
    float EY, DR, DB;
};
inline const std::vector<ReferenceBar> kReferenceBars = {
    {"white", 1, 1, 1, 1.000f, 0.000f, 0.000f},
    {"yellow", 0.75f, 0.75f, 0, 0.6645f, -0.16245f, -0.99675f},
    {"cyan", 0, 0.75f, 0.75f, 0.5257f, 0.99892f, 0.33637f},
    {"green", 0, 0.75f, 0, 0.4403f, 0.83648f, -0.66037f},
    {"magenta", 0.75f, 0, 0.75f, 0.3097f, -0.83648f, 0.66037f},
    {"red", 0.75f, 0, 0, 0.2243f, -0.99892f, -0.33637f},
    {"blue", 0, 0, 0.75f, 0.0855f, 0.16245f, 0.99675f},
    {"black", 0, 0, 0, 0.000f, 0.000f, 0.000f},
};

// A coder whose test line holds the named reference bars, in order.
inline Coder coderWithBars(const std::vector<std::string>& names) {
    Coder c;
    c.barCount = static_cast<float>(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        for (const auto& bar : kReferenceBars)
            if (names[i] == bar.name) c.barTable[i] = BarEntry{bar.EY, bar.DR, bar.DB};
    return c;
}

// Runs part of the dialogue on a coder through the stream display.
inline tvlab::StreamRun runOn(Coder& c, const std::function<void(tvlab::Screen&, Coder&)>& body,
                              std::string_view keys = {}) {
    return tvlab::runStream([&](tvlab::Screen& s) { body(s, c); }, keys);
}

// A stream display that also keeps the screen as it was at the start of every wait.
using tvlab::testing::RecordingStream;

// Rows in column x that hold the colour, topmost and bottommost; -1 when none.
inline std::pair<int, int> colourSpanInColumn(const tvlab::ScreenModel& m, int x, int colour) {
    int top = -1, bottom = -1;
    for (int y = 0; y < tvlab::kHeight; ++y)
        if (m.pixel(x, y) == colour) {
            if (top < 0) top = y;
            bottom = y;
        }
    return {top, bottom};
}

// The text of n cells of a row from a column, UTF-8.
inline std::string cellsText(const tvlab::ScreenModel& m, int row, int col, int n) {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes.push_back(static_cast<char>(m.cell(row, c).ch));
    return tvlab::fromCp866(bytes);
}

// Whether the colour lies within one pixel of (x, y).
inline bool colourNear(const tvlab::ScreenModel& m, int x, int y, int colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (m.pixel(x + dx, y + dy) == colour) return true;
    return false;
}

}  // namespace secamcoder::testing
