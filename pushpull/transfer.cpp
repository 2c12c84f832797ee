// The modes of the transfer characteristic and the menus between them.
#include "pushpull/transfer.h"

#include <span>
#include <string_view>

#include "fitting/menu.h"
#include "pushpull/texts.h"

namespace pushpull {

namespace {

using texts::kArbitraryRowPicture;
using texts::kSweepRowPicture;

inline constexpr float kArbitraryMode = 777;
inline constexpr float kSweepMode = 888;
inline constexpr float kExitProgram = 66666;
inline constexpr float kExitMode = 55555;
inline constexpr float kContinue = 567;
inline constexpr float kStartUx = 0.1f;   // signal voltage every mode starts its first solve from
inline constexpr double kDeltaU = 0.1;    // rise of the input voltage for the growth of the current

enum class Next { ModeMenu, ArbitraryMode, SweepMode, EndMenu, ProgramEnd };

// The bias Esm and the emitter resistance Re, asked again on every entry into a mode, as the
// results they are; the label of the case in the report's figure: its number and its conditions as
// typed.
std::string readConditions(tvlab::Screen& s, PushPull& p, std::string_view biasQuestion,
                           std::span<const tvlab::Text> resistanceQuestion, std::string_view biasSymbol, int number) {
    const texts::ReportTexts& r = texts::of(s).report;
    s.printLine(biasQuestion);
    p.Esm = s.readNumber();
    const std::string bias = s.typedItem();
    s.noteResult({.name = "Esm", .symbol = biasSymbol, .of = tvlab::UnitOf::Voltage}, bias, p.Esm);
    p.halfBias = tvlab::store(p.Esm / 2.0);
    for (std::string_view line : resistanceQuestion) s.printLine(line);
    p.Re = s.readNumber();
    const std::string resistance = s.typedItem();
    s.noteResult({.name = "Re", .symbol = r.resistance, .of = tvlab::UnitOf::Resistance}, resistance, p.Re);
    return std::to_string(number) + ": " + std::string(biasSymbol) + "=" + bias + ", " + std::string(r.resistance) +
           "=" + resistance;
}

Next modeMenu(tvlab::Screen& s) {
    s.nameFrame(texts::of(s).report.modeFrame);
    return tvlab::fitting::askMenu(s, texts::of(s).modeMenu,
                                   {{kArbitraryMode, Next::ArbitraryMode},
                                    {kSweepMode, Next::SweepMode},
                                    {kExitProgram, Next::ProgramEnd}},
                                   Next::ArbitraryMode);
}

// A solve ran off or did not converge: the row is dropped and the calculation starts over as a
// sweep.
Next solveFailed(tvlab::Screen& s, SolveOutcome outcome) {
    const texts::Texts& t = texts::of(s);
    s.printLine(outcome == SolveOutcome::NoConvergence ? t.noConvergence : t.overflow);
    s.printLine(t.overflowDone);
    return Next::SweepMode;
}

Next arbitraryMode(tvlab::Screen& s, PushPull& p, int number) {
    const texts::Texts& t = texts::of(s);
    const texts::ReportTexts& r = t.report;
    s.nameFrame(r.arbitraryFrame);
    p.Ux = kStartUx;
    const std::string series =
        readConditions(s, p, t.arbitraryBiasQuestion, t.arbitraryResistanceQuestion, r.arbitraryBias, number);
    const Table table{kArbitraryRowPicture, r.arbitraryU, r.arbitraryI, r.arbitraryGrowth, series};
    s.printLine(t.arbitraryExit);
    while (true) {
        s.printLine(t.arbitraryVoltageQuestion);
        p.U = s.readNumber();
        if (p.U == kExitProgram) return Next::ProgramEnd;
        s.printLine(t.arbitraryHeader);
        if (p.U == kExitMode) return Next::ModeMenu;
        SolveOutcome outcome = tableRow(s, p, p.U, table);
        if (outcome != SolveOutcome::Accepted) return solveFailed(s, outcome);
    }
}

// Whether the running single-precision sum of the step carries the sweep voltage past Umax, as
// the sweep itself adds it. A step so small against the sum that adding it leaves the sum as it
// was would repeat one row for ever, like a step of 0.
bool stepEndsSweep(const PushPull& p) {
    try {
        float offset = 0;
        while (tvlab::store(double(p.Umin) + offset) <= p.Umax) {
            float next = tvlab::store(double(offset) + p.Ustep);
            if (next == offset) return false;
            offset = next;
        }
    } catch (const tvlab::NumericError&) {
        // Voltages beyond single precision: the sweep ends there with the numeric-error report.
    }
    return true;
}

// A step of 0 or below would never carry the sweep past its maximum, nor would one lost in the
// rounding of the running sum.
void readStep(tvlab::Screen& s, PushPull& p) {
    const texts::Texts& t = texts::of(s);
    while (true) {
        s.printLine(t.sweepStepQuestion);
        p.Ustep = s.readNumber();
        if (p.Ustep <= 0) {
            s.printLine(t.stepNotPositive);
        } else if (!stepEndsSweep(p)) {
            s.printLine(t.stepTooSmall);
        } else {
            return;
        }
    }
}

Next sweepMode(tvlab::Screen& s, PushPull& p, int number) {
    const texts::Texts& t = texts::of(s);
    const texts::ReportTexts& r = t.report;
    s.nameFrame(r.sweepFrame);
    p.Ux = kStartUx;
    s.printLine(t.sweepRangeQuestion);
    auto range = s.readNumbers({}, 2);
    p.Umin = range[0], p.Umax = range[1];
    readStep(s, p);
    p.sweepOffset = 0;
    const std::string series =
        readConditions(s, p, t.sweepBiasQuestion, t.sweepResistanceQuestion, r.sweepBias, number);
    const Table table{kSweepRowPicture, r.sweepU, r.sweepI, r.sweepGrowth, series};
    s.printLine(t.sweepHeader);
    while (true) {
        // The voltages are Umin plus the running single-precision sum of the steps; a voltage
        // equal to Umax still gets its row.
        p.U = tvlab::store(double(p.Umin) + p.sweepOffset);
        if (p.U > p.Umax) return Next::EndMenu;
        SolveOutcome outcome = tableRow(s, p, p.U, table);
        if (outcome != SolveOutcome::Accepted) return solveFailed(s, outcome);
        p.sweepOffset = tvlab::store(double(p.sweepOffset) + p.Ustep);
    }
}

Next endMenu(tvlab::Screen& s) {
    s.nameFrame(texts::of(s).report.resultsFrame);
    return tvlab::fitting::askMenu(s, texts::of(s).endMenu, {{kContinue, Next::ModeMenu}}, Next::ProgramEnd);
}

void programEnd(tvlab::Screen& s) {
    s.nameFrame(texts::of(s).report.endFrame);
    s.cls();
    s.printLine(texts::of(s).programEnd);
}

}  // namespace

SolveOutcome tableRow(tvlab::Screen& s, PushPull& p, float U, const Table& table) {
    p.Uin = U;
    if (SolveOutcome outcome = solveStage(p); outcome != SolveOutcome::Accepted) return outcome;
    p.I0 = p.dI;
    // The second solve starts where the first one ended.
    p.Uin = tvlab::store(U + kDeltaU);
    if (SolveOutcome outcome = solveStage(p); outcome != SolveOutcome::Accepted) return outcome;
    p.I1 = p.dI;
    p.deltaI = tvlab::store(double(p.I1) - p.I0);
    using tvlab::UnitOf;
    s.tab(2);
    s.printResultUsing({.name = "Uin", .symbol = table.U, .of = UnitOf::Voltage}, table.picture, U);
    s.printResultUsing({.name = "Ie", .symbol = table.I, .of = UnitOf::Current}, table.picture, p.I0);
    s.printResultUsing({.name = "dI", .symbol = table.growth, .of = UnitOf::Current}, table.picture, p.deltaI);
    s.newline();
    const texts::ReportTexts& r = texts::of(s).report;
    const tvlab::PlotPoint point{U, p.I0};
    s.plot({.figure = "transfer",
            .title = r.transferFigure,
            .x = r.transferX,
            .y = r.transferY,
            .xOf = UnitOf::Voltage,
            .yOf = UnitOf::Current,
            .series = table.series,
            .points = {&point, 1}});
    return SolveOutcome::Accepted;
}

void transferCharacteristic(tvlab::Screen& s, PushPull& p) {
    Next next = Next::ModeMenu;
    int cases = 0;  // the entries into a mode, each a case of the transfer characteristic in the report
    while (next != Next::ProgramEnd) {
        switch (next) {
            case Next::ModeMenu: next = modeMenu(s); break;
            case Next::ArbitraryMode: next = arbitraryMode(s, p, ++cases); break;
            case Next::SweepMode: next = sweepMode(s, p, ++cases); break;
            case Next::EndMenu: next = endMenu(s); break;
            case Next::ProgramEnd: break;
        }
    }
    programEnd(s);
}

}  // namespace pushpull
