// Pictures on terminals that draw sixel graphics: finding out whether the terminal does, and the
// graphics frames encoded as sixel images.
//
// At start the terminal display asks the terminal four questions in one write: the size of a
// character cell in pixels (CSI 16 t), the number of its colour registers and the largest image
// it shows (XTSMGRAPHICS), and its primary device attributes (CSI c). Every terminal answers the
// last one, and answers in order, so the attributes close the answers; a terminal that says nothing
// costs one short timeout. The answers come through the same input as the keys: whatever else
// arrives meanwhile is kept, in order, as keys typed ahead. Answers are data, never keys, and only
// believed within bounds: a cell of 1000x1000 pixels is no terminal's, and means text.
//
// Internal to services/ and its tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/screen.h"
#include "services/scaler/picture_scaler.h"

namespace tvlab {

// The largest cell believed, in pixels, and the largest picture drawn (a 4K screen's width).
inline constexpr int kLargestCellWidth = 128;
inline constexpr int kLargestCellHeight = 256;
inline constexpr int kLargestPictureWidth = 4096;
inline constexpr int kLargestPictureHeight = 4096;

// Whether a cell size in pixels is one a terminal can have.
constexpr bool believableCell(int width, int height) {
    return width >= 2 && height >= 2 && width <= kLargestCellWidth && height <= kLargestCellHeight;
}

// What the terminal told about its graphics.
struct TerminalGraphics {
    bool answered = false;   // the device attributes came back
    bool sixel = false;      // they include sixel graphics (attribute 4)
    bool cellSizeTold = false;  // the terminal answered the cell size, believably
    bool unbelievable = false;  // it answered a cell size no terminal has: it draws no pictures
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

// The colours of a picture's colour registers: the 16 of the palette in their own registers, then,
// with 256 registers, the blends of each two of them at a third and at two thirds (the 240 colours of
// 120 pairs), with 136 to 255 at a half. A pixel of a picture gets the nearest of them: the same
// colour wherever and whenever it is drawn, whatever the picture holds besides (the scaled plane has
// some 500 colours, more than the registers), so that a picture drawn in parts over what was shown
// before shows exactly what a fresh picture shows.
std::vector<std::uint32_t> registerColours(int registers);

// A graphics frame as sixel images over the pixel area of the text grid.
class SixelEncoder {
public:
    // Paints the frame of `plane` (kWidth x kHeight palette indices) as the largest 4:3 picture
    // centred in an area of areaWidth x areaHeight pixels, black around it, scaled by area
    // averaging as in the window: all of it when the area is new or `dirty` is empty, else the
    // pixels that the plane pixels of `dirty` reach. Returns the rectangle of the area painted.
    PixelRect paint(const std::uint8_t* plane, int areaWidth, int areaHeight, PixelRect dirty = {});
    // Paints the pixels of the area painted before that the plane pixels of `dirty` reach, and
    // returns the rectangle of those whose colour (in the registers for `registers`) changed: empty
    // when none did.
    PixelRect repaint(const std::uint8_t* plane, PixelRect dirty, int registers);
    // The sixel image of the rectangle `part` of the area as painted, each pixel in the nearest of
    // the register colours for `registers` (registerColours): the palette colours exactly. With 16
    // registers or fewer the image defines the 16 of the palette in their own registers, so that a
    // terminal whose images share registers keeps the colours of those already shown; with more,
    // the colours it uses.
    std::string encode(PixelRect part, int registers);
    // The whole area painted and encoded.
    std::string encode(const std::uint8_t* plane, int areaWidth, int areaHeight, int registers);
    // The whole area painted, each pixel in the colour a picture gives it: what a fresh picture of
    // the plane shows, in 0xRRGGBB.
    std::vector<std::uint32_t> registerImage(const std::uint8_t* plane, int areaWidth, int areaHeight, int registers);

private:
    void useRegisters(int registers);
    std::uint8_t registerOf(std::uint32_t colour);  // the nearest register colour, remembered
    PictureScaler scaler_;
    std::vector<std::uint32_t> frame_;
    std::vector<std::uint32_t> before_;                        // the pixels a repaint reaches, as they were
    std::vector<std::uint8_t> indices_;                        // the part's pixels, each its register
    std::vector<std::vector<std::uint8_t>> lines_;             // a sixel row's sixels, per register
    std::vector<std::uint32_t> colours_;                       // of the registers
    std::unordered_map<std::uint32_t, std::uint8_t> nearest_;  // a colour's nearest register
};

// The graphics frames of the terminal display as sixel pictures over the grid's place. A picture
// is drawn whole when the frame is new; after that only the bands of cells where it changed, placed
// at their cell, where the size of a cell in pixels is known. The picture keeps off the terminal's
// last row: a sixel image that reaches it scrolls the screen up (a terminal of exactly 25 rows gets
// the picture one row lower than the grid).
class SixelPictures {
public:
    explicit SixelPictures(const TerminalGraphics& graphics, int terminalRows = 0);

    // Appends to `out` what shows the picture of `model` (while a line is read, with its cursor)
    // where it differs from the one shown. Returns the number of images it took.
    int present(const ScreenModel& model, std::string& out);
    // The terminal changed its size: the cells may have another size in pixels (0 or an
    // unbelievable size: unknown), and the next picture is drawn whole.
    void resized(int cellWidth, int cellHeight, int terminalRows);
    // What was shown is gone (the screen was cleared).
    void forget() { shownValid_ = false; }
    // The area the picture is drawn over, in pixels.
    int areaWidth() const;
    int areaHeight() const;
    // The rows of cells the picture takes.
    int rowsTaken() const { return (areaHeight() + graphics_.cellHeight - 1) / graphics_.cellHeight; }

private:
    std::vector<PixelRect> changedBands();
    TerminalGraphics graphics_;
    bool placeable_;  // the cell size is known: bands can be placed at their cells
    int terminalRows_;
    SixelEncoder encoder_;
    std::array<std::uint8_t, kWidth * kHeight> composed_{};
    std::array<std::uint8_t, kWidth * kHeight> shown_{};
    bool shownValid_ = false;
};

}  // namespace tvlab
