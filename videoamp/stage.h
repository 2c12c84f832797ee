// The video amplifier stage: its state and the computation of its parameters.
#pragma once

#include "fitting/fitting.h"
#include "services/screen.h"

namespace videoamp {

// The program's whole state; every number single precision, zero at start.
struct StageCalc {
    tvlab::fitting::FitResult input;    // A1, B1, R1: input characteristic, logarithmic
    tvlab::fitting::OutputFits output;  // output characteristic: A2, B2, R2 exponential, A3, B3, R3
                                        // power, and the equation chosen of the two
    float IKmin = 0, IKmax = 0;  // working range of the collector current
    float Rk = 0, Re = 0;        // collector and emitter resistances
    float Kn = 0, Ku = 0, Rin = 0, IBdc = 0, UI = 0, UIdc = 0;
};

struct InputPoint {
    float IB = 0;  // base current
    float U = 0;   // input voltage of the stage
};

// Base current and input voltage of the stage at a collector current.
InputPoint inputAt(const StageCalc& calc, float IK);
// Computes the six stage parameters and prints each as soon as it is known.
void computeStage(tvlab::Screen& screen, StageCalc& calc);
// Evaluates the stage at one typed collector current and prints one line.
void showInputAt(tvlab::Screen& screen, const StageCalc& calc, float IK);

}  // namespace videoamp
