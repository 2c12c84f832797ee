// Encoder signal model: one formula per line, as the encoder forms the signals.
#include "secamcoder/signal_model.h"

#include "services/screen.h"

namespace secamcoder {

using tvlab::store;

Matrixed matrixOf(float ER, float EG, float EB) {
    Matrixed m;
    m.EY = store(kLumaRed * ER + kLumaGreen * EG + kLumaBlue * EB);
    m.DR = store(kDRWeight * (kRedLessLuma * ER - kLumaGreen * EG - kLumaBlue * EB));
    m.DB = store(kDBWeight * (-kLumaRed * ER - kLumaGreen * EG + kBlueLessLuma * EB));
    return m;
}

Subcarrier subcarrierAt(LineKind line, float t, float cur, float prev) {
    const ModulatorConstants& fm = line == LineKind::DR ? kDRModulator : kDBModulator;
    Subcarrier s;
    // A step between bars overshoots in its own direction and dies away within a few microseconds.
    double transient = kTransientWeight * (tvlab::expOf(-t / kSlowTau) - tvlab::expOf(-t / kFastTau));
    s.Dpre = store(cur + (double(cur) - prev) * transient);
    // The modulator limits the deviation only; the pre-emphasised signal keeps its value.
    s.Dev = store(fm.kHzPerUnit * s.Dpre);
    if (s.Dev > fm.upperDeviation) s.Dev = store(fm.upperDeviation);
    else if (s.Dev < fm.lowerDeviation) s.Dev = store(fm.lowerDeviation);
    s.f = store(fm.restFrequency + s.Dev);
    s.K = hfGain(s.f).K;
    s.A = store(kAmplitudeAtFc * s.K);
    return s;
}

HfGain hfGain(float f) {
    HfGain g;
    g.X = store(tvlab::divide(f, Fc) - tvlab::divide(Fc, f));
    double X2 = double(g.X) * g.X;
    g.K = store(tvlab::root(tvlab::divide(kHfNumeratorFactor * X2 + 1, kHfDenominatorFactor * X2 + 1)));
    return g;
}

}  // namespace secamcoder
