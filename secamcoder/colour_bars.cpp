// Colour-bar table, bar count and bar values.
#include "secamcoder/colour_bars.h"

#include <cmath>
#include <string>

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

// A primary signal as typed, for the report.
struct Primary {
    float value = 0;
    std::string typed;
};

// One primary signal; a value above 1 is refused and the whole bar is asked again.
bool readPrimary(tvlab::Screen& s, std::string_view prompt, Primary& primary) {
    const Texts& text = texts::of(s);
    primary.value = s.readNumber(prompt, tvlab::ReadOptions{.questionMark = false});
    primary.typed = s.typedItem();
    if (primary.value > 1) {
        s.printLine(text.valueTooLarge);
        return false;
    }
    return true;
}

// The primary signals of one bar; they are not kept once the encoder's values are formed.
struct Primaries {
    Primary ER, EG, EB;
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

// A value of the bar under its label, as the result it is (its name followed by the bar's number).
void printValue(tvlab::Screen& s, std::string_view label, const tvlab::Result& result, std::string_view picture,
                double value) {
    s.print(label);
    s.printResultUsing(result, picture, value);
    if (!result.unit.empty()) s.print(result.unit);
    s.newline();
}

// Deviation, subcarrier frequency and swing of one line in the steady state of the bar; `line` is
// "DR" or "DB", which the results' names carry.
void printSubcarrier(tvlab::Screen& s, const Subcarrier& carrier, std::string_view line, int bar) {
    const Texts& text = texts::of(s);
    const ReportTexts& r = text.report;
    const std::string deviation = "dev" + std::string(line), frequency = "f" + std::string(line),
                      swing = "swing" + std::string(line);
    printValue(s, text.deviationLabel, {.name = deviation, .symbol = r.deviation, .unit = text.kiloHertz, .index = bar},
               kKiloHertzPicture, carrier.Dev);
    printValue(s, text.frequencyLabel, {.name = frequency, .symbol = r.frequency, .unit = text.kiloHertz, .index = bar},
               kKiloHertzPicture, carrier.f);
    printValue(s, text.swingLabel, {.name = swing, .symbol = r.swing, .index = bar}, kFractionPicture, 2.0 * carrier.A);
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
        float barCount = tvlab::store(std::floor(typed));
        if (barCount > kMaxBars) s.printLine(text.barCountTooMany);
        else if (barCount < 1) s.printLine(text.barCountTooFew);
        else {
            s.noteResult({.name = "bars", .symbol = text.report.bars}, s.typedItem(), barCount);
            return barCount;
        }
    }
}

void barValuesDialogue(tvlab::Screen& s, Coder& c) {
    const Texts& text = texts::of(s);
    const ReportTexts& r = text.report;
    secam::continueFrame(s);
    for (int bar = 1; bar <= c.bars(); ++bar) {
        s.nameFrame(std::string(r.barFrame) + std::to_string(bar));
        const Primaries p = readBar(s, bar);
        s.noteResult({.name = "ER", .symbol = r.ER, .index = bar}, p.ER.typed, p.ER.value);
        s.noteResult({.name = "EG", .symbol = r.EG, .index = bar}, p.EG.typed, p.EG.value);
        s.noteResult({.name = "EB", .symbol = r.EB, .index = bar}, p.EB.typed, p.EB.value);
        Matrixed m = matrixOf(p.ER.value, p.EG.value, p.EB.value);
        printValue(s, text.EYLabel, {.name = "EY", .symbol = r.EY, .index = bar}, kSignalPicture, m.EY);
        printValue(s, text.DRLabel, {.name = "DR", .symbol = r.DR, .index = bar}, kSignalPicture, m.DR);
        printSubcarrier(s, subcarrierAt(LineKind::DR, kSteadyStateTime, m.DR, c.prev), "DR", bar);
        printValue(s, text.DBLabel, {.name = "DB", .symbol = r.DB, .index = bar}, kSignalPicture, m.DB);
        printSubcarrier(s, subcarrierAt(LineKind::DB, kSteadyStateTime, m.DB, c.prev), "DB", bar);
        BarEntry& entry = c.barTable[static_cast<size_t>(bar - 1)];
        entry.EY = m.EY;
        entry.DR = m.DR;
        entry.DB = m.DB;
    }
    s.nameFrame(r.barResultsFrame);
    waitForKey(s);
}

}  // namespace secamcoder
