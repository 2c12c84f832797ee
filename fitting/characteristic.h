// Entering a characteristic in the dialogue of either calculator: the lines that ask for its
// points, the points themselves, the fit, and the coefficients printed under the program's labels.
#pragma once

#include <string_view>
#include <vector>

#include "fitting/fitting.h"
#include "services/screen.h"

namespace tvlab::fitting {

// The lines printed before the count of points is read, and the prompt before each point's number.
struct PointTexts {
    std::vector<tvlab::Text> question;
    tvlab::Text pointPrompt;
};

// The lines printed above a fit's coefficients, and the labels of A, B and R.
struct CoefficientTexts {
    std::vector<tvlab::Text> heading;
    tvlab::Text A, B, R;
};

// The symbol a label of the calculators ends with, before its '=': "Kn" of
// " КОЭФФИЦИЕНТ НЕЛИНЕЙНОСТИ  Kn=", "A1" of "          A1=".
std::string_view symbolOfLabel(std::string_view label);

// A label followed directly by a value in free format, then an end of line: how both calculators
// print a coefficient or a result. The value is the result `result`, whose symbol is the label's.
void printLabelled(tvlab::Screen& screen, std::string_view label, tvlab::Result result, float value);

// Where a characteristic goes in the report: its figure (a stable name, whether it begins a new
// one, the title and the axes, as the program names them) and the label of its series.
struct CharacteristicPlot {
    std::string_view figure;
    bool newFigure = true;
    std::string_view title, x, y;
    tvlab::UnitOf xOf = tvlab::UnitOf::Stated, yOf = tvlab::UnitOf::Stated;
    std::string_view series;
};

// The heading lines, then A, B and R, each under its label, as the results that the labels name.
void printCoefficients(tvlab::Screen& screen, const CoefficientTexts& texts, const FitResult& fit, FitModel model);

// Asks for the points of a characteristic, fits them by the model and prints the coefficients; the
// points and the fitted curve go to the report's figure.
FitResult enterCharacteristic(tvlab::Screen& screen, const PointTexts& points, FitModel model,
                              const CoefficientTexts& coefficients, const CharacteristicPlot& plot);

// Asks for the points of the video amplifier's output characteristic, fits them by the exponential
// and the power equation and prints the coefficients of the chosen one only, which the report draws.
OutputFits enterOutputCharacteristic(tvlab::Screen& screen, const PointTexts& points,
                                     const CoefficientTexts& exponential, const CoefficientTexts& power,
                                     const CharacteristicPlot& plot);

}  // namespace tvlab::fitting
