// The characteristics are entered once per run: input characteristics with logarithmic fits, then
// either two current gains or power-law fits of the output characteristics.
#include "pushpull/characteristics.h"

#include "fitting/characteristic.h"
#include "pushpull/texts.h"

namespace pushpull {

namespace {

using namespace texts;
using tvlab::fitting::enterCharacteristic;
using tvlab::fitting::FitModel;
using tvlab::fitting::FitResult;

// Answers to the questions about the second transistor and the output model.
inline constexpr float kOwnInputCharacteristic = 222;   // else (111) the same as the first's
inline constexpr float kPowerLawOutput = 444;           // else (333) constant current gains
inline constexpr float kOwnOutputCharacteristic = 666;  // else (555) identical to the first's

void enterInputCharacteristics(tvlab::Screen& s, PushPull& p) {
    StageModel& m = p.model;
    const FitResult first =
        enterCharacteristic(s, {{kInputCountQuestion1, kFirstTransistor}, kInputPointPrompt}, FitModel::Logarithmic,
                            {{kInputCoefficients1, kFirstTransistor}, kA1, kB1, kR1});
    m.A1 = first.A, m.B1 = first.B, p.R1 = first.R;

    s.printLine(kSecondInputQuestion1);
    s.printLine(kSecondInputQuestion2);
    s.printLine(kSecondInputQuestion3);
    const float answer = s.readNumber();
    if (answer == kOwnInputCharacteristic) {
        const FitResult second =
            enterCharacteristic(s, {{kInputCountQuestion2, kSecondTransistor}, kInputPointPrompt},
                                FitModel::Logarithmic, {{kInputCoefficients2, kSecondTransistor}, kA2, kB2, kR2});
        m.A2 = second.A, m.B2 = second.B, p.R2 = second.R;
    } else {  // 111 and every other answer: both transistors alike
        m.A2 = m.A1, m.B2 = m.B1;
    }
}

void enterOutputCharacteristics(tvlab::Screen& s, PushPull& p) {
    StageModel& m = p.model;
    const FitResult first =
        enterCharacteristic(s, {{kOutputCountQuestion, kOutputFirstTransistor}, kOutputPointPrompt}, FitModel::Power,
                            {{kOutputEquation, kOutputCoefficients1}, kA4, kB4, kR4});
    m.A4 = first.A, m.B4 = first.B, p.R4 = first.R;

    s.printLine(kSecondOutputQuestion1);
    s.printLine(kSecondOutputQuestion2);
    s.printLine(kSecondOutputQuestion3);
    const float answer = s.readNumber();
    if (answer == kOwnOutputCharacteristic) {
        const FitResult second =
            enterCharacteristic(s, {{kOutputCountQuestion, kOutputSecondTransistor}, kOutputPointPrompt},
                                FitModel::Power, {{kOutputCoefficients2a, kOutputCoefficients2b}, kA5, kB5, kR5});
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
    const float outputAnswer = s.readNumber();
    if (outputAnswer == kPowerLawOutput) {
        p.model.output = OutputModel::PowerLaw;
        enterOutputCharacteristics(s, p);
    } else {  // 333 and every other answer: constant current gains
        p.model.output = OutputModel::CurrentGains;
        s.printLine(kGainsQuestion1);
        s.printLine(kGainsQuestion2);
        auto gains = s.readNumbers({}, 2);
        p.model.beta1 = gains[0], p.model.beta2 = gains[1];
    }
}

}  // namespace pushpull
