// Enough of a terminal that draws sixel images to see what a program's pictures show: the bytes
// the program wrote are played onto a screen of pixels (cursor placement, clearing, sixel images
// drawn from the cursor's cell), so that pictures sent in bands can be checked as the student
// sees them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvlab::testing {

struct SixelImageSeen {
    int row = 1, col = 1;       // the cell it was drawn from
    int width = 0, height = 0;  // pixels
    size_t bytes = 0;           // its length in the output
};

class SixelScreen {
public:
    SixelScreen(int cols, int rows, int cellWidth, int cellHeight);
    void feed(std::string_view bytes);
    std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<SixelImageSeen>& images() const { return images_; }
    // The screen as it was when each image was complete: the state after image k is states[k].
    // Kept only when asked for (memory).
    void keepStates(bool keep) { keepStates_ = keep; }
    const std::vector<std::vector<std::uint32_t>>& states() const { return states_; }

private:
    void control(char final, std::string_view params);
    void image(const std::string& sequence);
    int cols_, rows_, cellWidth_, cellHeight_, width_, height_;
    int row_ = 1, col_ = 1;
    std::vector<std::uint32_t> pixels_;  // 0xRRGGBB
    std::vector<SixelImageSeen> images_;
    bool keepStates_ = false;
    std::vector<std::vector<std::uint32_t>> states_;
    std::string pending_;  // a sequence not yet complete
};

// A pixel an image leaves as the screen has it.
inline constexpr std::uint32_t kNotDrawn = 0xFF000000;

// The images of a sixel sequence, decoded: width, height and 0xRRGGBB pixels (kNotDrawn where the
// image leaves the screen as it is).
struct DecodedSixel {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
DecodedSixel decodeSixel(const std::string& sequence);

}  // namespace tvlab::testing
