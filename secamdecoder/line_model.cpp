// The colour-bar line model: the coder's LF pre-emphasis overshoot, its deviation limits and HF
// pre-emphasis, and the decoder's HF corrector, evaluated at one time point of one bar.
#include "secamdecoder/line_model.h"

#include <cmath>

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

constexpr double kNominalFres = 4286;  // kHz

// The coder's chain as the decoder models it: an edge overshoots with a slow time constant of
// 0.56 microsecond, the DR line rests at 4406 kHz (not 4406.25) and the bell is centred on 4266
// kHz (not 4286).
constexpr secam::LfTransient kCoderLf{0.56, 0.11, 2};
constexpr secam::Modulator kCoderDR{4406, 280, 350, -500};
constexpr secam::Modulator kCoderDB{4250, 230, 500, -350};
constexpr secam::BellFilter kCoderBell{4266, 256, 1.6, 0.115};

bool carriesDB(float traceMode) { return traceMode == kTraceDBCurves || traceMode == kTraceDBSwing; }

}  // namespace

void buildColourBars(DecoderState& st) {
    for (int i = 0; i < kBarCount; ++i) {
        ColourBar& bar = st.colourBars[static_cast<size_t>(i)];
        bar.R = kPrimaries[i][0];
        bar.G = kPrimaries[i][1];
        bar.B = kPrimaries[i][2];
        bar.Y = store(0.3 * bar.R + 0.59 * bar.G + 0.11 * bar.B);
        bar.DR = store(-1.9 * (0.7 * bar.R - 0.59 * bar.G - 0.11 * bar.B));
        bar.DB = store((-0.3 * bar.R - 0.59 * bar.G + 0.89 * bar.B) * 1.5);
    }
    st.Fres = store(kNominalFres);
}

float barXStart(int bar) { return store(kLineStart + (bar - 1) * kBarWidth); }

float barLumaY(float Y) { return store(kBlackRow - kLumaScale * Y); }

void evaluateSample(DecoderState& st, int bar, float t) {
    const bool db = carriesDB(st.traceMode);
    const ColourBar& current = st.colourBars[static_cast<size_t>(bar - 1)];
    const float D = db ? current.DB : current.DR;
    float Dprev = 0;
    if (bar > 1) {
        const ColourBar& before = st.colourBars[static_cast<size_t>(bar - 2)];
        Dprev = db ? before.DB : before.DR;
    }

    st.Dpre = secam::preEmphasised(kCoderLf, t, D, Dprev);
    // Deviation with the coder's limits: only the overshoots at the bar edges reach them.
    st.fInst = secam::modulate(db ? kCoderDB : kCoderDR, st.Dpre).f;
    st.Apre = store(kCoderBell.amplitudeAtCentre * secam::bellGain(kCoderBell, secam::detuning(kCoderBell, st.fInst)));

    // The decoder's corrector: a series resonant circuit Lk, Ck with loss rk.
    const double omega = static_cast<double>(st.twoPi) * st.fInst;
    const double reactance = omega * st.Lk - tvlab::divide(1, omega * st.Ck);
    st.Hk = store(tvlab::divide(st.rk, tvlab::root(static_cast<double>(st.rk) * st.rk + reactance * reactance)));
    st.Acor = store(static_cast<double>(st.Hk) * st.Apre);

    if (st.knpActive) correctorStep(st);
}

namespace {

// The y values of one time point in the current trace mode: up to three, each drawn as its own
// segment from the first point to the second.
struct TraceEnds {
    float y[3] = {0, 0, 0};
};

// A swing joins a point above the reference to one below it, so that the 0.9-pixel segments fill
// the envelope of the subcarrier.
float swingTop(double ref, float amplitude) { return store(ref - kLumaScale * amplitude); }
float swingBottom(double ref, float amplitude) { return store(ref + kLumaScale * amplitude); }

TraceEnds traceEnds(const DecoderState& st, const ColourBar& bar, bool first) {
    TraceEnds e;
    const float mode = st.traceMode;
    if (mode == kTraceDRCurves || mode == kTraceDBCurves) {
        const bool db = mode == kTraceDBCurves;
        const secam::Modulator& fm = db ? kCoderDB : kCoderDR;
        const double rest = fm.restFrequency;
        const double deviation = fm.kHzPerUnit;
        e.y[0] = store(kAxisY - kDifferenceScale * st.Dpre);
        e.y[1] = store(kAxisY - kDifferenceScale * ((st.fInst - rest) / deviation) * 0.8);
        e.y[2] = store(kAxisY - kDifferenceScale * st.knpOut * 1.7);
    } else if (mode == kTraceDRCorrected) {
        e.y[0] = first ? swingTop(kAxisY, st.Apre) : swingBottom(kAxisY, st.Apre);
        e.y[1] = first ? swingTop(kAxisY, st.Acor) : swingBottom(kAxisY, st.Acor);
    } else {
        e.y[0] = first ? swingTop(bar.lumaY, st.Apre) : swingBottom(bar.lumaY, st.Apre);
    }
    return e;
}

}  // namespace

void plotLine(tvlab::Screen& s, DecoderState& st) {
    const float mode = st.traceMode;
    while (st.barCounter < kBarCount) {
        st.barCounter = store(st.barCounter + 1.0);
        const int bar = static_cast<int>(st.barCounter);
        const ColourBar& cb = st.colourBars[static_cast<size_t>(bar - 1)];
        secam::traceBar(static_cast<float>(kBarDuration), cb.xStart, [&](float ta, float x1, float tb, float x2) {
            evaluateSample(st, bar, ta);
            const TraceEnds a = traceEnds(st, cb, true);
            evaluateSample(st, bar, tb);
            const TraceEnds b = traceEnds(st, cb, false);

            if (mode == kTraceDRCurves || mode == kTraceDBCurves) {
                s.line(x1, a.y[0], x2, b.y[0], mode == kTraceDRCurves ? Colour::LightRed : Colour::LightBlue);
                s.line(x1, a.y[1], x2, b.y[1], Colour::LightCyan);
                s.line(x1, a.y[2], x2, b.y[2], Colour::Yellow);
            } else if (mode == kTraceDRCorrected) {
                s.line(x1, a.y[0], x2, b.y[0], Colour::LightRed);
                s.line(x1, a.y[1], x2, b.y[1], Colour::LightCyan);
                if (st.B >= st.Acor) st.B = st.Acor;
                if (st.A <= st.Acor) st.A = st.Acor;
            } else if (mode == kTraceDRSwing) {
                s.line(x1, a.y[0], x2, b.y[0], Colour::LightRed);
            } else if (mode == kTraceDBSwing) {
                s.line(x1, a.y[0], x2, b.y[0], Colour::LightBlue);
            }
        });
    }
}

}  // namespace secamdecoder
