// The colour-bar line model: the bar table, the LF pre-emphasis overshoot and the deviation limits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "helpers.h"
#include "secamdecoder/am_detector.h"
#include "secamdecoder/line_model.h"

namespace secamdecoder {
namespace {

using testing::startState;

std::unique_ptr<tvlab::Screen> silentScreen() {
    return std::make_unique<tvlab::Screen>(
        std::make_unique<tvlab::StreamDevice>([] { return -1; }, [](std::string_view) {}));
}

TEST(ColourBars, TableAndGeometry) {
    struct Row {
        double Y, DR, DB, xStart, lumaY;
    };
    // White, yellow, cyan, green, magenta, red, blue at 75 %, black.
    const Row expected[kBarCount] = {
        {1, 0, 0, 50, 100},
        {0.6675, -0.15675, -1.00125, 106.25, 149.875},
        {0.525, 0.9975, 0.3375, 162.5, 171.25},
        {0.4425, 0.84075, -0.66375, 218.75, 183.625},
        {0.3075, -0.84075, 0.66375, 275, 203.875},
        {0.225, -0.9975, -0.3375, 331.25, 216.25},
        {0.0825, 0.15675, 1.00125, 387.5, 237.625},
        {0, 0, 0, 443.75, 250},
    };
    DecoderState st = startState();
    st.Fres = 1;
    auto screen = silentScreen();
    buildColourBars(st);
    drawStaircase(*screen, st);
    EXPECT_EQ(st.Fres, 4286);
    for (int i = 0; i < kBarCount; ++i) {
        SCOPED_TRACE(i + 1);
        const ColourBar& bar = st.colourBars[static_cast<size_t>(i)];
        EXPECT_NEAR(bar.Y, expected[i].Y, 1e-6);
        EXPECT_NEAR(bar.DR, expected[i].DR, 1e-6);
        EXPECT_NEAR(bar.DB, expected[i].DB, 1e-6);
        EXPECT_NEAR(bar.xStart, expected[i].xStart, 1e-4);
        EXPECT_NEAR(bar.lumaY, expected[i].lumaY, 1e-4);
    }
}

// An edge overshoots with exp(-t/0.56) - exp(-t/0.11), largest (about 0.54) near 0.22 microsecond.
TEST(LineModel, OvershootPeaksNearQuarterMicrosecond) {
    DecoderState st = startState();
    buildColourBars(st);
    st.traceMode = 3;
    const double step = st.colourBars[1].DR - st.colourBars[0].DR;  // into the yellow bar
    double peak = 0, peakTime = 0;
    for (int i = 1; i <= 1000; ++i) {
        const float t = static_cast<float>(i * 0.001);
        evaluateSample(st, 2, t);
        const double factor = (st.Dpre - st.colourBars[1].DR) / (2 * step);
        if (factor > peak) peak = factor, peakTime = t;
    }
    EXPECT_NEAR(peak, 0.54, 0.005);
    EXPECT_NEAR(peakTime, 0.22, 0.01);
    evaluateSample(st, 2, 0);
    EXPECT_FLOAT_EQ(st.Dpre, st.colourBars[1].DR);
}

// Only the overshoots at some bar starts reach the coder's deviation limits, and are cut there.
TEST(LineModel, DeviationLimitsCutOnlyTheseBarStarts) {
    struct Case {
        float mode;
        int bar;
        double cutTo;  // kHz from the rest frequency; 0: never reaches a limit
    };
    const Case cases[] = {
        {3, 1, 0}, {3, 2, 0}, {3, 3, 350}, {3, 4, 0}, {3, 5, -500}, {3, 6, 0}, {3, 7, 350}, {3, 8, 0},
        {6, 1, 0}, {6, 2, -350}, {6, 3, 0}, {6, 4, -350}, {6, 5, 0}, {6, 6, 0}, {6, 7, 500}, {6, 8, 0},
    };
    DecoderState st = startState();
    buildColourBars(st);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " bar " << c.bar);
        st.traceMode = c.mode;
        const bool db = c.mode == 6;
        const double rest = db ? 4250 : 4406, upper = db ? 500 : 350, lower = db ? -350 : -500;
        double extreme = 0;
        int atLimit = 0;
        for (float t = 0; t <= 6.25f; t = tvlab::store(t + 0.1)) {
            evaluateSample(st, c.bar, t);
            const double d = st.fInst - rest;
            ASSERT_LE(d, upper);
            ASSERT_GE(d, lower);
            if (std::fabs(d) > std::fabs(extreme)) extreme = d;
            if (d == upper || d == lower) ++atLimit;
        }
        if (c.cutTo != 0) {
            EXPECT_EQ(extreme, c.cutTo);
            EXPECT_GE(atLimit, 2);  // the peak is flattened, not touched
        } else {
            EXPECT_EQ(atLimit, 0);
        }
        if (c.bar == 1) {
            EXPECT_EQ(extreme, 0);  // white rests at the rest frequency
        }
    }
}

}  // namespace
}  // namespace secamdecoder
