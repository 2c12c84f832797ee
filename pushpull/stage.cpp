// The stage equation and its Newton solve.
//
// Precision: Ux, dI and everything else kept between solves are single precision; the residuals
// f0 and f1, the step h and the slope D of one Newton pass are double. With single-precision
// residuals a strong bias makes both base currents large while their difference, and Ux, stay
// small: the step h = Ux*1e-6 then no longer changes the rounded residual and the slope comes out
// 0, which happens already in an ordinary sweep through 0 V.
#include "pushpull/stage.h"

#include <cmath>

#include "fitting/fitting.h"

namespace pushpull {

namespace {

constexpr double kTolerance = 0.001;        // accepted |residual|, in the unit of the input voltage
constexpr double kRelativeStep = 0.000001;  // forward-difference step relative to Ux
// The forward-difference step used when the relative one is lost in the rounding of the residual
// (Ux exactly 0, or tiny against the residual): the relative step of a Ux of 1 V.
constexpr double kFallbackStep = 0.000001;
constexpr float kOverflowLimit = 10000;

// A current or residual beyond even the range of double is an overflow of the stage's numbers,
// like a base current whose exponential overflows; left alone it would turn into a meaningless
// difference of two infinities.
double finiteOrOverflow(double value) {
    if (!std::isfinite(value)) throw tvlab::NumericError(tvlab::NumericFault::Overflow);
    return value;
}

// The pass proper; a numeric overflow escapes as NumericError.
SolveOutcome newton(PushPull& p) {
    for (int pass = 0; pass < kMaxNewtonPasses; ++pass) {
        double f0 = residual(p, p.Ux);
        if (std::fabs(f0) < kTolerance) {
            p.dI = tvlab::store(stageCurrent(p, p.Ux));
            return SolveOutcome::Accepted;
        }
        float start = p.Ux;
        double h = start * kRelativeStep;
        p.Ux = tvlab::store(start + h);
        double f1 = residual(p, p.Ux);
        if (f1 == f0) {
            h = kFallbackStep;
            p.Ux = tvlab::store(start + h);
            f1 = residual(p, p.Ux);
            // The residual does not move at all: the correction would be infinite.
            if (f1 == f0) return SolveOutcome::Overflow;
        }
        double D = tvlab::divide(f1 - f0, h);
        // The correction goes onto the advanced value Ux + h, with the residual of the old one.
        p.Ux = tvlab::store(p.Ux - tvlab::divide(f0, D));
        if (p.Ux > kOverflowLimit) return SolveOutcome::Overflow;
    }
    // Neither converged nor ran above the limit: an iteration that wanders or settles on a false
    // point, or Ux running towards large negative values.
    return SolveOutcome::NoConvergence;
}

}  // namespace

double stageCurrent(const PushPull& p, double Ux) {
    using tvlab::fitting::evalLogarithmicInverse;
    const StageModel& m = p.model;
    double Ib1 = evalLogarithmicInverse({m.A1, m.B1, 0}, p.halfBias + Ux);
    double Ib2 = evalLogarithmicInverse({m.A2, m.B2, 0}, p.halfBias - Ux);
    if (m.output == OutputModel::PowerLaw) {
        // Difference of the collector currents of the fitted output characteristics.
        return finiteOrOverflow(m.A4 * tvlab::power(Ib1, m.B4) - m.A5 * tvlab::power(Ib2, m.B5));
    }
    // Difference of the emitter currents.
    return finiteOrOverflow((m.beta1 + 1.0) * Ib1 - (m.beta2 + 1.0) * Ib2);
}

double residual(const PushPull& p, double Ux) {
    return finiteOrOverflow(p.Re * stageCurrent(p, Ux) + Ux - p.Uin);
}

SolveOutcome solveStage(PushPull& p) {
    try {
        return newton(p);
    } catch (const tvlab::NumericError& error) {
        // Currents or Ux too large for the numbers: the solve ran off, as above the limit.
        if (error.fault() == tvlab::NumericFault::Overflow) return SolveOutcome::Overflow;
        throw;
    }
}

}  // namespace pushpull
