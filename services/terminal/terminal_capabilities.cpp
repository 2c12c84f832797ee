// The terminal database through libtinfo. Kept apart from the display: <term.h> defines a macro
// for every capability name.
#include "services/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace tvlab {

namespace {

// A string capability, or nothing when the terminal has none.
const char* capability(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
    return value;
}

std::string orEmpty(const char* value) { return value ? std::string(value) : std::string(); }

}  // namespace

std::optional<TerminalControls> terminalControls(int rows, int cols, std::string& whyNot) {
    const char* name = std::getenv("TERM");
    if (!name || !*name) {
        whyNot = "TERM is not set, so the terminal is not known to place the cursor";
        return std::nullopt;
    }
    const std::string term(name);
    int found = 0;
    if (setupterm(name, 1, &found) != OK) {
        whyNot = found == 0 ? "TERM=" + term + " is not in the terminal database"
                            : "the terminal database cannot be read for TERM=" + term;
        return std::nullopt;
    }
    std::optional<TerminalControls> controls;
    const char* placing = capability("cup");  // the cursor to a row and column
    if (!placing) {
        whyNot = "TERM=" + term + " cannot place the cursor";
    } else {
        TerminalControls c;
        c.clear = orEmpty(capability("clear"));
        c.hideCursor = orEmpty(capability("civis"));
        c.showCursor = orEmpty(capability("cnorm"));
        c.plain = orEmpty(capability("sgr0"));
        const int colourCount = tigetnum(const_cast<char*>("colors"));
        c.colours = colourCount >= 8 && capability("setaf") && capability("setab");
        const std::string_view cup(placing);
        c.ansi = cup.starts_with("\x1b[") || cup.starts_with("\x9b");
        c.rows = rows;
        c.cols = cols;
        c.moves.reserve(static_cast<size_t>(rows * cols));
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < cols; ++col) c.moves.push_back(orEmpty(tiparm(placing, r, col)));
        // A terminal that cannot clear gets every cell of the grid drawn anyway.
        if (c.clear.empty()) c.clear = c.moves[0];
        controls = std::move(c);
    }
    del_curterm(cur_term);
    return controls;
}

std::string whyTerminalCannotPlaceTheCursor() {
    std::string whyNot;
    return terminalControls(1, 1, whyNot) ? std::string() : whyNot;
}

}  // namespace tvlab
