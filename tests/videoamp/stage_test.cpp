// The stage parameters of a known transistor.
#include <gtest/gtest.h>

#include <cmath>

#include "services/stream/stream_device.h"
#include "videoamp/stage.h"

using videoamp::StageCalc;

namespace {

// A1 = 0.6, B1 = 0.05, the power output equation IB = 0.01 IK chosen, Rk = 1, Re = 0.1.
StageCalc exampleStage() {
    StageCalc c;
    c.input = {0.6f, 0.05f, 1};
    c.output.power = {0.01f, 1, 1};
    c.output.exponential = {0, 0, 0.5f};
    c.output.chosen = tvlab::fitting::FitModel::Power;
    c.Rk = 1, c.Re = 0.1f, c.IKmin = 1, c.IKmax = 10;
    return c;
}

}  // namespace

TEST(Stage, ExampleStageParameters) {
    StageCalc c = exampleStage();
    auto r = tvlab::runStream([&](tvlab::Screen& s) { videoamp::computeStage(s, c); }, "");
    EXPECT_EQ(r.status, 0);
    // U = 0.6 + 0.05 ln(0.01 IK) + 0.1 (1.01 IK): U1 = 0.470741, U2 = 1.494871.
    EXPECT_NEAR(c.Kn, 0.298, 0.005);
    EXPECT_NEAR(c.Ku, 8.788, 0.005);
    EXPECT_NEAR(c.Rin, 12.7, 0.1);
    EXPECT_NEAR(c.IBdc, 0.055, 1e-6);
    EXPECT_NEAR(c.UI, 1.02413, 1e-4);
    EXPECT_NEAR(c.UIdc, 0.982806, 1e-4);
    EXPECT_NE(r.transcript.find(" КОЭФФИЦИЕНТ НЕЛИНЕЙНОСТИ  Kn= .29"), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find(" ВХОДНОЙ СИГНАЛ   UI= 1.024"), std::string::npos);

    auto p = videoamp::inputAt(c, 5);
    EXPECT_NEAR(p.IB, 0.05, 1e-7);
    EXPECT_NEAR(p.U, 0.955213, 1e-5);
}

TEST(Stage, SwappedRangeAndZeroEmitterResistance) {
    StageCalc c = exampleStage();
    std::swap(c.IKmin, c.IKmax);
    tvlab::runStream([&](tvlab::Screen& s) { videoamp::computeStage(s, c); }, "");
    EXPECT_NEAR(c.Ku, 8.788, 0.005);
    EXPECT_NEAR(c.UI, -1.02413, 1e-4);
    EXPECT_NEAR(c.Kn, 0.298, 0.01);
    StageCalc z = exampleStage();
    z.Re = 0;
    EXPECT_NEAR(videoamp::inputAt(z, 5).U, 0.6 + 0.05 * std::log(0.05), 1e-6);
}

TEST(Stage, NumericErrorsOfTheStage) {
    StageCalc c = exampleStage();
    EXPECT_THROW(videoamp::inputAt(c, 0), tvlab::NumericError);   // power equation at IK = 0
    EXPECT_THROW(videoamp::inputAt(c, -1), tvlab::NumericError);  // ln of a negative base current
    StageCalc e = exampleStage();
    e.output.exponential = {0.01f, 0.2f, 1};
    e.output.chosen = tvlab::fitting::FitModel::Exponential;  // IK <= 0 is fine
    EXPECT_NO_THROW(videoamp::inputAt(e, 0));
    EXPECT_NO_THROW(videoamp::inputAt(e, -2));
}
