// Shared helpers of the decoder study tests: the start-up circuit, the keys that lead
// to a frame, and finding a frame among the snapshots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
