// The colour-bar line model: the bar table, the LF pre-emphasis overshoot and the deviation limits.
#include <gtest/gtest.h>

#include <cmath>

#include "helpers.h"
#include "secamdecoder/line_model.h"

namespace secamdecoder {
namespace {

using testing::startState;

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
    const auto bars = buildColourBars();
    for (int i = 0; i < kBarCount; ++i) {
        SCOPED_TRACE(i + 1);
        const ColourBar& bar = bars[static_cast<size_t>(i)];
        EXPECT_NEAR(bar.Y, expected[i].Y, 1e-6);
        EXPECT_NEAR(bar.DR, expected[i].DR, 1e-6);
        EXPECT_NEAR(bar.DB, expected[i].DB, 1e-6);
        EXPECT_NEAR(barXStart(i + 1), expected[i].xStart, 1e-4);
        EXPECT_NEAR(barLumaY(bar.Y), expected[i].lumaY, 1e-4);
    }
}

// An edge overshoots with exp(-t/0.56) - exp(-t/0.11), largest (about 0.54) near 0.22 microsecond.
TEST(LineModel, OvershootPeaksNearQuarterMicrosecond) {
    DecoderState st = startState();
    const auto bars = buildColourBars();
    const double step = bars[1].DR - bars[0].DR;  // into the yellow bar
    double peak = 0, peakTime = 0;
    for (int i = 1; i <= 1000; ++i) {
        const float t = static_cast<float>(i * 0.001);
        const Sample p = evaluateSample(st, bars, TraceMode::DRSwing, 2, t);
        const double factor = (p.Dpre - bars[1].DR) / (2 * step);
        if (factor > peak) peak = factor, peakTime = t;
    }
    EXPECT_NEAR(peak, 0.54, 0.005);
    EXPECT_NEAR(peakTime, 0.22, 0.01);
    EXPECT_FLOAT_EQ(evaluateSample(st, bars, TraceMode::DRSwing, 2, 0).Dpre, bars[1].DR);
}

// Only the overshoots at some bar starts reach the coder's deviation limits, and are cut there.
TEST(LineModel, DeviationLimitsCutOnlyTheseBarStarts) {
    constexpr TraceMode DR = TraceMode::DRSwing, DB = TraceMode::DBSwing;
    struct Case {
        TraceMode mode;
        int bar;
        double cutTo;  // kHz from the rest frequency; 0: never reaches a limit
    };
    const Case cases[] = {
        {DR, 1, 0}, {DR, 2, 0}, {DR, 3, 350}, {DR, 4, 0}, {DR, 5, -500}, {DR, 6, 0}, {DR, 7, 350}, {DR, 8, 0},
        {DB, 1, 0}, {DB, 2, -350}, {DB, 3, 0}, {DB, 4, -350}, {DB, 5, 0}, {DB, 6, 0}, {DB, 7, 500}, {DB, 8, 0},
    };
    DecoderState st = startState();
    const auto bars = buildColourBars();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " bar " << c.bar);
        const bool db = c.mode == DB;
        const double rest = db ? 4250 : 4406, upper = db ? 500 : 350, lower = db ? -350 : -500;
        double extreme = 0;
        int atLimit = 0;
        for (float t = 0; t <= 6.25f; t = tvlab::store(t + 0.1)) {
            const double d = evaluateSample(st, bars, c.mode, c.bar, t).fInst - rest;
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
