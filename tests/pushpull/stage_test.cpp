// The stage equation and its Newton solve.
#include <gtest/gtest.h>

#include <cmath>

#include "pushpull/stage.h"

using namespace pushpull;

namespace {

// Two alike transistors, Uбэ = 0.6 + 0.03 ln Iб, gains 50; the bias sets both base currents to 1.
PushPull linearStage(float Esm = 1.2f, float Re = 0.1f) {
    PushPull p;
    p.model = {0.6f, 0.03f, 0.6f, 0.03f, OutputModel::CurrentGains, 50, 50, 0, 0, 0, 0};
    p.Esm = Esm;
    p.halfBias = Esm / 2;
    p.Re = Re;
    return p;
}

// The stage equation written out on its own, in double.
double expectedCurrent(const PushPull& p, double Ux) {
    const StageModel& m = p.model;
    double Ib1 = std::exp((p.halfBias + Ux - m.A1) / m.B1);
    double Ib2 = std::exp((p.halfBias - Ux - m.A2) / m.B2);
    if (m.output == OutputModel::PowerLaw) return m.A4 * std::pow(Ib1, m.B4) - m.A5 * std::pow(Ib2, m.B5);
    return (m.beta1 + 1) * Ib1 - (m.beta2 + 1) * Ib2;
}

double expectedResidual(const PushPull& p, double Ux) { return p.Re * expectedCurrent(p, Ux) + Ux - p.Uin; }

// An accepted solve leaves a true solution in Ux and the current there in dI.
void expectSolution(const PushPull& p) {
    EXPECT_LT(std::fabs(expectedResidual(p, p.Ux)), 0.001) << "Uin " << p.Uin << " Ux " << p.Ux;
    EXPECT_NEAR(p.dI, expectedCurrent(p, p.Ux), 1e-5 * (1 + std::fabs(p.dI)));
}

}  // namespace

TEST(PushPullStage, CurrentOfBothOutputModels) {
    // Ux = 0.03 puts e and 1/e into the base currents.
    PushPull linear = linearStage();
    PushPull nonLinear = linearStage();
    nonLinear.model.output = OutputModel::PowerLaw;
    nonLinear.model.A4 = nonLinear.model.A5 = 40;
    nonLinear.model.B4 = nonLinear.model.B5 = 1.1f;
    EXPECT_NEAR(stageCurrent(linear, 0.03), 51 * (std::exp(1.0) - std::exp(-1.0)), 1e-3);
    EXPECT_NEAR(stageCurrent(linear, 0.03), 119.871, 1e-3);
    EXPECT_NEAR(stageCurrent(nonLinear, 0.03), 106.852, 1e-3);

    linear.Uin = 12;
    EXPECT_NEAR(residual(linear, 0.03), 0.0171, 1e-4);
    linear.Ux = 0.03f;
    ASSERT_EQ(solveStage(linear), SolveOutcome::Accepted);
    EXPECT_NE(linear.Ux, 0.03f);  // 0.0171 is not yet accepted
    expectSolution(linear);
}

TEST(PushPullStage, StartValueAlreadyAcceptedIsKept) {
    PushPull p = linearStage();
    p.Ux = 0.1f;
    p.Uin = static_cast<float>(p.Re * expectedCurrent(p, 0.1f) + 0.1f);
    ASSERT_EQ(solveStage(p), SolveOutcome::Accepted);
    EXPECT_EQ(p.Ux, 0.1f);
    expectSolution(p);
}

TEST(PushPullStage, SolvesFromTheCarriedValue) {
    struct Case {
        float Ux, Uin;
    } cases[] = {{0.1f, 0.5f}, {0.1f, -0.7f}, {-0.05f, 3}, {0.2f, 0}};
    for (const Case& c : cases) {
        PushPull p = linearStage();
        p.Ux = c.Ux, p.Uin = c.Uin;
        ASSERT_EQ(solveStage(p), SolveOutcome::Accepted) << c.Uin;
        expectSolution(p);
    }
}

TEST(PushPullStage, ZeroSlope) {
    // Ux exactly 0 gives no relative step at all; the solve still finds the solution.
    PushPull p = linearStage();
    p.Ux = 0, p.Uin = 0.5f;
    ASSERT_EQ(solveStage(p), SolveOutcome::Accepted);
    expectSolution(p);

    // A residual that no step moves (base currents that do not depend on their voltage, a current
    // far beyond everything else): no Newton correction exists; the solve is abandoned.
    PushPull flat = linearStage();
    flat.model.B1 = flat.model.B2 = 1e30f;
    flat.model.beta1 = 1e18f;
    flat.Ux = 0.1f, flat.Uin = 0;
    EXPECT_EQ(solveStage(flat), SolveOutcome::Overflow);
}

TEST(PushPullStage, RunOffSolvesAreOverflowsAndEndlessOnesDoNotConverge) {
    struct Case {
        const char* what;
        float Re, Uin, Ux;
        SolveOutcome outcome;
    } cases[] = {
        // Without an emitter resistance Ux is the input voltage itself: above the limit of 10000.
        {"above the limit", 0, 20000, 0.1f, SolveOutcome::Overflow},
        // Currents too large for the numbers.
        {"current overflow", 0, 500, 0.1f, SolveOutcome::Overflow},
        // At Ux = 21.2 the base current exp(21.2/0.03), about 8e306, still has a value, but 51
        // times it has none even in double; without an emitter resistance the residual would be
        // 0 times that.
        {"emitter current beyond double", 0, 21.2f, 21.2f, SolveOutcome::Overflow},
        // The correction lands on Ux + h: here the iteration settles where the residual is
        // D*h, above the tolerance, and would go on for ever.
        {"never converges", 0.1f, 1000, 0.1f, SolveOutcome::NoConvergence},
        {"never converges, negative", 0.1f, -1000, 0.1f, SolveOutcome::NoConvergence},
    };
    for (const Case& c : cases) {
        PushPull p = linearStage(1.2f, c.Re);
        p.Ux = c.Ux, p.Uin = c.Uin;
        EXPECT_EQ(solveStage(p), c.outcome) << c.what;
    }
    // The endless iteration stays near its false point, far from any limit: only the pass bound stops it.
    PushPull p = linearStage();
    p.Ux = 0.1f, p.Uin = 1000;
    solveStage(p);
    EXPECT_LT(std::fabs(p.Ux), 1.0f);
    EXPECT_GT(std::fabs(expectedResidual(p, p.Ux)), 0.001);
}
