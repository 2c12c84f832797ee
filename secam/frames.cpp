// Title frame, text frames and the waiting notice.
#include "secam/frames.h"

namespace secam {

using tvlab::Colour;

namespace {

// Pauses of the title frame, seconds.
constexpr double kHeadingPause = 3;
// This pause follows each credit line, the last included, so three credits hold the title for 6
// seconds after the 3 of the heading.
constexpr double kCreditPause = 2;

// The waiting notice in the run's language, letter-spaced and as wide in both.
constexpr std::string_view kWaitNotice = " Ж Д И Т Е ";
constexpr std::string_view kWaitNoticeEnglish = "  W A I T  ";

// The white box of the waiting notice, pixels.
constexpr double kNoticeLeft = 520;
constexpr double kNoticeTop = 6;
constexpr double kNoticeRight = 636;
constexpr double kNoticeBottom = 45;

}  // namespace

void enterFrame(tvlab::Screen& s, tvlab::ScreenMode mode) {
    // The colours must be set before the mode, because setting the mode clears the screen in the
    // current colours; the other way round, the background of the frame before would remain.
    continueFrame(s);
    s.setMode(mode);
}

void continueFrame(tvlab::Screen& s) { s.colour(kTextColour, kTextBackground); }

void printAt(tvlab::Screen& s, int row, int col, std::string_view text) {
    s.locate(row, col);
    s.print(text);
}

void printPlaced(tvlab::Screen& s, std::span<const PlacedText> texts) {
    for (const PlacedText& t : texts) printAt(s, t.row, t.col, t.text);
}

void titleFrame(tvlab::Screen& s, const Title& title) {
    enterFrame(s, tvlab::ScreenMode::Graphics);
    // The mode change leaves the cursor on row 1, so two empty lines bring the heading to row 3.
    s.newline();
    s.newline();
    s.printLine(title.heading);
    s.wait(kHeadingPause);
    s.newline();
    s.newline();
    for (std::string_view credit : title.credits) {
        s.printLine(credit);
        s.wait(kCreditPause);
    }
    // The cursor stands on row 9 after the third credit, so a count of 4 starts the introduction
    // on row 13; a count of 0 adds no gap.
    for (int i = 0; i < title.blankLinesBeforeIntroduction; ++i) s.newline();
    for (std::string_view line : title.introduction) s.printLine(line);
    waitForKey(s);
}

void textFrame(tvlab::Screen& s, tvlab::ScreenMode mode, std::span<const std::string_view> lines) {
    enterFrame(s, mode);
    for (std::string_view line : lines) s.printLine(line);
    waitForKey(s);
}

void showWaitNotice(tvlab::Screen& s) {
    s.fillBox(kNoticeLeft, kNoticeTop, kNoticeRight, kNoticeBottom, Colour::White);
    // The text goes on after the box, which would otherwise paint over it. Both notices are 11
    // characters long, so one start column serves either language.
    printAt(s, 2, 68, s.language() == tvlab::Language::English ? kWaitNoticeEnglish : kWaitNotice);
}

// Paints the same rectangle in the background colour; whatever the notice covered is not brought
// back.
void removeWaitNotice(tvlab::Screen& s) {
    s.fillBox(kNoticeLeft, kNoticeTop, kNoticeRight, kNoticeBottom, Colour::Black);
}

}  // namespace secam
