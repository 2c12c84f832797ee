// What the terminal named by TERM can do, from the terminal database (terminfo): how it places the
// cursor, clears, hides the cursor and resets its attributes, and whether it has colours. Internal
// to the terminal display.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tvlab {

struct TerminalControls {
    std::string clear;       // clears the screen, the cursor at the top left
    std::string hideCursor;  // empty where the terminal cannot
    std::string showCursor;
    std::string plain;     // attributes and colours back to the terminal's own; may be empty
    bool colours = false;  // it sets foreground and background colours (ANSI, at least eight)
    // It places the cursor with ANSI control sequences (CSI): it reads the other ANSI sequences
    // too, so it can be asked about its graphics. A VT52 cannot.
    bool ansi = false;
    int rows = 0;  // the rows `move` covers: the grid's and one below it
    int cols = 0;
    std::vector<std::string> moves;  // the cursor to row r, column c (from 1): moves[(r-1)*cols + c-1]

    const std::string& move(int row, int col) const { return moves[static_cast<size_t>((row - 1) * cols + (col - 1))]; }
};

// The controls of the terminal named by TERM for a grid of rows x cols (and the row below it), or
// nothing with `whyNot` saying why the terminal display cannot draw there: TERM not set, not in the
// terminal database, or a terminal that cannot place the cursor (TERM=dumb).
std::optional<TerminalControls> terminalControls(int rows, int cols, std::string& whyNot);

// The same reason alone, empty when the terminal can place the cursor.
std::string whyTerminalCannotPlaceTheCursor();

}  // namespace tvlab
