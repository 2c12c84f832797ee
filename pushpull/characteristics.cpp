// The characteristics are entered once per run: input characteristics with logarithmic fits, then
// either two current gains or power-law fits of the output characteristics.
#include "pushpull/characteristics.h"

#include <array>
#include <string_view>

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

// The texts of one transistor's characteristic.
struct Texts {
    const tvlab::fitting::PointTexts& points;
    const tvlab::fitting::CoefficientTexts& coefficients;
};

// One characteristic of each transistor: the second one's is entered only when the student says
// it differs from the first's, else the second transistor is taken as alike.
struct BothTransistors {
    FitResult first, second;
    bool secondEntered = false;
};

BothTransistors enterForBoth(tvlab::Screen& s, FitModel model, const Texts& first,
                             const std::array<std::string_view, 3>& question, float ownCode, const Texts& second) {
    BothTransistors fits;
    fits.first = enterCharacteristic(s, first.points, model, first.coefficients);
    for (std::string_view line : question) s.printLine(line);
    const float answer = s.readNumber();
    fits.secondEntered = answer == ownCode;
    fits.second = fits.secondEntered ? enterCharacteristic(s, second.points, model, second.coefficients) : fits.first;
    return fits;
}

void enterInputCharacteristics(tvlab::Screen& s, PushPull& p) {
    StageModel& m = p.model;
    // 111 and every other answer but 222: both transistors alike.
    const BothTransistors fits = enterForBoth(s, FitModel::Logarithmic, {kFirstInputPoints, kFirstInputCoefficients},
                                              kSecondInputQuestion, kOwnInputCharacteristic,
                                              {kSecondInputPoints, kSecondInputCoefficients});
    m.A1 = fits.first.A, m.B1 = fits.first.B, p.R1 = fits.first.R;
    m.A2 = fits.second.A, m.B2 = fits.second.B;
    if (fits.secondEntered) p.R2 = fits.second.R;
}

void enterOutputCharacteristics(tvlab::Screen& s, PushPull& p) {
    StageModel& m = p.model;
    // 555 and every other answer but 666: identical output characteristics.
    const BothTransistors fits = enterForBoth(s, FitModel::Power, {kFirstOutputPoints, kFirstOutputCoefficients},
                                              kSecondOutputQuestion, kOwnOutputCharacteristic,
                                              {kSecondOutputPoints, kSecondOutputCoefficients});
    m.A4 = fits.first.A, m.B4 = fits.first.B, p.R4 = fits.first.R;
    m.A5 = fits.second.A, m.B5 = fits.second.B;
    if (fits.secondEntered) {
        p.R5 = fits.second.R;
        s.printLine(kSecondPartEnd);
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
