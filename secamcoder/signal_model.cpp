// Encoder signal model: one formula per line, as the encoder forms the signals.
#include "secamcoder/signal_model.h"

#include "services/screen.h"

namespace secamcoder {

using tvlab::store;

// White (1, 1, 1) gives EY = 1 and both differences 0, apart from rounding; red alone gives EY =
// 0.299, DR = -1.3319 and DB = -0.4485.
Matrixed matrixOf(float ER, float EG, float EB) {
    Matrixed m;
    m.EY = store(kLumaRed * ER + kLumaGreen * EG + kLumaBlue * EB);
    m.DR = store(kDRWeight * (kRedLessLuma * ER - kLumaGreen * EG - kLumaBlue * EB));
    m.DB = store(kDBWeight * (-kLumaRed * ER - kLumaGreen * EG + kBlueLessLuma * EB));
    return m;
}

// The gain is taken at the frequency after limiting, so the limits also bound the amplitude.
Subcarrier subcarrierAt(LineKind line, float t, float cur, float prev) {
    Subcarrier s;
    s.Dpre = secam::preEmphasised(kLfTransient, t, cur, prev);
    const secam::Modulated fm = secam::modulate(line == LineKind::DR ? kDRModulator : kDBModulator, s.Dpre);
    s.Dev = fm.Dev;
    s.f = fm.f;
    s.K = hfGain(s.f).K;
    s.A = store(kAmplitudeAtFc * s.K);
    return s;
}

// At Fc the detuning is 0 and K is 1. The frequency must not be zero, as X divides by it.
HfGain hfGain(float f) {
    HfGain g;
    g.X = secam::detuning(kBell, f);
    g.K = store(secam::bellGain(kBell, g.X));
    return g;
}

}  // namespace secamcoder
