// The characteristics are entered once per run: input characteristics with logarithmic fits, then
// either two current gains or power-law fits of the output characteristics.
#include "pushpull/characteristics.h"

#include <span>
#include <string_view>

#include "fitting/characteristic.h"
#include "fitting/menu.h"
#include "pushpull/texts.h"

namespace pushpull {

namespace {

using tvlab::UnitOf;
using tvlab::fitting::askMenu;
using tvlab::fitting::enterCharacteristic;
using tvlab::fitting::FitModel;
using tvlab::fitting::FitResult;

// Answers to the questions about the second transistor and the output model.
inline constexpr float kOwnInputCharacteristic = 222;   // else (111) the same as the first's
inline constexpr float kPowerLawOutput = 444;           // else (333) constant current gains
inline constexpr float kOwnOutputCharacteristic = 666;  // else (555) identical to the first's

// One transistor's characteristic: the texts that ask for it and print it, where its fit is kept,
// the frame's name and where the report draws it.
struct Characteristic {
    const tvlab::fitting::PointTexts& points;
    const tvlab::fitting::CoefficientTexts& coefficients;
    float& A;
    float& B;
    float& R;
    std::string_view frame;
    tvlab::fitting::CharacteristicPlot plot;
};

FitResult enter(tvlab::Screen& s, FitModel model, const Characteristic& c) {
    s.nameFrame(c.frame);
    const FitResult fit = enterCharacteristic(s, c.points, model, c.coefficients, c.plot);
    c.A = fit.A, c.B = fit.B, c.R = fit.R;
    return fit;
}

// One characteristic of each transistor: the first one's, then the question whether the second
// one's differs (`ownCode`) and, if so, the second one's. Otherwise the second transistor gets the
// first one's equation and its R stays 0. Returns whether the second one's was entered.
bool enterForBoth(tvlab::Screen& s, FitModel model, const Characteristic& first, std::span<const tvlab::Text> question,
                  float ownCode, const Characteristic& second) {
    const FitResult fit = enter(s, model, first);
    if (askMenu(s, question, {{ownCode, true}}, false)) {
        enter(s, model, second);
        return true;
    }
    second.A = fit.A, second.B = fit.B;
    return false;
}

}  // namespace

void enterCharacteristics(tvlab::Screen& s, PushPull& p) {
    const texts::Texts& t = texts::of(s);
    const texts::ReportTexts& r = t.report;
    s.cls();
    for (std::string_view line : t.title) s.printLine(line);
    StageModel& m = p.model;
    // Both transistors' characteristics of a kind in one figure of the report.
    auto plotOf = [&](std::string_view figure, bool first, std::string_view title, std::string_view x,
                      std::string_view y, UnitOf yOf) {
        return tvlab::fitting::CharacteristicPlot{
            figure, first, title, x, y, UnitOf::Current, yOf, first ? r.firstTransistor : r.secondTransistor};
    };
    // 111 and every other answer but 222: both transistors alike.
    enterForBoth(s, FitModel::Logarithmic,
                 {t.firstInputPoints, t.firstInputCoefficients, m.A1, m.B1, p.R1, r.firstInputFrame,
                  plotOf("input", true, r.inputFigure, r.inputX, r.inputY, UnitOf::Voltage)},
                 t.secondInputQuestion, kOwnInputCharacteristic,
                 {t.secondInputPoints, t.secondInputCoefficients, m.A2, m.B2, p.R2, r.secondInputFrame,
                  plotOf("input", false, r.inputFigure, r.inputX, r.inputY, UnitOf::Voltage)});

    // 333 and every other answer but 444: constant current gains.
    s.nameFrame(r.outputFrame);
    m.output = askMenu(s, t.outputModelQuestion, {{kPowerLawOutput, OutputModel::PowerLaw}}, OutputModel::CurrentGains);
    if (m.output == OutputModel::PowerLaw) {
        // 555 and every other answer but 666: identical output characteristics.
        if (enterForBoth(s, FitModel::Power,
                         {t.firstOutputPoints, t.firstOutputCoefficients, m.A4, m.B4, p.R4, r.firstOutputFrame,
                          plotOf("output", true, r.outputFigure, r.outputX, r.outputY, UnitOf::Current)},
                         t.secondOutputQuestion, kOwnOutputCharacteristic,
                         {t.secondOutputPoints, t.secondOutputCoefficients, m.A5, m.B5, p.R5, r.secondOutputFrame,
                          plotOf("output", false, r.outputFigure, r.outputX, r.outputY, UnitOf::Current)})) {
            s.printLine(t.secondPartEnd);
        }
    } else {
        for (std::string_view line : t.gainsQuestion) s.printLine(line);
        auto gains = s.readNumbers({}, 2);
        m.beta1 = gains[0], m.beta2 = gains[1];
        s.noteResult({.name = "beta1", .symbol = r.gain1}, s.typedItem(0), m.beta1);
        s.noteResult({.name = "beta2", .symbol = r.gain2}, s.typedItem(1), m.beta2);
    }
}

}  // namespace pushpull
