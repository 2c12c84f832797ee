// The encoder's signal model against the reference values of the colour bars and the HF gain.
#include <gtest/gtest.h>

#include "secamcoder/signal_model.h"
#include "support.h"

namespace secamcoder {
namespace {

using testing::kReferenceBars;

// Steady state of each bar (t = 9 us, prev = 0): deviation, frequency and swing on both lines.
struct LineValues {
    float Dev, f, swing;
};
// Rows pair with kReferenceBars by index, not by name, so both tables must keep the same order and
// length.
struct ReferenceLine {
    const char* name;
    LineValues dr, db;
};
const ReferenceLine kReferenceLines[] = {
    {"white", {0, 4406.25f, 0.306f}, {0, 4250, 0.238f}},
    {"yellow", {-45.49f, 4360.76f, 0.263f}, {-229.25f, 4020.75f, 0.517f}},
    {"cyan", {279.70f, 4685.95f, 0.679f}, {77.37f, 4327.37f, 0.241f}},
    {"green", {234.21f, 4640.46f, 0.617f}, {-151.89f, 4098.11f, 0.400f}},
    {"magenta", {-234.21f, 4172.04f, 0.303f}, {151.89f, 4401.89f, 0.302f}},
    {"red", {-279.70f, 4126.55f, 0.360f}, {-77.37f, 4172.63f, 0.302f}},
    {"blue", {45.49f, 4451.74f, 0.360f}, {229.25f, 4479.25f, 0.395f}},
    {"black", {0, 4406.25f, 0.306f}, {0, 4250, 0.238f}},
};

void expectLine(const Subcarrier& s, const LineValues& want) {
    EXPECT_NEAR(s.Dev, want.Dev, 0.01);
    EXPECT_NEAR(s.f, want.f, 0.01);
    // The swing is peak to peak, twice the amplitude A. The tolerance is just above half a unit of
    // the table's third decimal.
    EXPECT_NEAR(2 * s.A, want.swing, 0.0006);
}

TEST(SignalModel, ColourBarsGiveTheReferenceValues) {
    for (size_t i = 0; i < kReferenceBars.size(); ++i) {
        const auto& bar = kReferenceBars[i];
        SCOPED_TRACE(bar.name);
        Matrixed m = matrixOf(bar.ER, bar.EG, bar.EB);
        EXPECT_NEAR(m.EY, bar.EY, 0.0001);
        EXPECT_NEAR(m.DR, bar.DR, 0.00001);
        EXPECT_NEAR(m.DB, bar.DB, 0.00001);
        // Takes DR and DB from the matrix result rather than from the reference bar, so the two
        // stages are checked as a chain.
        expectLine(subcarrierAt(LineKind::DR, 9, m.DR, 0), kReferenceLines[i].dr);
        expectLine(subcarrierAt(LineKind::DB, 9, m.DB, 0), kReferenceLines[i].db);
    }
}

// The gain is 1 at 4286 and grows towards both sides, reaching about 4.5 at 3700 and 4.3 at 4920.
TEST(SignalModel, HfGainAtTheMarkedFrequencies) {
    const struct {
        float f, K;
    } cases[] = {{4286, 1}, {4406.25f, 1.3325f}, {4250, 1.0356f}, {3700, 4.5216f}, {4920, 4.2850f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        EXPECT_NEAR(hfGain(c.f).K, c.K, 0.0001);
    }
    EXPECT_FLOAT_EQ(hfGain(4286).X, 0);
}

// Dpre must come out unlimited while Dev and f show the limit. On the DR line a value of 2 asks
// for 280 * 2 = 560, which is cut to 350, giving 4406.25 + 350 = 4756.25. The limits are mirrored
// between the lines: -500 to 350 for DR, -350 to 500 for DB.
TEST(SignalModel, DeviationLimitsActOnTheDeviationOnly) {
    const struct {
        const char* what;
        LineKind line;
        float t, cur, prev;
        float Dpre, Dev, f;
        double DpreTolerance;
    } cases[] = {
        {"exactly at the DR upper limit", LineKind::DR, 9, 1.25f, 1.25f, 1.25f, 350, 4756.25f, 1e-6},
        {"beyond the DR upper limit", LineKind::DR, 9, 2, 2, 2, 350, 4756.25f, 1e-6},
        {"beyond the DR lower limit", LineKind::DR, 9, -2, -2, -2, -500, 3906.25f, 1e-6},
        {"beyond the DB upper limit", LineKind::DB, 9, 3, 3, 3, 500, 4750, 1e-6},
        {"beyond the DB lower limit", LineKind::DB, 9, -2, -2, -2, -350, 3900, 1e-6},
        {"start of a bar: no transient yet", LineKind::DR, 0, 0.5f, -1, 0.5f, 140, 4546.25f, 0},
        {"black to red overshoot", LineKind::DR, 0.231f, -0.99892f, 0, -2.13f, -500, 3906.25f, 0.005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Subcarrier s = subcarrierAt(c.line, c.t, c.cur, c.prev);
        // A tolerance of 0 demands exact equality: at t = 0 the result is cur itself, whatever
        // prev was. The overshoot row allows 0.005 because its -2.13 is given to two decimals.
        EXPECT_NEAR(s.Dpre, c.Dpre, c.DpreTolerance);
        EXPECT_FLOAT_EQ(s.Dev, c.Dev);
        EXPECT_FLOAT_EQ(s.f, c.f);
    }
}

// With a negative green, EY' = 0.299 - 0.587 = -0.288 and DR' = -1.9 * 1.288 = -2.447, far outside
// the range of the colour bars.
TEST(SignalModel, NegativePrimariesAreNotLimitedBeforeTheModulator) {
    Matrixed m = matrixOf(1, -1, 0);
    EXPECT_NEAR(m.DR, -2.447, 0.0005);
    // Equal cur and prev leave no step between bars, so only the steady value reaches the limiter:
    // 280 * -2.447 is about -685, cut to -500.
    Subcarrier steady = subcarrierAt(LineKind::DR, 9, m.DR, m.DR);
    EXPECT_NEAR(280 * steady.Dpre, -685, 1);
    EXPECT_FLOAT_EQ(steady.Dev, -500);
}

}  // namespace
}  // namespace secamcoder
