// The HF pre-emphasis of the subcarrier: its characteristic and the amplitude explorer.
#pragma once

#include "secamcoder/state.h"
#include "services/screen.h"

namespace secamcoder {

// Explorer: start, step per key press and limits of the frequency, kHz.
inline constexpr float kExplorerStart = 4289;
inline constexpr float kExplorerStep = 17.73f;
inline constexpr float kExplorerLowest = 3690;
inline constexpr float kExplorerHighest = 4890;

// A graphics frame: K against frequency with Fob and For marked; ends with a key.
void hfCharacteristicFrame(tvlab::Screen& s);
// Goes on over the characteristic, whose explanation it replaces: keys 4 and 6 move a marker along
// the frequency axis and show A; ENTER and one more key leave.
void amplitudeExplorer(tvlab::Screen& s, Coder& c);

}  // namespace secamcoder
