// Frames 4 and 5: the luminance staircase of the colour bars with the FM subcarrier on top of it,
// as the AM detector gives it out.
#include "secamdecoder/am_detector.h"

#include "secam/frames.h"
#include "secamdecoder/line_model.h"
#include "secamdecoder/texts.h"

namespace secamdecoder {

using namespace texts;
using tvlab::Colour;

void drawStaircase(tvlab::Screen& s, DecoderState& st) {
    for (int i = 1; i <= kBarCount; ++i) {
        ColourBar& bar = st.colourBars[static_cast<size_t>(i - 1)];
        bar.xStart = barXStart(i);
        bar.lumaY = barLumaY(bar.Y);
        s.line(bar.xStart, bar.lumaY, bar.xStart + kBarWidth, bar.lumaY, Colour::Cyan);
    }
}

// The strip naming the bars: white, yellow, cyan, green, magenta, red, blue, and black unfilled.
void drawBarStrip(tvlab::Screen& s, DecoderState& st) {
    constexpr Colour colours[7] = {Colour::White,        Colour::Yellow,   Colour::LightCyan, Colour::LightGreen,
                                   Colour::LightMagenta, Colour::LightRed, Colour::LightBlue};
    s.box(50, 19, 500, 61, Colour::DarkGrey);
    for (int i = 0; i < 7; ++i) s.fillBox(51 + 56 * i, 20, 106 + 56 * i, 60, colours[i]);
    st.knpActive = false;
    s.wait(2);
}

void drawLevels(tvlab::Screen& s) {
    secam::drawBlackAndWhiteLevels(s);
    s.locate(9, 50);
    s.print(kWhiteLevel);
    s.locate(17, 5);
    s.print(kBlackLevel);
}

void amDetectorFrameDR(tvlab::Screen& s, DecoderState& st) {
    secam::selectMode(s, tvlab::ScreenMode::Graphics);
    buildColourBars(st);
    drawStaircase(s, st);
    secam::drawSyncPulse(s);
    s.locate(1, 1);
    s.printLine(kFrame4Heading);
    drawBarStrip(s, st);
    st.barCounter = 0;
    st.traceMode = kTraceDRSwing;
    drawLevels(s);
    plotLine(s, st);
    s.waitKey();
    st.numberPicture = kPictureQM;
    st.traceMode = kTraceDBSwing;
    s.cls();
}

void amDetectorFrameDB(tvlab::Screen& s, DecoderState& st) {
    st.barCounter = 0;
    s.locate(1, 1);
    s.printLine(kFrame5Heading);
    drawBarStrip(s, st);
    drawLevels(s);
    plotLine(s, st);
    secam::drawSyncPulse(s);
    // Ready for the corrected subcarrier of frame 9.
    st.traceMode = kTraceDRCorrected;
    st.barCounter = 0;
    st.knpActive = false;
    s.waitKey();
    s.cls();
}

}  // namespace secamdecoder
