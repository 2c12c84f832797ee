// The terminal display: the text grid drawn with ANSI escapes, raw keys. Internal to services/.
#pragma once

#include "services/core/display.h"

namespace tvlab {

// Chosen automatically when standard input and output are both a terminal that can place the
// cursor (and no window is). Its own notices (a terminal too small for the grid, pictures that need
// sixel graphics) are in the run's language.
Display terminalDisplay(Language language = Language::Russian);

// Text for standard error once the terminal is given back, however the program ends (also by
// Ctrl-C): what was said before the display opened and drew over it. At most 4 KiB are kept.
void sayWhenTheTerminalIsRestored(std::string_view text);

}  // namespace tvlab
