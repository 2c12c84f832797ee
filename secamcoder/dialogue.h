// The encoder study from its title to its closing menu: the order of the frames and the menus.
#pragma once

#include "secamcoder/state.h"
#include "services/screen.h"

namespace secamcoder {

// Frames in the order of the study. A frame begins on its own (secam::enterFrame): the text
// colours, then its mode, which clears the screen; it needs nothing of the screen the frame before
// left, only the state. Two frames go on on the screen of the frame before instead, in its mode,
// setting only the colours (secam::continueFrame): BarValues under the bar count question and
// AmplitudeExplorer over the HF characteristic. Every frame ends with its picture, and its menu if
// it has one, still on the screen. SpectrumText and BarCount are text frames, all others graphics.
enum class Frame {
    Title = 1,
    Task,
    SpectrumText,
    EncoderScheme,
    ColourBarTable,
    BarCount,
    BarValues,
    LuminanceOscillogram,
    DRPre,
    DRSubcarrier,
    DRComplete,
    DBPre,
    DBSubcarrier,
    DBComplete,
    LfCharacteristic,
    PulseFront,
    HfCharacteristic,
    AmplitudeExplorer,
    Closing,
    End,
};

// Shows one frame, its menu included, and returns the frame that follows it.
Frame showFrame(tvlab::Screen& s, Coder& c, Frame frame);
// The whole dialogue.
void run(tvlab::Screen& s);

}  // namespace secamcoder
