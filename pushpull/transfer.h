// The transfer characteristic of the stage: the mode menu, the typed-values and the sweep modes,
// the table rows and the end menu.
#pragma once

#include <string_view>

#include "pushpull/stage.h"
#include "services/screen.h"

namespace pushpull {

// Solves the stage at U and at U + 0.1 and prints one row: U, the current at U and its growth
// over 0.1 V, through the row picture. A solve that is not accepted prints nothing and gives its
// outcome.
SolveOutcome tableRow(tvlab::Screen& screen, PushPull& p, float U, std::string_view picture);

// From the mode menu to the end of the program.
void transferCharacteristic(tvlab::Screen& screen, PushPull& p);

}  // namespace pushpull
