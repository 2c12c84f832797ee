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
    value = s.readNumber(prompt, tvlab::ReadOptions{.questionMark = false});
    if (value > 1) {
        s.printLine(kValueTooLarge);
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

Primaries readBar(tvlab::Screen& s, int bar) {
    Primaries p;
    while (true) {
        s.print(kBarHeading);
        s.zone();
        s.printNumber(bar);
        s.newline();
        if (!readPrimary(s, kRedPrompt, p.ER)) continue;
        if (!readPrimary(s, kGreenPrompt, p.EG)) continue;
        if (!readPrimary(s, kBluePrompt, p.EB)) continue;
        return p;
    }
}

void printValue(tvlab::Screen& s, std::string_view label, std::string_view picture, double value,
                std::string_view unit = {}) {
    s.print(label);
    s.printUsing(picture, value);
    if (!unit.empty()) s.print(unit);
    s.newline();
}

// Deviation, subcarrier frequency and swing of one line in the steady state of the bar.
void printSubcarrier(tvlab::Screen& s, const Subcarrier& carrier) {
    printValue(s, kDeviationLabel, kKiloHertzPicture, carrier.Dev, kKiloHertz);
    printValue(s, kFrequencyLabel, kKiloHertzPicture, carrier.f, kKiloHertz);
    printValue(s, kSwingLabel, kFractionPicture, 2.0 * carrier.A);
}

}  // namespace

void colourBarTableFrame(tvlab::Screen& s) {
    secam::enterFrame(s, tvlab::ScreenMode::Graphics);
    s.newline();
    for (auto line : kBarTableIntroduction) s.printLine(line);
    for (auto line : kBarTableRows) s.printLine(line);
    drawTableFrame(s);
    waitForKey(s);
}

float barCountFrame(tvlab::Screen& s) {
    secam::enterFrame(s, tvlab::ScreenMode::Text);
    while (true) {
        s.printLine(kBarCountQuestion);
        float typed = s.readNumber(kBarCountPrompt);
        float barCount = tvlab::store(std::floor(typed));
        if (barCount > kMaxBars) s.printLine(kBarCountTooMany);
        else if (barCount < 1) s.printLine(kBarCountTooFew);
        else return barCount;
    }
}

void barValuesDialogue(tvlab::Screen& s, Coder& c) {
    secam::continueFrame(s);
    for (int bar = 1; bar <= c.bars(); ++bar) {
        const Primaries p = readBar(s, bar);
        Matrixed m = matrixOf(p.ER, p.EG, p.EB);
        printValue(s, kEYLabel, kSignalPicture, m.EY);
        printValue(s, kDRLabel, kSignalPicture, m.DR);
        printSubcarrier(s, subcarrierAt(LineKind::DR, kSteadyStateTime, m.DR, c.prev));
        printValue(s, kDBLabel, kSignalPicture, m.DB);
        printSubcarrier(s, subcarrierAt(LineKind::DB, kSteadyStateTime, m.DB, c.prev));
        BarEntry& entry = c.barTable[static_cast<size_t>(bar - 1)];
        entry.EY = m.EY;
        entry.DR = m.DR;
        entry.DB = m.DB;
    }
    waitForKey(s);
}

}  // namespace secamcoder
