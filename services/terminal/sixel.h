// Pictures on terminals that draw sixel graphics: finding out whether the terminal does, and the
// graphics frames encoded as sixel images.
//
// At start the terminal display asks the terminal four questions in one write: the size of a
// character cell in pixels (CSI 16 t), the number of its colour registers and the largest image
// it shows (XTSMGRAPHICS), and its primary device attributes (CSI c). Every terminal answers the last one, and answers in order, so
// the attributes close the answers; a terminal that says nothing costs one short timeout. The
// answers come through the same input as the keys: whatever else arrives meanwhile is kept, in
// order, as keys typed ahead.
//
// Internal to services/ and its tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/screen.h"
#include "services/scaler/picture_scaler.h"

namespace tvlab {

// What the terminal told about its graphics.
struct TerminalGraphics {
    bool answered = false;   // the device attributes came back
    bool sixel = false;      // they include sixel graphics (attribute 4)
    bool cellSizeTold = false;  // the terminal answered the cell size
    int cellWidth = 8;       // pixels of one character cell; 8x16 when the terminal does not say
    int cellHeight = 16;
    int colourRegisters = 256;  // colours one image may use (a VT340 has 16)
    int largestWidth = 0;       // the largest image it shows, in pixels; 0 when it does not say
    int largestHeight = 0;
};

// Reads the terminal's answers out of the input bytes; everything else stays keys.
class TerminalAnswers {
public:
    void feed(unsigned char byte);
    // Nothing more will come: a sequence begun but not ended goes back to the keys.
    void finish();
    bool attributesSeen() const { return graphics_.answered; }
    const TerminalGraphics& graphics() const { return graphics_; }
    // The bytes that were not part of an answer, in the order typed.
    std::string& keys() { return keys_; }

private:
    bool takeAnswer();  // the control sequence in `sequence_` is an answer: note it
    TerminalGraphics graphics_;
    std::string sequence_;  // an escape sequence being read
    std::string keys_;
};

// The questions, in the order the answers are read.
inline constexpr char kGraphicsQuestions[] = "\x1b[16t\x1b[?1;1S\x1b[?2;1S\x1b[c";

// Asks the terminal on `out` and reads the answers from `in` (raw, no echo) for at most
// `timeoutMs`; bytes that are no answer are appended to `typedKeys`. Never blocks longer.
TerminalGraphics askTerminalGraphics(int in, int out, int timeoutMs, std::string& typedKeys);

// TVLAB_SIXEL: 1 draws sixel pictures whatever the terminal says, 0 never; -1 when not set.
int sixelOverride();

// A graphics frame as a sixel image over the pixel area of the text grid.
class SixelEncoder {
public:
    // The sixel sequence that shows `plane` (kWidth x kHeight palette indices) as the largest 4:3
    // picture centred in an area of areaWidth x areaHeight pixels, black around it, scaled by area
    // averaging as in the window and quantised to at most `registers` colours.
    std::string encode(const std::uint8_t* plane, int areaWidth, int areaHeight, int registers);

private:
    PictureScaler scaler_;
    std::vector<std::uint32_t> frame_;
    std::vector<std::uint8_t> indices_;
    std::vector<std::uint32_t> palette_;
};

// The graphics frames of the terminal display as sixel pictures over the grid's place: a picture
// when what it shows changed, at most ten a second, since each is tens of kilobytes and a remote
// terminal may sit behind a slow link.
inline constexpr double kPictureInterval = 0.1;

class SixelPictures {
public:
    explicit SixelPictures(const TerminalGraphics& graphics) : graphics_(graphics) {}

    // Appends to `out` the picture of `model` (while a line is read, with its cursor) when it
    // differs from the one shown and the rate allows, `now` in seconds of the steady clock.
    // Returns the time from which a change still waiting may be drawn, 0 when none waits.
    double present(const ScreenModel& model, double now, std::string& out);
    // The terminal changed its size: the cells may have another size in pixels (0: unknown), and
    // the next picture is drawn whatever it shows.
    void resized(int cellWidth, int cellHeight);
    // What was shown is gone (the screen was cleared).
    void forget() { shownValid_ = false; }

private:
    TerminalGraphics graphics_;
    SixelEncoder encoder_;
    std::array<std::uint8_t, kWidth * kHeight> composed_{};
    std::array<std::uint8_t, kWidth * kHeight> shown_{};
    bool shownValid_ = false;
    double lastPicture_ = -1e9;
};

}  // namespace tvlab
