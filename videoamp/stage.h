// The video amplifier stage: its state and the computation of its parameters.
#pragma once

#include "fitting/fitting.h"
#include "services/screen.h"

namespace videoamp {

// The program's whole state; every value single precision, zero at start.
struct StageCalc {
    float A1 = 0, B1 = 0, R1 = 0;  // input characteristic, logarithmic
    float A2 = 0, B2 = 0, R2 = 0;  // output characteristic, exponential
    float A3 = 0, B3 = 0, R3 = 0;  // output characteristic, power
    float IKmin = 0, IKmax = 0;    // working range of the collector current
    float Rk = 0, Re = 0;          // collector and emitter resistances
    float Kn = 0, Ku = 0, Rin = 0, IBdc = 0, UI = 0, UIdc = 0;
    float menuCode = 0;
    float IK = 0;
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
