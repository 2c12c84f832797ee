// What the terminal named by TERM can do, from the terminal database (terminfo). Internal to the
// terminal display.
#pragma once

#include <string>

namespace tvlab {

// Why the terminal display cannot draw on this terminal: TERM not set, not in the terminal
// database, or a terminal that cannot place the cursor (TERM=dumb). Empty when it can.
std::string whyTerminalCannotPlaceTheCursor();

}  // namespace tvlab
