// The LF corrector: parameter checks of frame 12, the network simulation, and frame 13 by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "helpers.h"
#include "secamdecoder/dialogue.h"
#include "secamdecoder/lf_corrector.h"
#include "secamdecoder/texts.h"

namespace secamdecoder {
namespace {

using namespace testing;

// Frame 12 alone, from the start-up state, on the keys given.
tvlab::StreamRun parameterFrame(const std::string& keys, DecoderState* out = nullptr) {
    DecoderState st = startState();
    const tvlab::StreamRun r = runFrame(st, Frame::LfParameters, keys);
    if (out) *out = st;
    return r;
}

TEST(LfCorrector, EnterAtBothQuestionsKeepsTheNominalNetwork) {
    DecoderState st;
    const auto r = parameterFrame("\n\n\n", &st);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.transcript.find("Теперь постоянная времени =1.870 мкс"), std::string::npos);
    EXPECT_NE(r.transcript.find("Теперь коэффициент включения=0.333"), std::string::npos);
    EXPECT_FLOAT_EQ(st.tau, 1.87f);
    EXPECT_FLOAT_EQ(st.Kvkl, 0.333f);
    EXPECT_NEAR(knpStepOf(st.tau), 0.001406, 1e-6);
}

TEST(LfCorrector, ChangesAreCheckedAgainstTheirLimits) {
    struct Case {
        bool tau;               // which question gets the change
        const char* change;
        const char* accepted;   // the value shown, or nullptr when refused
        std::string_view refusal;
    };
    const Case cases[] = {
        {true, "5.1", "6.970", {}},
        {true, "5.2", nullptr, texts::kRussian.tauTooLarge},
        {true, "-1.6", "0.270", {}},
        {true, "-1.7", nullptr, texts::kRussian.tauTooSmall},
        {false, "-0.3", "0.033", {}},
        {false, "-0.4", nullptr, texts::kRussian.kvklNotPositive},
        {false, "-0.333", nullptr, texts::kRussian.kvklNotPositive},  // zero within single precision
        {false, "0.6", "0.933", {}},
        {false, "0.7", nullptr, texts::kRussian.kvklAboveOne},
        {false, "0.667", "1.000", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.tau ? "tau " : "Kvkl ") << c.change);
        const std::string change = std::string(c.change) + "\n";
        // A refused change is asked again alone; ENTER then keeps the nominal value.
        const std::string answer = c.accepted ? change : change + "\n";
        const auto r = parameterFrame(c.tau ? answer + "\n\n" : "\n" + answer + "\n");
        EXPECT_EQ(r.status, 0);
        const std::string tauShown = std::string("Теперь постоянная времени =") +
                                     (c.tau && c.accepted ? c.accepted : "1.870") + " мкс";
        const std::string kvklShown =
            std::string("Теперь коэффициент включения=") + (!c.tau && c.accepted ? c.accepted : "0.333");
        EXPECT_EQ(countOf(r.transcript, tauShown), 1);
        EXPECT_EQ(countOf(r.transcript, kvklShown), 1);
        const int questions = c.accepted ? 1 : 2;
        EXPECT_EQ(countOf(r.transcript, texts::kRussian.questionTau), c.tau ? questions : 1);
        EXPECT_EQ(countOf(r.transcript, texts::kRussian.questionKvkl), c.tau ? 1 : questions);
        if (!c.accepted) {
            EXPECT_EQ(countOf(r.transcript, c.refusal), 1);
        }
        EXPECT_EQ(countOf(r.transcript, texts::kRussian.T12[0]), 1);  // the frame text is not printed again
    }
}

DecoderState steadyNetwork(float Kvkl, float signalChoice) {
    DecoderState st = startState();
    st.Kvkl = Kvkl;
    st.tau = 1.87f;
    st.signalChoice = signalChoice;
    return st;
}

TEST(LfCorrector, FullInclusionPassesTheDetectorOutput) {
    DecoderState dr = steadyNetwork(1, 2);
    DecoderState db = steadyNetwork(1, 1);
    for (int i = 0; i < 50; ++i) {
        EXPECT_FLOAT_EQ(stepLfCorrector(dr, 4406 + 280 * 0.75f), 0.75f);
        EXPECT_FLOAT_EQ(stepLfCorrector(db, 4250 - 230 * 0.5f), -0.5f);
    }
}

// Each step starts its first sub-step from the carried value 0, so the capacitor settles
// where 24 sub-steps pulling towards x balance one pushing by k x: with q = (1 - k)^24,
// vC = x (1 + k q / (1 - q)), near 25/24 x for a small step weight k.
TEST(LfCorrector, SteadyInputSettlesNearTwentyFiveTwentyFourths) {
    DecoderState st = steadyNetwork(0.333f, 2);
    float knpOut = 0;
    for (int i = 0; i < 4000; ++i) knpOut = stepLfCorrector(st, 4406 + 280 * 0.6f);
    const double k = 0.00263 / 1.87, q = std::pow(1 - k, 24);
    EXPECT_NEAR(st.vC, 0.6 * (1 + k * q / (1 - q)), 1e-5);
    EXPECT_NEAR(st.vC / 0.6, 25.0 / 24, 1e-3);
    EXPECT_NEAR(knpOut, 0.333 * (0.6 - st.vC) + st.vC, 1e-6);
}

const tvlab::ScreenModel& oscillogramFrame(const tvlab::StreamRun& r, std::string_view caption) {
    auto found = framesWith(r, 1, caption);
    if (found.empty()) throw std::runtime_error("frame 13 not shown");
    return *found.front();
}

bool columnHas(const tvlab::ScreenModel& m, int x, int y0, int y1, int c) {
    for (int y = y0; y <= y1; ++y)
        if (m.pixel(x, y) == c) return true;
    return false;
}

TEST(LfCorrector, OscillogramFramesShowLimiterLevelsAxisAndCurves) {
    struct Case {
        const char* choice;
        std::string_view caption;
        int upperY, lowerY;  // limiter lines: 160 -+ 30 x level, rounded
        int upperLabelRow;
        int signalColour;
        int column;  // a column of the bar with DR' or DB' near +1: curves near 130 and 136
        const char* zero;
    };
    const Case cases[] = {
        {"2", "Cигнал  DR' кодера", 122, 214, 7, 12, 190, "O"},
        {"1", "Сигнал DB' кодера", 95, 206, 6, 9, 420, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // The nominal HF circuit of frame 7, then frames 10 to 13 up to menu 2.
        DecoderState st = startState();
        runFrames(st, Frame::HfParameters, Frame::LfDescription, hfStudy("", "") + "\n");
        const auto r = runFrames(st, Frame::LfDescription, Frame::Closing, lfStudy(c.choice));
        const tvlab::ScreenModel& m = oscillogramFrame(r, c.caption);
        for (int x = 50; x <= 470; ++x) {
            ASSERT_EQ(m.pixel(x, c.upperY), 4) << x;
            ASSERT_EQ(m.pixel(x, c.lowerY), 4) << x;
        }
        EXPECT_EQ(m.pixel(49, c.upperY), 0);
        EXPECT_EQ(m.pixel(49, c.lowerY), 0);
        EXPECT_EQ(m.pixel(501, c.upperY), 0);
        EXPECT_EQ(m.pixel(c.column, 160), 8);  // axis, under the curves
        EXPECT_TRUE(columnHas(m, c.column, 129, 131, c.signalColour));
        EXPECT_TRUE(columnHas(m, c.column, 135, 137, 11));
        EXPECT_TRUE(columnHas(m, c.column, 95, 125, 14));
        EXPECT_EQ(m.rowText(c.upperLabelRow).substr(59), "Уровень ограничения");
        EXPECT_EQ(m.rowText(15).substr(59), "Уровень ограничения");
        EXPECT_EQ(m.rowText(11), std::string("  ") + c.zero);
        EXPECT_EQ(m.rowText(18), "  Для изменения параметров КНП введите  5");
        EXPECT_EQ(m.rowText(20), "  Для завершения работы нажмите ENTER");
    }
}

}  // namespace
}  // namespace secamdecoder
