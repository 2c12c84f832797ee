// Least-squares fits of measured transistor characteristics (both stage calculators).
//
// A characteristic is typed as points (x, y); after a change of variables with natural logarithms
// the points are fitted by a straight line Y = a + B*X, which gives the coefficients A and B of the
// equation and the fit figure R (the squared correlation coefficient of the transformed points).
#pragma once

#include <string_view>
#include <vector>

#include "services/screen.h"

namespace tvlab::fitting {

enum class FitModel {
    Logarithmic,  // y = A + B*ln x
    Exponential,  // y = A*exp(B*x)
    Power,        // y = A*x^B
};

struct FitSums {
    float N = 0;  // the count as typed
    float SX = 0;
    float SY = 0;
    float SXX = 0;
    float SYY = 0;
    float SXY = 0;
    // What the points themselves say about the fit, apart from the sums: how many were read and
    // whether the transformed x and y took more than one value. A line fit needs two points with
    // different X and, for its figure R, different Y; the centred sums alone cannot tell that,
    // since a small spread of large values cancels down to the rounding of the stored sums.
    int points = 0;
    double firstX = 0;
    double firstY = 0;
    bool xVaries = false;
    bool yVaries = false;
};

struct FitResult {
    float A = 0;
    float B = 0;
    float R = 0;
};

// Reads the count (prompt "? ") and the points, each announced by the point prompt followed by its
// number in free format, and feeds every listed model. Supported lists: {Logarithmic} (input
// characteristics), {Power} (the push-pull output characteristic) and {Exponential, Power} together
// (the video amplifier output characteristic, which shares SY and SYY). The returned sums are in
// the order of the models given; `points`, where given, gets the points as they were read.
std::vector<FitSums> readPoints(tvlab::Screen& screen, std::string_view pointPrompt,
                                const std::vector<FitModel>& models, std::vector<tvlab::PlotPoint>* points = nullptr);

FitResult solveFit(FitModel model, const FitSums& sums);

// The video amplifier's output equation, Power or Exponential: the power fit when its R is not
// below the exponential's.
FitModel chooseOutputFit(const FitResult& exponential, const FitResult& power);

// The video amplifier's output characteristic: both fits of the same points, and the equation
// chosen from them, which is printed and evaluated from then on.
struct OutputFits {
    FitResult exponential;
    FitResult power;
    FitModel chosen = FitModel::Power;  // what chooseOutputFit gives for two fits of R = 0
    const FitResult& chosenFit() const { return chosen == FitModel::Power ? power : exponential; }
};

double evalFit(FitModel model, const FitResult& fit, double x);
// x of the Logarithmic form for a given y: exp((y - A)/B).
double evalLogarithmicInverse(const FitResult& fit, double y);

}  // namespace tvlab::fitting
