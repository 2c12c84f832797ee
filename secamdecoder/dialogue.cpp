// The order of the frames, the three menus with their codes, the restart and the end.
#include "secamdecoder/dialogue.h"

#include "secam/frames.h"
#include "secamdecoder/am_detector.h"
#include "secamdecoder/hf_corrector.h"
#include "secamdecoder/lf_corrector.h"
#include "secamdecoder/scheme.h"
#include "secamdecoder/state.h"
#include "secamdecoder/texts.h"

namespace secamdecoder {

using namespace texts;

namespace {

constexpr float kCodeChange = 5;
constexpr float kCodeReturn = 7;

// Every menu asks with an empty prompt followed by "? "; an empty line reads as 0.
float askNumber(tvlab::Screen& s) { return s.readNumber(); }

// The title frame of the texts; text T1 starts on row 11.
secam::Title titleFrameOf(const Texts& text) {
    return {text.title, {text.credit1, text.credit2, text.credit3}, 2, text.T1};
}

float menu1(tvlab::Screen& s) {
    const Texts& text = texts::of(s);
    s.printLine(text.menu1Change);
    s.printLine(text.menu1Return);
    return askNumber(s);
}

// Menu 2, under the oscillograms.
float menu2(tvlab::Screen& s) {
    const Texts& text = texts::of(s);
    secam::printLineAt(s, kPlaces.menu2Change, text.menu2Change);
    secam::printLineAt(s, kPlaces.menu2Return, text.menu2Return);
    secam::printLineAt(s, kPlaces.menu2End, text.menu2End);
    return askNumber(s);
}

void closingFrame(tvlab::Screen& s) {
    const Texts& text = texts::of(s);
    secam::enterFrame(s, tvlab::ScreenMode::Graphics);
    secam::printAt(s, kPlaces.closing, text.closing);
    s.wait(3);
}

// The frames follow one another in the order of Frame; only the menus lead elsewhere.
Frame following(Frame frame) { return static_cast<Frame>(static_cast<int>(frame) + 1); }

// The report's name of a frame that has no heading of its own to be named by; empty for the others.
std::string_view reportName(const Texts& text, Frame frame) {
    switch (frame) {
        case Frame::HfParameters: return text.report.hfParametersFrame;
        case Frame::HfCorrected: return text.report.hfCorrectedFrame;
        case Frame::LfParameters: return text.report.lfParametersFrame;
        default: return {};
    }
}

}  // namespace

Frame showFrame(tvlab::Screen& s, DecoderState& st, Frame frame) {
    const Texts& text = texts::of(s);
    s.nameFrame(reportName(text, frame));
    switch (frame) {
        case Frame::Title:
            // Every pass from the title plots frames 4 and 5 through the start-up circuit.
            st.Lk = 1;
            st.rk = 1;
            secam::titleFrame(s, titleFrameOf(text));
            break;
        case Frame::ColourText: secam::textFrame(s, tvlab::ScreenMode::Graphics, text.T2); break;
        case Frame::Scheme: showScheme(s); break;
        case Frame::AmDetectorDR: amDetectorFrameDR(s, st); break;
        case Frame::AmDetectorDB: amDetectorFrameDB(s, st); break;
        case Frame::HfText: secam::textFrame(s, tvlab::ScreenMode::Graphics, text.T6); break;
        case Frame::HfParameters: hfParameterFrame(s, st); break;
        case Frame::HfResponse: hfResponseFrame(s, st); break;
        case Frame::HfCorrected: {
            hfCorrectedFrame(s, st);
            const float code = menu1(s);
            if (code == kCodeReturn) return Frame::Title;  // the whole study again
            // Code 5 changes Q and F again, from their nominal values.
            return code == kCodeChange ? Frame::HfParameters : Frame::LfDescription;
        }
        case Frame::LfDescription: lfDescriptionFrame(s, st); break;
        case Frame::LfCircuit: lfCircuitFrame(s); break;
        case Frame::LfParameters: lfParameterFrame(s, st); break;
        case Frame::LfOscillogram: {
            lfOscillogramFrame(s, st);
            const float code = menu2(s);
            if (code == kCodeChange) return Frame::LfParameters;  // the same signal
            if (code == kCodeReturn) return Frame::LfDescription;  // the signal chosen anew
            return Frame::Closing;
        }
        case Frame::Closing: closingFrame(s); break;
        case Frame::End: return Frame::End;
    }
    return following(frame);
}

void run(tvlab::Screen& s) {
    DecoderState st{};
    Frame frame = Frame::Title;
    while (frame != Frame::End) frame = showFrame(s, st, frame);
}

}  // namespace secamdecoder
