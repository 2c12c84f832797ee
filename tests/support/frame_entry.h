// What the frame tests of the two SECAM studies share: every frame begins on its own (the frame
// contract of secam/frames.h), so a frame shown after any screen at all shows exactly what it shows
// on a fresh screen. For tests that link the stream display (tvlab_stream).
#pragma once

#include <gtest/gtest.h>

#include "services/screen.h"
#include "services/stream/stream_device.h"

namespace tvlab::testing {

// What another frame may leave behind: the given mode, other colours, a picture, the cursor and
// the last point (where a relative line would start) elsewhere.
inline void clutter(Screen& s, ScreenMode mode) {
    s.colour(Colour::LightMagenta, Colour::Blue);
    s.setMode(mode);
    s.fillBox(20, 30, 600, 320, Colour::Green);
    s.line(5, 340, 630, 12, Colour::White);
    s.locate(20, 40);
    s.print("ЖЖЖ");
}

inline void expectSameScreen(const ScreenModel& got, const ScreenModel& want) {
    EXPECT_TRUE(got.cells == want.cells);
    EXPECT_TRUE(got.plane == want.plane);
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.row, want.row);
    EXPECT_EQ(got.col, want.col);
    EXPECT_EQ(got.fg, want.fg);
    EXPECT_EQ(got.bg, want.bg);
}

// The run `got` ended as `want` did, took the same time and showed the same screen at every wait
// and at its end.
inline void expectSameRun(const StreamRun& got, const StreamRun& want) {
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.virtualSeconds, want.virtualSeconds);
    ASSERT_EQ(got.snapshots.size(), want.snapshots.size());
    for (size_t i = 0; i < got.snapshots.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "wait " << i + 1);
        expectSameScreen(got.snapshots[i], want.snapshots[i]);
    }
    expectSameScreen(got.model, want.model);
}

}  // namespace tvlab::testing
