// Every frame begins on its own: shown after any screen at all (the other mode, other colours, a
// picture, the cursor and the last point elsewhere) it shows exactly what it shows on a fresh
// screen, at every wait and as it ends. The two frames that go on on the screen of the frame
// before are shown with that frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "secamcoder/dialogue.h"
#include "support.h"
#include "tests/support/frame_entry.h"

namespace secamcoder {
namespace {

using tvlab::ScreenMode;

struct Case {
    std::vector<Frame> frames;  // shown one after the other
    std::string keys;           // that take them to their end
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (int f = static_cast<int>(Frame::Title); f <= static_cast<int>(Frame::Closing); ++f) {
        const Frame frame = static_cast<Frame>(f);
        if (frame == Frame::BarValues || frame == Frame::AmplitudeExplorer) continue;
        all.push_back({{frame}, frame == Frame::BarCount ? "2\n" : "\n"});
    }
    // The bar values under the bar count question, the explorer over the HF characteristic.
    all.push_back({{Frame::BarCount, Frame::BarValues}, "1\n0.75\n0\n0.75\n\n"});
    all.push_back({{Frame::HfCharacteristic, Frame::AmplitudeExplorer}, "\n664\n\n"});
    return all;
}

TEST(FrameEntry, EveryFrameShowsTheSameAfterAnyScreen) {
    const Coder studied = testing::coderWithBars({"white", "yellow", "cyan", "red"});
    for (const Case& c : cases()) {
        auto show = [&c](tvlab::Screen& s, Coder& coder) {
            for (Frame frame : c.frames) showFrame(s, coder, frame);
        };
        Coder fresh = studied;
        const tvlab::StreamRun want = testing::runOn(fresh, show, c.keys);
        ASSERT_EQ(want.status, 0) << "frame " << static_cast<int>(c.frames.front());
        for (ScreenMode before : {ScreenMode::Text, ScreenMode::Graphics}) {
            SCOPED_TRACE(::testing::Message() << "frame " << static_cast<int>(c.frames.front()) << " after a "
                                              << (before == ScreenMode::Text ? "text" : "graphics") << " screen");
            Coder coder = studied;
            const tvlab::StreamRun got = testing::runOn(
                coder,
                [&](tvlab::Screen& s, Coder& shown) {
                    tvlab::testing::clutter(s, before);
                    show(s, shown);
                },
                c.keys);
            tvlab::testing::expectSameRun(got, want);
        }
    }
}

}  // namespace
}  // namespace secamcoder
