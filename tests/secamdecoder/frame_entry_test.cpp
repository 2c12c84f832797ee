// Every frame begins on its own: shown after any screen at all (the other mode, other colours, a
// picture, the cursor and the last point elsewhere) it shows exactly what it shows on a fresh
// screen, at every wait and as it ends.
#include <gtest/gtest.h>

#include <string>

#include "helpers.h"
#include "secamdecoder/dialogue.h"
#include "tests/support/frame_entry.h"

namespace secamdecoder {
namespace {

using tvlab::ScreenMode;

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
                    tvlab::testing::clutter(s, before);
                    showFrame(s, st, frame);
                },
                keys);
            tvlab::testing::expectSameRun(got, want);
        }
    }
}

}  // namespace
}  // namespace secamdecoder
