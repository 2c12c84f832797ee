// Every frame begins on its own: shown after any screen at all (the other mode, other colours, a
// picture, the cursor and the last point elsewhere) it shows exactly what it shows on a fresh
// screen, at every wait and as it ends.
#include <gtest/gtest.h>

#include <string>

#include "helpers.h"
#include "secamdecoder/dialogue.h"

namespace secamdecoder {
namespace {

using tvlab::Colour;
using tvlab::ScreenMode;

// What another frame may leave behind.
void clutter(tvlab::Screen& s, ScreenMode mode) {
    s.colour(Colour::LightMagenta, Colour::Blue);
    s.setMode(mode);
    s.fillBox(20, 30, 600, 320, Colour::Green);
    s.line(5, 340, 630, 12, Colour::White);  // the last point, where a relative line would start
    s.locate(20, 40);
    s.print("ЖЖЖ");
}

void expectSameScreen(const tvlab::ScreenModel& got, const tvlab::ScreenModel& want) {
    EXPECT_TRUE(got.cells == want.cells);
    EXPECT_TRUE(got.plane == want.plane);
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.row, want.row);
    EXPECT_EQ(got.col, want.col);
    EXPECT_EQ(got.fg, want.fg);
    EXPECT_EQ(got.bg, want.bg);
}

// The keys that take each frame to its end.
std::string keysThrough(Frame frame) {
    switch (frame) {
        case Frame::HfParameters: return "3\n-15\n\n";
        case Frame::LfDescription: return "1\n";
        case Frame::LfParameters: return "1.2\n-0.2\n\n";
        case Frame::Closing: return "";
        default: return "\n";
    }
}

TEST(FrameEntry, EveryFrameShowsTheSameAfterAnyScreen) {
    const DecoderState studied = testing::studiedState();
    for (int f = static_cast<int>(Frame::Title); f <= static_cast<int>(Frame::Closing); ++f) {
        const Frame frame = static_cast<Frame>(f);
        const std::string keys = keysThrough(frame);
        DecoderState fresh = studied;
        const tvlab::StreamRun want = testing::runFrame(fresh, frame, keys);
        ASSERT_EQ(want.status, 0) << "frame " << f;
        for (ScreenMode before : {ScreenMode::Text, ScreenMode::Graphics}) {
            SCOPED_TRACE(::testing::Message() << "frame " << f << " after a "
                                              << (before == ScreenMode::Text ? "text" : "graphics") << " screen");
            DecoderState st = studied;
            const tvlab::StreamRun got = tvlab::runStream(
                [&](tvlab::Screen& s) {
                    clutter(s, before);
                    showFrame(s, st, frame);
                },
                keys);
            EXPECT_EQ(got.status, 0);
            EXPECT_EQ(got.virtualSeconds, want.virtualSeconds);
            ASSERT_EQ(got.snapshots.size(), want.snapshots.size());
            for (size_t i = 0; i < got.snapshots.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << "wait " << i + 1);
                expectSameScreen(got.snapshots[i], want.snapshots[i]);
            }
            expectSameScreen(got.model, want.model);
        }
    }
}

}  // namespace
}  // namespace secamdecoder
