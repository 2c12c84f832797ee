// Colour-bar table, bar count and bar values.
#include "secamcoder/colour_bars.h"

#include <cmath>

#include "secam/frames.h"
#include "secamcoder/signal_model.h"
#include "secamcoder/texts.h"

namespace secamcoder {

using namespace texts;
using secam::printAt;
using secam::waitForKey;
using tvlab::Colour;

namespace {

// The double frame about the table: cyan inside, red outside.
void drawTableFrame(tvlab::Screen& s) {
    s.box(5, 10, 550, 300, Colour::Cyan);
    s.box(3, 8, 552, 302, Colour::Red);
}

// One primary signal; a value above 1 is refused and the whole bar is asked again.
bool readPrimary(tvlab::Screen& s, std::string_view prompt, float& value) {
    const Texts& text = texts::of(s);
    // The value is stored before it is checked, so a refused one stays in the caller's variable
    // until it is typed again. Exactly 1 passes, and there is no lower bound: negative values are
    // accepted.
    value = s.readNumber(prompt, tvlab::ReadOptions{.questionMark = false});
    if (value > 1) {
        s.printLine(text.valueTooLarge);
        return false;
    }
    return true;
}

// The primary signals of one bar; they are not kept once the encoder's values are formed.
struct Primaries {
    float ER = 0;
    float EG = 0;
    float EB = 0;
};

// Returns only when all three signals were accepted in one pass. A refusal at blue, for example,
// goes back to the heading and asks for red and green again, overwriting what they held.
Primaries readBar(tvlab::Screen& s, int bar) {
    const Texts& text = texts::of(s);
    Primaries p;
    while (true) {
        s.print(text.barHeading);
        s.zone();
        s.printNumber(bar);
        s.newline();
        if (!readPrimary(s, text.redPrompt, p.ER)) continue;
        if (!readPrimary(s, text.greenPrompt, p.EG)) continue;
        if (!readPrimary(s, text.bluePrompt, p.EB)) continue;
        return p;
    }
}

// Prints one labelled value and ends the line; an empty unit leaves the number without a suffix.
void printValue(tvlab::Screen& s, std::string_view label, std::string_view picture, double value,
                std::string_view unit = {}) {
    s.print(label);
    s.printUsing(picture, value);
    if (!unit.empty()) s.print(unit);
    s.newline();
}

// Deviation, subcarrier frequency and swing of one line in the steady state of the bar.
void printSubcarrier(tvlab::Screen& s, const Subcarrier& carrier) {
    const Texts& text = texts::of(s);
    printValue(s, text.deviationLabel, kKiloHertzPicture, carrier.Dev, text.kiloHertz);
    printValue(s, text.frequencyLabel, kKiloHertzPicture, carrier.f, text.kiloHertz);
    printValue(s, text.swingLabel, kFractionPicture, 2.0 * carrier.A);
}

}  // namespace

void colourBarTableFrame(tvlab::Screen& s) {
    const Texts& text = texts::of(s);
    secam::enterFrame(s, tvlab::ScreenMode::Graphics);
    s.newline();
    for (auto line : text.barTableIntroduction) s.printLine(line);
    for (auto line : text.barTableRows) s.printLine(line);
    drawTableFrame(s);
    waitForKey(s);
}

float barCountFrame(tvlab::Screen& s) {
    const Texts& text = texts::of(s);
    secam::enterFrame(s, tvlab::ScreenMode::Text);
    while (true) {
        s.printLine(text.barCountQuestion);
        float typed = s.readNumber(text.barCountPrompt);
        // The fraction is dropped before the range check, so 8.9 counts as 8 and is accepted,
        // while 0.9 becomes 0 and is refused. Callers thus get a whole number that fits the bar
        // table.
        float barCount = tvlab::store(std::floor(typed));
        if (barCount > kMaxBars) s.printLine(text.barCountTooMany);
        else if (barCount < 1) s.printLine(text.barCountTooFew);
        else return barCount;
    }
}

void barValuesDialogue(tvlab::Screen& s, Coder& c) {
    const Texts& text = texts::of(s);
    // Sets the colours without a mode change, since that would clear the bar count question and
    // its answer off the screen.
    secam::continueFrame(s);
    for (int bar = 1; bar <= c.bars(); ++bar) {
        const Primaries p = readBar(s, bar);
        Matrixed m = matrixOf(p.ER, p.EG, p.EB);
        printValue(s, text.EYLabel, kSignalPicture, m.EY);
        printValue(s, text.DRLabel, kSignalPicture, m.DR);
        // The previous colour difference is one value for both lines and is not advanced from bar
        // to bar here. That hardly matters at 9 microseconds: with a slow time constant of 0.62
        // the transient has shrunk to about e^-14.5, or 0.0000005 of its scale.
        printSubcarrier(s, subcarrierAt(LineKind::DR, kSteadyStateTime, m.DR, c.prev));
        printValue(s, text.DBLabel, kSignalPicture, m.DB);
        printSubcarrier(s, subcarrierAt(LineKind::DB, kSteadyStateTime, m.DB, c.prev));
        // Bars are numbered from 1 and the table from 0, so bar 8 fills the last entry, index 7.
        // Only the three signal values are written; the entry's pixel positions and the entries of
        // bars beyond the count keep what they held.
        BarEntry& entry = c.barTable[static_cast<size_t>(bar - 1)];
        entry.EY = m.EY;
        entry.DR = m.DR;
        entry.DB = m.DB;
    }
    waitForKey(s);
}

}  // namespace secamcoder
