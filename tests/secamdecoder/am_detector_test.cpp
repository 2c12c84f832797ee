// Frames 4 and 5 by pixel: the bar strip and the subcarrier swings about the luminance levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "helpers.h"
#include "secamdecoder/dialogue.h"

namespace secamdecoder {
namespace {

// The frame as its key leaves it, from the start-up state: the picture stays on the screen.
tvlab::ScreenModel shown(Frame frame) {
    DecoderState st = testing::startState();
    const tvlab::StreamRun r = testing::runFrame(st, frame, "\n");
    if (r.status != 0) throw std::runtime_error("frame not shown to its end");
    return r.model;
}

const tvlab::ScreenModel& frame4() {
    static const tvlab::ScreenModel m = shown(Frame::AmDetectorDR);
    return m;
}
const tvlab::ScreenModel& frame5() {
    static const tvlab::ScreenModel m = shown(Frame::AmDetectorDB);
    return m;
}

TEST(AmDetectorFrames, HeadingNamesTheLine) {
    EXPECT_NE(frame4().rowText(1).find("Сигнал строки  DR на выходе"), std::string::npos);
    EXPECT_NE(frame5().rowText(1).find("Сигнал строки DB на выходе"), std::string::npos);
}

TEST(AmDetectorFrames, BarStripHasSevenFilledBarsAndAnEmptyEighth) {
    const int colours[8] = {15, 14, 11, 10, 13, 12, 9, 0};
    for (const tvlab::ScreenModel* m : {&frame4(), &frame5()}) {
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(m->pixel(51 + 56 * i + 27, 40), colours[i]);
            EXPECT_EQ(m->pixel(51 + 56 * i + 2, 22), colours[i]);
        }
        EXPECT_EQ(m->pixel(50, 40), 8);   // outline
        EXPECT_EQ(m->pixel(500, 40), 8);
        EXPECT_EQ(m->pixel(300, 19), 8);
        EXPECT_EQ(m->pixel(300, 61), 8);
        EXPECT_EQ(m->pixel(442, 40), 9);  // the blue bar ends where the unfilled black one begins
        EXPECT_EQ(m->pixel(443, 40), 0);
    }
}

struct Swing {
    double centre, halfHeight;
};

// The envelope of the swing in colour `c` over the columns of a bar 4 to 5 microseconds after its
// start, where the edge overshoot has died away; the strip above the oscillogram is left out.
Swing swingOf(const tvlab::ScreenModel& m, int bar, int c) {
    const int x0 = static_cast<int>(50 + (bar - 1) * 56.25 + 36), x1 = x0 + 9;
    int top = 1000, bottom = -1;
    for (int x = x0; x <= x1; ++x)
        for (int y = 65; y < 350; ++y)
            if (m.pixel(x, y) == c) top = std::min(top, y), bottom = std::max(bottom, y);
    return {(top + bottom) / 2.0, (bottom - top) / 2.0};
}

TEST(AmDetectorFrames, SwingsSitOnTheLuminanceLevels) {
    struct Case {
        bool frame4;
        int bar;
        double centre, halfHeight;
    };
    // Half-heights are 150 x the amplitude after the coder's HF pre-emphasis at the bar's frequency.
    const Case cases[] = {
        {true, 1, 100, 24.7},      // white, 4406 kHz
        {true, 2, 149.875, 21.2},  // yellow
        {true, 3, 171.25, 53.2},   // cyan, about 4685 kHz
        {true, 4, 183.625, 48.6},  // green, about 4641 kHz
        {true, 5, 203.875, 21.3},  // magenta
        {true, 8, 250, 24.7},      // black
        {false, 1, 100, 17.4},     // white, 4250 kHz
        {false, 2, 149.875, 36.7}, // yellow, about 4020 kHz
        {false, 8, 250, 17.4},     // black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.frame4 ? "frame 4" : "frame 5") << " bar " << c.bar);
        const Swing s = swingOf(c.frame4 ? frame4() : frame5(), c.bar, c.frame4 ? 12 : 9);
        EXPECT_NEAR(s.centre, c.centre, 1.0);
        EXPECT_NEAR(s.halfHeight, c.halfHeight, 1.5);
    }
}

TEST(AmDetectorFrames, LevelsAndSyncPulse) {
    const tvlab::ScreenModel& m4 = frame4();
    const tvlab::ScreenModel& m5 = frame5();
    EXPECT_EQ(m4.pixel(300, 100), 8);  // white level, clear of the swings
    EXPECT_EQ(m4.pixel(360, 250), 8);  // black level under the red bar
    EXPECT_EQ(m4.pixel(510, 100), 0);
    EXPECT_EQ(m4.pixel(533, 320), 3);  // sync pulse, below the black level
    EXPECT_EQ(m5.pixel(533, 320), 3);
    EXPECT_EQ(m4.rowText(9).substr(49), "Уровень белого");
    EXPECT_EQ(m4.rowText(17).substr(4), "Уровень черного");
}

}  // namespace
}  // namespace secamdecoder
