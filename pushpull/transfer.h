// The transfer characteristic of the stage: the mode menu, the typed-values and the sweep modes,
// the table rows and the end menu.
#pragma once

#include <string>
#include <string_view>

#include "pushpull/stage.h"
#include "services/screen.h"

namespace pushpull {

// How a mode prints its table: the rows' picture and the symbols of its columns as its header
// writes them; and the series of the report's figure that its rows make.
struct Table {
    std::string_view picture;
    std::string_view U, I, growth;
    std::string_view series;
};

// Solves the stage at U and at U + 0.1 and prints one row: U, the current at U and its growth
// over 0.1 V, through the row picture, as the results Uin, Ie and dI; (U, Ie) is a point of the
// report's transfer characteristic. A solve that is not accepted prints nothing and gives its
// outcome.
SolveOutcome tableRow(tvlab::Screen& screen, PushPull& p, float U, const Table& table);

// From the mode menu to the end of the program.
void transferCharacteristic(tvlab::Screen& screen, PushPull& p);

}  // namespace pushpull
