// Frame sequence, title frame, explanatory texts, the first menu and the closing frame.
#include "secamcoder/dialogue.h"

#include "secam/frames.h"
#include "secamcoder/colour_bars.h"
#include "secamcoder/scheme.h"
#include "secamcoder/hf_preemphasis.h"
#include "secamcoder/lf_preemphasis.h"
#include "secamcoder/oscillograms.h"
#include "secamcoder/texts.h"

namespace secamcoder {

using namespace texts;
using secam::printAt;
using secam::textFrame;
using secam::waitForKey;
using tvlab::ScreenMode;

namespace {

// Menu codes.
inline constexpr float kCodeContinue = 5;  // first menu: on to the pre-emphasis frames
inline constexpr float kCodeNewBars = 6;   // first menu: new bar data
inline constexpr float kCodeRestart = 5;   // closing frame: the study from its title
inline constexpr float kCodeNewData = 7;   // closing frame: new bar data

// The title frame of the texts; the introduction starts on row 13.
secam::Title titleFrameOf(const Texts& text) {
    return {text.title, {text.creditsYear, text.creditsDepartment, text.creditsAuthor}, 4, text.titleIntroduction};
}

float firstMenu(tvlab::Screen& s) {
    const Texts& text = texts::of(s);
    printAt(s, kPlaces.menuContinue, text.menuContinue);
    printAt(s, kPlaces.menuNewDataFirst, text.menuNewDataFirst);
    s.newline();
    return s.readNumber();
}

float closingFrame(tvlab::Screen& s) {
    const Texts& text = texts::of(s);
    secam::enterFrame(s, ScreenMode::Graphics);
    s.printLine(text.closingDone);
    s.newline();
    s.printLine(text.closingRestart);
    s.newline();
    s.printLine(text.closingNewData);
    s.newline();
    s.printLine(text.closingExit);
    return s.readNumber();
}

// A chroma frame; the bar values dialogue later evaluates with the prev value its oscillogram
// used last.
void chroma(tvlab::Screen& s, Coder& c, ChromaView view) {
    c.prev = chromaFrame(s, c, view);
    waitForKey(s);
}

// The chroma frames show the views in the order of ChromaView.
ChromaView chromaViewOf(Frame frame) {
    return static_cast<ChromaView>(static_cast<int>(frame) - static_cast<int>(Frame::DRPre));
}

// Most frames go on to the next frame of Frame; the menus and the ends of the two paths say otherwise.
Frame following(Frame frame) { return static_cast<Frame>(static_cast<int>(frame) + 1); }

// The report's name of a frame that has no heading of its own to be named by; empty for the others.
std::string_view reportName(const Texts& text, Frame frame) {
    switch (frame) {
        case Frame::ColourBarTable: return text.report.barTableFrame;
        case Frame::BarCount: return text.report.barCountFrame;
        default: return {};
    }
}

}  // namespace

Frame showFrame(tvlab::Screen& s, Coder& c, Frame frame) {
    const Texts& text = texts::of(s);
    s.nameFrame(reportName(text, frame));
    switch (frame) {
        case Frame::Title: secam::titleFrame(s, titleFrameOf(text)); break;
        case Frame::Task: textFrame(s, ScreenMode::Graphics, text.taskText); break;
        case Frame::SpectrumText: textFrame(s, ScreenMode::Text, text.spectrumText); break;
        case Frame::EncoderScheme: encoderSchemeFrame(s); break;
        case Frame::ColourBarTable: colourBarTableFrame(s); break;
        case Frame::BarCount: c.barCount = barCountFrame(s); break;
        case Frame::BarValues: barValuesDialogue(s, c); break;
        case Frame::LuminanceOscillogram: {
            luminanceOscillogramFrame(s, c);
            const float code = firstMenu(s);
            if (code == kCodeContinue) return Frame::LfCharacteristic;
            if (code == kCodeNewBars) return Frame::BarCount;
            return Frame::DRPre;
        }
        case Frame::DRPre:
        case Frame::DRSubcarrier:
        case Frame::DRComplete:
        case Frame::DBPre:
        case Frame::DBSubcarrier:
        case Frame::DBComplete:
            chroma(s, c, chromaViewOf(frame));
            if (frame == Frame::DBComplete) return Frame::Closing;
            break;
        case Frame::LfCharacteristic: lfCharacteristicFrame(s); break;
        case Frame::PulseFront: pulseFrontFrame(s); break;
        case Frame::HfCharacteristic: hfCharacteristicFrame(s); break;
        case Frame::AmplitudeExplorer:
            amplitudeExplorer(s, c);
            return Frame::DRPre;  // on to the chroma oscillograms
        case Frame::Closing: {
            const float code = closingFrame(s);
            if (code == kCodeRestart) return Frame::Title;
            if (code == kCodeNewData) return Frame::BarCount;
            return Frame::End;
        }
        case Frame::End: return Frame::End;
    }
    return following(frame);
}

void run(tvlab::Screen& s) {
    Coder c;
    Frame frame = Frame::Title;
    while (frame != Frame::End) frame = showFrame(s, c, frame);
}

}  // namespace secamcoder
