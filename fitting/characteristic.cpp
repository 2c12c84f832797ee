#include "fitting/characteristic.h"

namespace tvlab::fitting {

namespace {

std::vector<FitSums> askPoints(tvlab::Screen& s, const PointTexts& points, const std::vector<FitModel>& models,
                               std::vector<PlotPoint>& read) {
    for (std::string_view line : points.question) s.printLine(line);
    return readPoints(s, points.pointPrompt, models, &read);
}

tvlab::Curve curveOf(FitModel model) {
    switch (model) {
        case FitModel::Logarithmic: return tvlab::Curve::Logarithmic;
        case FitModel::Exponential: return tvlab::Curve::Exponential;
        case FitModel::Power: return tvlab::Curve::Power;
    }
    return tvlab::Curve::Computed;
}

void plotFitted(tvlab::Screen& s, const CharacteristicPlot& plot, const std::vector<PlotPoint>& points, FitModel model,
                const FitResult& fit) {
    s.plot({.figure = plot.figure,
            .newFigure = plot.newFigure,
            .title = plot.title,
            .x = plot.x,
            .y = plot.y,
            .xOf = plot.xOf,
            .yOf = plot.yOf,
            .series = plot.series,
            .points = points,
            .curve = curveOf(model),
            .A = fit.A,
            .B = fit.B});
}

}  // namespace

std::string_view symbolOfLabel(std::string_view label) {
    const size_t end = label.find_last_not_of(" =");
    if (end == std::string_view::npos) return {};
    const size_t blank = label.find_last_of(' ', end);
    const size_t start = blank == std::string_view::npos ? 0 : blank + 1;
    return label.substr(start, end + 1 - start);
}

void printLabelled(tvlab::Screen& s, std::string_view label, tvlab::Result result, float value) {
    result.symbol = symbolOfLabel(label);
    s.print(label);
    s.printResult(result, value);
    s.newline();
}

void printCoefficients(tvlab::Screen& s, const CoefficientTexts& texts, const FitResult& fit, FitModel model) {
    for (std::string_view line : texts.heading) s.printLine(line);
    // The logarithmic equation gives a voltage, A and B in its unit; the coefficients of the
    // exponential and power equations have units of their own exponents.
    const tvlab::UnitOf of = model == FitModel::Logarithmic ? tvlab::UnitOf::Voltage : tvlab::UnitOf::Stated;
    printLabelled(s, texts.A, {.name = symbolOfLabel(texts.A), .of = of}, fit.A);
    printLabelled(s, texts.B, {.name = symbolOfLabel(texts.B), .of = of}, fit.B);
    printLabelled(s, texts.R, {.name = symbolOfLabel(texts.R)}, fit.R);
}

FitResult enterCharacteristic(tvlab::Screen& s, const PointTexts& points, FitModel model,
                              const CoefficientTexts& coefficients, const CharacteristicPlot& plot) {
    std::vector<PlotPoint> read;
    const FitResult fit = solveFit(model, askPoints(s, points, {model}, read)[0]);
    printCoefficients(s, coefficients, fit, model);
    plotFitted(s, plot, read, model, fit);
    return fit;
}

OutputFits enterOutputCharacteristic(tvlab::Screen& s, const PointTexts& points, const CoefficientTexts& exponential,
                                     const CoefficientTexts& power, const CharacteristicPlot& plot) {
    std::vector<PlotPoint> read;
    const auto sums = askPoints(s, points, {FitModel::Exponential, FitModel::Power}, read);
    OutputFits fits;
    fits.exponential = solveFit(FitModel::Exponential, sums[0]);
    fits.power = solveFit(FitModel::Power, sums[1]);
    fits.chosen = chooseOutputFit(fits.exponential, fits.power);
    printCoefficients(s, fits.chosen == FitModel::Power ? power : exponential, fits.chosenFit(), fits.chosen);
    plotFitted(s, plot, read, fits.chosen, fits.chosenFit());
    return fits;
}

}  // namespace tvlab::fitting
