// HF characteristic frame and amplitude explorer.
#include "secamcoder/hf_preemphasis.h"

#include "secam/frames.h"
#include "secamcoder/signal_model.h"
#include "secamcoder/texts.h"

namespace secamcoder {

using namespace texts;
using secam::printAt;
using secam::waitForKey;
using tvlab::Colour;
using tvlab::store;

namespace {

inline constexpr Colour kCurveColour = Colour::Cyan;
inline constexpr Colour kAxisColour = Colour::Green;
inline constexpr Colour kForColour = Colour::LightRed;
inline constexpr Colour kFobColour = Colour::LightBlue;
inline constexpr Colour kMarkerColour = Colour::White;
// The curve from 3700 kHz in 20 kHz steps; the last segment starts at 4900 kHz.
inline constexpr float kCurveStart = 3700;
inline constexpr float kCurveLastStart = 4900;
inline constexpr float kCurveStep = 20;
// The marker stands between the lowest point of the curve (row 210) and the axis (row 250).
inline constexpr double kMarkerBottom = 248;
inline constexpr double kMarkerTop = 220;

void drawMarker(tvlab::Screen& s, double x, Colour colour) { s.line(x, kMarkerBottom, x, kMarkerTop, colour); }

// Scales of the characteristic: 0.2 pixel per kHz, so that 3500 kHz falls on column 0; 40 pixels
// per unit of gain above the frequency axis at row 250 (K = 0).
inline constexpr double kColumnsPerKiloHertz = 0.2;
inline constexpr double kColumnOffset = 700;  // columns
inline constexpr double kGainAxisRow = 250;
inline constexpr double kRowsPerUnitGain = 40;

// Pixel column of a frequency (kHz) and row of a gain on the characteristic.
double columnOf(double f) { return kColumnsPerKiloHertz * f - kColumnOffset; }
double rowOf(double K) { return kGainAxisRow - kRowsPerUnitGain * K; }

}  // namespace

void hfCharacteristicFrame(tvlab::Screen& s) {
    const Texts& text = texts::of(s);
    secam::enterFrame(s, tvlab::ScreenMode::Graphics);
    s.printLine(text.hfTitle);
    float f = kCurveStart;
    while (f <= kCurveLastStart) {
        float x1 = store(columnOf(f));
        float y1 = store(rowOf(hfGain(f).K));
        f = store(double(f) + kCurveStep);
        float x2 = store(columnOf(f));
        float y2 = store(rowOf(hfGain(f).K));
        s.line(x1, y1, x2, y2, kCurveColour);
    }
    s.line(40, 250, 290, 250, kAxisColour);  // frequency axis
    s.line(157, 250, 157, 55, kAxisColour);  // gain axis, at the minimum of the curve
    printAt(s, kPlaces.fobMark, text.fobMark);
    printAt(s, kPlaces.forMark, text.forMark);
    printAt(s, kPlaces.gainMark, text.gainMark);
    s.line(181, 250, 181, 100, kForColour);
    s.line(150, 250, 150, 100, kFobColour);
    printAt(s, kPlaces.hfFrequencyLabel, text.hfFrequencyLabel);
    printAt(s, kPlaces.hfText, text.hfText);
    waitForKey(s);
}

void amplitudeExplorer(tvlab::Screen& s, Coder& c) {
    const Texts& text = texts::of(s);
    secam::continueFrame(s);
    s.nameFrame(text.report.explorerFrame);
    s.fillBox(300, 20, 638, 300, Colour::Black);
    printAt(s, kPlaces.explorerText, text.explorerText);
    float f = kExplorerStart;
    while (true) {
        int key = s.waitKey();
        if (key == tvlab::kKeyEnter) {
            waitForKey(s);
            return;
        }
        if (key == '4') f = store(double(f) - kExplorerStep);
        if (key == '6') f = store(double(f) + kExplorerStep);
        if (f > kExplorerHighest) f = kExplorerHighest;
        if (f < kExplorerLowest) f = kExplorerLowest;
        float x = store(columnOf(f));
        float K = hfGain(f).K;
        drawMarker(s, c.markerColumn, Colour::Black);
        drawMarker(s, x, kMarkerColour);
        c.markerColumn = x;
        float A = store(kAmplitudeAtFc * K);
        printAt(s, kPlaces.amplitudeLabel, text.amplitudeLabel);
        s.printResultUsing({.name = "A", .symbol = text.report.amplitude}, kFractionPicture, A);
        printAt(s, kPlaces.explorerFrequencyLabel, text.explorerFrequencyLabel);
        s.printResultUsing({.name = "f", .symbol = text.report.frequency, .unit = text.kiloHertz}, kKiloHertzPicture,
                           f);
        s.print(text.kiloHertz);
    }
}

}  // namespace secamcoder
