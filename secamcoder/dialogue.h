// The encoder study from its title to its closing menu: the order of the frames and the menus.
#pragma once

#include "secamcoder/state.h"
#include "services/screen.h"

namespace secamcoder {

// Frames in the order of the study.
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

// Shows one frame and returns the frame that follows it.
Frame showFrame(tvlab::Screen& s, Coder& c, Frame frame);
// The whole dialogue.
void run(tvlab::Screen& s);

}  // namespace secamcoder
