// The SECAM colour-difference signal chain of one line, shared by the encoder and the decoder
// studies: the LF pre-emphasis transient at an edge between bars, frequency modulation of the
// subcarrier with hard deviation limits, and the HF pre-emphasis ("bell" filter) that sets the
// subcarrier amplitude by its frequency.
//
// The two studies model the same chain with constants of their own (the encoder's slow time
// constant is 0.62 microsecond, the decoder's 0.56; the decoder's rest frequency of the DR line is
// 4406 kHz and its bell centre 4266 kHz), so every step takes its constants as an argument.
// Signals are in relative units, time in microseconds from the start of a bar, frequencies and
// deviations in kHz.
#pragma once

namespace secam {

// LF pre-emphasis: an edge between bars overshoots by weight x step x (e^(-t/slow) - e^(-t/fast)).
struct LfTransient {
    double slowTau;  // microseconds
    double fastTau;  // microseconds
    double weight;
};

// Frequency modulator of one line: rest frequency, deviation per unit of the colour difference and
// the hard limits of the deviation.
struct Modulator {
    double restFrequency;   // kHz
    double kHzPerUnit;      // kHz per unit of the colour difference
    double upperDeviation;  // kHz
    double lowerDeviation;  // kHz
};

// HF pre-emphasis K = sqrt((1 + numerator X^2) / (1 + denominator X^2)) with the detuning
// X = f/centre - centre/f; the subcarrier amplitude is amplitudeAtCentre x K.
struct BellFilter {
    double centre;  // kHz
    double numeratorFactor;
    double denominatorFactor;
    double amplitudeAtCentre;
};

// The colour difference after the LF pre-emphasis, t after the edge from prev to cur. At t = 0 it
// is cur; the modulator limits only the deviation, so this value is never limited.
float preEmphasised(const LfTransient& lf, float t, float cur, float prev);

struct Modulated {
    float Dev = 0;  // deviation, kHz, limited
    float f = 0;    // subcarrier frequency, kHz
};
// Deviation of the subcarrier for a colour difference, a value exactly at a limit kept.
Modulated modulate(const Modulator& fm, float D);

// The detuning X of a frequency from the bell's centre.
float detuning(const BellFilter& bell, float f);
// The gain K at a detuning, not yet stored: the encoder keeps K, the decoder only the amplitude.
double bellGain(const BellFilter& bell, float X);

}  // namespace secam
