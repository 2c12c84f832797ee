// The HF corrector study: the residual modulation coefficient through the whole line plot, the
// frequency responses of frame 8, and the refusal of a circuit without response.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "helpers.h"
#include "secamdecoder/dialogue.h"
#include "secamdecoder/texts.h"

namespace secamdecoder {
namespace {

using namespace testing;

// The HF corrector study from frame 7 on, from the start-up state, until the dialogue reaches `until`.
tvlab::StreamRun hfFrames(const std::string& keys, Frame until = Frame::LfDescription) {
    DecoderState st = startState();
    return runFrames(st, Frame::HfParameters, until, keys);
}

// M as printed on each frame 9 of the run, in order.
std::vector<double> printedM(const tvlab::StreamRun& r) {
    std::vector<double> values;
    const std::string label(texts::kRussian.residualModulation);
    for (const tvlab::ScreenModel* m : framesWith(r, 18, label)) {
        const std::string row = m->rowText(18);
        values.push_back(std::stod(row.substr(row.find(label) + label.size())));
    }
    return values;
}

TEST(HfCorrector, ResidualModulationFollowsQAndFres) {
    struct Case {
        const char* DQ;
        const char* DF;
        double M;
    };
    const Case cases[] = {
        {"", "", 0.022},     // nominal circuit
        {"3", "", 0.152},    // Q = 18.5: too narrow
        {"", "14", 0.104},   // tuned 14 kHz high
        {"", "-20", 0.148},  // tuned 20 kHz low
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "DQ=" << c.DQ << " DF=" << c.DF);
        const auto r = hfFrames(hfStudy(c.DQ, c.DF));
        const auto M = printedM(r);
        ASSERT_EQ(M.size(), 1u);
        EXPECT_NEAR(M[0], c.M, 0.0015);
    }
}

TEST(HfCorrector, MenuCodeFiveStartsEachChangeFromTheNominalCircuit) {
    const auto r = hfFrames(hfStudy("3", "") + "5\n" + hfStudy("", "14") + "5.0\n" + hfStudy("", "-20"));
    const auto M = printedM(r);
    ASSERT_EQ(M.size(), 3u);
    EXPECT_NEAR(M[0], 0.152, 0.0015);
    EXPECT_NEAR(M[1], 0.104, 0.0015);
    EXPECT_NEAR(M[2], 0.148, 0.0015);
    EXPECT_EQ(countOf(r.transcript, "Теперь  Q=18.500"), 1);
    EXPECT_EQ(countOf(r.transcript, "Теперь  Q=15.500"), 2);
    EXPECT_EQ(countOf(r.transcript, "Fрез= 4286 "), 1);
    EXPECT_EQ(countOf(r.transcript, "Fрез= 4300 "), 1);
    EXPECT_EQ(countOf(r.transcript, "Fрез= 4266 "), 1);
}

const tvlab::ScreenModel& responseFrame(const tvlab::StreamRun& r) {
    auto found = framesWith(r, 1, "Красным показана амплитудно-частотная");
    if (found.empty()) throw std::runtime_error("frame 8 not shown");
    return *found.front();
}

// The topmost row of colour c in the curve area and the columns it takes there.
std::pair<int, std::vector<int>> peakOf(const tvlab::ScreenModel& m, int c) {
    for (int y = 50; y < 250; ++y) {
        std::vector<int> xs;
        for (int x = 50; x < 380; ++x)
            if (m.pixel(x, y) == c) xs.push_back(x);
        if (!xs.empty()) return {y, xs};
    }
    return {-1, {}};
}

TEST(HfCorrector, NominalResponsePeaksUnderTheCentreLine) {
    const auto r = hfFrames("\n100\n\n", Frame::HfCorrected);
    const tvlab::ScreenModel& m = responseFrame(r);
    // H(4281) = H(4291) = 0.99935 gives row 100; those samples are drawn at x 210-211 and 212-213,
    // where the centre line at x 212 covers one pixel.
    const auto [y, xs] = peakOf(m, 4);
    EXPECT_EQ(y, 100);
    ASSERT_FALSE(xs.empty());
    EXPECT_GE(xs.front(), 210);
    EXPECT_LE(xs.back(), 213);
    EXPECT_EQ(m.pixel(212, 100), 8);
    EXPECT_EQ(m.pixel(212, 180), 8);
    EXPECT_EQ(m.pixel(60, 250), 8);  // frequency axis
    // Retuned 100 kHz up, the changed response peaks 20 pixels to the right.
    const auto [yChanged, xsChanged] = peakOf(m, 11);
    EXPECT_EQ(yChanged, 100);
    ASSERT_FALSE(xsChanged.empty());
    EXPECT_GE(xsChanged.front(), 229);
    EXPECT_LE(xsChanged.back(), 234);
    EXPECT_EQ(m.rowText(19).substr(5), "3500                4286             5000     F кГц");
}

TEST(HfCorrector, UnchangedResponseCoversTheNominalOne) {
    const auto r = hfFrames("\n\n\n", Frame::HfCorrected);
    const tvlab::ScreenModel& m = responseFrame(r);
    EXPECT_EQ(peakOf(m, 4).first, -1);
    const auto [y, xs] = peakOf(m, 11);
    EXPECT_EQ(y, 100);
    EXPECT_GE(xs.front(), 210);
    EXPECT_LE(xs.back(), 213);
    // The curves span x 55 to 372.
    int left = 640, right = -1;
    for (int x = 0; x < 640; ++x)
        for (int y2 = 90; y2 < 240; ++y2)
            if (m.pixel(x, y2) == 11) left = std::min(left, x), right = std::max(right, x);
    EXPECT_EQ(left, 55);
    EXPECT_EQ(right, 372);
}

// A zero quality factor and a circuit tuned to 0 kHz have no response: refused and asked again.
TEST(HfCorrector, CircuitWithoutResponseIsRefused) {
    const auto r = hfFrames("-15.5\n\n-4266\n-4286\n\n\n\n", Frame::LfCircuit);
    EXPECT_EQ(r.status, 3);  // no numeric error: the input ends at the signal choice of frame 10
    EXPECT_EQ(countOf(r.transcript, texts::kRussian.QZeroRefused), 1);
    EXPECT_EQ(countOf(r.transcript, texts::kRussian.fresRefused), 2);
    EXPECT_EQ(countOf(r.transcript, "Изменяем добротность ? "), 2);
    EXPECT_EQ(countOf(r.transcript, "Изменяем  резонансную частоту ?"), 3);
    EXPECT_EQ(countOf(r.transcript, "Теперь  Q=15.500"), 1);
    EXPECT_EQ(countOf(r.transcript, "Fрез= 4286 "), 1);
    const auto M = printedM(r);
    ASSERT_EQ(M.size(), 1u);
    EXPECT_NEAR(M[0], 0.022, 0.0015);
}

}  // namespace
}  // namespace secamdecoder
