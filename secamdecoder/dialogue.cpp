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

using tvlab::Colour;
using tvlab::store;
using namespace texts;

namespace {

constexpr float kCodeChange = 5;
constexpr float kCodeReturn = 7;

// Every menu asks with an empty prompt followed by "? "; an empty line reads as 0.
float askNumber(tvlab::Screen& s) { return s.readNumber(); }

// Text T1 starts on row 11.
constexpr secam::Title kTitleFrame{kTitle, {kCredit1, kCredit2, kCredit3}, 2, kT1};

void titleFrame(tvlab::Screen& s, DecoderState& st) {
    st.twoPi = 6.28318f;
    st.Ck = store(tvlab::power(10, -12) * 350);
    st.Lk = 1;
    st.rk = 1;
    secam::titleFrame(s, kTitleFrame);
    s.cls();
}

void textFrame(tvlab::Screen& s, std::span<const std::string_view> text) {
    secam::textFrame(s, text);
    s.cls();
}

// Frames 7 to 9 and menu 1, repeated by code 5. Returns the code that left the menu.
float hfCorrectorStudy(tvlab::Screen& s, DecoderState& st) {
    while (true) {
        hfParameterFrame(s, st);
        hfResponseFrame(s, st);
        hfCorrectedFrame(s, st);
        s.printLine(kMenu1Change);
        s.printLine(kMenu1Return);
        const float code = askNumber(s);
        if (code != kCodeChange) return code;
        // Back to the nominal circuit before the new increments.
        st.Q = kNominalQ;
        st.Fres = kNominalFres;
        st.barCounter = 0;
        st.B = 99999;
        st.A = 0;
        s.cls();
    }
}

// Frames 10 to 13 and menu 2, until the menu's default branch.
void lfCorrectorStudy(tvlab::Screen& s, DecoderState& st) {
    bool describe = true;
    while (true) {
        if (describe) {
            lfDescriptionFrame(s, st);
            lfCircuitFrame(s);
        }
        lfParameterFrame(s, st);
        lfOscillogramFrame(s, st);
        s.locate(18, 3);
        s.printLine(kMenu2Change);
        s.locate(19, 3);
        s.printLine(kMenu2Return);
        s.locate(20, 3);
        s.printLine(kMenu2End);
        const float code = askNumber(s);
        s.cls();
        if (code == kCodeChange) describe = false;
        else if (code == kCodeReturn) describe = true;
        else return;
    }
}

void closingFrame(tvlab::Screen& s) {
    s.locate(10, 20);
    s.print(kClosing);
    s.wait(3);
}

}  // namespace

void run(tvlab::Screen& s) {
    DecoderState st{};
    while (true) {
        titleFrame(s, st);
        textFrame(s, kT2);
        showScheme(s, st);
        amDetectorFrameDR(s, st);
        amDetectorFrameDB(s, st);
        textFrame(s, kT6);
        st.B = 99999;
        st.A = 0;
        const float code = hfCorrectorStudy(s, st);
        if (code == kCodeReturn) continue;  // the whole study again from the title
        s.cls();
        break;
    }
    lfCorrectorStudy(s, st);
    closingFrame(s);
}

}  // namespace secamdecoder
