// The 640x350 plane shown as a 4:3 picture in a window of any size.
//
// The 350 lines of the plane fill the height of a 4:3 picture, as on the monitors these screens
// were drawn for, so pixels are taller than wide. The picture is centred in the window with black
// bars (letterbox or pillarbox). Each window pixel is the area average of the plane pixels it
// covers: where a window pixel lies inside one plane pixel it shows that pixel's palette colour
// exactly, and only the window pixels on a boundary blend the two neighbours. Text and lines stay
// crisp and of even weight at any scale, without the uneven rows of plain pixel doubling.
//
// Internal to services/ and its tests; no SDL here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tvlab {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 rectangle centred in a window of the given size.
PixelRect pictureRect(int windowWidth, int windowHeight);

// The smallest rectangle of the plane that holds every pixel in which two planes differ; empty
// when they are the same.
PixelRect differingRect(const std::uint8_t* plane, const std::uint8_t* shown);

// Where a paint writes: window pixel (X, Y) goes to pixels[(Y - y) * stride + (X - x)]. The whole
// frame is {frame, 0, 0, frameWidth}; a smaller buffer can take one rectangle of it.
struct FrameView {
    std::uint32_t* pixels = nullptr;
    int x = 0;
    int y = 0;
    int stride = 0;
};

class PictureScaler {
public:
    // A frame of the given size: the picture rectangle and the filter taps for it.
    void configure(int frameWidth, int frameHeight);
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    PixelRect picture() const { return picture_; }

    // The window rectangle whose pixels depend on the plane pixels of `dirty` (plane coordinates):
    // what paint() paints for it.
    PixelRect reach(PixelRect dirty) const;
    // Paints into `frame` (frameWidth x frameHeight pixels 0x00RRGGBB, rows of frameWidth) the
    // window pixels that depend on the plane pixels of `dirty` (plane coordinates), from the
    // plane of palette indices. Returns the window rectangle painted.
    PixelRect paint(const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette,
                    PixelRect dirty, std::uint32_t* frame);
    // The same into a view that holds at least the rectangle reach(dirty).
    PixelRect paint(const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette,
                    PixelRect dirty, FrameView view);
    // The whole frame: the bars black, the picture from the plane.
    void paintAll(const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette,
                  std::uint32_t* frame);

private:
    // The plane pixels one window pixel covers along one axis, with their 8-bit shares.
    struct Axis {
        std::vector<int> first;           // first plane index per window index
        std::vector<int> count;           // number of plane indices
        std::vector<int> offset;          // start of its shares in `weights`
        std::vector<std::uint16_t> weights;
        std::vector<int> lowestWindow;    // per plane index: the first window index it reaches
        std::vector<int> highestWindow;   // and the last
        void build(int planeSize, int windowSize);
    };

    int frameWidth_ = 0;
    int frameHeight_ = 0;
    PixelRect picture_;
    Axis across_;  // plane columns to picture columns
    Axis down_;    // plane rows to picture rows
    std::vector<std::uint32_t> rowSums_;  // scratch: plane rows filtered across, 3 channels each
};

}  // namespace tvlab
