// Least-squares fitting of characteristics typed as points. The sums are stored in single
// precision after every addition, as they are kept between points.
#include "fitting/fitting.h"

#include <cmath>
#include <stdexcept>

namespace tvlab::fitting {

namespace {

// Notes the transformed point (X, Y) of one fit for the degeneracy checks of solveFit.
void notePoint(FitSums& s, double X, double Y) {
    if (s.points == 0) {
        s.firstX = X;
        s.firstY = Y;
    } else {
        s.xVaries = s.xVaries || X != s.firstX;
        s.yVaries = s.yVaries || Y != s.firstY;
    }
    ++s.points;
}

void addLogarithmic(FitSums& s, double x, double y) {
    double lx = ln(x);
    notePoint(s, lx, y);
    s.SX = store(s.SX + lx);
    s.SXY = store(s.SXY + lx * y);
    s.SXX = store(s.SXX + lx * lx);
    s.SY = store(s.SY + y);
    s.SYY = store(s.SYY + y * y);
}

// The video amplifier's output characteristic feeds the exponential and the power fit at once;
// both fit ln y, so they share SY and SYY.
void addExponentialAndPower(FitSums& e, FitSums& p, double x, double y) {
    e.SX = store(e.SX + x);
    double ly = ln(y);
    e.SY = p.SY = store(e.SY + ly);
    e.SYY = p.SYY = store(e.SYY + ly * ly);
    double lx = ln(x);
    p.SXY = store(p.SXY + ly * lx);
    p.SX = store(p.SX + lx);
    p.SXX = store(p.SXX + lx * lx);
    e.SXX = store(e.SXX + x * x);
    e.SXY = store(e.SXY + ly * x);
    notePoint(e, x, ly);
    notePoint(p, lx, ly);
}

void addPower(FitSums& s, double x, double y) {
    double ly = ln(y);
    s.SY = store(s.SY + ly);
    double lx = ln(x);
    s.SXY = store(s.SXY + ly * lx);
    s.SX = store(s.SX + lx);
    s.SXX = store(s.SXX + lx * lx);
    s.SYY = store(s.SYY + ly * ly);
    notePoint(s, lx, ly);
}

// A centred sum, sum - a*b/N, or exactly zero when the points say it is: one point, or points
// whose transformed values are all equal, then meet a division by zero instead of giving the
// rounding noise of the stored sums as a slope or a fit figure.
float centred(float sum, float a, float b, double N, bool varies) {
    double value = sum - divide(double(a) * b, N);
    return varies ? store(value) : 0.0f;
}

}  // namespace

std::vector<FitSums> readPoints(Screen& screen, std::string_view pointPrompt, const std::vector<FitModel>& models,
                                std::vector<PlotPoint>* points) {
    using enum FitModel;
    bool logarithmic = models == std::vector<FitModel>{Logarithmic};
    bool power = models == std::vector<FitModel>{Power};
    bool exponentialAndPower = models == std::vector<FitModel>{Exponential, Power};
    if (!logarithmic && !power && !exponentialAndPower) throw std::logic_error("readPoints: unsupported models");

    std::vector<FitSums> sums(models.size());
    const float N = screen.readNumber();
    for (auto& s : sums) s.N = N;
    // Points 1, 2, ... while the number is not above the count as typed: a count below 1 reads no
    // point, a fractional count is cut down.
    for (int k = 1; static_cast<float>(k) <= N; ++k) {
        screen.print(pointPrompt);
        screen.printNumber(static_cast<float>(k));
        screen.newline();
        std::vector<float> xy = screen.readNumbers({}, 2);
        double x = xy[0], y = xy[1];
        if (points) points->push_back({x, y});
        if (logarithmic) addLogarithmic(sums[0], x, y);
        else if (power) addPower(sums[0], x, y);
        else addExponentialAndPower(sums[0], sums[1], x, y);
    }
    return sums;
}

FitResult solveFit(FitModel model, const FitSums& s) {
    double N = s.N;
    float CXX = centred(s.SXX, s.SX, s.SX, N, s.xVaries);
    float CYY = centred(s.SYY, s.SY, s.SY, N, s.yVaries);
    float CXY = store(s.SXY - divide(double(s.SY) * s.SX, N));
    FitResult r;
    r.B = store(divide(CXY, CXX));
    if (model == FitModel::Logarithmic) {
        r.A = store(divide(s.SY - double(s.SX) * r.B, N));
    } else {
        r.A = store(expOf(divide(s.SY, N) - divide(double(s.SX) * r.B, N)));
    }
    r.R = store(divide(double(CXY) * CXY, double(CYY) * CXX));
    return r;
}

FitModel chooseOutputFit(const FitResult& exponential, const FitResult& power) {
    return power.R >= exponential.R ? FitModel::Power : FitModel::Exponential;
}

double evalFit(FitModel model, const FitResult& fit, double x) {
    switch (model) {
        case FitModel::Logarithmic: return ln(x) * fit.B + fit.A;
        case FitModel::Exponential: return expOf(fit.B * x) * fit.A;
        case FitModel::Power: return power(x, fit.B) * fit.A;
    }
    return 0;
}

double evalLogarithmicInverse(const FitResult& fit, double y) { return expOf(divide(y - fit.A, fit.B)); }

}  // namespace tvlab::fitting
