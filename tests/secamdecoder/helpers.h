// Shared helpers of the decoder study tests: the start-up circuit, showing frames on their own,
// the keys that lead through a frame, and finding a frame among the snapshots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "secamdecoder/dialogue.h"
#include "secamdecoder/state.h"
#include "services/screen.h"
#include "services/stream/stream_device.h"
#include "tests/support/session.h"

namespace secamdecoder::testing {

// The state as start-up leaves it: the start-up circuit of the HF corrector.
inline DecoderState startState() {
    DecoderState st{};
    st.Lk = 1;
    st.rk = 1;
    return st;
}

// Title, text T2, scheme, frames 4, 5 and 6: one key each.
inline const std::string kToFrame7 = "\n\n\n\n\n\n";

// Frames 7 to 9 with the two increments typed (empty for ENTER alone), ending at menu 1.
inline std::string hfStudy(std::string_view DQ, std::string_view DF) {
    return std::string(DQ) + "\n" + std::string(DF) + "\n\n\n";
}

// Frames 10 to 12 with the signal choice and both corrector changes, ending at menu 2.
inline std::string lfStudy(std::string_view choice, std::string_view tau = {}, std::string_view Kvkl = {}) {
    return std::string(choice) + "\n\n" + std::string(tau) + "\n" + std::string(Kvkl) + "\n\n";
}

// Shows the frames from `from` on, each leading to the next as in the dialogue, until the dialogue
// reaches `until`, which is not shown; returns the frame reached.
inline Frame showFrames(tvlab::Screen& s, DecoderState& st, Frame from, Frame until) {
    Frame frame = from;
    while (frame != until && frame != Frame::End) frame = showFrame(s, st, frame);
    return frame;
}

// The same on the stream display with the given keys; st goes in and comes out with what the
// frames did to it (also when the input runs out inside a frame).
inline tvlab::StreamRun runFrames(DecoderState& st, Frame from, Frame until, std::string_view keys) {
    return tvlab::runStream([&](tvlab::Screen& s) { showFrames(s, st, from, until); }, keys);
}

// One frame, its menu included, on the stream display; `next` gets the frame it leads to.
inline tvlab::StreamRun runFrame(DecoderState& st, Frame frame, std::string_view keys, Frame* next = nullptr) {
    return tvlab::runStream(
        [&](tvlab::Screen& s) {
            const Frame following = showFrame(s, st, frame);
            if (next) *next = following;
        },
        keys);
}

// The state after both studies at their nominal parameters, reached through their frames: the
// corrector circuit of frame 7, the DR' signal with tau and Kvkl of frame 12, the capacitor at 0.
inline DecoderState studiedState() {
    DecoderState st = startState();
    runFrames(st, Frame::HfParameters, Frame::LfDescription, hfStudy("", "") + "\n");
    runFrames(st, Frame::LfDescription, Frame::LfOscillogram, lfStudy("2"));
    return st;
}

// The snapshots whose text row `row` contains `text`. A snapshot that shows the same picture as the
// one before it (the screen as the run ended, when the input ran out at a question) is left out.
inline std::vector<const tvlab::ScreenModel*> framesWith(const tvlab::StreamRun& r, int row, std::string_view text) {
    std::vector<const tvlab::ScreenModel*> found;
    const tvlab::ScreenModel* previous = nullptr;
    for (const auto& m : r.snapshots) {
        const bool same = previous && previous->cells == m.cells && previous->plane == m.plane;
        if (!same && m.rowText(row).find(text) != std::string::npos) found.push_back(&m);
        previous = &m;
    }
    return found;
}

using tvlab::testing::countOf;

}  // namespace secamdecoder::testing
