#include "fitting/characteristic.h"

namespace tvlab::fitting {

namespace {

std::vector<FitSums> askPoints(tvlab::Screen& s, const PointTexts& points, const std::vector<FitModel>& models) {
    for (std::string_view line : points.question) s.printLine(line);
    return readPoints(s, points.pointPrompt, models);
}

}  // namespace

void printLabelled(tvlab::Screen& s, std::string_view label, float value) {
    s.print(label);
    s.printNumber(value);
    s.newline();
}

void printCoefficients(tvlab::Screen& s, const CoefficientTexts& texts, const FitResult& fit) {
    for (std::string_view line : texts.heading) s.printLine(line);
    printLabelled(s, texts.A, fit.A);
    printLabelled(s, texts.B, fit.B);
    printLabelled(s, texts.R, fit.R);
}

FitResult enterCharacteristic(tvlab::Screen& s, const PointTexts& points, FitModel model,
                              const CoefficientTexts& coefficients) {
    const FitResult fit = solveFit(model, askPoints(s, points, {model})[0]);
    printCoefficients(s, coefficients, fit);
    return fit;
}

OutputFits enterOutputCharacteristic(tvlab::Screen& s, const PointTexts& points, const CoefficientTexts& exponential,
                                     const CoefficientTexts& power) {
    const auto sums = askPoints(s, points, {FitModel::Exponential, FitModel::Power});
    OutputFits fits;
    fits.exponential = solveFit(FitModel::Exponential, sums[0]);
    fits.power = solveFit(FitModel::Power, sums[1]);
    fits.chosen = chooseOutputFit(fits.exponential, fits.power);
    printCoefficients(s, fits.chosen == FitModel::Power ? power : exponential, fits.chosenFit());
    return fits;
}

}  // namespace tvlab::fitting
