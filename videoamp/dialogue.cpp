// The order of the dialogue, the menu and its codes.
#include "videoamp/dialogue.h"

#include "fitting/characteristic.h"
#include "fitting/menu.h"
#include "videoamp/stage.h"
#include "videoamp/texts.h"

namespace videoamp {

namespace {

using tvlab::UnitOf;
using tvlab::fitting::FitModel;

// Menu codes.
inline constexpr float kEvaluate = 111;           // the evaluation mode, as is every code not listed
inline constexpr float kNewRange = 222;           // new IKmin and IKmax, then Rk and Re again
inline constexpr float kNewOutput = 333;          // the output characteristic again, then the stage
inline constexpr float kEndProgram = 555;
inline constexpr float kLeaveEvaluation = 44444;  // typed as a collector current: back to the menu

// The two values of the line accepted last, as typed, as the results they are.
void noteTyped(tvlab::Screen& s, const tvlab::Result& first, const tvlab::Result& second, std::vector<float> values) {
    s.noteResult(first, s.typedItem(0), values[0]);
    s.noteResult(second, s.typedItem(1), values[1]);
}

void enterStageParameters(tvlab::Screen& s, StageCalc& c) {
    const texts::Texts& t = texts::of(s);
    s.nameFrame(t.report.stageFrame);
    for (std::string_view line : t.currentRangeQuestion) s.printLine(line);
    auto range = s.readNumbers({}, 2);
    c.IKmin = range[0], c.IKmax = range[1];
    noteTyped(s, {.name = "IKmin", .symbol = "IK min", .of = UnitOf::Current},
              {.name = "IKmax", .symbol = "IK max", .of = UnitOf::Current}, range);
    for (std::string_view line : t.resistanceQuestion) s.printLine(line);
    auto resistances = s.readNumbers({}, 2);
    c.Rk = resistances[0], c.Re = resistances[1];
    noteTyped(s, {.name = "Rk", .symbol = "Rk", .of = UnitOf::Resistance},
              {.name = "Re", .symbol = "Re", .of = UnitOf::Resistance}, resistances);
}

void evaluationMode(tvlab::Screen& s, const StageCalc& c) {
    s.nameFrame(texts::of(s).report.evaluationFrame);
    for (std::string_view line : texts::of(s).evaluationInstructions) s.printLine(line);
    while (true) {
        const float IK = s.readNumber();
        if (IK == kLeaveEvaluation) return;
        showInputAt(s, c, IK);
    }
}

// What the dialogue does next.
enum class Next { Output, Stage, Evaluation, End };

Next menu(tvlab::Screen& s) {
    return tvlab::fitting::askMenu(s, texts::of(s).menu,
                                   {{kEndProgram, Next::End},
                                    {kEvaluate, Next::Evaluation},
                                    {kNewRange, Next::Stage},
                                    {kNewOutput, Next::Output}},
                                   Next::Evaluation);
}

}  // namespace

void run(tvlab::Screen& s) {
    const texts::Texts& t = texts::of(s);
    StageCalc c;
    s.cls();
    s.nameFrame(t.report.inputFrame);
    for (std::string_view line : t.title) s.printLine(line);
    s.newline();
    c.input = tvlab::fitting::enterCharacteristic(
        s, t.inputPoints, FitModel::Logarithmic, t.inputCoefficients,
        {"input", true, t.report.inputFigure, t.report.inputX, t.report.inputY, UnitOf::Current, UnitOf::Voltage, {}});
    Next next = Next::Output;
    while (next != Next::End) {
        if (next == Next::Output) {
            s.nameFrame(t.report.outputFrame);
            c.output = tvlab::fitting::enterOutputCharacteristic(s, t.outputPoints, t.exponentialCoefficients,
                                                                 t.powerCoefficients,
                                                                 {"output",
                                                                  true,
                                                                  t.report.outputFigure,
                                                                  t.report.outputX,
                                                                  t.report.outputY,
                                                                  UnitOf::Current,
                                                                  UnitOf::Current,
                                                                  {}});
        }
        if (next == Next::Output || next == Next::Stage) {
            enterStageParameters(s, c);
            computeStage(s, c);
        }
        if (next == Next::Evaluation) evaluationMode(s, c);
        // The menu stands under the stage's results, or under the evaluated points.
        s.nameFrame(next == Next::Evaluation ? t.report.menuFrame : t.report.resultsFrame);
        next = menu(s);
    }
    s.nameFrame(t.report.endFrame);
}

}  // namespace videoamp
