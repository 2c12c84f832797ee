// The terminal display: the text grid drawn with ANSI escapes, raw keys. Internal to services/.
#pragma once

#include "services/display.h"

namespace tvlab {

// Chosen automatically when standard input and output are both a terminal (and no window is).
Display terminalDisplay();

}  // namespace tvlab
