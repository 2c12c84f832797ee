// The LF de-emphasis corrector study.
#include "secamdecoder/lf_corrector.h"

#include "secam/frames.h"
#include "secamdecoder/line_model.h"
#include "secamdecoder/texts.h"

namespace secamdecoder {

using tvlab::Colour;
using tvlab::store;
using namespace texts;

namespace {

constexpr int kSubSteps = 25;
// One sub-step of the simulation stands for 0.00263 microsecond.
constexpr double kSubStepTime = 0.00263;

constexpr float kTauMax = 7;
constexpr float kTauMin = 0.2f;
constexpr float kKvklMax = 1;

bool choosesDB(const DecoderState& st) { return st.signalChoice == 1; }

}  // namespace

float knpStepOf(float tau) { return store(tvlab::divide(kSubStepTime, tau)); }

float stepLfCorrector(DecoderState& st, float fInst) {
    const float knpStep = knpStepOf(st.tau);
    float carried = 0;
    float knpOut = 0;
    // FM detector output in colour-difference units: the deviation from the line's rest frequency
    // over the coder's deviation per unit.
    const secam::Modulator& fm = choosesDB(st) ? kCoderDB : kCoderDR;
    const float x = store((fInst - fm.restFrequency) * (1.0 / fm.kHzPerUnit));
    // The capacitor of R1, C follows the input through R + R1; the output is the capacitor
    // voltage plus the fraction Kvkl of the voltage across the resistors. The first sub-step of
    // every step starts from the carried value 0, so a steady input settles vC near 25/24 x.
    // The step and the new voltage are a product and a sum of two floats, which rounded once from
    // double are exactly the float product and sum: so they are computed in float.
    float vC = st.vC;
    for (int i = 0; i < kSubSteps; ++i) {
        const float dv = store(knpStep * (x - carried));
        vC = store(vC + dv);
        carried = vC;
        knpOut = store(static_cast<double>(st.Kvkl) * (x - vC) + vC);
    }
    st.vC = vC;
    return knpOut;
}

namespace {

// The message refusing a time constant or an inclusion coefficient, or an empty view when accepted.
std::string_view tauRefusal(const Texts& text, float tau) {
    if (tau > kTauMax) return text.tauTooLarge;
    if (tau < kTauMin) return text.tauTooSmall;
    return {};
}

std::string_view kvklRefusal(const Texts& text, float Kvkl) {
    if (Kvkl <= 0) return text.kvklNotPositive;
    if (Kvkl > kKvklMax) return text.kvklAboveOne;
    return {};
}

}  // namespace

void lfDescriptionFrame(tvlab::Screen& s, DecoderState& st) {
    const Texts& text = texts::of(s);
    secam::enterFrame(s, tvlab::ScreenMode::Graphics);
    s.printLine(text.frame10Heading);
    s.newline();
    for (auto line : text.T10) s.printLine(line);
    s.newline();
    s.printLine(text.chooseDR);
    s.newline();
    s.printLine(text.chooseDB);
    s.newline();
    st.signalChoice = s.readNumber();
}

void lfCircuitFrame(tvlab::Screen& s) {
    const Texts& text = texts::of(s);
    secam::enterFrame(s, tvlab::ScreenMode::Graphics);
    secam::printLinesAt(s, kPlaces.T11, text.T11);
    constexpr Colour c = Colour::LightCyan;
    s.line(20, 180, 50, 180, c);  // input lead
    s.line(50, 184, 50, 176, c);  // resistor R
    s.lineTo(tvlab::rel(30, 0), c);
    s.lineTo(tvlab::rel(0, 8), c);
    s.lineTo(tvlab::rel(-30, 0), c);
    s.line(80, 180, 130, 180, c);    // output lead
    s.line(105, 180, 105, 196, c);   // branch to R1
    s.line(110, 196, 110, 217, c);   // resistor R1
    s.lineTo(tvlab::rel(-10, 0), c);
    s.lineTo(tvlab::rel(0, -21), c);
    s.lineTo(tvlab::rel(10, 0), c);
    s.line(105, 217, 105, 228, c);   // lead to C
    s.line(98, 228, 112, 228, c);    // capacitor plates
    s.line(98, 232, 112, 232, c);
    s.line(105, 232, 105, 243, c);   // lead to the common line
    s.line(20, 243, 130, 243, c);    // common line
    secam::printAt(s, kPlaces.labelC, text.labelC);
    secam::printAt(s, kPlaces.labelR, text.labelR);
    secam::printAt(s, kPlaces.labelR1, text.labelR1);
    s.waitKey();
}

void lfParameterFrame(tvlab::Screen& s, DecoderState& st) {
    const Texts& text = texts::of(s);
    secam::enterFrame(s, tvlab::ScreenMode::Graphics);
    for (auto line : text.T12) s.printLine(line);
    s.newline();

    // Both changes start from the nominal values; a refused one is asked again alone.
    while (true) {
        s.printLine(text.questionTau);
        const float change = s.readNumber({}, tvlab::ReadOptions{.questionMark = false});
        st.tau = store(change + static_cast<double>(kNominalTau));
        const std::string_view refusal = tauRefusal(text, st.tau);
        if (refusal.empty()) break;
        s.printLine(refusal);
    }
    s.newline();
    s.print(text.nowTau);
    s.printResultUsing({.name = "tau", .symbol = text.report.tau, .unit = text.report.microseconds}, kPictureTau,
                       st.tau);
    s.printLine(text.microseconds);

    while (true) {
        s.printLine(text.questionKvkl);
        const float change = s.readNumber();
        st.Kvkl = store(change + static_cast<double>(kNominalKvkl));
        const std::string_view refusal = kvklRefusal(text, st.Kvkl);
        if (refusal.empty()) break;
        s.printLine(refusal);
    }
    s.print(text.nowKvkl);
    s.printResultUsing({.name = "Kvkl", .symbol = text.report.Kvkl}, kPictureTau, st.Kvkl);
    s.newline();

    s.waitKey();
}

void lfOscillogramFrame(tvlab::Screen& s, DecoderState& st) {
    const Texts& text = texts::of(s);
    secam::enterFrame(s, tvlab::ScreenMode::Graphics);
    const bool db = choosesDB(st);
    for (auto line : db ? text.captionDB : text.captionDR) s.printLine(line);

    secam::levelLine(s, kAxisY, Colour::DarkGrey);
    plotLine(s, st, db ? TraceMode::DBCurves : TraceMode::DRCurves);

    constexpr Colour c = Colour::Red;
    if (!db) {
        secam::levelLine(s, secam::limiterRowAbove(kDRLimiter), c);
        secam::printAt(s, kPlaces.DRUpperLimit, text.limiterLabel);
        secam::levelLine(s, secam::limiterRowBelow(kDRLimiter), c);
        secam::printAt(s, kPlaces.DRLowerLimit, text.limiterLabel);
        secam::printAt(s, kPlaces.zeroLetterDR, text.zeroLetterDR);
    } else {
        secam::levelLine(s, secam::limiterRowAbove(kDBLimiter), c);
        secam::levelLine(s, secam::limiterRowBelow(kDBLimiter), c);
        secam::printAt(s, kPlaces.DBUpperLimit, text.limiterLabel);
        secam::printAt(s, kPlaces.DBLowerLimit, text.limiterLabel);
        secam::printAt(s, kPlaces.zeroDigitDB, text.zeroDigitDB);
    }
}

}  // namespace secamdecoder
