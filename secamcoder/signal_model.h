// The signal model of the SECAM encoder: matrix, LF pre-emphasis transient, frequency modulation
// with hard deviation limits, HF pre-emphasis of the subcarrier. Pure functions, no state.
//
// Signals are in relative units (1 is the 100 % white level), time in microseconds from the start
// of a bar, frequencies and deviations in kHz. Results are stored in single precision.
#pragma once

#include "secam/signal_chain.h"

namespace secamcoder {

// SECAM sends the two colour-difference signals on alternate lines.
enum class LineKind { DR, DB };

// Rest (unmodulated) subcarrier frequencies, kHz.
inline constexpr double For = 4406.25;  // DR line
inline constexpr double Fob = 4250;     // DB line
// Centre frequency of the HF pre-emphasis ("bell" filter), kHz.
inline constexpr double Fc = 4286;

// Luminance matrix: EY' from the gamma-corrected primaries.
inline constexpr double kLumaRed = 0.299;
inline constexpr double kLumaGreen = 0.587;
inline constexpr double kLumaBlue = 0.114;
// ER' - EY' and EB' - EY' need 1 - 0.299 and 1 - 0.114 for the own primary.
inline constexpr double kRedLessLuma = 0.701;
inline constexpr double kBlueLessLuma = 0.886;
// Weights of the colour-difference signals: DR' = -1.9 (ER' - EY'), DB' = 1.5 (EB' - EY').
inline constexpr double kDRWeight = -1.9;
inline constexpr double kDBWeight = 1.5;

// LF pre-emphasis transient: the difference of a slow and a fast exponential, microseconds.
inline constexpr secam::LfTransient kLfTransient{0.62, 0.11, 2};

// Frequency modulators of the two lines: rest frequency, kHz per unit of the colour difference,
// hard limits of the deviation (kHz).
inline constexpr secam::Modulator kDRModulator{For, 280, 350, -500};
inline constexpr secam::Modulator kDBModulator{Fob, 230, 500, -350};

// HF pre-emphasis K = sqrt((1 + 256 X^2) / (1 + 1.6 X^2)) with the detuning X = f/Fc - Fc/f; the
// subcarrier amplitude at Fc (K = 1) is 0.115.
inline constexpr secam::BellFilter kBell{Fc, 256, 1.6, 0.115};
inline constexpr double kAmplitudeAtFc = kBell.amplitudeAtCentre;

struct Matrixed {
    float EY = 0;
    float DR = 0;
    float DB = 0;
};

struct Subcarrier {
    float Dpre = 0;  // colour difference after the LF pre-emphasis (not limited)
    float Dev = 0;   // deviation, kHz, limited
    float f = 0;     // subcarrier frequency, kHz
    float K = 0;     // HF pre-emphasis gain (voltage ratio)
    float A = 0;     // subcarrier amplitude; the swing is 2 A
};

struct HfGain {
    float K = 0;
    float X = 0;  // detuning from Fc
};

Matrixed matrixOf(float ER, float EG, float EB);
// cur and prev are the colour differences of this bar and of the bar before it (DR values on the
// DR line, DB values on the DB line).
Subcarrier subcarrierAt(LineKind line, float t, float cur, float prev);
HfGain hfGain(float f);

}  // namespace secamcoder
