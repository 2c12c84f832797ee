// The order of the dialogue, the menu and its codes.
#include "videoamp/dialogue.h"

#include "videoamp/stage.h"
#include "videoamp/texts.h"

namespace videoamp {

namespace {

using namespace texts;
using tvlab::fitting::FitModel;

void printCoefficient(tvlab::Screen& s, std::string_view label, float value) {
    s.print(label);
    s.printNumber(value);
    s.newline();
}

void enterInputCharacteristic(tvlab::Screen& s, StageCalc& c) {
    s.printLine(kInputCountQuestion);
    auto sums = tvlab::fitting::readPoints(s, kInputPointPrompt, {FitModel::Logarithmic});
    auto fit = tvlab::fitting::solveFit(FitModel::Logarithmic, sums[0]);
    c.A1 = fit.A, c.B1 = fit.B, c.R1 = fit.R;
    s.printLine(kInputCoefficients);
    printCoefficient(s, kA1, c.A1);
    printCoefficient(s, kB1, c.B1);
    printCoefficient(s, kR1, c.R1);
}

void enterOutputCharacteristic(tvlab::Screen& s, StageCalc& c) {
    s.printLine(kOutputHeading);
    s.printLine(kOutputCountQuestion);
    auto sums = tvlab::fitting::readPoints(s, kOutputPointPrompt, {FitModel::Exponential, FitModel::Power});
    auto exponential = tvlab::fitting::solveFit(FitModel::Exponential, sums[0]);
    auto power = tvlab::fitting::solveFit(FitModel::Power, sums[1]);
    c.A2 = exponential.A, c.B2 = exponential.B, c.R2 = exponential.R;
    c.A3 = power.A, c.B3 = power.B, c.R3 = power.R;
    if (tvlab::fitting::chooseOutputFit(exponential, power) == tvlab::fitting::OutputChoice::Power) {
        s.printLine(kPowerEquation);
        s.printLine(kPowerCoefficients);
        printCoefficient(s, kA3, c.A3);
        printCoefficient(s, kB3, c.B3);
        printCoefficient(s, kR3, c.R3);
    } else {
        s.printLine(kExponentialEquation);
        s.printLine(kExponentialCoefficients);
        printCoefficient(s, kA2, c.A2);
        printCoefficient(s, kB2, c.B2);
        printCoefficient(s, kR2, c.R2);
    }
}

void enterStageParameters(tvlab::Screen& s, StageCalc& c) {
    s.printLine(kStageHeading);
    s.printLine(kCurrentRangeQuestion);
    auto range = s.readNumbers({}, 2);
    c.IKmin = range[0], c.IKmax = range[1];
    s.printLine(kResistanceQuestion);
    s.printLine(kUnitsReminder);
    auto resistances = s.readNumbers({}, 2);
    c.Rk = resistances[0], c.Re = resistances[1];
}

void evaluationMode(tvlab::Screen& s, StageCalc& c) {
    s.printLine(kEvaluationPrompt);
    s.printLine(kEvaluationExit);
    while (true) {
        c.IK = s.readNumber();
        if (c.IK == 44444) return;
        showInputAt(s, c, c.IK);
    }
}

}  // namespace

void run(tvlab::Screen& s) {
    StageCalc c;
    s.cls();
    s.printLine(kTitle);
    s.printLine(kSubtitle);
    s.newline();
    enterInputCharacteristic(s, c);
    enum class Next { Output, Stage, Menu } next = Next::Output;
    while (true) {
        if (next == Next::Output) enterOutputCharacteristic(s, c);
        if (next != Next::Menu) {
            enterStageParameters(s, c);
            computeStage(s, c);
        }
        s.printLine(kMenuHeading);
        s.printLine(kMenuEvaluate);
        s.printLine(kMenuNewRange);
        s.printLine(kMenuNewLoad);
        s.printLine(kMenuEnd);
        c.menuCode = s.readNumber();
        if (c.menuCode == 555) return;
        if (c.menuCode == 222) {
            next = Next::Stage;
        } else if (c.menuCode == 333) {
            next = Next::Output;
        } else {  // 111 and every other code: the evaluation mode
            evaluationMode(s, c);
            next = Next::Menu;
        }
    }
}

}  // namespace videoamp
