// The colour-bar test line: the reference table, the number of bars and the values of each bar.
#pragma once

#include "secamcoder/state.h"
#include "services/screen.h"

namespace secamcoder {

// A graphics frame: the reference colour bars of the national standard, framed by a double box;
// ends with a key.
void colourBarTableFrame(tvlab::Screen& s);
// A text frame: asks until the whole part of the answer lies in 1 to 8 and returns it, the new
// barCount.
float barCountFrame(tvlab::Screen& s);
// Goes on under the bar count question: reads ER', EG', EB' of bars 1 to barCount, prints what the
// encoder makes of them (with the oscillograms' last prev as the bar before) and fills barTable;
// ends with a key.
void barValuesDialogue(tvlab::Screen& s, Coder& c);

// The time at which the printed values are taken: the LF transient has died away.
inline constexpr float kSteadyStateTime = 9;  // microseconds

}  // namespace secamcoder
