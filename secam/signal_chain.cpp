// The SECAM signal chain: one formula per line, as the encoder forms the signal.
#include "secam/signal_chain.h"

#include "services/screen.h"

namespace secam {

using tvlab::store;

float preEmphasised(const LfTransient& lf, float t, float cur, float prev) {
    // Both exponentials are 1 at t = 0 and fade to 0 later, so the transient vanishes at both
    // ends; equal neighbouring bars have no step and therefore no overshoot.
    const double transient = lf.weight * (tvlab::expOf(-t / lf.slowTau) - tvlab::expOf(-t / lf.fastTau));
    return store(cur + (double(cur) - prev) * transient);
}

Modulated modulate(const Modulator& fm, float D) {
    Modulated m;
    m.Dev = store(fm.kHzPerUnit * D);
    if (m.Dev > fm.upperDeviation) m.Dev = store(fm.upperDeviation);
    else if (m.Dev < fm.lowerDeviation) m.Dev = store(fm.lowerDeviation);
    // The frequency is formed from the limited deviation, so it cannot leave the range that the
    // limits set around the rest frequency.
    m.f = store(fm.restFrequency + m.Dev);
    return m;
}

float detuning(const BellFilter& bell, float f) {
    // Zero at the centre, positive above it and negative below: twice the centre gives 2 - 0.5 =
    // 1.5, half of it gives -1.5.
    return store(tvlab::divide(f, bell.centre) - tvlab::divide(bell.centre, f));
}

double bellGain(const BellFilter& bell, float X) {
    const double X2 = double(X) * X;
    return tvlab::root(tvlab::divide(bell.numeratorFactor * X2 + 1, bell.denominatorFactor * X2 + 1));
}

}  // namespace secam
