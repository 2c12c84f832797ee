// Least-squares fits of typed characteristics.
#include <gtest/gtest.h>

#include <cmath>

#include "fitting/fitting.h"
#include "services/stream/stream_device.h"

using namespace tvlab::fitting;

namespace {

// Each test plays typed lines through a stream session, where readPoints gathers a FitSums for
// each model asked for, and then passes those sums to solveFit to get A, B and R. Reading and
// solving are separate steps: a value with no logarithm ends the session with status 1, while
// points with no spread read normally and make solveFit throw NumericError. chooseOutputFit then
// picks between an exponential and a power result by their R.
struct Entered {
    std::vector<FitSums> sums;
    tvlab::StreamRun run;
};

// The sums come back in the order of `models`, so e.sums[i] belongs to models[i]. If readPoints
// throws, the assignment never happens and sums stays empty, so check the status before indexing
// it.
Entered enter(const std::vector<FitModel>& models, std::string_view keys) {
    Entered e;
    e.run = tvlab::runStream([&](tvlab::Screen& s) { e.sums = readPoints(s, "ТОЧКА ", models); }, keys);
    return e;
}

}  // namespace

TEST(Fitting, PointsOnAnEquationGiveItsCoefficientsAndRIsOne) {
    struct Case {
        FitModel model;
        const char* keys;
        float A, B;
    } cases[] = {
        {FitModel::Power, "3\n1,2\n2,8\n4,32\n", 2, 2},
        // y = 0.6 + 0.05 ln x
        {FitModel::Logarithmic, "3\n1,0.6\n2.718282,0.65\n7.389056,0.7\n", 0.6f, 0.05f},
        // two points always lie on the line: y = 3 x^-0.5
        {FitModel::Power, "2\n1,3\n4,1.5\n", 3, -0.5f},
    };
    // The tolerance is relative plus a small absolute part: 2.1e-4 for a coefficient of 2, but
    // 1.5e-5 for 0.05. The falling third case also expects R near +1, not -1.
    for (const Case& c : cases) {
        auto e = enter({c.model}, c.keys);
        ASSERT_EQ(e.run.status, 0);
        FitResult r = solveFit(c.model, e.sums[0]);
        EXPECT_NEAR(r.A, c.A, 1e-4 * std::fabs(c.A) + 1e-5) << c.keys;
        EXPECT_NEAR(r.B, c.B, 1e-4 * std::fabs(c.B) + 1e-5) << c.keys;
        EXPECT_NEAR(r.R, 1, 1e-4) << c.keys;
    }
}

TEST(Fitting, ExponentialAndPowerShareTheLogOfY) {
    // y = 0.01 exp(0.2 x) exactly; the power fit of the same points is worse.
    auto e = enter({FitModel::Exponential, FitModel::Power}, "3\n1,0.012214028\n5,0.027182818\n10,0.073890561\n");
    ASSERT_EQ(e.sums.size(), 2u);
    // Both models sum ln y, so these sums must be equal to the last bit. Only the x side differs:
    // x itself for the exponential, ln x for the power equation.
    EXPECT_EQ(e.sums[0].SY, e.sums[1].SY);
    EXPECT_EQ(e.sums[0].SYY, e.sums[1].SYY);
    FitResult ex = solveFit(FitModel::Exponential, e.sums[0]);
    FitResult pw = solveFit(FitModel::Power, e.sums[1]);
    EXPECT_NEAR(ex.A, 0.01, 1e-5);
    EXPECT_NEAR(ex.B, 0.2, 1e-4);
    EXPECT_NEAR(ex.R, 1, 1e-4);
    EXPECT_LT(pw.R, ex.R);
    EXPECT_EQ(chooseOutputFit(ex, pw), FitModel::Exponential);
}

TEST(Fitting, FallingCharacteristicKeepsRBetweenZeroAndOne) {
    auto e = enter({FitModel::Logarithmic}, "4\n1,0.9\n2,0.7\n3,0.65\n4,0.4\n");
    FitResult r = solveFit(FitModel::Logarithmic, e.sums[0]);
    EXPECT_LT(r.B, 0);
    // R is a magnitude: the falling curve shows in the sign of B alone.
    EXPECT_GT(r.R, 0);
    EXPECT_LE(r.R, 1);
}

TEST(Fitting, TieOfRChoosesThePowerEquation) {
    EXPECT_EQ(chooseOutputFit({1, 1, 0.9f}, {2, 2, 0.9f}), FitModel::Power);
    // 0.8999999f is the next single-precision value below 0.9f, so even the smallest lead decides
    // for the exponential; there is no tolerance around a tie.
    EXPECT_EQ(chooseOutputFit({1, 1, 0.9f}, {2, 2, 0.8999999f}), FitModel::Exponential);
}

// Both calls run in one session. Sums left over from the first would double SY from ln 16 to 2 ln
// 16, and a point counter left over would show in the second half of the transcript.
TEST(Fitting, ReentryStartsFromZeroSumsAndPointOne) {
    std::vector<FitSums> first, second;
    auto r = tvlab::runStream(
        [&](tvlab::Screen& s) {
            first = readPoints(s, "ТОЧКА ", {FitModel::Power});
            second = readPoints(s, "ТОЧКА ", {FitModel::Power});
        },
        "2\n1,2\n2,8\n2\n1,2\n2,8\n");
    EXPECT_EQ(first[0].SY, second[0].SY);
    EXPECT_EQ(first[0].SXX, second[0].SXX);
    EXPECT_EQ(r.transcript,
              "? 2\nТОЧКА  1 \n? 1,2\nТОЧКА  2 \n? 2,8\n"
              "? 2\nТОЧКА  1 \n? 1,2\nТОЧКА  2 \n? 2,8\n");
}

TEST(Fitting, CountBelowOneReadsNoPointAndCannotBeSolved) {
    // Points are numbered from 1 and read while the number does not exceed the count, so even 0.5
    // admits none. The transcript holding just the echoed count proves that no point was prompted
    // for.
    for (const char* count : {"0\n", "-3\n", "0.5\n"}) {
        auto e = enter({FitModel::Logarithmic}, count);
        EXPECT_EQ(e.run.status, 0);
        EXPECT_EQ(e.run.transcript, "? " + std::string(count));
        EXPECT_EQ(e.sums[0].SX, 0);
    }
    FitSums zero;
    EXPECT_THROW(solveFit(FitModel::Logarithmic, zero), tvlab::NumericError);
}

TEST(Fitting, FractionalCountReadsThePointsNotAboveItAndKeepsItAsTyped) {
    auto e = enter({FitModel::Power}, "2.5\n1,2\n2,8\n");
    EXPECT_EQ(e.run.status, 0);
    EXPECT_EQ(e.run.transcript, "? 2.5\nТОЧКА  1 \n? 1,2\nТОЧКА  2 \n? 2,8\n");
    // Points 1 and 2 are read because 3 is above 2.5, yet N stays 2.5 and is not cut to the number
    // of points read.
    EXPECT_EQ(e.sums[0].N, 2.5f);
}

TEST(Fitting, NonPositiveValueUnderALogarithmFailsAtItsPoint) {
    // The zero stands in the second of three points. The run must stop there with the logarithm
    // report, before it prompts for the third.
    auto e = enter({FitModel::Logarithmic}, "3\n1,0.6\n0,0.7\n");
    EXPECT_EQ(e.run.status, 1);
    EXPECT_EQ(e.run.transcript.find("ТОЧКА  3"), std::string::npos);
    EXPECT_NE(e.run.transcript.find("логарифм"), std::string::npos);
}

TEST(Fitting, EqualTransformedValuesMeetADivisionByZero) {
    // ln 7 three times leaves a centred sum of rounding noise (about 5E-07) in the stored sums.
    for (const char* keys : {"1\n2,3\n", "3\n2,3\n2,4\n2,5\n", "3\n7,0.6\n7,0.7\n7,0.8\n", "3\n1,0.6\n2,0.6\n3,0.6\n"}) {
        auto e = enter({FitModel::Logarithmic}, keys);
        ASSERT_EQ(e.run.status, 0);
        EXPECT_THROW(solveFit(FitModel::Logarithmic, e.sums[0]), tvlab::NumericError) << keys;
    }
}

// Counterpart of the next test: equal values must be refused however large the sums are, while a
// real but small spread must still be fitted. A threshold on the centred sum has to satisfy both.
TEST(Fitting, EqualValuesAmongLargeOnesAreSeenInThePoints) {
    for (const char* keys : {"3\n1000,0.01\n1000,0.0101\n1000,0.0102\n", "3\n1000,0.01\n1001,0.01\n1002,0.01\n"}) {
        auto e = enter({FitModel::Exponential, FitModel::Power}, keys);
        ASSERT_EQ(e.run.status, 0);
        EXPECT_THROW(solveFit(FitModel::Exponential, e.sums[0]), tvlab::NumericError) << keys;
        EXPECT_THROW(solveFit(FitModel::Power, e.sums[1]), tvlab::NumericError) << keys;
    }
}

TEST(Fitting, SmallSpreadOfLargeValuesIsFittedByTheFormula) {
    // Distinct points whose centred sum of X (2) is small against the stored sums (SX = 3003,
    // SXX = 3006005, both exact). The expected values come from the closed-form solution evaluated
    // separately with every stored value rounded to single precision.
    auto e = enter({FitModel::Exponential, FitModel::Power}, "3\n1000,0.01\n1001,0.0101\n1002,0.0102\n");
    ASSERT_EQ(e.run.status, 0);
    EXPECT_EQ(e.sums[0].SX, 3003);
    // The centred sum is 3006005 - 3003 * 3003 / 3 = 2, less than a millionth of SXX, and must not
    // be mistaken for equal values.
    EXPECT_EQ(e.sums[0].SXX, 3006005);
    FitResult ex = solveFit(FitModel::Exponential, e.sums[0]);
    EXPECT_NEAR(ex.A, 6.177780E-07, 1e-12);
    // These figures pin the single-precision arithmetic. In full precision B would be about
    // ln(1.02) / 2 = 0.0099013 and R almost 1, so moving the sums or the solution to double would
    // fail here.
    EXPECT_NEAR(ex.B, 9.692192E-03, 1e-8);
    EXPECT_NEAR(ex.R, 0.9258776, 1e-6);
    FitResult pw = solveFit(FitModel::Power, e.sums[1]);
    EXPECT_LT(pw.R, ex.R);
    EXPECT_EQ(chooseOutputFit(ex, pw), FitModel::Exponential);
}
