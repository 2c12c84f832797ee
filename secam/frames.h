// The frames and notices the encoder and the decoder studies show alike: how a frame begins, the
// title frame with its credits, text frames, the waiting notice of the animations, and the text
// colours.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "services/screen.h"

namespace secam {

// Text of every frame: yellow on black, set again by every frame as it begins.
inline constexpr tvlab::Colour kTextColour = tvlab::Colour::Yellow;
inline constexpr tvlab::Colour kTextBackground = tvlab::Colour::Black;

// How a frame begins, so that it shows the same whatever frame came before it: the text colours,
// then the frame's mode, which clears the screen in them (the cursor at the top left). A frame
// ends with its picture still on the screen; the next frame's beginning clears it.
void enterFrame(tvlab::Screen& s, tvlab::ScreenMode mode);
// How a frame begins that goes on on the screen the frame before left, in that frame's mode: the
// text colours only.
void continueFrame(tvlab::Screen& s);

// Any key moves on, although the frames speak of ENTER. Keys typed during pauses and animations
// are still queued and end this wait at once.
inline void waitForKey(tvlab::Screen& s) { s.waitKey(); }

// Prints a text at a row and column of the grid.
void printAt(tvlab::Screen& s, int row, int col, std::string_view text);

// A text at its row and column of the grid.
struct PlacedText {
    int row;
    int col;
    std::string_view text;
};
// Prints each text at its place, in order (a later text covers an earlier one where they meet).
void printPlaced(tvlab::Screen& s, std::span<const PlacedText> texts);

struct Title {
    std::string_view heading;                  // row 3
    std::array<std::string_view, 3> credits;   // year, department, author: rows 6 to 8
    int blankLinesBeforeIntroduction;
    std::span<const std::string_view> introduction;
};
// A graphics frame: the heading (3 seconds), the credits one by one (2 seconds each), then the
// introduction, and a wait for a key.
void titleFrame(tvlab::Screen& s, const Title& title);

// A frame of text in the given mode: the lines from the top row on, then a wait for a key.
void textFrame(tvlab::Screen& s, tvlab::ScreenMode mode, std::span<const std::string_view> lines);

// The notice shown while an animation runs: " Ж Д И Т Е " ("  W A I T  " in English) in a white
// box at the top right.
void showWaitNotice(tvlab::Screen& s);
void removeWaitNotice(tvlab::Screen& s);

}  // namespace secam
