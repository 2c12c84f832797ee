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

// The texts around one characteristic: the two lines that ask for its points, the two that head
// its coefficients, and the labels of A, B and R.
struct FitTexts {
    std::string_view ask1, ask2;
    std::string_view pointPrompt;
    std::string_view heading1, heading2;
    std::string_view A, B, R;
};

void printCoefficient(tvlab::Screen& s, std::string_view label, float value) {
    s.print(label);
    s.printNumber(value);
    s.newline();
}

// Asks for the points of one characteristic, fits them and prints the coefficients.
FitResult enterCharacteristic(tvlab::Screen& s, const FitTexts& t, FitModel model) {
    s.printLine(t.ask1);
    s.printLine(t.ask2);
    auto sums = tvlab::fitting::readPoints(s, t.pointPrompt, {model});
    FitResult fit = tvlab::fitting::solveFit(model, sums[0]);
    s.printLine(t.heading1);
    s.printLine(t.heading2);
    printCoefficient(s, t.A, fit.A);
    printCoefficient(s, t.B, fit.B);
    printCoefficient(s, t.R, fit.R);
    return fit;
}

void enterInputCharacteristics(tvlab::Screen& s, PushPull& p) {
    StageModel& m = p.model;
    FitResult first = enterCharacteristic(s,
        {kInputCountQuestion1, kFirstTransistor, kInputPointPrompt, kInputCoefficients1, kFirstTransistor, kA1, kB1, kR1},
        FitModel::Logarithmic);
    m.A1 = first.A, m.B1 = first.B, p.R1 = first.R;

    s.printLine(kSecondInputQuestion1);
    s.printLine(kSecondInputQuestion2);
    s.printLine(kSecondInputQuestion3);
    p.secondInputAnswer = s.readNumber();
    if (p.secondInputAnswer == kOwnInputCharacteristic) {
        FitResult second = enterCharacteristic(s,
            {kInputCountQuestion2, kSecondTransistor, kInputPointPrompt, kInputCoefficients2, kSecondTransistor, kA2, kB2, kR2},
            FitModel::Logarithmic);
        m.A2 = second.A, m.B2 = second.B, p.R2 = second.R;
    } else {  // 111 and every other answer: both transistors alike
        m.A2 = m.A1, m.B2 = m.B1;
    }
}

void enterOutputCharacteristics(tvlab::Screen& s, PushPull& p) {
    StageModel& m = p.model;
    FitResult first = enterCharacteristic(s,
        {kOutputCountQuestion, kOutputFirstTransistor, kOutputPointPrompt, kOutputEquation, kOutputCoefficients1, kA4, kB4, kR4},
        FitModel::Power);
    m.A4 = first.A, m.B4 = first.B, p.R4 = first.R;

    s.printLine(kSecondOutputQuestion1);
    s.printLine(kSecondOutputQuestion2);
    s.printLine(kSecondOutputQuestion3);
    p.secondOutputAnswer = s.readNumber();
    if (p.secondOutputAnswer == kOwnOutputCharacteristic) {
        FitResult second = enterCharacteristic(s,
            {kOutputCountQuestion, kOutputSecondTransistor, kOutputPointPrompt, kOutputCoefficients2a, kOutputCoefficients2b, kA5, kB5, kR5},
            FitModel::Power);
        m.A5 = second.A, m.B5 = second.B, p.R5 = second.R;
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
