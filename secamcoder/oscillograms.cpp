// The luminance and chroma oscillograms of the colour-bar line.
#include "secamcoder/oscillograms.h"

#include "secam/frames.h"
#include "secamcoder/signal_model.h"
#include "secamcoder/texts.h"

namespace secamcoder {

using namespace texts;
using namespace secam;
using tvlab::Colour;
using tvlab::store;

namespace {

inline constexpr Colour kLevelColour = Colour::DarkGrey;  // zero line
inline constexpr Colour kLimitColour = Colour::Red;       // limiting levels of the modulator
inline constexpr Colour kLumaColour = Colour::Cyan;       // luminance staircase
inline constexpr Colour kDRColour = Colour::LightRed;
inline constexpr Colour kDBColour = Colour::LightBlue;

void zeroMark(tvlab::Screen& s) { printAt(s, 11, 3, kZeroMark); }

}  // namespace

void luminanceOscillogramFrame(tvlab::Screen& s, Coder& c) {
    drawBlackAndWhiteLevels(s);
    printAt(s, 6, 5, kWhiteLevelLabel);
    printAt(s, 19, 5, kBlackLevelLabel);
    printAt(s, 2, 25, kLuminanceTitle);
    float w = store(tvlab::divide(kLineEnd - kLineStart, c.barCount));
    float left = store(kLineStart - w);
    float right = store(kLineStart);
    for (int bar = 1; bar <= c.barCount; ++bar) {
        BarEntry& entry = c.barTable[static_cast<size_t>(bar - 1)];
        left = store(double(left) + w);
        right = store(double(right) + w);
        entry.yLum = store(kBlackRow - kLumaScale * entry.EY);
        s.line(left, entry.yLum, right, entry.yLum, kLumaColour);
        entry.xStart = left;
    }
    drawSyncPulse(s);
}

void drawChromaOscillogram(tvlab::Screen& s, Coder& c, int oscMode) {
    c.oscMode = store(oscMode);
    LineKind line = oscMode <= 3 ? LineKind::DR : LineKind::DB;
    int picture = oscMode <= 3 ? oscMode : oscMode - 3;  // 1 difference, 2 subcarrier, 3 complete
    Colour colour = line == LineKind::DR ? kDRColour : kDBColour;
    float T = store(tvlab::divide(kActiveLineTime, c.barCount));
    for (int bar = 1; bar <= c.barCount; ++bar) {
        const BarEntry& entry = c.barTable[static_cast<size_t>(bar - 1)];
        float cur = line == LineKind::DR ? entry.DR : entry.DB;
        if (bar == 1) c.prev = 0;
        else {
            const BarEntry& before = c.barTable[static_cast<size_t>(bar - 2)];
            c.prev = line == LineKind::DR ? before.DR : before.DB;
        }
        // Each segment runs from the upper envelope at t to the lower one 0.1 microsecond later,
        // so the segments fill the band of the subcarrier swing; the difference picture is a polyline.
        traceBar(T, entry.xStart, [&](float ta, float xa, float tb, float xb) {
            Subcarrier a = subcarrierAt(line, ta, cur, c.prev);
            float ya = picture == 1   ? store(kZeroLine - kDifferenceScale * a.Dpre)
                       : picture == 2 ? store(kZeroLine - kAmplitudeScale * a.A)
                                      : store(entry.yLum - kAmplitudeScale * a.A);
            Subcarrier b = subcarrierAt(line, tb, cur, c.prev);
            float yb = picture == 1   ? store(kZeroLine - kDifferenceScale * b.Dpre)
                       : picture == 2 ? store(kZeroLine + kAmplitudeScale * b.A)
                                      : store(entry.yLum + kAmplitudeScale * b.A);
            s.line(xa, ya, xb, yb, colour);
        });
    }
}

void chromaFrame(tvlab::Screen& s, Coder& c, int oscMode) {
    switch (oscMode) {
        case 1:
            printAt(s, 2, 25, kDRPreTitle);
            drawChromaOscillogram(s, c, 1);
            levelLine(s, kZeroLine - kDifferenceScale * kDRUpperLevel, kLimitColour);
            levelLine(s, kZeroLine, kLevelColour);
            printAt(s, 7, 60, kLimitLevel);
            levelLine(s, kZeroLine + kDifferenceScale * kDRLowerLevel, kLimitColour);
            printAt(s, 17, 60, kLimitLevel);
            zeroMark(s);
            break;
        case 2:
            printAt(s, 2, 20, kDRSubcarrierTitle);
            drawChromaOscillogram(s, c, 2);
            zeroMark(s);
            levelLine(s, kZeroLine, kLevelColour);
            break;
        case 3:
            printAt(s, 2, 15, kDRCompleteTitle);
            drawBlackAndWhiteLevels(s);
            drawChromaOscillogram(s, c, 3);
            printAt(s, 6, 65, kWhiteLevelRight);
            printAt(s, 20, 5, kBlackLevelLeft);
            drawSyncPulse(s);
            break;
        case 4:
            printAt(s, 2, 14, kDBPreTitle);
            drawChromaOscillogram(s, c, 4);
            printAt(s, 5, 60, kLimitLevel);
            printAt(s, 17, 60, kLimitLevel);
            levelLine(s, kZeroLine - kDifferenceScale * kDBUpperLevel, kLimitColour);
            levelLine(s, kZeroLine + kDifferenceScale * kDBLowerLevel, kLimitColour);
            levelLine(s, kZeroLine, kLevelColour);
            zeroMark(s);
            break;
        case 5:
            printAt(s, 2, 20, kDBSubcarrierTitle);
            drawChromaOscillogram(s, c, 5);
            levelLine(s, kZeroLine, kLevelColour);
            zeroMark(s);
            break;
        case 6:
            drawBlackAndWhiteLevels(s);
            printAt(s, 2, 15, kDBCompleteTitle);
            drawChromaOscillogram(s, c, 6);
            printAt(s, 6, 65, kWhiteLevelRight);
            printAt(s, 20, 5, kBlackLevelLeft);
            drawSyncPulse(s);
            break;
        default:
            break;
    }
}

}  // namespace secamcoder
