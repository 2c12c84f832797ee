// The push-pull stage: its state, the difference current of the two transistors and the Newton
// solve that finds the signal voltage Ux for an input voltage.
#pragma once

#include "services/screen.h"

namespace pushpull {

// How the collector current follows the base current.
enum class OutputModel {
    CurrentGains,  // linear: constant current gains beta1, beta2
    PowerLaw,      // non-linear: fitted power-law output characteristics
};

// The two transistors as the characteristic entry leaves them; read-only afterwards.
struct StageModel {
    float A1 = 0, B1 = 0;   // input equation of transistor 1: Uбэ = A1 + B1*ln(Iб)
    float A2 = 0, B2 = 0;   // input equation of transistor 2
    OutputModel output = OutputModel::CurrentGains;
    float beta1 = 0, beta2 = 0;  // current gains (linear output model)
    float A4 = 0, B4 = 0;   // output equation of transistor 1: Ik = A4*Ib^B4 (non-linear model)
    float A5 = 0, B5 = 0;   // output equation of transistor 2
};

// The program's whole state; every number single precision, zero at start.
struct PushPull {
    StageModel model;
    float R1 = 0, R2 = 0, R4 = 0, R5 = 0;  // fit figures, printed only
    float Esm = 0;                         // bias voltage
    float halfBias = 0;                    // Esm/2, the quiescent base-emitter voltage of each transistor
    float Re = 0;                          // emitter resistance
    float Uin = 0;                         // input voltage of the current solve
    float Umin = 0, Umax = 0, Ustep = 0;   // sweep range and step
    float sweepOffset = 0;                 // running sum of the steps of the current sweep
    float U = 0;                           // input voltage of the current table row
    float Ux = 0;                          // signal voltage, carried from solve to solve
    float dI = 0;                          // difference current at the accepted Ux
    float I0 = 0, I1 = 0, deltaI = 0;      // the currents of a table row at U and U + 0.1
};

// Difference current of the two transistors at the signal voltage Ux: transistor 1 sits at half
// the bias plus Ux, transistor 2 at half the bias minus Ux. Evaluated in double: it is an
// intermediate value of the solve.
double stageCurrent(const PushPull& p, double Ux);
// Re*dI + Ux - Uin: how far the input voltage across the emitter resistance and the signal
// voltage misses the input voltage Uin.
double residual(const PushPull& p, double Ux);

enum class SolveOutcome { Accepted, Overflow, NoConvergence };

// Newton iteration for the current Uin, starting from the current Ux. On acceptance Ux holds the
// solution and dI the difference current there; Overflow means the solve ran off and was abandoned;
// NoConvergence that it went on without settling or running off until the bound of passes.
SolveOutcome solveStage(PushPull& p);

// Most Newton passes one solve may take before it is given up as not converging.
inline constexpr int kMaxNewtonPasses = 1000;

}  // namespace pushpull
