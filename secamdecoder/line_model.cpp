// The colour-bar line model: the coder's LF pre-emphasis overshoot, its deviation limits and HF
// pre-emphasis, and the decoder's HF corrector, evaluated at one time point of one bar.
#include "secamdecoder/line_model.h"

#include <cmath>

#include "secam/signal_chain.h"
#include "secamdecoder/lf_corrector.h"

namespace secamdecoder {

using tvlab::Colour;
using tvlab::store;

namespace {

// Primaries of the eight bars: white, then yellow, cyan, green, magenta, red, blue at 75 %, black.
constexpr float kPrimaries[kBarCount][3] = {
    {1, 1, 1},       {0.75f, 0.75f, 0}, {0, 0.75f, 0.75f}, {0, 0.75f, 0},
    {0.75f, 0, 0.75f}, {0.75f, 0, 0},     {0, 0, 0.75f},     {0, 0, 0},
};

// The rest of the coder's chain as the decoder models it: an edge overshoots with a slow time
// constant of 0.56 microsecond, and the bell is centred on 4266 kHz (not 4286).
constexpr secam::LfTransient kCoderLf{0.56, 0.11, 2};
constexpr secam::BellFilter kCoderBell{4266, 256, 1.6, 0.115};

bool carriesDB(TraceMode mode) { return mode == TraceMode::DBCurves || mode == TraceMode::DBSwing; }
bool runsLfCorrector(TraceMode mode) { return mode == TraceMode::DRCurves || mode == TraceMode::DBCurves; }

}  // namespace

float circuitCk() { return store(tvlab::power(10, -12) * 350); }

std::array<ColourBar, kBarCount> buildColourBars() {
    std::array<ColourBar, kBarCount> bars{};
    for (int i = 0; i < kBarCount; ++i) {
        ColourBar& bar = bars[static_cast<size_t>(i)];
        bar.R = kPrimaries[i][0];
        bar.G = kPrimaries[i][1];
        bar.B = kPrimaries[i][2];
        bar.Y = store(0.3 * bar.R + 0.59 * bar.G + 0.11 * bar.B);
        bar.DR = store(-1.9 * (0.7 * bar.R - 0.59 * bar.G - 0.11 * bar.B));
        bar.DB = store((-0.3 * bar.R - 0.59 * bar.G + 0.89 * bar.B) * 1.5);
    }
    return bars;
}

float barXStart(int bar) { return store(kLineStart + (bar - 1) * kBarWidth); }

float barLumaY(float Y) { return store(kBlackRow - kLumaScale * Y); }

Sample evaluateSample(const DecoderState& st, const std::array<ColourBar, kBarCount>& bars, TraceMode mode, int bar,
                      float t) {
    const bool db = carriesDB(mode);
    const ColourBar& current = bars[static_cast<size_t>(bar - 1)];
    const float D = db ? current.DB : current.DR;
    float Dprev = 0;
    if (bar > 1) {
        const ColourBar& before = bars[static_cast<size_t>(bar - 2)];
        Dprev = db ? before.DB : before.DR;
    }

    Sample p;
    p.Dpre = secam::preEmphasised(kCoderLf, t, D, Dprev);
    // Deviation with the coder's limits: only the overshoots at the bar edges reach them.
    p.fInst = secam::modulate(db ? kCoderDB : kCoderDR, p.Dpre).f;
    p.Apre = store(kCoderBell.amplitudeAtCentre * secam::bellGain(kCoderBell, secam::detuning(kCoderBell, p.fInst)));

    // The decoder's corrector: a series resonant circuit Lk, Ck with loss rk.
    const double omega = static_cast<double>(kTwoPi) * p.fInst;
    const double reactance = omega * st.Lk - tvlab::divide(1, omega * circuitCk());
    p.Hk = store(tvlab::divide(st.rk, tvlab::root(static_cast<double>(st.rk) * st.rk + reactance * reactance)));
    p.Acor = store(static_cast<double>(p.Hk) * p.Apre);
    return p;
}

namespace {

// The y values of one time point in the current trace mode: up to three, each drawn as its own
// segment from the first point to the second.
struct TraceEnds {
    float y[3] = {0, 0, 0};
};

// A swing joins a point above the reference to one below it, so that the 0.9-pixel segments fill
// the envelope of the subcarrier.
float swingTop(double ref, float amplitude) { return store(ref - kAmplitudeScale * amplitude); }
float swingBottom(double ref, float amplitude) { return store(ref + kAmplitudeScale * amplitude); }

// knpOut is the LF corrector's output at the point, drawn in the curve modes only.
TraceEnds traceEnds(TraceMode mode, const Sample& p, float knpOut, float lumaY, bool first) {
    TraceEnds e;
    if (mode == TraceMode::DRCurves || mode == TraceMode::DBCurves) {
        const secam::Modulator& fm = mode == TraceMode::DBCurves ? kCoderDB : kCoderDR;
        e.y[0] = store(kAxisY - kDifferenceScale * p.Dpre);
        const double detectorOut = (p.fInst - fm.restFrequency) / fm.kHzPerUnit;
        e.y[1] = store(kAxisY - kDifferenceScale * detectorOut * kDetectorTraceFactor);
        e.y[2] = store(kAxisY - kDifferenceScale * knpOut * kCorrectorTraceFactor);
    } else if (mode == TraceMode::DRCorrected) {
        e.y[0] = first ? swingTop(kAxisY, p.Apre) : swingBottom(kAxisY, p.Apre);
        e.y[1] = first ? swingTop(kAxisY, p.Acor) : swingBottom(kAxisY, p.Acor);
    } else {
        e.y[0] = first ? swingTop(lumaY, p.Apre) : swingBottom(lumaY, p.Apre);
    }
    return e;
}

}  // namespace

Extremes plotLine(tvlab::Screen& s, DecoderState& st, TraceMode mode) {
    const std::array<ColourBar, kBarCount> bars = buildColourBars();
    Extremes extremes;
    for (int bar = 1; bar <= kBarCount; ++bar) {
        const float lumaY = barLumaY(bars[static_cast<size_t>(bar - 1)].Y);
        secam::traceBar(static_cast<float>(kBarDuration), barXStart(bar), [&](float ta, float x1, float tb, float x2) {
            const Sample first = evaluateSample(st, bars, mode, bar, ta);
            const Sample second = evaluateSample(st, bars, mode, bar, tb);
            // The LF corrector network steps once for each point the curves evaluate: twice at every
            // time point inside a bar, as the end of one segment and as the start of the next.
            const bool lf = runsLfCorrector(mode);
            const float knpFirst = lf ? stepLfCorrector(st, first.fInst) : 0;
            const float knpSecond = lf ? stepLfCorrector(st, second.fInst) : 0;
            const TraceEnds a = traceEnds(mode, first, knpFirst, lumaY, true);
            const TraceEnds b = traceEnds(mode, second, knpSecond, lumaY, false);

            switch (mode) {
                case TraceMode::DRCurves:
                case TraceMode::DBCurves:
                    s.line(x1, a.y[0], x2, b.y[0], mode == TraceMode::DRCurves ? Colour::LightRed : Colour::LightBlue);
                    s.line(x1, a.y[1], x2, b.y[1], Colour::LightCyan);
                    s.line(x1, a.y[2], x2, b.y[2], Colour::Yellow);
                    break;
                case TraceMode::DRCorrected:
                    s.line(x1, a.y[0], x2, b.y[0], Colour::LightRed);
                    s.line(x1, a.y[1], x2, b.y[1], Colour::LightCyan);
                    if (extremes.B >= second.Acor) extremes.B = second.Acor;
                    if (extremes.A <= second.Acor) extremes.A = second.Acor;
                    break;
                case TraceMode::DRSwing:
                    s.line(x1, a.y[0], x2, b.y[0], Colour::LightRed);
                    break;
                case TraceMode::DBSwing:
                    s.line(x1, a.y[0], x2, b.y[0], Colour::LightBlue);
                    break;
            }
        });
    }
    return extremes;
}

}  // namespace secamdecoder
