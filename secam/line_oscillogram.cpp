// Levels and the sync pulse of the line oscillograms.
#include "secam/line_oscillogram.h"

namespace secam {

using tvlab::Colour;

void levelLine(tvlab::Screen& s, double y, Colour colour) { s.line(kLineStart, y, kLineEnd, y, colour); }

void drawBlackAndWhiteLevels(tvlab::Screen& s) {
    levelLine(s, kBlackRow, Colour::DarkGrey);
    levelLine(s, kWhiteRow, Colour::DarkGrey);
}

// The blanking level lies at row 255, 5 pixels below the black level, and starts where the active
// line ends. The pulse spans columns 513 to 553, about 4.4 microseconds at 9 pixels each.
void drawSyncPulse(tvlab::Screen& s) {
    constexpr Colour c = Colour::Cyan;
    s.line(500, 255, 512, 255, c);
    s.line(513, 256, 513, 320, c);
    s.line(513, 320, 552, 320, c);
    s.line(553, 320, 553, 255, c);
    s.line(553, 255, 565, 255, c);
}

}  // namespace secam
