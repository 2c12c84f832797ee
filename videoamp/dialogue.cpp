// The order of the dialogue, the menu and its codes.
#include "videoamp/dialogue.h"

#include "fitting/characteristic.h"
#include "fitting/menu.h"
#include "videoamp/stage.h"
#include "videoamp/texts.h"

namespace videoamp {

namespace {

using tvlab::fitting::FitModel;

// Menu codes.
inline constexpr float kEvaluate = 111;           // the evaluation mode, as is every code not listed
inline constexpr float kNewRange = 222;           // new IKmin and IKmax, then Rk and Re again
inline constexpr float kNewOutput = 333;          // the output characteristic again, then the stage
inline constexpr float kEndProgram = 555;
inline constexpr float kLeaveEvaluation = 44444;  // typed as a collector current: back to the menu

void enterStageParameters(tvlab::Screen& s, StageCalc& c) {
    const texts::Texts& t = texts::of(s);
    for (std::string_view line : t.currentRangeQuestion) s.printLine(line);
    auto range = s.readNumbers({}, 2);
    c.IKmin = range[0], c.IKmax = range[1];
    for (std::string_view line : t.resistanceQuestion) s.printLine(line);
    auto resistances = s.readNumbers({}, 2);
    c.Rk = resistances[0], c.Re = resistances[1];
}

void evaluationMode(tvlab::Screen& s, const StageCalc& c) {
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
    for (std::string_view line : t.title) s.printLine(line);
    s.newline();
    c.input = tvlab::fitting::enterCharacteristic(s, t.inputPoints, FitModel::Logarithmic, t.inputCoefficients);
    Next next = Next::Output;
    while (next != Next::End) {
        if (next == Next::Output) {
            c.output = tvlab::fitting::enterOutputCharacteristic(s, t.outputPoints, t.exponentialCoefficients,
                                                                 t.powerCoefficients);
        }
        if (next == Next::Output || next == Next::Stage) {
            enterStageParameters(s, c);
            computeStage(s, c);
        }
        if (next == Next::Evaluation) evaluationMode(s, c);
        next = menu(s);
    }
}

}  // namespace videoamp
