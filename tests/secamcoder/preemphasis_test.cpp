// The LF pre-emphasis frames and the HF amplitude explorer.
#include <gtest/gtest.h>

#include "secamcoder/hf_preemphasis.h"
#include "secamcoder/lf_preemphasis.h"
#include "support.h"

namespace secamcoder {
namespace {

TEST(PulseResponse, FilterLimitFirstThenTheRcCircuit) {
    // 60 (0.66 e^(-t/28) + 0.33) against 60 (1 - e^(-t/9)); the result is the smaller one.
    const struct {
        float t, rc, result;
    } cases[] = {
        {0, 59.4f, 0},
        {12, 45.596f, 44.184f},   // still on the filter limit
        {12.5f, 45.141f, 45.039f},  // the cross-over, both about 45.1
        {13, 44.692f, 44.692f},   // now on the RC response
        {180, 19.864f, 19.864f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        PulseResponse p = pulseResponse(c.t);
        EXPECT_NEAR(p.rc, c.rc, 0.002);
        EXPECT_NEAR(p.result, c.result, 0.002);
    }
}

TEST(LfCharacteristic, PolylineThroughItsVertices) {
    auto r = tvlab::runStream(lfCharacteristicFrame, "\n");
    EXPECT_EQ(r.status, 0);
    const struct {
        double x, y;
    } vertices[] = {{50, 200}, {75, 194}, {105, 176}, {142.5, 145}, {165, 126}, {187.5, 115},
                    {210, 110}, {225, 111}, {240, 118}, {247.5, 131}, {252, 156}, {256.5, 200}};
    for (const auto& v : vertices) {
        SCOPED_TRACE(std::to_string(v.x) + "," + std::to_string(v.y));
        EXPECT_TRUE(testing::colourNear(r.model, static_cast<int>(v.x), static_cast<int>(v.y), 2));
    }
    EXPECT_DOUBLE_EQ(r.model.lastX, 256.5);
    EXPECT_DOUBLE_EQ(r.model.lastY, 200);
    EXPECT_EQ(r.model.pixel(200, 220), 2);  // frequency axis
    EXPECT_EQ(r.model.pixel(45, 150), 2);   // gain axis
    EXPECT_EQ(r.model.pixel(340, 150), 2);  // outline of the RC circuit
    EXPECT_EQ(r.model.pixel(381, 128), 3);  // capacitor plate
    EXPECT_EQ(r.model.pixel(465, 157), 2);  // into the low-pass filter
}

TEST(HfCharacteristic, CurveFromTheGainWithTheRestFrequenciesMarked) {
    auto r = tvlab::runStream(hfCharacteristicFrame, "\n");
    EXPECT_EQ(r.status, 0);
    // Column 0.2 f - 700, row 250 - 40 K: K 4.5216 at 3700 kHz, 4.2850 at 4920 kHz, 1 at Fc.
    EXPECT_TRUE(testing::colourNear(r.model, 40, 69, 3));
    EXPECT_TRUE(testing::colourNear(r.model, 284, 79, 3));
    EXPECT_TRUE(testing::colourNear(r.model, 160, 210, 3));
    EXPECT_EQ(r.model.pixel(181, 120), 12);  // For
    EXPECT_EQ(r.model.pixel(150, 120), 9);   // Fob
    EXPECT_EQ(r.model.pixel(157, 60), 2);    // gain axis
    EXPECT_EQ(r.model.pixel(250, 250), 2);   // frequency axis
    EXPECT_EQ(testing::cellsText(r.model, 19, 18, 8), "Fob  For");
    EXPECT_EQ(testing::cellsText(r.model, 10, 50, 12), "A=0.115*K . ");
}

// Runs the HF frame (left with a key) and the explorer with the keys, which end with ENTER and one more.
tvlab::StreamRun explore(Coder& c, const std::string& keys) {
    return testing::runOn(c, [](tvlab::Screen& s, Coder& explored) {
        hfCharacteristicFrame(s);
        amplitudeExplorer(s, explored);
    }, "\n" + keys + "\nk");
}

// Columns left of the text half where the marker row 230 is white.
std::vector<int> markerColumns(const tvlab::ScreenModel& m) {
    std::vector<int> columns;
    for (int x = 0; x < 300; ++x)
        if (m.pixel(x, 230) == 15) columns.push_back(x);
    return columns;
}

TEST(AmplitudeExplorer, KeysMoveTheMarkerWithinTheLimits) {
    const struct {
        std::string keys;
        std::string amplitude, frequency;
        int column;
    } cases[] = {
        {"x", ".115", "4289.", 158},
        {"46", ".115", "4289.", 158},
        {std::string(34, '6'), ".474", "4890.", 278},
        {std::string(40, '6'), ".474", "4890.", 278},
        {std::string(34, '4'), ".528", "3690.", 38},
        {"6x7 ", ".116", "4307.", 161},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.keys);
        Coder c;
        auto r = explore(c, k.keys);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.model.rowText(20), "         Амплитуда поднесущей  А=" + k.amplitude);
        EXPECT_EQ(r.model.rowText(21), "         Частота поднесущей=" + k.frequency + " кГц");
        EXPECT_EQ(markerColumns(r.model), std::vector<int>{k.column});
    }
}

TEST(AmplitudeExplorer, NothingShownBeforeTheFirstKeyAndTwoKeysToLeave) {
    Coder c;
    auto r = explore(c, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.model.rowText(20), "");
    EXPECT_TRUE(markerColumns(r.model).empty());
    // The explorer text replaced the explanation in the right half.
    EXPECT_EQ(testing::cellsText(r.model, 3, 43, 31), "Теперь  можно  изменяя  частоту");
    EXPECT_EQ(r.model.pixel(400, 180), 0);
    // ENTER alone is not enough to leave.
    Coder d;
    auto stuck = testing::runOn(d, [](tvlab::Screen& s, Coder& explored) { amplitudeExplorer(s, explored); }, "\n");
    EXPECT_EQ(stuck.status, 3);
}

TEST(AmplitudeExplorer, MarkerColumnIsRememberedFromTheLastVisit) {
    Coder c;
    explore(c, std::string(34, '6'));
    EXPECT_FLOAT_EQ(c.markerColumn, 278);
    // On the next visit the first key erases the marker at column 278 before drawing at 158.
    auto r = testing::runOn(c, [](tvlab::Screen& s, Coder& explored) {
        hfCharacteristicFrame(s);
        s.line(278, 220, 278, 248, 15);
        amplitudeExplorer(s, explored);
    }, "\nx\nk");
    EXPECT_EQ(markerColumns(r.model), std::vector<int>{158});
}

}  // namespace
}  // namespace secamcoder
