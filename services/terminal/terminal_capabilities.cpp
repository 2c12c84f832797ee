// The terminal database through libtinfo. Kept apart from the display: <term.h> defines a macro
// for every capability name.
#include "services/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace tvlab {

std::string whyTerminalCannotPlaceTheCursor() {
    const char* name = std::getenv("TERM");
    if (!name || !*name) return "TERM is not set, so the terminal is not known to place the cursor";
    const std::string term(name);
    int found = 0;
    if (setupterm(name, 1, &found) != OK) {
        if (found == 0) return "TERM=" + term + " is not in the terminal database";
        return "the terminal database cannot be read for TERM=" + term;
    }
    // The capability to move the cursor to a row and column ("cup").
    char* placing = tigetstr(const_cast<char*>("cup"));
    const bool places = placing != nullptr && placing != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!places) return "TERM=" + term + " cannot place the cursor";
    return {};
}

}  // namespace tvlab
