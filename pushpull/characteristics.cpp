// The characteristics are entered once per run: input characteristics with logarithmic fits, then
// either two current gains or power-law fits of the output characteristics.
#include "pushpull/characteristics.h"

#include "fitting/fitting.h"
#include "pushpull/texts.h"

namespace pushpull {

namespace {

using namespace texts;
using tvlab::fitting::FitModel;
using tvlab::fitting::FitResult;

inline constexpr float kOwnInputCharacteristic = 222;
inline constexpr float kOwnOutputCharacteristic = 666;

void printCoefficient(tvlab::Screen& s, std::string_view label, float value) {
    s.print(label);
    s.printNumber(value);
    s.newline();
}

FitResult enterCharacteristic(tvlab::Screen& s, std::string_view pointPrompt, FitModel model) {
    auto sums = tvlab::fitting::readPoints(s, pointPrompt, {model});
    return tvlab::fitting::solveFit(model, sums[0]);
}

void enterInputCharacteristics(tvlab::Screen& s, PushPull& p) {
    StageModel& m = p.model;
    s.printLine(kInputCountQuestion1);
    s.printLine(kFirstTransistor);
    FitResult first = enterCharacteristic(s, kInputPointPrompt, FitModel::Logarithmic);
    m.A1 = first.A, m.B1 = first.B, p.R1 = first.R;
    s.printLine(kInputCoefficients1);
    s.printLine(kFirstTransistor);
    printCoefficient(s, kA1, m.A1);
    printCoefficient(s, kB1, m.B1);
    printCoefficient(s, kR1, p.R1);

    s.printLine(kSecondInputQuestion1);
    s.printLine(kSecondInputQuestion2);
    s.printLine(kSecondInputQuestion3);
    p.secondInputAnswer = s.readNumber();
    if (p.secondInputAnswer == kOwnInputCharacteristic) {
        s.printLine(kInputCountQuestion2);
        s.printLine(kSecondTransistor);
        FitResult second = enterCharacteristic(s, kInputPointPrompt, FitModel::Logarithmic);
        m.A2 = second.A, m.B2 = second.B, p.R2 = second.R;
        s.printLine(kInputCoefficients2);
        s.printLine(kSecondTransistor);
        printCoefficient(s, kA2, m.A2);
        printCoefficient(s, kB2, m.B2);
        printCoefficient(s, kR2, p.R2);
    } else {  // 111 and every other answer: both transistors alike
        m.A2 = m.A1, m.B2 = m.B1;
    }
}

void enterOutputCharacteristics(tvlab::Screen& s, PushPull& p) {
    StageModel& m = p.model;
    s.printLine(kOutputCountQuestion);
    s.printLine(kOutputFirstTransistor);
    FitResult first = enterCharacteristic(s, kOutputPointPrompt, FitModel::Power);
    m.A4 = first.A, m.B4 = first.B, p.R4 = first.R;
    s.printLine(kOutputEquation);
    s.printLine(kOutputCoefficients1);
    printCoefficient(s, kA4, m.A4);
    printCoefficient(s, kB4, m.B4);
    printCoefficient(s, kR4, p.R4);

    s.printLine(kSecondOutputQuestion1);
    s.printLine(kSecondOutputQuestion2);
    s.printLine(kSecondOutputQuestion3);
    p.secondOutputAnswer = s.readNumber();
    if (p.secondOutputAnswer == kOwnOutputCharacteristic) {
        s.printLine(kOutputCountQuestion);
        s.printLine(kOutputSecondTransistor);
        FitResult second = enterCharacteristic(s, kOutputPointPrompt, FitModel::Power);
        m.A5 = second.A, m.B5 = second.B, p.R5 = second.R;
        s.printLine(kOutputCoefficients2a);
        s.printLine(kOutputCoefficients2b);
        printCoefficient(s, kA5, m.A5);
        printCoefficient(s, kB5, m.B5);
        printCoefficient(s, kR5, p.R5);
        s.printLine(kSecondPartEnd);
    } else {  // 555 and every other answer: identical output characteristics
        m.A5 = m.A4, m.B5 = m.B4;
    }
}

}  // namespace

void enterCharacteristics(tvlab::Screen& s, PushPull& p) {
    s.cls();
    s.printLine(kTitle);
    s.printLine(kTitleStage);
    s.printLine(kTitleBlankLine);
    s.printLine(kInputHeading);
    s.printLine(kTitleBlankLine);
    enterInputCharacteristics(s, p);

    s.printLine(kOutputHeading);
    s.printLine(kOutputBlankLine);
    s.printLine(kOutputLinearOption);
    s.printLine(kOutputNonLinearOption);
    p.model.outputKind = s.readNumber();
    if (p.model.outputKind == kNonLinearOutput) {
        enterOutputCharacteristics(s, p);
    } else {  // 333 and every other answer: constant current gains
        s.printLine(kGainsQuestion1);
        s.printLine(kGainsQuestion2);
        auto gains = s.readNumbers({}, 2);
        p.model.beta1 = gains[0], p.model.beta2 = gains[1];
    }
}

}  // namespace pushpull
